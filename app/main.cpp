#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/main_box.h"
#include "app/program_folders.h"
#include "app/qsettings_backend.h"
#include "platform/qt_path.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop matches the window to its menu entry (and icon) by this
    // name; the window's own icon is the installed one.
    QGuiApplication::setDesktopFileName(QStringLiteral("pinzo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("pinzo")));
#ifdef PINZO_SHARE_FROM_BIN
    const QString installedData = QStringLiteral(PINZO_SHARE_FROM_BIN);
#else
    const QString installedData;
#endif
    const pinzo::ProgramFolders folders = pinzo::programFolders(QCoreApplication::applicationDirPath(), installedData);
    // The program speaks Japanese whatever the system's language: so do the
    // toolkit's own buttons and file dialogs. Qt's own folder, or the
    // "translations" folder shipped with the program.
    QTranslator qtTexts;
    const QString translationFolders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        pinzo::fromPath((folders.data.empty() ? folders.program : folders.data) / "translations")};
    for (const QString& folder : translationFolders) {
        if (qtTexts.load(QStringLiteral("qtbase_ja"), folder)) {
            QApplication::installTranslator(&qtTexts);
            break;
        }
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
                            .programFolder = folders.program,
                            .dataFolder = folders.data});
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
