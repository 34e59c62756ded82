/*
 * Checks how a ranking-service entry is built: the 62-character alphabet and its digit
 * conversions, the percent-encoding of address text, form validation and tidying, the registration
 * and deletion addresses, the check code and the stored password form. Each test starts from
 * validForm() or november() and changes one thing, so a failure points at one rule. Randomness
 * comes in as an EntryRandom: scripted() replays chosen numbers and fixedEntryRandom() gives a
 * repeatable run, which makes shuffled codes and stored passwords predictable enough to compare.
 * unshuffled() inverts the shuffle, so the check-code tests can compare plain layouts.
 */
#include "core/ranking_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>

#include "tests/core/test_support.h"

namespace pinzo {
namespace {

using test::sjis;
namespace svc = ranking_service;

// Hands out the numbers given, then zeros.
EntryRandom scripted(std::deque<int> numbers) {
    // The queue sits behind a shared pointer, so every copy of the returned function draws from
    // the same numbers; each draw is reduced modulo bound, so scripted({67}) answers 5 for a bound
    // of 62.
    auto queue = std::make_shared<std::deque<int>>(std::move(numbers));
    return [queue](int bound) {
        // An empty script, as passed where a check code must fail, draws only zeros.
        if (queue->empty()) return 0;
        const int n = queue->front();
        queue->pop_front();
        return n % bound;
    };
}

// November 2026: 45 games, 8123 pins, H/G 245 on 11/03, H/S 650 on 11/10.
EntryFigures november() {
    // All figures are texts with dates in brackets; entryFigures converts them, and the tests
    // below read back games, total, the two high scores and each one's month and day, while the
    // average is never sent.
    Summary s;
    s.games = "45";
    s.total = "8123";
    s.average = "180.51";
    s.highGame = "245";
    s.highGameDate = "[ 2026/11/03 ]";
    s.highSeries = "650";
    s.highSeriesDate = "[ 2026/11/10 ]";
    return entryFigures(s);
}

EntryForm validForm() {
    // A form every rule accepts, so each validation case refused below is refused for the one
    // field it changed.
    EntryForm f;
    f.name = "山田 太郎";
    f.sex = 1;
    f.password = "abc123";
    return f;
}

// The ranking service's side: undoes the shuffle and reads the characters.
std::string unshuffled(std::string code) {
    // The round count is the value of the last character, which no window reaches, so it can be
    // read before anything is undone.
    const int rounds = rankingValue(code.back());
    for (int r = 0; r < rounds; ++r) {
        // Reversing a range is its own inverse, so walking the windows last to first undoes one
        // round that reversed them first to last; with zero rounds the code comes back untouched.
        for (auto w = svc::kShuffleWindows.rbegin(); w != svc::kShuffleWindows.rend(); ++w) {
            std::reverse(code.begin() + static_cast<std::ptrdiff_t>(*w),
                         code.begin() + static_cast<std::ptrdiff_t>(*w + svc::kShuffleWindow));
        }
    }
    return code;
}

TEST(RankingEntry, TheAlphabetIsAPermutationOfDigitsAndLatinLetters) {
    // A bijection between the 62 characters and 0 to 61: sorting must give the digits and both
    // Latin alphabets, and every value must survive rankingDigit then rankingValue.
    ASSERT_EQ(svc::kAlphabet.size(), 62u);
    std::string sorted(svc::kAlphabet);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    for (int n = 0; n < 62; ++n) EXPECT_EQ(rankingValue(rankingDigit(n)), n);
    // rankingDigit takes its value modulo 62, so a figure such as 8123 becomes the digit of 1,
    // since 8123 = 62 * 131 + 1.
    EXPECT_EQ(rankingDigit(62 + 5), rankingDigit(5));
    EXPECT_EQ(rankingValue('-'), 0) << "a character outside the alphabet counts as its first";
    EXPECT_TRUE(svc::kBaseAddress.starts_with("https://"));
    // Both ends of the code stay where they are: unshuffled reads the round count from the last
    // character before undoing any window.
    for (std::size_t w : svc::kShuffleWindows) {
        EXPECT_GE(w, 1u) << "the first character stays";
        EXPECT_LE(w + svc::kShuffleWindow, kCheckCodeLength - 1) << "the random character stays";
    }
}

TEST(RankingEntry, AddressTextIsUtf8WithOnlyLettersAndFiveMarksKept) {
    const struct {
        const char* text;
        const char* sent;
    } cases[] = {
        {"A 1", "A+%31"},
        {"az.AZ_*@-", "az.AZ_*@-"},
        {"09", "%30%39"},
        {"山", "%E5%B1%B1"},
        {"ｱ", "%EF%BD%B1"},
        {"a+b/c~d", "a%2Bb%2Fc%7Ed"},
        {"", ""},
    };
    // A space becomes '+', letters and the marks . _ * @ - pass through, and everything else,
    // digits included, becomes %XX of its UTF-8 bytes in upper-case hex, so the kanji case gives
    // three escapes for its three bytes.
    for (const auto& c : cases) EXPECT_EQ(entryAddressText(c.text), c.sent) << c.text;
}

TEST(RankingEntry, DialogLabelsFromTheMainWindows) {
    // The year is dropped from a bracketed date, keeping month and day; a dashed placeholder is
    // shortened the same way, and an empty text still gets brackets around two spaces.
    EXPECT_EQ(entryDateLabel("[ 2026/11/03 ]"), "[ 11/03 ]");
    EXPECT_EQ(entryDateLabel("[ ----/--/-- ]"), "[ --/-- ]");
    EXPECT_EQ(entryDateLabel(""), "[  ]");
    // The month is written with two digits; with the year flag it is "00", which the addresses
    // below send as mm=00.
    const EntryPeriod month = entryPeriod({2026, 3, 31}, false);
    EXPECT_EQ(month.year, "2026");
    EXPECT_EQ(month.month, "03");
    const EntryPeriod year = entryPeriod({2026, 3, 31}, true);
    EXPECT_EQ(year.month, "00");
    EXPECT_TRUE(year.yearMode);
}

TEST(RankingEntry, OnlyTheYearAndTheMonthViewFrom2008On) {
    const struct {
        PeriodKind kind;
        Date start;
        const char* refusal;
    } cases[] = {
        {PeriodKind::Month, {2008, 1, 1}, nullptr},
        {PeriodKind::Year, {2026, 4, 1}, nullptr},
        {PeriodKind::Month, {2007, 12, 21}, entry_text::kTooEarly},
        {PeriodKind::Year, {2007, 1, 1}, entry_text::kTooEarly},
        {PeriodKind::Life, {2026, 1, 1}, entry_text::kNotYearOrMonth},
        {PeriodKind::FullYear, {2026, 1, 1}, entry_text::kNotYearOrMonth},
        {PeriodKind::QuarterYear, {2000, 1, 1}, entry_text::kNotYearOrMonth},
    };
    // The kind is judged before the year: a quarter-year view starting in 2000 gets the
    // not-year-or-month refusal, not the too-early one.
    for (const auto& c : cases) {
        const char* got = entryPeriodRefusal(c.kind, c.start);
        EXPECT_STREQ(got ? got : "", c.refusal ? c.refusal : "") << static_cast<int>(c.kind) << " " << c.start.year;
    }
    EXPECT_STREQ(entry_text::kNotYearOrMonth, "「年間」または「月間」以外の送信できません...");
    EXPECT_STREQ(entry_text::kTooEarly, "2008年以前のデータは送信できません...");
}

TEST(RankingEntry, ValidationStopsAtTheFirstFailureWithItsField) {
    using F = EntryField;
    // Name length counts a full-width character as two and a half-width one, half-width kana
    // included, as one: ten full-width or twenty half-width pass, eleven full-width fail, and the
    // length is judged before the characters, so 21 '<' gets the length message.
    const struct {
        const char* what;
        std::function<void(EntryForm&)> change;
        std::optional<F> field;
        // A '-' in the password gets the 4-to-8 half-width alphanumerics message while an
        // apostrophe gets the forbidden-character one; a comment keeps two lines, a trailing empty
        // third is dropped, but an empty middle line still makes three.
        const char* message;
    } cases[] = {
        {"valid", [](EntryForm&) {}, std::nullopt, nullptr},
        {"ten full-width characters", [](EntryForm& f) { f.name = "山田山田山田山田山田"; }, std::nullopt, nullptr},
        {"twenty half-width", [](EntryForm& f) { f.name = std::string(20, 'a'); }, std::nullopt, nullptr},
        {"empty name", [](EntryForm& f) { f.name = ""; }, F::Name, "おなまえは空白にできません。"},
        {"only line breaks", [](EntryForm& f) { f.name = "\r\n"; }, F::Name, "おなまえは空白にできません。"},
        {"eleven full-width", [](EntryForm& f) { f.name = "山田山田山田山田山田山"; }, F::Name,
         "おなまえは全角10文字(半角20文字)以内です。"},
        {"half-width kana count one", [](EntryForm& f) { f.name = "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ"; }, std::nullopt, nullptr},
        {"ampersand", [](EntryForm& f) { f.name = "A&B"; }, F::Name, "おなまえに使用不可の文字が使われています。"},
        {"no Shift-JIS form", [](EntryForm& f) { f.name = "A😀"; }, F::Name, "おなまえに使用不可の文字が使われています。"},
        {"too long before forbidden", [](EntryForm& f) { f.name = std::string(21, '<'); }, F::Name,
         "おなまえは全角10文字(半角20文字)以内です。"},
        {"twelve full-width team", [](EntryForm& f) { f.team = "所属所属所属所属所属所属"; }, std::nullopt, nullptr},
        {"team 25 bytes", [](EntryForm& f) { f.team = std::string(25, 't'); }, F::Team,
         "所属は全角12文字(半角24文字)以内です。"},
        {"team quote", [](EntryForm& f) { f.team = "\"T\""; }, F::Team, "所属に使用不可の文字が使われています。"},
        {"team backslash", [](EntryForm& f) { f.team = "a\\b"; }, F::Team, "所属に使用不可の文字が使われています。"},
        {"empty password", [](EntryForm& f) { f.password = ""; }, F::Password, "パスワードは空白にできません。"},
        {"three characters", [](EntryForm& f) { f.password = "abc"; }, F::Password,
         "パスワードは半角英数字4～8文字を入力してください。"},
        {"nine characters", [](EntryForm& f) { f.password = "abcdefghi"; }, F::Password,
         "パスワードは半角英数字4～8文字を入力してください。"},
        {"eight characters", [](EntryForm& f) { f.password = "Zz9Zz9Zz"; }, std::nullopt, nullptr},
        {"apostrophe", [](EntryForm& f) { f.password = "ab'd"; }, F::Password,
         "パスワードに使用不可の文字が使われています。"},
        {"a mark the stored form cannot keep", [](EntryForm& f) { f.password = "ab-d"; }, F::Password,
         "パスワードは半角英数字4～8文字を入力してください。"},
        {"full-width letters", [](EntryForm& f) { f.password = "ａｂｃｄ"; }, F::Password,
         "パスワードは半角英数字4～8文字を入力してください。"},
        {"comment", [](EntryForm& f) { f.comment = {"今月は<絶好調>"}; }, F::Comment,
         "コメントに使用不可の文字が使われています。"},
        {"comment's second line", [](EntryForm& f) { f.comment = {"", "it's"}; }, F::Comment,
         "コメントに使用不可の文字が使われています。"},
        {"three lines, the third empty", [](EntryForm& f) { f.comment = {"一", "二", ""}; }, std::nullopt, nullptr},
        {"three lines", [](EntryForm& f) { f.comment = {"一", "", "三"}; }, F::Comment,
         "メモは2行までしか入力できません。"},
        {"name checked before the password", [](EntryForm& f) { f.name = "<"; f.password = ""; }, F::Name,
         "おなまえに使用不可の文字が使われています。"},
    };
    // Each case starts again from validForm; fields are checked name, team, password, comment, so
    // the last case's name fault hides its empty password.
    for (const auto& c : cases) {
        EntryForm form = validForm();
        c.change(form);
        const auto refusal = validateEntry(form);
        // ASSERT ends the case before *c.field is read when only one side holds a value.
        ASSERT_EQ(refusal.has_value(), c.field.has_value()) << c.what;
        if (!refusal) continue;
        EXPECT_EQ(refusal->field, *c.field) << c.what;
        EXPECT_STREQ(refusal->message, c.message) << c.what;
    }
}

TEST(RankingEntry, ValidationTidiesTheFormItChecks) {
    EntryForm form = validForm();
    form.name = "山田\r\n太郎";
    form.team = "\nチーム";
    form.comment = {"一\r", "", "", ""};
    // validateEntry changes the form it checks: line breaks inside the name and before the team
    // are removed, a lone carriage return leaves the comment line, and trailing empty comment
    // lines are dropped, leaving one line.
    EXPECT_FALSE(validateEntry(form).has_value());
    EXPECT_EQ(form.name, "山田太郎");
    EXPECT_EQ(form.team, "チーム");
    EXPECT_EQ(form.comment, std::vector<std::string>{"一"});
}

TEST(RankingEntry, GamesNeededForARegistration) {
    const struct {
        const char* games;
        bool yearMode;
        const char* refusal;
    } cases[] = {
        {"5", false, nullptr},
        {"4", false, "月間スコアの登録は5ゲーム以上が必要です。"},
        {"0", false, "月間スコアの登録は5ゲーム以上が必要です。"},
        {"30", true, nullptr},
        {"29", true, "年間スコアの登録は30ゲーム以上が必要です。"},
        {"abc", true, "年間スコアの登録は30ゲーム以上が必要です。"},
        {"", false, "月間スコアの登録は5ゲーム以上が必要です。"},
    };
    // Games arrive as text: anything not read as a whole number, the empty text included, counts
    // as too few; a month needs at least 5, a year at least 30.
    for (const auto& c : cases) {
        const char* got = entryGamesRefusal(c.games, c.yearMode);
        EXPECT_STREQ(got ? got : "", c.refusal ? c.refusal : "") << c.games;
    }
}

TEST(RankingEntry, RegistrationAddressPartByPart) {
    const EntryFigures figures11 = november();
    const EntryPeriod month = entryPeriod({2026, 11, 15}, false);
    const std::string base = std::string(svc::kBaseAddress) + "ranking.php?";
    // Games, total pins, high game, its month and day as four digits, high series, its month and
    // day; the average is not sent.
    const std::string figures = "&data=45,8123,245,1103,650,1110";
    const struct {
        const char* what;
        std::function<void(EntryForm&)> change;
        EntryPeriod period;
        const char* expected;  // between the base and "&pw="
    } cases[] = {
        {"male, no team, month", [](EntryForm&) {}, month,
         "name=%E5%B1%B1%E7%94%B0+%E5%A4%AA%E9%83%8E&sex=1&yy=26&mm=11&rank=point&mode=add"},
        {"A 1, female, team, average order", [](EntryForm& f) { f.name = "A 1"; f.sex = 2; f.team = "T-1"; f.rank = EntryRank::Avg; },
         month, "name=A+%31&sex=2&team=T-%31&yy=26&mm=11&rank=avg&mode=add"},
        {"secret, games order, year", [](EntryForm& f) { f.name = "B"; f.sex = 7; f.rank = EntryRank::Game; },
         entryPeriod({2026, 11, 15}, true), "name=B&sex=0&yy=26&mm=00&rank=game&mode=add"},
    };
    for (const auto& c : cases) {
        EntryForm form = validForm();
        c.change(form);
        // Parameters come in a fixed order: name, sex, team only when given, two-digit year and
        // month, rank, mode, data, memo lines, password, id. A sex outside 1 and 2 is sent as 0,
        // and the password is encoded like any text, so its digits become %31%32%33.
        EXPECT_EQ(registrationAddress(form, c.period, figures11, "CODE"), base + c.expected + figures + "&pw=abc%31%32%33&id=CODE")
            << c.what;
    }

    // The comment's lines, each only when it holds something.
    const struct {
        std::vector<std::string> comment;
        const char* part;
    } memos[] = {
        {{}, ""},
        {{"a b"}, "&memo1=a+b"},
        {{"", "x"}, "&memo2=x"},
        {{"一", "二"}, "&memo1=%E4%B8%80&memo2=%E4%BA%8C"},
    };
    for (const auto& m : memos) {
        EntryForm form = validForm();
        form.name = "N";
        form.comment = m.comment;
        // An empty first line does not move the second one up: it is still sent as memo2.
        EXPECT_EQ(registrationAddress(form, month, figures11, "ID"),
                  base + "name=N&sex=1&yy=26&mm=11&rank=point&mode=add" + figures + m.part + "&pw=abc%31%32%33&id=ID");
    }
}

TEST(RankingEntry, DeletionAddressCarriesNoFigures) {
    EntryForm form = validForm();
    form.name = "A 1";
    form.team = "team";
    form.comment = {"memo"};
    // Deletion sends name, period, mode and password only, even with a team and comment in the
    // form; the year flag still turns the month into 00.
    EXPECT_EQ(deletionAddress(form, entryPeriod({2009, 2, 1}, false)),
              std::string(svc::kBaseAddress) + "ranking.php?name=A+%31&yy=09&mm=02&mode=del&pw=abc%31%32%33");
    EXPECT_EQ(deletionAddress(form, entryPeriod({2009, 2, 1}, true)),
              std::string(svc::kBaseAddress) + "ranking.php?name=A+%31&yy=09&mm=00&mode=del&pw=abc%31%32%33");
}

TEST(RankingEntry, TimeStampInBase62) {
    const auto d = [](int n) { return rankingDigit(n); };
    // Five base-62 digits, most significant first, padded with the digit of 0; 62 * 3 + 7 = 193
    // gives digits 3 and 7 after three zeros.
    EXPECT_EQ(entryTimeStamp(0), std::string("0000") + d(0));
    EXPECT_EQ(entryTimeStamp(62 * 3 + 7), std::string("000") + d(3) + d(7));
    // 2026-12-13 00:00 UTC
    const long long m = 29'952'000;
    // The divisors are 62^4 = 14,776,336, 62^3 = 238,328 and 62^2 = 3,844, so the expected digits
    // are built without the function under test.
    const std::string expected{d(m / 14'776'336 % 62), d(m / 238'328 % 62), d(m / 3'844 % 62), d(m / 62 % 62), d(m % 62)};
    EXPECT_EQ(entryTimeStamp(m), expected);
    // Six digits keep the last five.
    EXPECT_EQ(entryTimeStamp(916'132'832LL + 1), std::string() + d(0) + d(0) + d(0) + d(0) + d(1));
}

TEST(RankingEntry, CheckCodeCarriesTheFiguresAndTheMinute) {
    const EntryFigures f = november();
    const EntryPeriod month = entryPeriod({2026, 11, 1}, false);
    const long long minute = 29'952'000;
    for (int random : {0, 1, 17, 61}) {
        // The random number is both the last character and the number of shuffle rounds undone by
        // unshuffled.
        const auto code = entryCheckCode(f, month, minute, scripted({random}));
        ASSERT_TRUE(code.has_value());
        ASSERT_EQ(code->size(), kCheckCodeLength);
        // Thirteen characters: games, total, high game, high series, each high score times its
        // four-digit month and day, the two-digit year times kYearMonthFactor plus the month, five
        // digits of the minute, then the random digit. Each figure keeps only its remainder modulo
        // 62, so 245 * 1103 = 270,235 fits one character.
        const std::string expected = std::string{rankingDigit(45), rankingDigit(8123), rankingDigit(245),
                                                 rankingDigit(650), rankingDigit(245 * 1103), rankingDigit(650 * 1110),
                                                 rankingDigit(26 * svc::kYearMonthFactor + 11)} +
                                     entryTimeStamp(minute) + rankingDigit(random);
        EXPECT_EQ(unshuffled(*code), expected) << random;
        // With random 0 no rounds run and the code is in its laid-out order, so only a non-zero
        // case can show the characters move.
        if (random == 17) {
            EXPECT_NE(*code, expected) << "shuffled";
        }
    }
    const auto year = entryCheckCode(f, entryPeriod({2026, 11, 1}, true), minute, scripted({0}));
    // In year mode the month is 0, so the seventh character carries the year term alone.
    EXPECT_EQ(unshuffled(*year)[6], rankingDigit(26 * svc::kYearMonthFactor));
}

TEST(RankingEntry, TwoRegistrationsAMinuteApartDiffer) {
    const EntryFigures f = november();
    const EntryPeriod month = entryPeriod({2026, 11, 1}, false);
    for (int random : {0, 5, 33}) {
        // The same random number gives the same permutation, and the two layouts differ in the
        // minute's last digit, so the shuffled codes must differ too.
        const auto first = entryCheckCode(f, month, 29'952'000, scripted({random}));
        const auto second = entryCheckCode(f, month, 29'952'001, scripted({random}));
        EXPECT_NE(first, second) << random;
    }
}

TEST(RankingEntry, CheckCodeNeedsWholeNumbers) {
    const EntryPeriod month = entryPeriod({2026, 11, 1}, false);
    EntryFigures f = november();
    f.highSeries = "---";
    f.highSeriesDate = "[ --/-- ]";
    // A dashed high series or total is not a whole number, and entryCheckCode answers nullopt for
    // either.
    EXPECT_FALSE(entryCheckCode(f, month, 0, scripted({})).has_value());
    f = november();
    f.total = "-----";
    EXPECT_FALSE(entryCheckCode(f, month, 0, scripted({})).has_value());
}

TEST(RankingEntry, StoredPasswordRoundTripForEveryLength) {
    const std::string letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (std::uint32_t start = 1; start <= 40; ++start) {
        const EntryRandom random = fixedEntryRandom(start);
        for (std::size_t length = 4; length <= 8; ++length) {
            std::string password;
            // A step of 13, coprime with 62, walks the letters differently for each start; every
            // length from 4 to 8 is tried with 40 starts of the fixed random.
            for (std::size_t i = 0; i < length; ++i) password += letters[(start * 7 + i * 13) % letters.size()];
            const std::string stored = storedPassword(password, random);
            // Every stored form has kStoredPasswordLength alphabet characters whatever the
            // password length, so its size does not give the length away.
            ASSERT_EQ(stored.size(), kStoredPasswordLength) << password;
            EXPECT_TRUE(std::all_of(stored.begin(), stored.end(),
                                    [](char c) { return svc::kAlphabet.find(c) != std::string_view::npos; }));
            EXPECT_EQ(restoredPassword(stored), password) << password << " start " << start;
            EXPECT_EQ(stored.find(password), std::string::npos) << "not in plain sight";
        }
    }
}

TEST(RankingEntry, StoredPasswordLaidOut) {
    // "zzzz": value v each, length 4; length character (4-4)*12 + 5.
    const int v = rankingValue('z');
    const std::string stored = storedPassword("zzzz", scripted({5, 1, 2, 3, 4}));
    // Character i moves up by length * i, modulo 62: v, v + 4, v + 8, v + 12 for four characters;
    // the fifth is (length - 4) * 12 plus the first random number, and the other random numbers
    // fill the places no password character takes.
    const std::string expected{rankingDigit(v),         rankingDigit(v + 4),     rankingDigit(v + 8),
                               rankingDigit(v + 12),    rankingDigit(5),         rankingDigit(1),
                               rankingDigit(2),         rankingDigit(3),         rankingDigit(4)};
    EXPECT_EQ(stored, expected);
    // Eight characters: the length character is the fifth, the rest follow it.
    const std::string eight = storedPassword("ABCDEFGH", scripted({11}));
    // For eight characters the fifth is 4 * 12 + 11 = 59, and 'E', the fifth letter, follows it
    // shifted by 8 * 4.
    EXPECT_EQ(rankingValue(eight[4]), 4 * 12 + 11);
    EXPECT_EQ(eight[5], rankingDigit(rankingValue('E') + 8 * 4));
    EXPECT_EQ(restoredPassword(eight), "ABCDEFGH");
}

TEST(RankingEntry, DamagedStoredFormsRestoreAsNoPassword) {
    const std::string good = storedPassword("pass1234", fixedEntryRandom(3));
    EXPECT_EQ(restoredPassword(""), "");
    // Any size other than the full stored length restores as no password, one short or one long
    // alike.
    EXPECT_EQ(restoredPassword(good.substr(0, 8)), "");
    EXPECT_EQ(restoredPassword(good + "x"), "");
    std::string longer = good;
    // 61 = 5 * 12 + 1, so the length reads as 4 + 5 = 9, beyond the eight allowed.
    longer[4] = rankingDigit(61);  // says nine characters
    EXPECT_EQ(restoredPassword(longer), "");
    EXPECT_EQ(storedPassword("abc", fixedEntryRandom(1)), "") << "no stored form outside 4 to 8";
}

TEST(RankingEntry, AFixedRandomStartIsRepeatable) {
    const EntryRandom a = fixedEntryRandom(42), b = fixedEntryRandom(42);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int n = a(62);
        EXPECT_EQ(n, b(62));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 62);
        seen.insert(n);
    }
    // Over 200 draws in 0 to 61 more than 40 distinct values must appear, so a constant or a short
    // cycle fails.
    EXPECT_GT(seen.size(), 40u);
}

TEST(RankingEntry, RememberedAsTheSettingsKeepIt) {
    EntrySettings s;
    s.MonthComment = {sjis("先月")};
    EntryForm form = validForm();
    form.team = "チーム";
    form.comment = {"今年も", "がんばる"};
    // With the year flag the comment goes to YearComment and MonthComment is left alone; texts are
    // kept in Shift-JIS and the password only in its stored form, which restoredPassword reads
    // back.
    rememberEntry(s, form, true, fixedEntryRandom(9));
    EXPECT_EQ(s.Name, sjis("山田 太郎"));
    EXPECT_EQ(s.Team, sjis("チーム"));
    EXPECT_EQ(s.Sex, 1);
    EXPECT_EQ(restoredPassword(s.Password), "abc123");
    EXPECT_EQ(s.YearComment, (std::vector<std::string>{sjis("今年も"), sjis("がんばる")}));
    EXPECT_EQ(s.MonthComment, std::vector<std::string>{sjis("先月")}) << "the month's stays";

    // A sex outside 1 and 2 is remembered as 0; a month entry with an empty comment clears the
    // month's lines and leaves the year's two.
    form.sex = 9;
    form.comment = {};
    rememberEntry(s, form, false, fixedEntryRandom(9));
    EXPECT_EQ(s.Sex, 0);
    EXPECT_TRUE(s.MonthComment.empty());
    EXPECT_EQ(s.YearComment.size(), 2u);
}

}  // namespace
}  // namespace pinzo
