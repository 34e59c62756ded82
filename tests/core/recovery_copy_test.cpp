// The copy of an unsaved book kept for the next start.

#include "core/recovery_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(RecoveryCopy, WrittenWholeForTheUserAloneAndReadBack) {
    TempDir dir;
    const fs::path file = dir / "pinzo4.recovery";
    // The text mixes bare line feeds with Shift-JIS and CR LF lines; all four fields must come
    // back equal.
    const RecoveryCopy copy{"/home/me/スコア.txt", "2026/12/14 03:55", test::sjis("20261214\r\n中央\r\n") + "\n\r\n",
                            test::sjis("20261213\r\n西\r\n")};
    ASSERT_TRUE(writeRecovery(file, copy));
    EXPECT_EQ(readRecovery(file), copy);
#ifndef _WIN32
    // On POSIX systems only the owner may read or write the copy.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
#endif
    const RecoveryCopy unnamed{"", "2026/12/14 04:00", "", std::nullopt};
    ASSERT_TRUE(writeRecovery(file, unnamed));
    EXPECT_EQ(readRecovery(file), unnamed);
    // A second write replaces the copy without leaving another file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "no file left beside it";

    EXPECT_EQ(readRecovery(dir / "none"), std::nullopt);
    // A copy of the first form, without the base, is still offered.
    test::writeBytes(file, "PINZO-RECOVERY 1\n/home/me/a.txt\n2026/12/01 21:30\n20261201\r\n");
    EXPECT_EQ(readRecovery(file), (RecoveryCopy{"/home/me/a.txt", "2026/12/01 21:30", "20261201\r\n", std::nullopt}));
    // Refused as a whole: an empty file, a header with only a path, a score text without a header,
    // and malformed second-form copies.
    for (const char* foreign : {"", "PINZO-RECOVERY 1\n/path only", "20261214\r\nscores\r\n",
                                "PINZO-RECOVERY 2\n/a.txt\n2026/12/01 21:30\n11\n-\n20261201\r\n",
                                "PINZO-RECOVERY 2\n/a.txt\n2026/12/01 21:30\n4\n4\n20261201\r\n",
                                "PINZO-RECOVERY 2\n/a.txt\n2026/12/01 21:30\n-\n4\nabcd"}) {
        test::writeBytes(file, foreign);
        EXPECT_EQ(readRecovery(file), std::nullopt) << foreign;
    }
    fs::remove(file);
    fs::create_directory(file);
    // writeRecovery reports failure and the folder stays.
    EXPECT_FALSE(writeRecovery(file, copy)) << "a folder in its place stays";
}

}  // namespace
}  // namespace pinzo
