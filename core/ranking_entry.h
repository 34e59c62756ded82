#pragma once
// The ranking entry: a year's or a month's figures with the user's personal
// data, sent to the maker's ranking service as one address that the browser
// opens. The form's texts are UTF-8 here; the byte limits count their
// Shift-JIS form, as the score file does, and the settings keep Shift-JIS.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

namespace pinzo {

namespace entry_text {
inline constexpr const char* kNotYearOrMonth = "「年間」または「月間」以外の送信できません...";
inline constexpr const char* kTooEarly = "2008年以前のデータは送信できません...";
inline constexpr const char* kNameEmpty = "おなまえは空白にできません。";
inline constexpr const char* kNameTooLong = "おなまえは全角10文字(半角20文字)以内です。";
inline constexpr const char* kNameForbidden = "おなまえに使用不可の文字が使われています。";
inline constexpr const char* kTeamTooLong = "所属は全角12文字(半角24文字)以内です。";
inline constexpr const char* kTeamForbidden = "所属に使用不可の文字が使われています。";
inline constexpr const char* kPasswordEmpty = "パスワードは空白にできません。";
inline constexpr const char* kPasswordLength = "パスワードは半角英数字4～8文字を入力してください。";
inline constexpr const char* kPasswordForbidden = "パスワードに使用不可の文字が使われています。";
inline constexpr const char* kCommentForbidden = "コメントに使用不可の文字が使われています。";
inline constexpr const char* kCommentLines = "メモは2行までしか入力できません。";
inline constexpr const char* kMonthGames = "月間スコアの登録は5ゲーム以上が必要です。";
inline constexpr const char* kYearGames = "年間スコアの登録は30ゲーム以上が必要です。";
// A figure of the check code that is no whole number, such as an H/S of
// "---" in a month without a full series.
inline constexpr const char* kFiguresMissing = "H/G・H/Sが表示されていないため登録できません。";
}  // namespace entry_text

// What we agreed with the ranking service; it decodes the check code with
// the same alphabet, factor and windows.
namespace ranking_service {
// Below the maker's site, so that opening it checks the connection first.
inline constexpr std::string_view kBaseAddress = "https://pinzo.example.org/ranking/";
// Base-62 digits: the character at position n stands for n.
inline constexpr std::string_view kAlphabet = "4c9hXmbZAB1vfRSkIW7CF3YlLDngrTieEzUsjqx5N0OPwaV8tJpG6ouyHMK2Qd";
// Year and month in one digit: yy * factor + mm (mm is 0 for a year).
inline constexpr int kYearMonthFactor = 13;
// Each shuffle round reverses these windows of five characters in turn
// (first character of each, counted from 0); they leave the first and the
// last character of the code in place.
inline constexpr std::array<std::size_t, 4> kShuffleWindows{1, 5, 3, 7};
inline constexpr std::size_t kShuffleWindow = 5;
}  // namespace ranking_service

inline constexpr std::size_t kEntryNameBytes = 20;
inline constexpr std::size_t kEntryTeamBytes = 24;
inline constexpr int kEntryPasswordMin = 4;
inline constexpr int kEntryPasswordMax = 8;
inline constexpr std::size_t kEntryCommentLines = 2;
inline constexpr std::size_t kCheckCodeLength = 13;
inline constexpr std::size_t kStoredPasswordLength = 9;

// The alphabet character of n modulo 62 (n >= 0).
char rankingDigit(long long n);
// A character's position in the alphabet; 0 for one outside it.
int rankingValue(char c);

// Random numbers for the check code and the stored password: 0 .. bound-1.
using EntryRandom = std::function<int(int bound)>;
EntryRandom fixedEntryRandom(std::uint32_t start);
EntryRandom systemEntryRandom();

enum class EntryRank { Point, Avg, Game };
enum class EntryField { Name, Team, Password, Comment };

// The dialog's form, UTF-8.
struct EntryForm {
    std::string name;
    std::string team;
    int sex = 0;  // 1 male, 2 female, anything else secret
    std::string password;
    std::vector<std::string> comment;  // the memo's lines
    EntryRank rank = EntryRank::Point;
};

// The period as the dialog's year and month labels show it.
struct EntryPeriod {
    std::string year;   // four digits
    std::string month;  // two digits; "00" for a year
    bool yearMode = false;
};
EntryPeriod entryPeriod(Date reference, bool yearMode);

// The dialog's copies of the main window's summary labels.
struct EntryFigures {
    std::string games, total, average;
    std::string highGame, highGameDate;  // the date as "[ mm/dd ]"
    std::string highSeries, highSeriesDate;
};
EntryFigures entryFigures(const Summary& summary);
// "[ mm/dd ]" from the main window's "[ yyyy/mm/dd ]".
std::string entryDateLabel(std::string_view mainLabel);

// The check in front of the dialog: only the year and the month view, and
// nothing that starts before 2008. Nothing when the dialog may open.
const char* entryPeriodRefusal(PeriodKind kind, Date periodStart);

// The memo as it is left: trailing empty lines dropped, line breaks inside
// a line removed.
void tidyEntryComment(std::vector<std::string>& lines);

struct EntryRefusal {
    EntryField field;
    const char* message;
};
// Both buttons' validation. Tidies the form as it goes (line breaks out of
// the name and the affiliation, the comment as it is left) and stops at the
// first failure.
std::optional<EntryRefusal> validateEntry(EntryForm& form);

// Registration only: enough games for the period. Nothing when enough.
const char* entryGamesRefusal(std::string_view games, bool yearMode);

// The personal data kept after a successful validation, as the settings
// hold it: Shift-JIS, the password in its stored form, the comment as the
// year's or the month's.
void rememberEntry(EntrySettings& settings, const EntryForm& form, bool yearMode, const EntryRandom& random);

// UTF-8 text for the address: letters and "*@._-" as they are, a blank as
// "+", every other byte as %XX.
std::string entryAddressText(std::string_view utf8);

// Thirteen characters from the figures, the period, the time stamp (whole
// minutes since 1970-01-01 UTC) and one random character; nothing when a
// figure is no whole number.
std::optional<std::string> entryCheckCode(const EntryFigures& figures, const EntryPeriod& period, long long utcMinutes,
                                          const EntryRandom& random);
// The time stamp's five characters, most significant first.
std::string entryTimeStamp(long long utcMinutes);

std::string registrationAddress(const EntryForm& form, const EntryPeriod& period, const EntryFigures& figures,
                                std::string_view checkCode);
std::string deletionAddress(const EntryForm& form, const EntryPeriod& period);

// The password as the settings keep it: nine alphabet characters that
// scramble it. It keeps the password from a glance at the settings file and
// nothing more: anyone with this program restores it.
std::string storedPassword(std::string_view password, const EntryRandom& random);
// The password back; empty for a stored form that is not one.
std::string restoredPassword(std::string_view stored);

}  // namespace pinzo
