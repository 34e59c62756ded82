#pragma once
// The few file operations that saving needs, behind one seam so that tests
// can make any step fail.

#include <filesystem>
#include <string>
#include <string_view>

namespace pinzo {

enum class WriteStatus { Written, CannotCreate, WriteFailed };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::filesystem::path& p);
    virtual bool remove(const std::filesystem::path& p);
    // Replaces `to` when it exists.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool hardLink(const std::filesystem::path& target, const std::filesystem::path& link);
    // Creates a file that must not exist yet, writes data and flushes it to
    // the disk. On WriteFailed the partial file is still there.
    virtual WriteStatus writeNewFile(const std::filesystem::path& p, std::string_view data);
    // Gives the new file the permissions of the one it replaces.
    virtual void copyPermissions(const std::filesystem::path& from, const std::filesystem::path& to);

    static FileSystem& real();
};

// A name in the same folder as target that does not exist yet, for a new
// version to be written before it replaces target; empty when none is free.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target, FileSystem& files);

enum class ReadStatus { Read, CannotOpen };

// Reads a whole file, used for small text files such as the centre list.
ReadStatus readWholeFile(const std::filesystem::path& p, std::string& out);

}  // namespace pinzo
