#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <filesystem>

#include "app/main_box.h"
#include "app/qsettings_backend.h"
#include "platform/qt_path.h"
#include "platform/single_instance.h"

namespace {

// pinzo4.ini lies beside the program; on macOS beside the ".app", where the
// user can put it, not inside the bundle. What ships with the program lies
// in the bundle's Resources there, in share/pinzo of an installed tree, and
// beside the program in the build tree and on Windows.
struct Folders {
    std::filesystem::path program, data;
};

Folders programFolders() {
    QDir folder(QCoreApplication::applicationDirPath());
#ifdef Q_OS_MACOS
    QDir bundle = folder;
    if (bundle.dirName() == QLatin1String("MacOS") && bundle.cdUp() && bundle.dirName() == QLatin1String("Contents") &&
        bundle.cdUp() && bundle.dirName().endsWith(QLatin1String(".app"))) {
        QDir beside = bundle;
        beside.cdUp();
        return {pinzo::toPath(beside.absolutePath()),
                pinzo::toPath(bundle.absoluteFilePath(QStringLiteral("Contents/Resources")))};
    }
#endif
#ifdef PINZO_SHARE_FROM_BIN
    const QDir installed(folder.absoluteFilePath(QStringLiteral(PINZO_SHARE_FROM_BIN)));
    if (installed.exists()) return {pinzo::toPath(folder.absolutePath()), pinzo::toPath(installed.canonicalPath())};
#endif
    return {pinzo::toPath(folder.absolutePath()), {}};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Folders folders = programFolders();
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
