#include "platform/qt_path.h"

namespace pinzo {

#ifdef _WIN32
std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdWString()); }

QString fromPath(const std::filesystem::path& path) { return QString::fromStdWString(path.wstring()); }
#else
// The bytes Qt itself gives the file system.
std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdString()); }

QString fromPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
#endif

}  // namespace pinzo
