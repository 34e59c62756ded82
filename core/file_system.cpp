#include "core/file_system.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace pinzo {

namespace fs = std::filesystem;

bool FileSystem::exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool FileSystem::remove(const fs::path& p) {
    std::error_code ec;
    return fs::remove(p, ec) && !ec;
}

bool FileSystem::rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

bool FileSystem::hardLink(const fs::path& target, const fs::path& link) {
    std::error_code ec;
    fs::create_hard_link(target, link, ec);
    return !ec;
}

WriteStatus FileSystem::writeNewFile(const fs::path& p, std::string_view data) {
#ifdef _WIN32
    std::FILE* f = _wfopen(p.c_str(), L"wbx");
#else
    std::FILE* f = std::fopen(p.c_str(), "wbx");
#endif
    if (!f) return WriteStatus::CannotCreate;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = std::fflush(f) == 0 && ok;
#ifdef _WIN32
    ok = _commit(_fileno(f)) == 0 && ok;
#else
    ok = ::fsync(fileno(f)) == 0 && ok;
#endif
    ok = std::fclose(f) == 0 && ok;
    return ok ? WriteStatus::Written : WriteStatus::WriteFailed;
}

void FileSystem::copyPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const fs::file_status st = fs::status(from, ec);
    if (!ec) fs::permissions(to, st.permissions(), ec);
}

FileSystem& FileSystem::real() {
    static FileSystem instance;
    return instance;
}

fs::path temporaryPathBeside(const fs::path& target, FileSystem& files) {
    static std::atomic<unsigned> counter{0};
    const auto tick = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = target;
        temp.replace_filename("." + target.filename().string() + "." + std::to_string(tick % 1000000) + "-" +
                              std::to_string(counter++) + ".tmp");
        if (!files.exists(temp)) return temp;
    }
    return {};
}

ReadStatus readWholeFile(const fs::path& p, std::string& out) {
    out.clear();
    std::error_code ec;
    if (fs::is_directory(p, ec)) return ReadStatus::CannotOpen;
#ifdef _WIN32
    std::FILE* f = _wfopen(p.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(p.c_str(), "rb");
#endif
    if (!f) return ReadStatus::CannotOpen;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadStatus::CannotOpen : ReadStatus::Read;
}

}  // namespace pinzo
