#pragma once
// What the window and dialog tests share with each other and with bench/:
// child lookup by component name, chosen files and colours, a recording
// desktop, a prompter that says No to everything, and a dialog runner that
// fills a dialog and presses its buttons instead of waiting in exec().

#include <QAbstractButton>
#include <QDialog>
#include <QSettings>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/colour_chooser.h"
#include "platform/desktop.h"
#include "platform/dialog_runner.h"
#include "platform/file_dialogs.h"
#include "platform/prompter.h"

namespace pinzo::test {

// The child with the component name; a missing one is a fault of the form.
template <class T>
T* child(const QObject& parent, const char* name) {
    auto* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w) throw std::runtime_error(std::string("no widget ") + name);
    return w;
}

inline void press(const QObject& parent, const char* button) { child<QAbstractButton>(parent, button)->click(); }

// The native settings store moved into folder, holding what a window needs
// to start on scoreFile (empty: an unnamed book) without the greeting: the
// user's own settings are never read or touched.
inline void storeStartSettings(const QString& folder, const QString& scoreFile) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ぱらみ"), QStringLiteral("ピンゾー4"));
    s.setValue(QStringLiteral("ScoreFileName"), scoreFile);
    s.setValue(QStringLiteral("Version"), QStringLiteral("4.38"));
    s.setValue(QStringLiteral("Counter"), 1);  // no greeting
}

class ChosenFiles : public FileDialogs {
public:
    QString open, save;
    int saveFilter = 1;  // the filter chosen in a dialog with several
    int saveAsked = 0;
    // What the last save dialog with filters was opened with.
    struct Asked {
        QString title, filter, folder, fileName, defaultSuffix;
    } asked;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        ++saveAsked;
        return save;
    }
    SaveChoice saveFileAs(QWidget*, const QString& title, const QString& filter, const QString& folder,
                          const QString& fileName, const QString& defaultSuffix) override {
        ++saveAsked;
        asked = {title, filter, folder, fileName, defaultSuffix};
        return {save, saveFilter};
    }
};

// Answers the colour dialog from a script (nothing: cancelled) and keeps the
// colours it was preset to.
class ChosenColours : public ColourChooser {
public:
    std::deque<std::optional<QColor>> answers;
    std::vector<QColor> presets;
    std::optional<QColor> choose(QWidget*, const QColor& current) override {
        presets.push_back(current);
        if (answers.empty()) return std::nullopt;
        std::optional<QColor> a = answers.front();
        answers.pop_front();
        return a;
    }
};

class RecordingDesktop : public Desktop {
public:
    QString copied;
    QStringList opened;
    bool connection = true;
    bool opens = true;
    void copyText(const QString& text) override { copied = text; }
    bool open(const QString& target) override {
        opened << target;
        return opens;
    }
    bool online() override { return connection; }
};

// Answers every box with No; for runs where nothing should ask.
class SilentPrompter : public Prompter {
public:
    void error(const QString&) override {}
    void warning(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    bool confirmDiscard(const QString&) override { return false; }
    bool retryCancel(const QString&, const QString&) override { return false; }
    Answer yesNoCancel(const QString&, const QString&, BoxIcon) override { return Answer::No; }
    bool yesNo(const QString&, const QString&, BoxIcon, bool) override { return false; }
    void inform(const QString&, const QString&) override {}
    int choose(const QString&, const QString&, const QStringList& buttons) override {
        return static_cast<int>(buttons.size()) - 1;
    }
};

// Runs each dialog with the next script: the script fills the form and
// presses OK or キャンセル as a user would. A dialog still open afterwards
// (no script left, or OK refused) is cancelled, as closing its window does.
class ScriptedDialogRunner : public DialogRunner {
public:
    using Script = std::function<void(QDialog&)>;
    std::deque<Script> scripts;
    QStringList ran;  // the object names of the dialogs, in order

    int run(QDialog& dialog) override {
        ran << dialog.objectName();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!scripts.empty()) {
            const Script script = std::move(scripts.front());
            scripts.pop_front();
            script(dialog);
        }
        if (dialog.isVisible()) dialog.reject();
        return dialog.result();
    }
};

}  // namespace pinzo::test
