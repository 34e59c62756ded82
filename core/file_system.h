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

// True when both name the same file, or would once made.
bool samePath(const std::filesystem::path& a, const std::filesystem::path& b);

// How replaceFile treats the file it replaces.
struct ReplaceRule {
    // The backup of the file replaced, by the path of the file written;
    // none when unset or when it gives an empty path.
    std::function<std::filesystem::path(const std::filesystem::path& target)> backupFor = {};
    // Whether a backup that cannot be made stops the save (the old file
    // stays), or the save goes on without it.
    bool backupRequired = false;
    // The new file's permission bits; unknown: those of the file replaced.
    // Bits that shut out group and others shut them out of the backup too.
    std::filesystem::perms perms = std::filesystem::perms::unknown;
    // A file that must never be replaced or deleted, such as the score file
    // when its settings file is saved.
    std::filesystem::path keep = {};
};

enum class ReplaceStatus {
    Replaced,
    ReplacedWithoutBackup,  // the older backup, if any, is still there
    NotAFile,               // a folder, a device or a FIFO has the name
    ReadOnly,               // the user made the file read-only
    Kept,                   // the name is the rule's `keep`
    CannotCreate,
    WriteFailed,
};

inline bool replaced(ReplaceStatus s) { return s == ReplaceStatus::Replaced || s == ReplaceStatus::ReplacedWithoutBackup; }

// The one way the program writes a file. The bytes go to a new file beside
// the target, the previous file becomes the backup the rule names, then the
// new file is renamed into place: whatever fails, the previous file is whole
// and no temporary file stays. A symbolic link is written through to the
// file it names. A read-only file is not replaced. `bytes` is asked for only
// once the target may be written.
ReplaceStatus replaceFile(const std::filesystem::path& path, const std::function<std::string()>& bytes,
                          const ReplaceRule& rule, FileSystem& files);
ReplaceStatus replaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceRule& rule,
                          FileSystem& files);

// replaceFile without a backup, for the files a user exports: written whole
// or not at all; a read-only file, a folder or a device is not replaced.
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes, FileSystem& files = FileSystem::real());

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
