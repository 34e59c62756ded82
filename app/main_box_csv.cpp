// The main window's CSV export: the listed page records, or the selected
// ones, as a spreadsheet file.

#include <QFileInfo>
#include <QItemSelectionModel>

#include <algorithm>

#include "app/main_box.h"
#include "app/main_box_text.h"
#include "app/score_document.h"
#include "app/score_list_model.h"
#include "app/score_list_view.h"
#include "core/csv_export.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {
QString u8(const char* text) { return QString::fromUtf8(text); }
// The file's name when the book has none.
constexpr const char* kUnnamedCsv = "スコア一覧";
}  // namespace

std::string TMainBox::csvText() const {
    const std::vector<int> rows = selectedOrAllRows();
    std::vector<int> positions;
    for (int r : rows) positions.push_back(model_->row(r).cellNumber(ColPos, -1));
    return csvExport(document_->book(), positions);
}

void TMainBox::CSVActionExecute() {
    // Beside the score file, named after it.
    const QFileInfo book(document_->path());
    const QString folder = fileDialogFolder();
    const QString name =
        (document_->path().isEmpty() ? u8(kUnnamedCsv) : book.completeBaseName()) + QStringLiteral(".csv");
    const QString path = services_.dialogs
                             ->saveFileAs(this, u8(main_box_text::kSaveAsTitle), u8(csv_export_text::kFilter), folder,
                                          name, QStringLiteral("csv"))
                             .path;
    if (path.isEmpty()) return;
    if (!writeWholeFile(toPath(path), csvText())) {
        services_.prompter->error(u8(csv_export_text::kFailed));
        return;
    }
    showStatus(u8(csv_export_text::kSaved));
}

}  // namespace pinzo
