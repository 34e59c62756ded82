#pragma once
// Stand-ins for the key tree and for stores that fail, shared by the
// settings tests.

#include <limits>
#include <string>
#include <string_view>

#include "core/file_system.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_store.h"

namespace pinzo::test {

// A store that accepts a given number of values, then refuses every one.
class FailingStore : public IniStore {
public:
    explicit FailingStore(int accepted) : accepted_(accepted) {}
    int written() const { return written_; }
    bool failRemove = false;
    bool failCommit = false;

    bool put(std::string_view section, std::string_view key, std::string_view value) override {
        if (written_ >= accepted_) return false;
        ++written_;
        return IniStore::put(section, key, value);
    }
    bool removeSection(std::string_view section) override {
        return !failRemove && IniStore::removeSection(section);
    }
    bool commit() override { return !failCommit; }

private:
    int accepted_;
    int written_ = 0;
};

// The key tree in memory: two products under one maker.
class MemoryKeyTree : public KeyTree {
public:
    FailingStore productStore{std::numeric_limits<int>::max()};
    IniStore previousStore;
    bool otherProductOfMaker = false;  // something else of the maker is stored
    bool makerKeyExists = true;

    SettingsStore& product() override { return productStore; }
    SettingsStore& previousProduct() override { return previousStore; }
    bool removeMakerKeyIfEmpty() override {
        if (!productStore.hasSection("") && !previousStore.hasSection("") && !otherProductOfMaker) {
            makerKeyExists = false;
        }
        return true;
    }
};

// The real file system, with one kind of step made to fail.
class FaultyFileSystem : public FileSystem {
public:
    bool failWrite = false;
    bool failHardLink = false;
    bool failCopy = false;
    bool failRename = false;         // every rename
    bool failRenameIntoPlace = false;  // only the rename of the temporary file

    WriteStatus writeNewFile(const std::filesystem::path& p, std::string_view data,
                             std::filesystem::perms perms) override {
        if (failWrite) {
            FileSystem::writeNewFile(p, data.substr(0, data.size() / 2), perms);
            return WriteStatus::WriteFailed;
        }
        return FileSystem::writeNewFile(p, data, perms);
    }
    bool hardLink(const std::filesystem::path& target, const std::filesystem::path& link) override {
        return !failHardLink && FileSystem::hardLink(target, link);
    }
    bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return !failCopy && FileSystem::copyFile(from, to);
    }
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (failRename) return false;
        if (failRenameIntoPlace && from.extension() == ".tmp") return false;
        return FileSystem::rename(from, to);
    }
};

}  // namespace pinzo::test
