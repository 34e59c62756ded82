#pragma once
// Small helpers shared by the core tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "core/encoding.h"
#include "tests/support/sjis.h"

namespace pinzo::test {

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The name of the user's own folder for pages handed to the browser, in
// the shared temporary folder: Windows gives each user a temporary folder
// of their own.
inline std::string privateFolderName() {
#ifdef _WIN32
    return "pinzo";
#else
    return "pinzo-" + std::to_string(::geteuid());
#endif
}

// Paths in dir that name no regular file, each of which a reader must
// refuse without waiting: a FIFO without a writer, a device that never ends,
// the folder itself.
inline std::vector<std::filesystem::path> notRegularFiles(const std::filesystem::path& dir) {
#ifdef _WIN32
    return {"NUL", dir};
#else
    const auto fifo = dir / "fifo";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    return {fifo, "/dev/zero", dir};
#endif
}

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process in the name: the same test may run at once in another
        // build (two screens of one test program, a second checkout).
        std::string name = std::string("pinzo-") + std::to_string(processId()) + "-" + info->test_suite_name() + "-" +
                           info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        removeTree(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { removeTree(path_); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    static long processId() {
#ifdef _WIN32
        return static_cast<long>(_getpid());
#else
        return static_cast<long>(::getpid());
#endif
    }
    // Windows deletes no read-only file: the tests make some.
    static void removeTree(const std::filesystem::path& p) {
        std::error_code ec;
        if (std::filesystem::remove_all(p, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
        for (const auto& e : std::filesystem::recursive_directory_iterator(p, ec)) {
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(p, ec);
    }

    std::filesystem::path path_;
};

}  // namespace pinzo::test
