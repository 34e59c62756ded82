// The main window's export command: the HTML page of the score list and
// the chart images, through the export dialog.

#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>

#include "app/main_box.h"
#include "app/score_charts.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "chart/chart_widget.h"
#include "core/html_page.h"
#include "dialogs/html_box.h"

namespace pinzo {

// What the export dialog reads: the list, the labels and the charts as they
// are shown.
class TMainBox::ExportHelpers : public ExportAccess {
public:
    explicit ExportHelpers(TMainBox& window) : w_(window) {}

    std::string htmlPage() const override { return w_.htmlPage(); }
    QString periodTitle() const override { return w_.periodLabel_->text(); }
    QSize chartSize(ExportChart chart) const override { return widget(chart)->size(); }
    QImage chartImage(ExportChart chart, const QSize& size) const override { return widget(chart)->toImage(size); }
    bool openFile(const QString& path) override { return w_.shellOpen(path); }
    void showStatus(const QString& text) override { w_.showStatus(text); }

private:
    ChartWidget* widget(ExportChart chart) const {
        return chart == ExportChart::Point ? w_.charts_->pointChart() : w_.charts_->avgChart();
    }
    TMainBox& w_;
};

std::string TMainBox::htmlPage() const {
    HtmlPageSource source;
    source.title = periodTitle(view_.list(), view_.statistics());
    source.summary = view_.statistics().summary;
    source.rows = &model_->rows();
    for (const QModelIndex& index : listView_->selectionModel()->selectedRows()) source.selected.push_back(index.row());
    source.decimalPoint = action(ActionId::DecimalPointAction)->isChecked();
    source.colours = scoreFile().Color;
    return pinzo::htmlPage(source);
}

void TMainBox::HTMLActionExecute() {
    ExportHelpers access(*this);
    THTMLBox box(access, program().HTML, program().Position.HTML, *services_.prompter, *services_.dialogs, this);
    services_.dialogRunner->run(box);
    program().Position.HTML = box.position();
    // Sizes and folders changed in the dialog count however it was closed.
    program().HTML = box.settings();
}

}  // namespace pinzo
