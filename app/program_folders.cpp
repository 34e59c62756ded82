#include "app/program_folders.h"

#include <QDir>

#include "platform/qt_path.h"

namespace pinzo {

// pinzo4.ini lies beside the program; on macOS beside the ".app", where the
// user can put it, not inside the bundle. What ships with the program lies
// in the bundle's Resources there, in share/pinzo of an installed tree, and
// beside the program in the build tree and on Windows.
ProgramFolders programFolders(const QString& applicationDir, const QString& installedData) {
    const QDir folder(applicationDir);
#ifdef Q_OS_MACOS
    QDir bundle = folder;
    if (bundle.dirName() == QLatin1String("MacOS") && bundle.cdUp() && bundle.dirName() == QLatin1String("Contents") &&
        bundle.cdUp() && bundle.dirName().endsWith(QLatin1String(".app"))) {
        QDir beside = bundle;
        beside.cdUp();
        return {toPath(beside.absolutePath()), toPath(bundle.absoluteFilePath(QStringLiteral("Contents/Resources")))};
    }
#endif
    if (!installedData.isEmpty()) {
        const QDir installed(folder.absoluteFilePath(installedData));
        if (installed.exists()) return {toPath(folder.absolutePath()), toPath(installed.canonicalPath())};
    }
    return {toPath(folder.absolutePath()), {}};
}

}  // namespace pinzo
