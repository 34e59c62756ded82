#pragma once
// A main window on a folder of the test's own: native settings there, the
// working folder "work" and the documents folder "documents" inside it,
// scripted boxes, chosen files, a fixed day.

#include <QDir>
#include <QSettings>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "tests/core/test_support.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/trigger_action.h"
#include "tests/support/texts.h"

namespace pinzo::test {

inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

class WindowTest {
protected:
    TempDir dir;
    ScriptedPrompter prompter;
    FixedClock clock{{2026, 12, 13}};
    ChosenFiles files;
    ChosenColours colours;
    RecordingDesktop desktop;
    ScriptedDialogRunner runner;
    std::unique_ptr<QSettingsKeyTree> tree;
    std::unique_ptr<TMainBox> box;
    QString oldCwd = QDir::currentPath();
    // What ships with the program; empty: the program folder, as in the build tree.
    std::filesystem::path dataFolder;
    // Other file dialogs than files, for a test that needs more of them.
    FileDialogs* fileDialogs = nullptr;

    WindowTest() {
        std::filesystem::create_directories(dir / "program");
        std::filesystem::create_directories(dir / "work");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qpath(dir / "config"));
        QDir::setCurrent(qpath(dir / "work"));
        tree = std::make_unique<QSettingsKeyTree>();
    }
    ~WindowTest() {
        if (box) box->setModified(false);
        box.reset();
        QDir::setCurrent(oldCwd);
    }
    TMainBox& start(const QString& startFile = {}) {
        box = std::make_unique<TMainBox>(MainBoxServices{.prompter = &prompter,
                                                         .clock = &clock,
                                                         .dialogs = fileDialogs ? fileDialogs : &files,
                                                         .keyTree = tree.get(),
                                                         .desktop = &desktop,
                                                         .programFolder = dir / "program",
                                                         .dialogRunner = &runner,
                                                         .colourChooser = &colours,
                                                         .dataFolder = dataFolder,
                                                         // A short greeting keeps the starts quick.
                                                         .documentsFolder = dir / "documents",
                                                         .greetingMilliseconds = 100,
#ifdef _WIN32
                                                         // The settings are in the registry there: the
                                                         // copy would go to the user's real data folder
                                                         // and outlive the test.
                                                         .recoveryFolder = dir / "config" / std::filesystem::path(u8"ぱらみ"),
#endif
                                                         });
        box->FormCreate(startFile);
        return *box;
    }
    // The sample accepted at start, shown in the month view of November 2026.
    TMainBox& startOnSampleNovember() {
        copySample(dir / "work" / "sample.txt");
        prompter.answers = {1};
        TMainBox& b = start();
        test::triggerAction(b, ActionId::MonthAction);
        b.setReferenceDate({2026, 11, 1});
        b.PinzoTabControlChange();
        return b;
    }
    void copySample(const std::filesystem::path& to) {
        std::filesystem::copy_file(std::filesystem::path(PINZO_DATA) / "sample.txt", to);
    }
    static QSettings stored() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, q("ぱらみ"), q("ピンゾー4")); }
};

}  // namespace pinzo::test
