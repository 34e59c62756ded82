#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <string_view>

#include "app/main_box.h"
#include "app/program_folders.h"
#include "app/qsettings_backend.h"
#include "core/product_text.h"
#include "platform/qt_path.h"
#include "platform/single_instance.h"

namespace {
const char* const kUsage =
    "使い方: pinzo [FILE]\n"
    "       pinzo --help | --version\n"
    "  FILE を開いて起動します。省略すると前回のスコアファイルを開きます。\n";
constexpr int kExitUsage = 64;
}  // namespace

int main(int argc, char** argv) {
    // Answered before the toolkit starts: these need no window, nor a display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("pinzo %s\n", pinzo::product_text::kVersion);
            return 0;
        }
    }
    QApplication app(argc, argv);
    // What is left once the toolkit has taken its own options (-style ...).
    QStringList args = QApplication::arguments().mid(1);
    const bool unknownOption = !args.isEmpty() && args.front().startsWith(QLatin1Char('-')) && args.front() != "--";
    if (!args.isEmpty() && args.front() == QStringLiteral("--")) args.pop_front();
    if (unknownOption || args.size() > 1) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const QString startFile = args.isEmpty() ? QString() : args.front();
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

    // A second start raises the first window, hands it the file if one is
    // named (from this start's folder), and ends without a word.
    pinzo::SingleInstance instance;
    if (!instance.claim(startFile.isEmpty() ? QString() : QFileInfo(startFile).absoluteFilePath())) return 0;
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
    instance.setRaiseHandler([&window](const QString& file) {
        if (!window.isVisible()) return false;
        // Out of the task bar, still maximised if it was.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.raise();
        window.activateWindow();
        // After the answer, so that the later start ends while the window
        // may still ask about unsaved changes; a dialog left open keeps the
        // window busy, and the file waits for another start.
        if (!file.isEmpty()) {
            QTimer::singleShot(0, &window, [&window, file] {
                if (!QApplication::activeModalWidget()) window.openFromOutside(file);
            });
        }
        return true;
    });
    QObject::connect(&window, &pinzo::TMainBox::endRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    window.FormCreate(startFile);
    return QApplication::exec();
}
