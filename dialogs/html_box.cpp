/*
 * Runs the export dialog. OK on the HTML tab takes the page from ExportAccess::htmlPage once, then
 * either writes it into the user's private folder under temporaryFolder_ and opens it with the
 * system's program, or saves it where the user picks. OK on the chart tab draws the chosen chart
 * at the size its mode gives and saves it as BMP or JPEG. The chart radio buttons decide, through
 * pointChosen, which of the settings' paired fields every accessor reads and writes. Every such
 * change, and each remembered folder, goes straight into the dialog's own copy of the settings.
 */
#include "dialogs/html_box.h"

#include <QDir>
#include <QFileInfo>
#include <QBuffer>
#include <algorithm>

#include "core/private_folder.h"
#include "dialogs/number_edit.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"
#include "ui_html_box.h"

namespace pinzo {

namespace {

namespace html_text {
// Every browser export writes this same file name inside the private folder.
inline constexpr const char* kTemporaryPage = "スコア一覧.htm";
inline constexpr const char* kSaveTitle = "名前を付けて保存";
// Each filter is made of pairs of a shown name and a pattern, split by '|'; in the chart filter
// the JPEG pair comes second, which is what kJpegFilter matches.
inline constexpr const char* kPageFilter = "HTMLファイル(*.htm;*.html)|*.htm;*.html";
inline constexpr const char* kChartFilter = "BMPファイル(*.bmp)|*.bmp|JPEGファイル(*.jpg)|*.jpg";
inline constexpr const char* kPointName = "得点分布_";
inline constexpr const char* kAvgName = "月間アベ_";
inline constexpr const char* kPageSaved = "HTML形式でファイル出力しました。";
inline constexpr const char* kChartSaved = "チャート表をファイル出力しました。";
inline constexpr const char* kTemporaryFailed =
    "HTML形式のファイルが出力できません。\n対策：ハードディスクの空き容量を増やしてください...";
inline constexpr const char* kPageFailed = "HTML形式のファイルが出力できません。";
// privateFolderFault fills %1 with the folder's path in native separators.
inline constexpr const char* kFolderCannotCreate = "一時フォルダ「%1」を作成できません。";
inline constexpr const char* kFolderNotAFolder = "「%1」はフォルダではないため、一時フォルダとして使えません。";
inline constexpr const char* kFolderOtherOwner = "一時フォルダ「%1」はほかのユーザーのものなので使えません。";
inline constexpr const char* kFolderOpen = "一時フォルダ「%1」はほかのユーザーも開けるため使えません。";
inline constexpr const char* kBmpFailed = "BMP形式のファイルが出力できません。";
inline constexpr const char* kJpegFailed = "JPEG形式のファイルが出力できません。";
}  // namespace html_text

// The texts in this file are UTF-8 literals, and each one reaches Qt through this.
QString u8(const char* text) { return QString::fromUtf8(text); }

// A period title as a file name: a database view's title may hold
// characters that a file name cannot.
QString fileNameOf(QString name) {
    // Each reserved character becomes '_' one for one, so the length stays the same: "A/B:C" gives
    // "A_B_C".
    for (QChar& c : name) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    return name;
}

// The chart save dialog's second filter.
constexpr int kJpegFilter = 2;

}  // namespace

// settings_ is a copy, so every change below reaches the caller only through settings();
// temporaryFolder_ starts as the system's temporary folder until setTemporaryFolder replaces it.
THTMLBox::THTMLBox(ExportAccess& access, const HtmlSettings& settings, DialogPosition position, Prompter& prompter,
                   FileDialogs& dialogs, QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      access_(access),
      settings_(settings),
      dialogs_(dialogs),
      temporaryFolder_(QDir::tempPath()),
      ui_(std::make_unique<Ui::THTMLBox>()) {
    // setupUi must run first, because connectForm and the click handler reach into the form's
    // widgets.
    ui_->setupUi(this);
    bindOkCancel(ui_->OkButton, ui_->CancelButton);
    connectForm();
    // Show: the chart choice's handling, then that of the size it shows.
    PointChartRadioButtonClick();
    finishForm();
}

THTMLBox::~THTMLBox() = default;

void THTMLBox::connectForm() {
    Ui::THTMLBox& f = *ui_;
    for (NumberEdit* edit : {f.ChartWidthEditMemo, f.ChartHeightEditMemo}) {
        // Each number field is as wide as one more zero than its maximum length, plus 12 pixels:
        // with maxLength 4, that is five zeros plus 12.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(edit->maxLength() + 1, QLatin1Char('0'))) +
                            12);
    }
    connect(f.PointChartRadioButton, &QRadioButton::clicked, this, &THTMLBox::PointChartRadioButtonClick);
    connect(f.AvgChartRadioButton, &QRadioButton::clicked, this, &THTMLBox::AvgChartRadioButtonClick);
    connect(f.StandardRadioButton, &QRadioButton::clicked, this, &THTMLBox::StandardRadioButtonClick);
    connect(f.ExistRadioButton, &QRadioButton::clicked, this, &THTMLBox::ExistRadioButtonClick);
    connect(f.DesignateRadioButton, &QRadioButton::clicked, this, &THTMLBox::DesignateRadioButtonClick);
    // Spin steps and fields left in range both write straight into the chosen chart's width or
    // height. A field left out of range emits nothing, so the setting keeps its old value.
    connect(f.ChartWidthUpDown, &UpDown::stepped, this, [this](int v) { chartWidth() = v; });
    connect(f.ChartHeightUpDown, &UpDown::stepped, this, [this](int v) { chartHeight() = v; });
    connect(f.ChartWidthEditMemo, &NumberEdit::leftInRange, this, [this](int v) { chartWidth() = v; });
    connect(f.ChartHeightEditMemo, &NumberEdit::leftInRange, this, [this](int v) { chartHeight() = v; });
}

namespace {

// Why the user's folder for the page cannot be used; empty when it can.
QString privateFolderFault(const PrivateFolder& folder) {
    // Ready gives an empty string, which exportPage reads as no fault. Every other status gives
    // the page-failure line, a newline and the reason with the folder's path.
    const char* text = nullptr;
    switch (folder.status) {
    case PrivateFolderStatus::Ready: return {};
    case PrivateFolderStatus::CannotCreate: text = html_text::kFolderCannotCreate; break;
    case PrivateFolderStatus::NotAFolder: text = html_text::kFolderNotAFolder; break;
    case PrivateFolderStatus::OtherOwner: text = html_text::kFolderOtherOwner; break;
    case PrivateFolderStatus::OpenToOthers: text = html_text::kFolderOpen; break;
    }
    return u8(html_text::kPageFailed) + QLatin1Char('\n') + u8(text).arg(QDir::toNativeSeparators(fromPath(folder.path)));
}

}  // namespace

// The point chart counts as chosen whenever the average button is not checked.
bool THTMLBox::pointChosen() const { return !ui_->AvgChartRadioButton->isChecked(); }
// These accessors return references into settings_, so an assignment through them changes the
// chosen chart's setting at once.
int& THTMLBox::sizeMode() { return pointChosen() ? settings_.PointSize : settings_.AvgSize; }
int& THTMLBox::chartWidth() { return pointChosen() ? settings_.PointWidth : settings_.AvgWidth; }
int& THTMLBox::chartHeight() { return pointChosen() ? settings_.PointHeight : settings_.AvgHeight; }
std::string& THTMLBox::chartFolder() {
    return pointChosen() ? settings_.PointChartLInitDir : settings_.AvgChartInitDir;
}

// Checks the size button that matches the stored mode, taking any unknown mode as standard, then
// runs that button's handler. That handler sets the fields' enabling and writes the mode back, so
// an unknown mode is stored as StandardSize.
void THTMLBox::showChartSettings() {
    const int mode = sizeMode();
    QRadioButton* size = mode == ExistSize       ? ui_->ExistRadioButton
                         : mode == DesignateSize ? ui_->DesignateRadioButton
                                                 : ui_->StandardRadioButton;
    size->setChecked(true);
    // The spin positions stay inside their ranges, and the fields with them.
    for (NumberEdit* edit : {ui_->ChartWidthEditMemo, ui_->ChartHeightEditMemo}) {
        const int v = edit == ui_->ChartWidthEditMemo ? chartWidth() : chartHeight();
        // The clamp applies to the display only: a stored value outside the field's range shows at
        // the nearest bound, but the setting is not changed here.
        edit->setValue(std::clamp(v, edit->minimum(), edit->maximum()));
    }
    if (size == ui_->ExistRadioButton)
        ExistRadioButtonClick();
    else if (size == ui_->DesignateRadioButton)
        DesignateRadioButtonClick();
    else
        StandardRadioButtonClick();
}

void THTMLBox::PointChartRadioButtonClick() { showChartSettings(); }
void THTMLBox::AvgChartRadioButtonClick() { showChartSettings(); }

void THTMLBox::enableSizeFields(bool on) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_->ChartWidthLabel, ui_->ChartWidthEditMemo, ui_->ChartWidthUpDown,
                                         ui_->ChartHeightLabel, ui_->ChartHeightEditMemo, ui_->ChartHeightUpDown}) {
        w->setEnabled(on);
    }
}

void THTMLBox::setSizeMode(int mode) { sizeMode() = mode; }

// Only the designate mode enables the width and height controls. Each handler records its mode for
// the chart chosen at that moment.
void THTMLBox::StandardRadioButtonClick() {
    enableSizeFields(false);
    setSizeMode(StandardSize);
}

void THTMLBox::ExistRadioButtonClick() {
    enableSizeFields(false);
    setSizeMode(ExistSize);
}

void THTMLBox::DesignateRadioButtonClick() {
    enableSizeFields(true);
    setSizeMode(DesignateSize);
}

// Reads settings_ directly because this method is const. Exist mode asks the window for the
// chart's size on screen now. Designate mode uses the stored size clamped to the fields' ranges.
// Any other mode gives kStandardSize, 200 by 160.
QSize THTMLBox::chartExportSize() const {
    const bool point = pointChosen();
    const int mode = point ? settings_.PointSize : settings_.AvgSize;
    if (mode == ExistSize) return access_.chartSize(point ? ExportChart::Point : ExportChart::Avg);
    if (mode == DesignateSize) {
        const int w = point ? settings_.PointWidth : settings_.AvgWidth;
        const int h = point ? settings_.PointHeight : settings_.AvgHeight;
        return {std::clamp(w, ui_->ChartWidthEditMemo->minimum(), ui_->ChartWidthEditMemo->maximum()),
                std::clamp(h, ui_->ChartHeightEditMemo->minimum(), ui_->ChartHeightEditMemo->maximum())};
    }
    return kStandardSize;
}

// The result is dropped here, because the dialog stays open whatever happened.
void THTMLBox::okPressed() { OkButtonClick(); }

bool THTMLBox::OkButtonClick() {
    // The HTML tab exports the page; any other tab exports the chart.
    if (ui_->HTMLPageControl->currentWidget() == ui_->HTMLTabSheet) return exportPage();
    // In designate mode, the first field out of range shows the range message, takes the focus and
    // stops the export before anything is written; otherwise the typed values become the stored
    // size.
    if (sizeMode() == DesignateSize) {
        // A size typed but not yet left counts, once it is in range.
        for (NumberEdit* edit : {ui_->ChartWidthEditMemo, ui_->ChartHeightEditMemo}) {
            if (!edit->checkRange(prompter())) return false;
        }
        chartWidth() = ui_->ChartWidthEditMemo->value();
        chartHeight() = ui_->ChartHeightEditMemo->value();
    }
    return exportChart();
}

bool THTMLBox::writeFile(const QString& path, std::string_view bytes, FileSystem& files) {
    return writeWholeFile(toPath(path), bytes, files);
}

// The whole image is encoded in memory first, so writeWholeFile gets it in one piece. A null image
// or a failed encoding returns false before any file is touched. A quality of -1 leaves the
// format's default.
bool THTMLBox::writeImage(const QString& path, const QImage& image, const char* format, int quality,
                          FileSystem& files) {
    if (image.isNull()) return false;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) return false;
    return writeWholeFile(toPath(path), std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())),
                          files);
}

bool THTMLBox::exportPage() {
    const std::string page = access_.htmlPage();
    // The first radio item sends the page to the browser. The private folder must be Ready before
    // anything is written.
    if (ui_->HTMLRadioGroupItem0->isChecked()) {
        const PrivateFolder folder = preparePrivateFolder(toPath(temporaryFolder_));
        if (const QString fault = privateFolderFault(folder); !fault.isEmpty()) {
            prompter().error(fault);
            return false;
        }
        const QString path = QDir(fromPath(folder.path)).filePath(u8(html_text::kTemporaryPage));
        if (!writeFile(path, page)) {
            prompter().error(u8(html_text::kTemporaryFailed));
            return false;
        }
        // Once the file is written the result is true: openFile reports its own failures.
        access_.openFile(path);
        return true;
    }
    // The save dialog starts in the remembered HTML folder, which the settings keep in CP932, and
    // it suggests the period title made safe as a file name.
    const QString path =
        dialogs_
            .saveFileAs(this, u8(html_text::kSaveTitle), u8(html_text::kPageFilter), fromCp932(settings_.HTMLInitDir),
                        fileNameOf(access_.periodTitle()), QStringLiteral("htm"))
            .path;
    // Cancelling the save dialog gives an empty path, which returns false with no message.
    if (path.isEmpty()) return false;
    if (!writeFile(path, page)) {
        prompter().error(u8(html_text::kPageFailed));
        return false;
    }
    // The folder is remembered only after a successful write, in native separators and CP932.
    settings_.HTMLInitDir = toCp932(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    access_.showStatus(u8(html_text::kPageSaved));
    return true;
}

bool THTMLBox::exportChart() {
    const bool point = pointChosen();
    const ExportChart chart = point ? ExportChart::Point : ExportChart::Avg;
    // The size is fixed before the save dialog opens, from the settings of the chart chosen at
    // that moment.
    const QSize size = chartExportSize();
    const SaveChoice choice =
        dialogs_.saveFileAs(this, u8(html_text::kSaveTitle), u8(html_text::kChartFilter), fromCp932(chartFolder()),
                            fileNameOf(u8(point ? html_text::kPointName : html_text::kAvgName) + access_.periodTitle()),
                            QStringLiteral("bmp"));
    if (choice.path.isEmpty()) return false;
    // The image goes straight to the file: the user's clipboard is left alone.
    const bool jpeg = choice.filter == kJpegFilter;
    if (!writeImage(choice.path, access_.chartImage(chart, size), jpeg ? "JPG" : "BMP", jpeg ? 75 : -1)) {
        prompter().error(u8(jpeg ? html_text::kJpegFailed : html_text::kBmpFailed));
        return false;
    }
    // Each chart keeps its own remembered folder, through chartFolder.
    chartFolder() = toCp932(QDir::toNativeSeparators(QFileInfo(choice.path).absolutePath()));
    access_.showStatus(u8(html_text::kChartSaved));
    return true;
}

}  // namespace pinzo
