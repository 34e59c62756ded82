#pragma once
// The few file operations that saving needs, behind one seam so that tests
// can make any step fail.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pinzo {

// A path from UTF-8 text and back, the one way between the two: a narrow
// string would be read in the ANSI code page on Windows, which has no form
// for most Japanese names. Elsewhere the bytes pass unchanged.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& p);

enum class WriteStatus { Written, CannotCreate, WriteFailed };

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool exists(const std::filesystem::path& p);
    virtual bool remove(const std::filesystem::path& p);
    // Replaces `to` when it exists, even a read-only one, as POSIX does.
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Whether both name one existing file: on a case-insensitive file
    // system "SCORE.BAK" and "SCORE.bak" do.
    virtual bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);
    virtual bool hardLink(const std::filesystem::path& target, const std::filesystem::path& link);
    // Copies a file to a name that must not exist yet, for file systems
    // without hard links.
    virtual bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to);
    // Creates a file that must not exist yet, writes data and flushes it to
    // the disk. The file has `perms` from its creation on (unknown: the
    // system's default), so that it is never more open than the file it
    // replaces. On WriteFailed the partial file is still there.
    virtual WriteStatus writeNewFile(const std::filesystem::path& p, std::string_view data,
                                     std::filesystem::perms perms = std::filesystem::perms::unknown);

    static FileSystem& real();
};

// A name in the same folder as target that does not exist yet, for a new
// version to be written before it replaces target; empty when none is free.
// The name is hidden and tells which process on which computer made it:
// ".NAME~pinzo-HOST-PID-N" and the extension.
std::filesystem::path temporaryPathBeside(const std::filesystem::path& target, FileSystem& files,
                                          std::string_view extension = ".tmp");

// Removes the temporary files of saves that ended without removing them
// (a crash, a power cut) from folder: regular files of temporaryPathBeside's
// naming, made on this computer by a process that no longer runs, and those
// of earlier versions (".NAME.DIGITS-N") once they are an hour old. Nothing
// else is touched. Returns how many went.
int removeLeftoverTemporaries(const std::filesystem::path& folder, FileSystem& files);

// Writes bytes to a new temporary file beside target, with perms, and renames
// it over target; on any failure the temporary file is gone and target is as
// it was.
bool replaceThroughTemporary(const std::filesystem::path& target, std::string_view bytes, std::filesystem::perms perms,
                             FileSystem& files);

// Keeps the file at target as `backup` too. The older backup is replaced
// only by a complete new one (a link or a copy under a temporary name,
// renamed over it), so whatever fails there is still a backup, and target
// is never touched. False when the new backup could not be made.
bool keepAsBackup(const std::filesystem::path& target, const std::filesystem::path& backup, FileSystem& files);

enum class ReadStatus { Read, CannotOpen };

// Reads a regular file in chunks; anything else (a folder, a device, a
// FIFO) is not opened, and opening never waits. The sink gets each chunk and
// returns false to stop reading. size is the file's size when it was opened.
ReadStatus readFileChunks(const std::filesystem::path& p, const std::function<bool(std::string_view chunk)>& sink,
                          std::uint64_t* size = nullptr);

// Reads a whole file, used for small text files such as the settings files.
ReadStatus readWholeFile(const std::filesystem::path& p, std::string& out);

}  // namespace pinzo
