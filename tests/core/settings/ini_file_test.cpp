/*
 * Checks the INI layer from the bottom up. IniDocument turns bytes into case-insensitive sections
 * and keys, and back into CRLF text. IniStore reads and writes values by section path on top of
 * such a document. saveIniFile replaces a file on disk while keeping the previous contents as a
 * backup. The document tests build their input with sjis, so names contain double-byte characters
 * whose second byte looks like "]", "\" or an ASCII letter. The save tests run in their own
 * TempDir and arm FaultyFileSystem faults to check that a failing save leaves the old file in
 * place.
 */
#include "core/settings/ini_file.h"

#include <gtest/gtest.h>

#include "tests/core/settings/settings_test_support.h"
#include "tests/core/test_support.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::readBytes;
using test::sjis;
using test::TempDir;
using test::writeBytes;

// Covers comments, blanks trimmed around keys and values, quoted values keeping their inner
// blanks, LF-only line ends, lines without "=" or without a key, and a section reopened in other
// case. The first value of a key wins, so "version=ignored" is dropped, and "[main]" adds Counter
// to Main.
TEST(IniDocument, ReadsWindowsIniText) {
    // ゾ ends in "]" and 表 in "\": neither may end a name early.
    const std::string bytes = sjis(
        "; comment\r\n"
        "top=level\r\n"
        "[Main]\r\n"
        "  ScoreFileName = C:\\表\\スコア.txt  \r\n"
        "Version=4.38\n"
        "version=ignored, the first one counts\r\n"
        "\r\n"
        "[ピンゾー]\r\n"
        "Name=\" padded \"\r\n"
        "Empty=\r\n"
        "no equals sign\r\n"
        "=no key\r\n"
        "[main]\r\n"
        "Counter=3\r\n");
    const IniDocument doc = IniDocument::parse(bytes);
    struct Case {
        std::string section, key;
        std::optional<std::string> value;
    };
    // Each case is a lookup and the value it must give, or nullopt where no entry may exist;
    // "MAIN" and "version" prove that matching ignores ASCII case.
    const Case cases[] = {
        {"", "top", "level"},
        {"Main", "ScoreFileName", sjis("C:\\表\\スコア.txt")},
        {"MAIN", "version", "4.38"},
        {"Main", "Counter", "3"},
        {sjis("ピンゾー"), "Name", " padded "},
        {sjis("ピンゾー"), "Empty", ""},
        {sjis("ピンゾー"), "no equals sign", std::nullopt},
        {"Main", "Missing", std::nullopt},
        {"Other", "Version", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string* got = doc.find(c.section, c.key);
        // ASSERT ends the test on a presence mismatch, so neither *got nor *c.value is
        // dereferenced when it is empty.
        ASSERT_EQ(got != nullptr, c.value.has_value()) << c.key;
        if (got) {
            EXPECT_EQ(*got, *c.value) << c.key;
        }
    }
    // Names come back in first-seen order and first spelling; the top level shows as "" because it
    // holds a key, and the reopened "[main]" adds no name.
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"", "Main", sjis("ピンゾー")}));
}

// A value starting with blanks or a quote is wrapped in one more pair of quotes, which reading
// strips again, so C2's "quoted" comes back with its own quotes.
TEST(IniDocument, WritesWhatItReadsBack) {
    IniDocument doc;
    ASSERT_TRUE(doc.set("Center", "C0", sjis("桜橋ボウル")));
    ASSERT_TRUE(doc.set("Center", "C1", "  two blanks"));
    ASSERT_TRUE(doc.set("Center", "C2", "\"quoted\""));
    ASSERT_TRUE(doc.set("Main", "Version", "0.00"));
    ASSERT_TRUE(doc.set("main", "version", "4.38"));  // same key, other case
    ASSERT_TRUE(doc.set("", "top", "1"));
    // The top-level key comes first with no header, and sections keep the order and spelling of
    // their first set; the lower-case set only replaced 0.00 with 4.38.
    EXPECT_EQ(doc.bytes(), "top=1\r\n[Center]\r\nC0=" + sjis("桜橋ボウル") +
                               "\r\nC1=\"  two blanks\"\r\nC2=\"\"quoted\"\"\r\n[Main]\r\nVersion=4.38\r\n");
    const IniDocument again = IniDocument::parse(doc.bytes());
    for (const char* key : {"C0", "C1", "C2"}) EXPECT_EQ(*again.find("Center", key), *doc.find("Center", key));
}

// Names ending in the byte \x81, including a header with no closing "]", must give the same names
// and bytes on each of three write-and-read cycles.
TEST(IniDocument, NamesEndingInALoneLeadByteSurviveARoundTrip) {
    const IniDocument doc = IniDocument::parse("[\x81\r\nk\x81=v\r\n[a\x81]\r\nk=w\r\n");
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"\x81", "a\x81"}));
    ASSERT_NE(doc.find("\x81", "k\x81"), nullptr) << "a key ending in a lead byte is found";
    EXPECT_EQ(*doc.find("\x81", "k\x81"), "v");
    std::string bytes = doc.bytes();
    for (int trip = 0; trip < 3; ++trip) {
        const IniDocument again = IniDocument::parse(bytes);
        EXPECT_EQ(again.sectionNames(), doc.sectionNames()) << "trip " << trip;
        EXPECT_EQ(again.bytes(), bytes) << "trip " << trip;
        bytes = again.bytes();
    }
    // An empty top level writes nothing, so reading makes none either.
    EXPECT_TRUE(IniDocument::parse("[\r\n[ ]\r\n").sectionNames().empty());
    // An empty "[]" header leads back to the top level, so k=v is written first with no header;
    // section "a" stays, though it holds no key.
    EXPECT_EQ(IniDocument::parse("[a]\r\n[]\r\nk=v\r\n").bytes(), "k=v\r\n[a]\r\n");

    IniDocument set;
    // Case folding must not let "\x81" change how the following bytes are compared: "k\x81" and
    // "K\x81" are one key, keeping the first spelling and taking the later value.
    ASSERT_TRUE(set.set("S", "k\x81", "1"));
    ASSERT_TRUE(set.set("S", "K\x81", "2"));
    EXPECT_EQ(set.keys("S"), std::vector<std::string>{"k\x81"}) << "one key, not two";
    EXPECT_EQ(*set.find("s", "k\x81"), "2");
}

// 50,000 "K" keys fold into their later "k" twins, and 50,000 new keys follow, giving 100,000 in
// all.
TEST(IniDocument, ManyKeysKeepTheFirstValueAndMergeSections) {
    // 100,000 keys, each twice, in a section that is opened twice.
    std::string bytes = "[Big]\r\n";
    for (int i = 0; i < 50000; ++i) bytes += "K" + std::to_string(i) + "=first\r\n";
    bytes += "[Other]\r\nx=1\r\n[BIG]\r\n";
    for (int i = 0; i < 50000; ++i) bytes += "k" + std::to_string(i) + "=second\r\n";
    for (int i = 50000; i < 100000; ++i) bytes += "k" + std::to_string(i) + "=only\r\n";
    const IniDocument doc = IniDocument::parse(bytes);
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"Big", "Other"}));
    EXPECT_EQ(doc.keys("big").size(), 100000u);
    // k0 was first written as K0=first, so its repeat "=second" is dropped.
    EXPECT_EQ(*doc.find("Big", "k0"), "first");
    EXPECT_EQ(*doc.find("Big", "K49999"), "first");
    EXPECT_EQ(*doc.find("big", "K99999"), "only");
    // The removal works on a copy and names "other" in another case, so the copy must hold its own
    // working lookup.
    IniDocument copy = doc;
    copy.removeSection("other");
    EXPECT_EQ(*copy.find("BIG", "k1"), "first") << "the index follows a removal";
    EXPECT_EQ(copy.find("Other", "x"), nullptr);
}

// set returns false for anything a line could not give back on reading: a line break, "=" in a
// key, an empty key or one starting with a blank, or "]" in a section name.
TEST(IniDocument, RefusesWhatALineCannotHold) {
    IniDocument doc;
    EXPECT_FALSE(doc.set("Edit", "M0", "line\r\nM1=injected"));
    EXPECT_FALSE(doc.set("Edit", "M=0", "x"));
    EXPECT_FALSE(doc.set("Edit", "", "x"));
    EXPECT_FALSE(doc.set("Edit", " M0", "x"));
    EXPECT_FALSE(doc.set("Ed]it", "M0", "x"));
    EXPECT_TRUE(doc.set(sjis("ゾ"), "M0", "x"));  // the "]" is the second byte of ゾ
    EXPECT_EQ(doc.bytes(), "[" + sjis("ゾ") + "]\r\nM0=x\r\n");
    // ア and ヂ differ only in a second byte that looks like "A" and "a".
    EXPECT_TRUE(doc.set(sjis("ヂ"), "M0", "y"));
    EXPECT_TRUE(doc.set(sjis("ア"), "m0", "z"));
    // Folding leaves second bytes alone, so the two sections stay apart while m0 and M0 still
    // match inside one of them.
    EXPECT_EQ(*doc.find(sjis("ヂ"), "M0"), "y");
    EXPECT_EQ(*doc.find(sjis("ア"), "M0"), "z");
}

// "\" separates path parts. sections("") lists the first parts once each, and sections(path) lists
// the children, matched without case; "DataBaseX" is a sibling of "DataBase", not its child.
TEST(IniStore, SeesNestedSectionsByTheirPath) {
    IniStore store;
    store.writeString("DataBase\\DB1", "Title", "a");
    store.writeString("DataBase\\DB2", "Title", "b");
    store.writeString("DataBaseX", "Title", "c");
    store.writeInteger("", "Counter", 1);
    EXPECT_EQ(store.sections(""), (std::vector<std::string>{"DataBase", "DataBaseX"}));
    EXPECT_EQ(store.sections("database"), (std::vector<std::string>{"DB1", "DB2"}));
    EXPECT_TRUE(store.hasSection("DataBase"));
    // hasSection("DataBase") was true only through its nested sections, and is false afterwards,
    // so the removal reaches them; the sibling keeps its value.
    store.removeSection("DataBase");
    EXPECT_FALSE(store.hasSection("DataBase"));
    EXPECT_EQ(store.readString("DataBaseX", "Title"), "c");
    EXPECT_EQ(store.readInteger("", "Counter", 0), 1);
    store.removeSection("");
    EXPECT_FALSE(store.hasSection(""));
}

// Each test gets a fresh folder; bak is the name under which the tests below expect the backup of
// ini.
class IniSave : public ::testing::Test {
protected:
    TempDir dir;
    fs::path ini = dir / "pinzo4.ini";
    fs::path bak = dir / "pinzo4.~in";

    // Sorted file names in the folder, used to prove that no stray file is left behind.
    std::vector<std::string> folder() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The first save has nothing to back up, so only the file appears; each later save moves the
// previous contents to pinzo4.~in, keeping one generation.
TEST_F(IniSave, EachSaveKeepsThePreviousFileAsBackup) {
    ASSERT_TRUE(saveIniFile(ini, "first", FileSystem::real()));
    EXPECT_EQ(folder(), (std::vector<std::string>{"pinzo4.ini"}));
    ASSERT_TRUE(saveIniFile(ini, "second", FileSystem::real()));
    ASSERT_TRUE(saveIniFile(ini, "third", FileSystem::real()));
    EXPECT_EQ(readBytes(ini), "third");
    EXPECT_EQ(readBytes(bak), "second");
    EXPECT_EQ(folder(), (std::vector<std::string>{"pinzo4.ini", "pinzo4.~in"}));
}

TEST_F(IniSave, AFailureAtAnyStepLeavesThePreviousFile) {
    struct Case {
        const char* what;
        void (*arm)(FaultyFileSystem&);
    };
    // Some cases arm two faults, so that the way the save falls back to also fails.
    const Case cases[] = {
        {"write", [](FaultyFileSystem& f) { f.failWrite = true; }},
        {"backup", [](FaultyFileSystem& f) { f.failHardLink = f.failRename = true; }},
        {"neither link nor copy", [](FaultyFileSystem& f) { f.failHardLink = f.failCopy = true; }},
        {"rename into place", [](FaultyFileSystem& f) { f.failRenameIntoPlace = true; }},
        {"rename into place after moving aside",
         [](FaultyFileSystem& f) { f.failHardLink = f.failRenameIntoPlace = true; }},
    };
    for (const Case& c : cases) {
        // Fresh files: a backup made by a hard link shares the file's contents.
        fs::remove(ini);
        fs::remove(bak);
        writeBytes(ini, "old");
        writeBytes(bak, "older");
        FaultyFileSystem files;
        c.arm(files);
        EXPECT_FALSE(saveIniFile(ini, "new", files)) << c.what;
        EXPECT_EQ(readBytes(ini), "old") << c.what;
        const std::string backup = readBytes(bak);
        // Depending on how far the save got, the backup may be the old backup or a copy of the old
        // file, but it must never be lost.
        EXPECT_TRUE(backup == "older" || backup == "old") << c.what << ": the backup was lost";
        // No temporary file stays behind.
        const auto names = folder();
        EXPECT_TRUE(std::all_of(names.begin(), names.end(), [](const std::string& n) { return n.find(".tmp") == std::string::npos; }))
            << c.what;
    }
}

TEST_F(IniSave, NeverReplacesTheKeptFile) {
    // A score file "score.~in" is the backup name of "score.ini"; a score
    // file "score.ini" is the settings file itself.
    const fs::path scoreTilde = dir / "score.~in";
    const fs::path scoreIni = dir / "score.ini";
    writeBytes(scoreTilde, "games");
    writeBytes(scoreIni, "old settings");
    // The fourth argument names a file the save must not replace; here it is the very name the
    // backup would take, yet the save still succeeds.
    ASSERT_TRUE(saveIniFile(scoreIni, "settings", FileSystem::real(), scoreTilde));
    EXPECT_EQ(readBytes(scoreTilde), "games");
    EXPECT_EQ(readBytes(scoreIni), "settings");

    // When the kept file is the settings file itself, the save is refused and the file is
    // unchanged.
    EXPECT_FALSE(saveIniFile(scoreIni, "settings again", FileSystem::real(), scoreIni));
    EXPECT_EQ(readBytes(scoreIni), "settings");
}

#ifndef _WIN32
// When the committed data holds Entry/Password with text, both the file and its backup become
// owner read/write only, because the backup holds the old password.
TEST_F(IniSave, AFileHoldingTheEntryPasswordIsTheOwnersAlone) {
    constexpr fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::others_read;
    constexpr fs::perms own = fs::perms::owner_read | fs::perms::owner_write;
    writeBytes(ini, "[Entry]\r\nPassword=old\r\n");
    fs::permissions(ini, shared);
    IniStore store = IniStore::open(ini);
    store.writeString("Entry", "Name", "me");
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(fs::status(ini).permissions(), own);
    EXPECT_EQ(fs::status(bak).permissions(), own) << "the backup holds the password too";
    EXPECT_EQ(readBytes(bak), "[Entry]\r\nPassword=old\r\n");

    // Without a password the file keeps what the user gave it.
    const fs::path other = dir / "other.ini";
    writeBytes(other, "[Entry]\r\nName=me\r\n");
    fs::permissions(other, shared);
    IniStore plain = IniStore::open(other);
    // An empty password counts as none, so the mode the user set is kept.
    plain.writeString("Entry", "Password", "");
    ASSERT_TRUE(plain.commit());
    EXPECT_EQ(fs::status(other).permissions(), shared);
}
#endif

// open loads the file into the store, and commit writes it back, leaving the old text in the
// backup file.
TEST_F(IniSave, OpenReadsTheFileAndCommitWritesItBack) {
    writeBytes(ini, "[Main]\r\nCounter=4\r\n");
    IniStore store = IniStore::open(ini);
    EXPECT_EQ(store.readInteger("Main", "Counter", 0), 4);
    store.writeInteger("Main", "Counter", 5);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(readBytes(ini), "[Main]\r\nCounter=5\r\n");
    EXPECT_EQ(readBytes(bak), "[Main]\r\nCounter=4\r\n");

    // A missing file opens as an empty store rather than failing.
    IniStore missing = IniStore::open(dir / "none.ini");
    EXPECT_FALSE(missing.hasSection(""));
    // Settings naming a folder, a device or a FIFO read as empty, without waiting.
    for (const fs::path& p : test::notRegularFiles(dir.path())) EXPECT_FALSE(IniStore::open(p).hasSection("")) << p;
}

}  // namespace
}  // namespace pinzo
