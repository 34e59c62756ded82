/*
 * Tests the reading of a centre-name list. parseCentreNames splits raw bytes into at most 64
 * names, each cut to 72 bytes. importCentreList reads a file and changes the caller's list only
 * after a faultless read. mergeCentreNames moves the file's names to the top of the existing list,
 * matching names with sameNameIgnoringCase. The cases cover an empty input, a 65th line, CR-only
 * line ends, files that are not regular and full-width letters.
 */
#include "core/center_import.h"

#include <gtest/gtest.h>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;
using test::notRegularFiles;
using test::TempDir;
using test::writeBytes;

// Names prefix0 up to prefix(n-1); numbered("c", 3) gives c0, c1, c2.
std::vector<std::string> numbered(const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

// Ends every line with CR LF, the last included.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

TEST(CentreImport, ReadsAtMost64Lines) {
    std::vector<std::string> names;
    EXPECT_EQ(parseCentreNames(fileOf(numbered("c", 64)), names), ImportStatus::Imported);
    EXPECT_EQ(names.size(), 64u);
    auto lines = numbered("c", 64);
    lines.push_back("");  // even an empty 65th line is one too many
    EXPECT_EQ(parseCentreNames(fileOf(lines), names), ImportStatus::TooManyLines);
    // A refused read leaves the output empty, not partly filled.
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(parseCentreNames("", names), ImportStatus::NothingRead);
    // A single 100-byte line with no line end is still read, and cut to 72 bytes.
    EXPECT_EQ(parseCentreNames(std::string(100, 'x'), names), ImportStatus::Imported);
    EXPECT_EQ(names, std::vector<std::string>{std::string(72, 'x')});
}

TEST(CentreImport, NamesNeverHoldALineBreak) {
    std::vector<std::string> names;
    // CR-only line ends: one line, whose CRs would block every later save
    // of the settings.
    EXPECT_EQ(parseCentreNames(sjis("梅田レーン\rY\r\r\nZ\r\r"), names), ImportStatus::Imported);
    // Every CR is dropped and only LF splits lines: "梅田レーン\rY\r\r\n" becomes one name, and "Z\r\r"
    // becomes "Z".
    EXPECT_EQ(names, (std::vector<std::string>{sjis("梅田レーンY"), "Z"}));
    // Stripped before the cut: the name keeps its 72 bytes.
    EXPECT_EQ(parseCentreNames(std::string(40, 'x') + "\r" + std::string(40, 'y'), names), ImportStatus::Imported);
    // 40 + 1 + 40 bytes lose the CR first, leaving 80, then the cut to 72 keeps 40 x and 32 y.
    EXPECT_EQ(names, std::vector<std::string>{std::string(40, 'x') + std::string(32, 'y')});
}

TEST(CentreImport, ReadsOnlyRegularFiles) {
    TempDir dir;
    // The list starts non-empty so the test can see it is left alone.
    std::vector<std::string> list{"x"};
    for (const std::filesystem::path& p : notRegularFiles(dir.path())) {
        EXPECT_EQ(importCentreList(p, list), ImportStatus::CannotOpen) << p;
    }
    EXPECT_EQ(list, std::vector<std::string>{"x"});
}

TEST(CentreImport, MovesNamesToTheTopInFileOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::vector<std::string> file;
        std::vector<std::string> expected;
    };
    // Worked example: n10 and n20 leave their places in n0..n29 and go to the top in file order.
    // N20 takes the file's spelling, and the empty line is skipped.
    auto list30 = numbered("n", 30);
    auto expected30 = list30;
    expected30.erase(expected30.begin() + 20);
    expected30.erase(expected30.begin() + 10);
    expected30.insert(expected30.begin(), {"n10", "N20"});
    const Case cases[] = {
        {"names already listed move up without duplicates", list30, {"n10", "", "N20"}, expected30},
        // The second "A" removes the first copy, then goes in at the insert
        // position reached by then.
        {"a name twice in the file is listed once", {"x", "y"}, {"a", "b", "A"}, {"b", "x", "A", "y"}},
        {"twice in the file with an empty list", {}, {"a", "b", "a"}, {"b", "a"}},
        {"only empty lines change nothing", {"x"}, {"", ""}, {"x"}},
        {"64 new names replace a full list", numbered("old", 64), numbered("new", 64), numbered("new", 64)},
        {"full-width letters ignore case", {sjis("ＡＢＣボウル"), "z"}, {sjis("ａｂｃボウル")}, {sjis("ａｂｃボウル"), "z"}},
    };
    for (const auto& c : cases) {
        // A copy, because the cases are const and mergeCentreNames changes its list in place.
        auto list = c.list;
        mergeCentreNames(list, c.file);
        EXPECT_EQ(list, c.expected) << c.what;
    }
}

TEST(CentreImport, ChangesTheListOnlyAfterAFaultlessRead) {
    TempDir dir;
    const std::vector<std::string> before{"x", "y"};
    auto list = before;
    EXPECT_EQ(importCentreList(dir / "missing.txt", list), ImportStatus::CannotOpen);
    // An empty path counts as nothing read, not as a file that cannot be opened.
    EXPECT_EQ(importCentreList("", list), ImportStatus::NothingRead);
    writeBytes(dir / "long.txt", fileOf(numbered("c", 65)));
    EXPECT_EQ(importCentreList(dir / "long.txt", list), ImportStatus::TooManyLines);
    writeBytes(dir / "empty.txt", "");
    EXPECT_EQ(importCentreList(dir / "empty.txt", list), ImportStatus::NothingRead);
    // Four failed imports in a row leave the list exactly as before.
    EXPECT_EQ(list, before);

    writeBytes(dir / "ok.txt", sjis("梅田レーン\r\nY\n"));
    EXPECT_EQ(importCentreList(dir / "ok.txt", list), ImportStatus::Imported);
    // Both CR LF and a bare LF end lines; "Y" replaces "y" with the file's spelling, and only "x"
    // stays below.
    EXPECT_EQ(list, (std::vector<std::string>{sjis("梅田レーン"), "Y", "x"}));
}

TEST(CentreImport, CaseFoldingKeepsOtherCharactersApart) {
    EXPECT_TRUE(sameNameIgnoringCase("Round1", "ROUND1"));
    EXPECT_TRUE(sameNameIgnoringCase(sjis("Ωボウル"), sjis("ωボウル")));
    EXPECT_TRUE(sameNameIgnoringCase(sjis("ЯЁ"), sjis("яё")));
    // Folding covers letters alone: width, kana kind and length all keep names apart.
    EXPECT_FALSE(sameNameIgnoringCase(sjis("Ａ"), "A")) << "width is not case";
    EXPECT_FALSE(sameNameIgnoringCase(sjis("ア"), sjis("あ")));
    EXPECT_FALSE(sameNameIgnoringCase("abc", "abcd"));
    // A lead byte's partner that looks like an ASCII letter is not folded.
    EXPECT_FALSE(sameNameIgnoringCase(sjis("ア"), std::string("\x83") + "a"));
}

}  // namespace
}  // namespace pinzo
