#pragma once
// The export dialog "ブラウザorファイルに出力": the score list as an HTML page
// in the browser or in a file, and the two charts as BMP or JPEG images of
// a chosen size. OK exports and leaves the dialog open; キャンセル closes it.
// Size modes, sizes and folders change in its copy of the settings at once;
// the window takes them back when the dialog closes. The form is
// html_box.ui.

#include <QImage>
#include <memory>
#include <string_view>

#include "core/file_system.h"
#include "core/settings/settings_model.h"
#include "dialogs/export_access.h"
#include "dialogs/placed_dialog.h"

namespace Ui {
class THTMLBox;
}

namespace pinzo {

class FileDialogs;
class Prompter;

class THTMLBox : public PlacedDialog {
    Q_OBJECT
public:
    enum SizeMode { StandardSize = 0, ExistSize = 1, DesignateSize = 2 };
    static constexpr QSize kStandardSize{200, 160};

    THTMLBox(ExportAccess& access, const HtmlSettings& settings, DialogPosition position, Prompter& prompter,
             FileDialogs& dialogs, QWidget* parent = nullptr);
    ~THTMLBox() override;

    const HtmlSettings& settings() const { return settings_; }
    // The shared folder that holds the user's own folder for the browser's
    // page; the system's temporary folder unless set.
    void setTemporaryFolder(const QString& folder) { temporaryFolder_ = folder; }

    // One export from the page shown; true when a file was written. The
    // dialog stays open either way.
    bool OkButtonClick() override;

    // Handlers a test can drive like a click.
    void PointChartRadioButtonClick();
    void AvgChartRadioButtonClick();
    void StandardRadioButtonClick();
    void ExistRadioButtonClick();
    void DesignateRadioButtonClick();

    // The size the chosen chart is exported at.
    QSize chartExportSize() const;

    // The page, and the picture in format, into path: all or nothing, as
    // every file the program writes.
    static bool writeFile(const QString& path, std::string_view bytes, FileSystem& files = FileSystem::real());
    static bool writeImage(const QString& path, const QImage& image, const char* format, int quality,
                           FileSystem& files = FileSystem::real());

protected:
    void okPressed() override;

private:
    void connectForm();
    void showChartSettings();
    void enableSizeFields(bool on);
    void setSizeMode(int mode);
    bool pointChosen() const;
    int& sizeMode();
    int& chartWidth();
    int& chartHeight();
    std::string& chartFolder();

    bool exportPage();
    bool exportChart();
    ExportAccess& access_;
    HtmlSettings settings_;
    FileDialogs& dialogs_;
    QString temporaryFolder_;
    std::unique_ptr<Ui::THTMLBox> ui_;
};

}  // namespace pinzo
