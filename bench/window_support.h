#pragma once
// A main window for measurements: its settings in a folder of its own, no
// boxes, dialogs run by script, and a score file chosen by the caller.

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "tests/support/window_support.h"

namespace pinzo::bench {

using test::ChosenFiles;
using test::ScriptedDialogRunner;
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
                                                             .dialogs = &files_,
                                                             .keyTree = tree_.get(),
                                                             .desktop = &desktop_,
                                                             .programFolder = folder_.path().toStdString(),
                                                             .dialogRunner = &runner_});
    }
    TMainBox& window() { return *window_; }
    // The folder of the settings, also the working folder.
    QString folder() const { return folder_.path(); }
    // What the file dialogs answer.
    ChosenFiles& files() { return files_; }
    // Each dialog the window opens runs the next script; none: cancelled.
    ScriptedDialogRunner& dialogs() { return runner_; }

private:
    QTemporaryDir folder_;
    SilentPrompter prompter_;
    FixedClock clock_{{2026, 12, 13}};
    ChosenFiles files_;
    ScriptedDialogRunner runner_;
    Desktop desktop_;
    std::unique_ptr<QSettingsKeyTree> tree_;
    std::unique_ptr<TMainBox> window_;
};

}  // namespace pinzo::bench
