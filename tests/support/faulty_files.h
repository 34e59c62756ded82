#pragma once
// The real file system with one chosen step of a save made to fail, for the
// tests that every file the program writes stays whole.

#include <filesystem>
#include <string_view>

#include "core/file_system.h"

namespace pinzo::test {

class FaultyFiles : public FileSystem {
public:
    enum class Step {
        None,
        Create,       // the new file cannot be made
        Write,        // half of it is written, then the disk is full
        Backup,       // neither a link nor a copy of the old file can be made
        FinalRename,  // the new file cannot take the old one's place
    };
    explicit FaultyFiles(Step s) : step(s) {}
    Step step;

    WriteStatus writeNewFile(const std::filesystem::path& p, std::string_view data,
                             std::filesystem::perms perms) override {
        if (step == Step::Create) return WriteStatus::CannotCreate;
        if (step == Step::Write) {
            FileSystem::writeNewFile(p, data.substr(0, data.size() / 2), perms);
            return WriteStatus::WriteFailed;
        }
        return FileSystem::writeNewFile(p, data, perms);
    }
    bool hardLink(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return step != Step::Backup && FileSystem::hardLink(a, b);
    }
    bool copyFile(const std::filesystem::path& a, const std::filesystem::path& b) override {
        return step != Step::Backup && FileSystem::copyFile(a, b);
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (step == Step::FinalRename && from.extension() == ".tmp") return false;
        return FileSystem::rename(from, to);
    }
};

}  // namespace pinzo::test
