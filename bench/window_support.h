#pragma once
// A main window for measurements: its settings in a folder of its own, no
// boxes, and a score file chosen by the caller.

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "app/main_box.h"
#include "app/qsettings_backend.h"

namespace pinzo::bench {

// Answers every box with No; nothing here should ask.
class SilentPrompter : public Prompter {
public:
    void error(const QString&) override {}
    void warning(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    bool retryCancel(const QString&, const QString&) override { return false; }
    Answer yesNoCancel(const QString&, const QString&, BoxIcon) override { return Answer::No; }
    bool yesNo(const QString&, const QString&, BoxIcon, bool) override { return false; }
    void inform(const QString&, const QString&) override {}
};

class MeasuredWindow {
public:
    // scoreFile empty: an empty, unnamed book.
    explicit MeasuredWindow(const QString& scoreFile) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ぱらみ"), QStringLiteral("ピンゾー4"));
            s.setValue(QStringLiteral("ScoreFileName"), scoreFile);
            s.setValue(QStringLiteral("Version"), QStringLiteral("4.38"));
            s.setValue(QStringLiteral("Counter"), 1);  // no greeting
        }
        QDir::setCurrent(folder_.path());  // no sample.txt here
        tree_ = std::make_unique<QSettingsKeyTree>();
        window_ = std::make_unique<TMainBox>(
            MainBoxServices{&prompter_, &clock_, &dialogs_, tree_.get(), &desktop_, folder_.path().toStdString()});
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
