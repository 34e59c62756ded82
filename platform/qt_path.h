#pragma once
// The toolkit's path text as a file-system path and back. Through std::string
// a Windows path would pass the ANSI code page and lose every Japanese name.

#include <QString>

#include <filesystem>

namespace pinzo {

std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

}  // namespace pinzo
