#pragma once
// A main window for measurements: its settings in a folder of its own, no
// boxes, and a score file chosen by the caller.

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "tests/support/window_support.h"

namespace pinzo::bench {

using test::SilentPrompter;

class MeasuredWindow {
public:
    // scoreFile empty: an empty, unnamed book.
    explicit MeasuredWindow(const QString& scoreFile) {
        test::storeStartSettings(folder_.path(), scoreFile);
        QDir::setCurrent(folder_.path());  // no sample.txt here
        tree_ = std::make_unique<QSettingsKeyTree>();
        window_ = std::make_unique<TMainBox>(MainBoxServices{.prompter = &prompter_,
                                                             .clock = &clock_,
                                                             .dialogs = &dialogs_,
                                                             .keyTree = tree_.get(),
                                                             .desktop = &desktop_,
                                                             .programFolder = folder_.path().toStdString()});
    }
    TMainBox& window() { return *window_; }

private:
    QTemporaryDir folder_;
    SilentPrompter prompter_;
    FixedClock clock_{{2026, 12, 13}};
    FileDialogs dialogs_;
    Desktop desktop_;
    std::unique_ptr<QSettingsKeyTree> tree_;
    std::unique_ptr<TMainBox> window_;
};

}  // namespace pinzo::bench
