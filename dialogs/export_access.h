#pragma once
// What the export dialog may ask of the main window: the page of the score
// list as it is shown, the period title, the two charts drawn at a size,
// the system's open, and the status bar. The window implements it; the
// dialog never reaches into the window.

#include <QImage>
#include <QSize>
#include <QString>

#include <string>

namespace pinzo {

enum class ExportChart { Point, Avg };

class ExportAccess {
public:
    // The HTML page of the rows shown (or the selected ones), Shift-JIS.
    virtual std::string htmlPage() const = 0;
    virtual QString periodTitle() const = 0;
    // The chart's size on the screen now.
    virtual QSize chartSize(ExportChart chart) const = 0;
    // The chart as it is shown, drawn into an image of size.
    virtual QImage chartImage(ExportChart chart, const QSize& size) const = 0;
    // Opens a file with the system's program for it; false after a failure
    // that it has already reported.
    virtual bool openFile(const QString& path) = 0;
    virtual void showStatus(const QString& text) = 0;

protected:
    ~ExportAccess() = default;
};

}  // namespace pinzo
