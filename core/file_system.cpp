/*
 * Implements the file operations behind FileSystem, and the one save path built on them.
 * replaceFile resolves a symbolic link and refuses a kept, non-regular or read-only target. It
 * then writes the bytes to a hidden temporary beside the target with writeNewFile, optionally
 * links or copies the old file to its backup through keepAsBackup, and renames the temporary over
 * the target. After a successful save it sweeps the folder with removeLeftoverTemporaries.
 * Temporary names carry a host tag and a process id, so the sweep can tell which files belong to
 * processes that are gone. Reads go through readFileChunks, which opens only regular files and
 * hands fixed-size chunks to a sink.
 */
#include "core/file_system.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pinzo {

namespace fs = std::filesystem;

#ifdef _WIN32
// The bytes are given to the path as char8_t, so they are decoded as UTF-8 and not in the ANSI
// code page. utf8FromPath reverses this through u8string.
fs::path pathFromUtf8(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8FromPath(const fs::path& p) {
    const std::u8string s = p.u8string();
    return {s.begin(), s.end()};
}
#else
fs::path pathFromUtf8(std::string_view utf8) { return fs::path(std::string(utf8)); }

std::string utf8FromPath(const fs::path& p) { return p.string(); }
#endif

// symlink_status makes a dangling symbolic link still count as existing. An error yields a status
// that exists() reports as false.
bool FileSystem::exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// fs::remove returns false when nothing was there, so removing a missing file reports failure.
bool FileSystem::remove(const fs::path& p) {
    std::error_code ec;
    return fs::remove(p, ec) && !ec;
}

bool FileSystem::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
#ifdef _WIN32
    // Windows refuses to replace a read-only file, such as a ".bak" the
    // user protected: it is replaced as on POSIX, or keeps its flag.
    if (ec) {
        // The attributes are read first so they can be put back if the second rename fails too.
        const DWORD attributes = GetFileAttributesW(to.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
            !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            SetFileAttributesW(to.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY})) {
            ec.clear();
            fs::rename(from, to, ec);
            if (ec) SetFileAttributesW(to.c_str(), attributes);
        }
    }
#endif
    return !ec;
}

bool FileSystem::sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

bool FileSystem::hardLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    fs::create_hard_link(target, link, ec);
    return !ec;
}

bool FileSystem::copyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // With copy_options::none the copy fails when `to` already exists.
    const bool copied = fs::copy_file(from, to, fs::copy_options::none, ec);
    if (ec && exists(to)) remove(to);
    return copied && !ec;
}

#ifdef _WIN32

WriteStatus FileSystem::writeNewFile(const fs::path& p, std::string_view data, fs::perms perms) {
    // CREATE_NEW fails when the name exists; not every C runtime honours "x".
    const HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return WriteStatus::CannotCreate;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < data.size()) {
        // WriteFile takes a DWORD count, so the data goes in pieces of at most 1 GiB.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, std::size_t{1} << 30));
        DWORD written = 0;
        // Requiring written > 0 ends the loop on a call that writes nothing, instead of spinning
        // forever.
        ok = WriteFile(h, data.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    // The flush and the close run even after a failed write. The call comes before `&& ok` so it
    // is never skipped, and either failure turns the result into WriteFailed.
    ok = FlushFileBuffers(h) && ok;
    ok = CloseHandle(h) && ok;
    if (ok && perms != fs::perms::unknown) {
        std::error_code ec;
        fs::permissions(p, perms, ec);
    }
    return ok ? WriteStatus::Written : WriteStatus::WriteFailed;
}

#else

WriteStatus FileSystem::writeNewFile(const fs::path& p, std::string_view data, fs::perms perms) {
    const bool keep = perms != fs::perms::unknown;
    // Only the nine permission bits are passed. For example, perms 0640 gives mode 0640, while
    // unknown gives 0666, which the umask then narrows.
    const auto mode = keep ? static_cast<mode_t>(perms & fs::perms::all) : mode_t{0666};
    // O_EXCL makes the open fail when the name exists, so an existing file is never written over.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return WriteStatus::CannotCreate;
    // The umask may have taken bits that the replaced file had.
    bool ok = !keep || ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        // An interrupted write is retried. A write that returns 0 or another error ends with
        // WriteFailed.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The fsync comes before close, so the file's bytes are on disk before any rename puts it in
    // place.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok ? WriteStatus::Written : WriteStatus::WriteFailed;
}

#endif

FileSystem& FileSystem::real() {
    static FileSystem instance;
    return instance;
}

namespace {

// Marks names made by temporaryPathBeside. leftoverKind looks for it to spot them again.
constexpr std::string_view kTemporaryTag = "~pinzo-";

unsigned long currentProcess() {
#ifdef _WIN32
    return static_cast<unsigned long>(GetCurrentProcessId());
#else
    return static_cast<unsigned long>(::getpid());
#endif
}

// A short tag of this computer's name: a folder shared with another
// computer holds its saves' files too, and its processes are not ours to see.
const std::string& hostTag() {
    // Computed once per process. It hashes the computer name into eight lowercase hex digits,
    // using only the low byte of each wide character on Windows.
    static const std::string tag = [] {
        std::string name;
#ifdef _WIN32
        wchar_t buffer[256];
        DWORD size = 256;
        if (GetComputerNameW(buffer, &size)) {
            for (DWORD i = 0; i < size; ++i) name += static_cast<char>(buffer[i] & 0xff);
        }
#else
        char buffer[256] = {};
        if (::gethostname(buffer, sizeof buffer - 1) == 0) name = buffer;
#endif
        std::uint32_t h = 2166136261u;
        for (unsigned char c : name) h = (h ^ c) * 16777619u;
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (int i = 7; i >= 0; --i) out += digits[(h >> (i * 4)) & 0xf];
        return out;
    }();
    return tag;
}

bool processRuns(unsigned long pid) {
#ifdef _WIN32
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // Access denied means the process exists under another user, so it counts as running.
    if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
    // A zero timeout returns WAIT_TIMEOUT only while the process has not yet ended.
    const bool runs = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return runs;
#else
    // A pid of 0, or one that would turn negative as pid_t, would make kill address a process
    // group, so these count as not running.
    if (pid == 0 || pid > 0x7fffffffUL) return false;
    // Signal 0 only checks that the process exists. EPERM means it exists but belongs to someone
    // else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

enum class Leftover { No, Ours, Earlier };

// Whether a name is one temporaryPathBeside gives, and whose: one this
// computer's processes made, with the process, or one of an earlier version.
Leftover leftoverKind(const std::string& name, unsigned long& pid) {
    // The name must start with the hiding dot and end in a four-character extension.
    if (name.size() < 6 || name[0] != '.') return Leftover::No;
    // For example, ".score.pnz~pinzo-TAG-4242-7.tmp" has the stem ".score.pnz~pinzo-TAG-4242-7",
    // the rest "TAG-4242-7" and the process "4242".
    const std::string_view ext = std::string_view(name).substr(name.size() - 4);
    if (ext != ".tmp" && ext != ".old") return Leftover::No;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 4);
    const auto tag = stem.rfind(kTemporaryTag);
    // A tag position above 1 leaves at least one character of the target's name after the leading
    // dot.
    if (tag != std::string_view::npos && tag > 1) {
        // HOST-PID-N
        const std::string_view rest = stem.substr(tag + kTemporaryTag.size());
        const auto first = rest.find('-');
        const auto second = first == std::string_view::npos ? first : rest.find('-', first + 1);
        // A name from another computer gives No: its processes cannot be checked from here, so its
        // files stay.
        if (second == std::string_view::npos || rest.substr(0, first) != hostTag()) return Leftover::No;
        const std::string_view process = rest.substr(first + 1, second - first - 1);
        if (!allDigits(process) || process.size() > 10 || !allDigits(rest.substr(second + 1))) return Leftover::No;
        pid = std::stoul(std::string(process));
        return Leftover::Ours;
    }
    // .NAME.TICK-N, TICK of one to six digits
    const auto dot = stem.rfind('.');
    // For example, ".score.pnz.123456-3.tmp" has the count "123456-3" and its dash at 6, which is
    // still accepted.
    if (dot == std::string_view::npos || dot < 2) return Leftover::No;
    const std::string_view count = stem.substr(dot + 1);
    const auto dash = count.find('-');
    if (dash == std::string_view::npos || dash > 6 || !allDigits(count.substr(0, dash)) ||
        !allDigits(count.substr(dash + 1))) {
        return Leftover::No;
    }
    return Leftover::Earlier;
}

}  // namespace

fs::path temporaryPathBeside(const fs::path& target, FileSystem& files, std::string_view extension) {
    // The counter is atomic and shared by every call, so two saves running at once in one process
    // get different N.
    static std::atomic<unsigned> counter{0};
    const std::string owner = std::string(kTemporaryTag) + hostTag() + "-" + std::to_string(currentProcess()) + "-";
    // Each try takes a new counter value. After 100 names that are all taken, it returns empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built from the name as a path: its text may have no narrow form.
        fs::path name = ".";
        name += target.filename();
        name += owner + std::to_string(counter++) + std::string(extension);
        fs::path temp = target;
        temp.replace_filename(name);
        // This check only picks a name. The exclusive create in writeNewFile still refuses one
        // taken in the meantime, with CannotCreate.
        if (!files.exists(temp)) return temp;
    }
    return {};
}

bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent needs both files to exist. Otherwise the absolute, normalized spellings are
    // compared, so "a/../b.txt" and "b.txt" match before either exists.
    if (fs::equivalent(a, b, ec) && !ec) return true;
    std::error_code ea, eb;
    const fs::path na = fs::absolute(a, ea).lexically_normal();
    const fs::path nb = fs::absolute(b, eb).lexically_normal();
    return !ea && !eb && na == nb;
}

ReplaceStatus replaceFile(const fs::path& path, const std::function<std::string()>& bytes, const ReplaceRule& rule,
                          FileSystem& files) {
    // Through a symbolic link to the file it names, not over the link.
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        // If canonical fails, for example on a dangling link, target stays the path as given.
        const fs::path resolved = fs::canonical(path, ec);
        if (!ec) target = resolved;
    }
    // The check runs on the resolved target, so a link to the kept file is refused too.
    if (!rule.keep.empty() && samePath(target, rule.keep)) return ReplaceStatus::Kept;
    // A missing file leaves `previous` with a type that exists() reports false, which means a new
    // file rather than a replacement.
    const fs::file_status previous = fs::status(target, ec);
    const bool replacing = fs::exists(previous);
    if (replacing && !fs::is_regular_file(previous)) return ReplaceStatus::NotAFile;
    // A file the user made read-only is not replaced behind their back.
    if (replacing && (previous.permissions() & fs::perms::owner_write) == fs::perms::none) {
        return ReplaceStatus::ReadOnly;
    }

    // The temporary sits in the target's own folder, so the final rename stays on one file system.
    const fs::path temp = temporaryPathBeside(target, files);
    if (temp.empty()) return ReplaceStatus::CannotCreate;
    // The rule's bits come first, then the replaced file's own bits, and otherwise the system
    // default.
    const fs::perms perms = rule.perms != fs::perms::unknown ? rule.perms
                            : replacing                      ? previous.permissions()
                                                             : fs::perms::unknown;
    switch (files.writeNewFile(temp, bytes(), perms)) {
        case WriteStatus::Written:
            break;
        case WriteStatus::CannotCreate:
            // Nothing was created, so there is nothing to remove.
            return ReplaceStatus::CannotCreate;
        case WriteStatus::WriteFailed:
            files.remove(temp);
            return ReplaceStatus::WriteFailed;
    }

    // A file named "x.bak" is its own backup path: it has no other backup.
    // So is "X.BAK" on a file system that ignores case.
    const fs::path backup = replacing && rule.backupFor ? rule.backupFor(target) : fs::path();
    const bool wantsBackup = !backup.empty() && backup != target && !files.sameFile(backup, target) &&
                             !(!rule.keep.empty() && samePath(backup, rule.keep));
    // The backup is made before the rename, while target still holds the previous version.
    const bool backedUp = wantsBackup && keepAsBackup(target, backup, files);
    // When a required backup fails, the temporary goes and the old file stays untouched.
    if (wantsBackup && !backedUp && rule.backupRequired) {
        files.remove(temp);
        return ReplaceStatus::WriteFailed;
    }
    if (!files.rename(temp, target)) {
        files.remove(temp);
        return ReplaceStatus::WriteFailed;
    }
    constexpr fs::perms shared = fs::perms::group_all | fs::perms::others_all;
    // For example, with rule.perms 0600 and an old file of 0644, the backup holding the old bytes
    // is narrowed to 0600. Any error here is ignored.
    if (backedUp && rule.perms != fs::perms::unknown && (rule.perms & shared) == fs::perms::none) {
        // The backup holds what the previous version kept from others.
        fs::permissions(backup, shared, fs::perm_options::remove | fs::perm_options::nofollow, ec);
    }
    // The sweep runs only after a successful rename.
    removeLeftoverTemporaries(target.parent_path(), files);
    return wantsBackup && !backedUp ? ReplaceStatus::ReplacedWithoutBackup : ReplaceStatus::Replaced;
}

ReplaceStatus replaceFile(const fs::path& path, std::string_view bytes, const ReplaceRule& rule, FileSystem& files) {
    // The lambda holds a view, so bytes must stay valid until replaceFile returns.
    return replaceFile(path, [bytes] { return std::string(bytes); }, rule, files);
}

bool writeWholeFile(const fs::path& path, std::string_view bytes, FileSystem& files) {
    // The default rule makes no backup and keeps the replaced file's permissions.
    return replaced(replaceFile(path, bytes, ReplaceRule{}, files));
}

int removeLeftoverTemporaries(const fs::path& folder, FileSystem& files) {
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const unsigned long self = currentProcess();
    int removed = 0;
    std::error_code ec;
    // An empty folder, which is the parent of a bare file name, means the current directory. A
    // listing error ends the sweep quietly.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file follows links, so symbolic links are skipped by a separate check.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        unsigned long pid = 0;
        const Leftover kind = leftoverKind(utf8FromPath(it->path().filename()), pid);
        bool gone = false;
        if (kind == Leftover::Ours) {
            // This process's own are those of the save that runs now.
            gone = pid != self && !processRuns(pid);
        } else if (kind == Leftover::Earlier) {
            // An unreadable time leaves the file in place.
            const auto written = it->last_write_time(entryError);
            gone = !entryError && written < hourAgo;
        }
        if (gone && files.remove(it->path())) ++removed;
    }
    return removed;
}

bool keepAsBackup(const fs::path& target, const fs::path& backup, FileSystem& files) {
    // The ".old" extension keeps the side name within leftoverKind's pattern, so the sweep can
    // find it after a crash.
    const fs::path side = temporaryPathBeside(target, files, ".old");
    // A hard link shares the bytes without copying them. A copy is the fallback where links fail.
    if (side.empty() || !(files.hardLink(target, side) || files.copyFile(target, side))) return false;
    // Renaming over the backup replaces the older backup only with a complete one.
    const bool kept = files.rename(side, backup);
    // A rename between two names of one file leaves both.
    if (files.exists(side)) files.remove(side);
    return kept;
}

ReadStatus readFileChunks(const fs::path& p, const std::function<bool(std::string_view)>& sink, std::uint64_t* size) {
#ifdef _WIN32
    std::error_code ec;
    // The type is checked by path before opening, and the size is read by path afterwards. A size
    // error gives 0.
    if (!fs::is_regular_file(p, ec)) return ReadStatus::CannotOpen;
    std::FILE* f = _wfopen(p.c_str(), L"rb");
    if (!f) return ReadStatus::CannotOpen;
    if (size) *size = fs::file_size(p, ec);
    if (ec && size) *size = 0;
#else
    // Without O_NONBLOCK a FIFO would wait here for a writer.
    const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadStatus::CannotOpen;
    struct stat st {};
    // fstat checks the descriptor actually opened, not whatever the name may point to later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadStatus::CannotOpen;
    }
    if (size) *size = static_cast<std::uint64_t>(st.st_size);
    // Once fdopen succeeds, fclose also closes fd.
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return ReadStatus::CannotOpen;
    }
#endif
    // 64 KiB chunks.
    std::vector<char> buf(1 << 16);
    std::size_t n;
    bool more = true;
    while (more && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) more = sink({buf.data(), n});
    // A sink that stopped early still gives Read. Only an fread error with the sink still wanting
    // more gives CannotOpen.
    const bool failed = more && std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadStatus::CannotOpen : ReadStatus::Read;
}

ReadStatus readWholeFile(const fs::path& p, std::string& out) {
    out.clear();
    std::uint64_t size = 0;
    const ReadStatus status = readFileChunks(
        p,
        [&out, &size](std::string_view chunk) {
            // The size, known before the first piece, spares the text its
            // regrowth; a file that grew since only grows it further.
            if (out.capacity() < size && size <= (std::uint64_t{1} << 28)) out.reserve(static_cast<std::size_t>(size));
            out.append(chunk);
            return true;
        },
        &size);
    // On failure the caller never sees partial text.
    if (status != ReadStatus::Read) out.clear();
    return status;
}

}  // namespace pinzo
