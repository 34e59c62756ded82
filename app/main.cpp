#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program speaks Japanese whatever the system's language: so do the
    // toolkit's own buttons and file dialogs.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    // A second start raises the first window and ends without a word.
    pinzo::SingleInstance instance;
    if (!instance.claim()) return 0;
    // From the window's closing on, a later start is a start of its own.
    QObject::connect(&app, &QApplication::lastWindowClosed, &instance, &pinzo::SingleInstance::release);
    QObject::connect(&app, &QApplication::aboutToQuit, &instance, &pinzo::SingleInstance::release);

    pinzo::Clock clock;
    pinzo::FileDialogs dialogs;
    pinzo::QSettingsKeyTree keyTree;
    pinzo::Desktop desktop;
    pinzo::TMainBox window({.prompter = nullptr,
                            .clock = &clock,
                            .dialogs = &dialogs,
                            .keyTree = &keyTree,
                            .desktop = &desktop,
                            .programFolder = QCoreApplication::applicationDirPath().toStdString()});
    pinzo::MessageBoxPrompter prompter(&window);
    window.setPrompter(&prompter);
    instance.setRaiseHandler([&window] {
        if (!window.isVisible()) return false;
        // Out of the task bar, still maximised if it was.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        return true;
    });
    QObject::connect(&window, &pinzo::TMainBox::endRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    window.FormCreate();
    return QApplication::exec();
}
