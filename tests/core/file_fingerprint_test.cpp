// What a score file was when it was read, and whether it changed since.

#include "core/file_fingerprint.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Each case writes the same bytes into a fresh folder, fingerprints the file, applies one change
// and asks changedSince whether it counts. Only different contents or a removed file count; a
// newer write time alone does not.
TEST(FileFingerprint, OnlyOtherContentsCountAsAChange) {
    const std::string bytes = "20260105\r\nC\r\nE\r\n180\r\n";
    const struct {
        const char* name;
        void (*change)(const fs::path&);
        bool changed;
    } cases[] = {
        {"left alone", [](const fs::path&) {}, false},
        {"the same bytes written again, later",
         [](const fs::path& p) {
             // Rewriting identical bytes and moving the write time an hour forward leaves size and
             // hash as they were, so this case must report no change.
             test::writeBytes(p, test::readBytes(p));
             fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
         },
         false},
        {"a day added", [](const fs::path& p) { test::writeBytes(p, test::readBytes(p) + "20260110\r\n"); }, true},
        {"one game changed, same size",
         [](const fs::path& p) { test::writeBytes(p, "20260105\r\nC\r\nE\r\n190\r\n"); }, true},
        {"removed", [](const fs::path& p) { fs::remove(p); }, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path file = dir / "score.txt";
        test::writeBytes(file, bytes);
        const FileFingerprint read = fingerprintOf(file);
        EXPECT_TRUE(read.exists);
        EXPECT_EQ(read.size, bytes.size());
        EXPECT_EQ(read.hash, bytesHash(bytes));
        // A fingerprint computed from the bytes just written must match, by contents, the one read
        // back from the file.
        EXPECT_TRUE(fingerprintOfWritten(file, bytes).sameContents(read)) << c.name;
        c.change(file);
        EXPECT_EQ(changedSince(file, read), c.changed) << c.name;
    }
    TempDir dir;
    // A file missing both when fingerprinted and when checked is not a change.
    EXPECT_FALSE(changedSince(dir / "never", fingerprintOf(dir / "never"))) << "still missing";
}

}  // namespace
}  // namespace pinzo
