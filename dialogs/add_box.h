#pragma once
// The text editor: up to eight lines of 72 half-width columns, for the fixed
// memo template and the clipboard header and footer.

#include <string>
#include <vector>

#include "dialogs/placed_dialog.h"

class QLabel;
class QPlainTextEdit;

namespace pinzo {

class TAddBox : public PlacedDialog {
    Q_OBJECT
public:
    static constexpr int kLines = 8;
    static constexpr int kColumns = 72;

    // caption: "定型文の編集", "ヘッダの編集" or "フッタの編集"; lines in
    // Shift-JIS. position: AddLeft/AddTop.
    TAddBox(const QString& caption, const std::vector<std::string>& lines, DialogPosition position, Prompter& prompter,
            QWidget* parent = nullptr);

    // The box's lines as Shift-JIS, each at most 72 bytes: a longer line goes
    // on on the next one, as the box shows it. The caller turns its option
    // on when at least one line is left.
    std::vector<std::string> lines() const;
    bool OkButtonClick() override { return true; }
    void ClearButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MemoChange();

    QPlainTextEdit* memo_;
    QLabel* count_;
    bool trimming_ = false;
};

}  // namespace pinzo
