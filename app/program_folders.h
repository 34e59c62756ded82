#pragma once
// Where the program's own files lie, found from the folder of its executable.

#include <QString>

#include <filesystem>

namespace pinzo {

struct ProgramFolders {
    std::filesystem::path program;  // where pinzo4.ini may lie
    std::filesystem::path data;     // the help and the sample; empty: the program folder
};

// installedData: the installed data folder relative to the program's folder
// ("../share/pinzo"), empty where there is none (Windows).
ProgramFolders programFolders(const QString& applicationDir, const QString& installedData);

}  // namespace pinzo
