#pragma once
// The data browser: read-only tables of the shown view's score
// distribution and of its games and averages per month slot, with the
// high and low games of the colour classes. The tables come computed
// (core/data_browser.h); Ctrl+C copies the selected cells as tab-separated
// text. The form is data_box.ui.

#include <memory>

#include "core/data_browser.h"
#include "dialogs/placed_dialog.h"

class QTableView;

namespace Ui {
class TDataBox;
}

namespace pinzo {

class Desktop;

class TDataBox : public PlacedDialog {
    Q_OBJECT
public:
    // position: DataLeft/DataTop. The clipboard goes through desktop.
    TDataBox(const DataBrowserTables& tables, DialogPosition position, Prompter& prompter, Desktop& desktop,
             QWidget* parent = nullptr);
    ~TDataBox() override;

    bool OkButtonClick() override { return true; }
    // The selected cells of the list last clicked (or the focused one),
    // rows by lines and cells by tabs, onto the clipboard; returns them.
    QString copySelectedCells();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill(QTableView* view, const std::vector<DataRow>& rows, bool centredLabels);
    void setUpList(QTableView* view, int width, int visibleRows);
    void scrollToRows();

    std::unique_ptr<Ui::TDataBox> ui_;
    Desktop& desktop_;
    int scrollRow_ = 0;
    QTableView* lastClicked_ = nullptr;
};

}  // namespace pinzo
