/*
 * Checks and encodes a ranking entry. validateEntry and entryGamesRefusal refuse a form with the
 * field and the message to show. rememberEntry stores an accepted form in the settings, with the
 * password scrambled by storedPassword, which restoredPassword reverses. entryCheckCode packs the
 * figures, the period, a time stamp and one random digit into digits of kAlphabet and shuffles
 * them. registrationAddress and deletionAddress build the request addresses from the form, the
 * period and that code. Random digits come from an EntryRandom, which fixedEntryRandom makes
 * repeatable from a start value.
 */
#include "core/ranking_entry.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "core/encoding.h"

namespace pinzo {

namespace {

using ranking_service::kAlphabet;

// Each code character is one digit in base kRadix; rankingDigit keeps only the lowest digit of a
// value.
constexpr int kRadix = static_cast<int>(kAlphabet.size());
constexpr int kFirstYear = 2008;
constexpr int kMonthGamesMin = 5;
constexpr int kYearGamesMin = 30;
constexpr std::string_view kForbidden = "<>&'\\\"";
// The stored password's length character is (length - 4) * 12 plus a random 0..11.
constexpr int kLengthSpread = 12;

bool hasForbidden(std::string_view text) { return text.find_first_of(kForbidden) != std::string_view::npos; }

void removeLineBreaks(std::string& text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
}

// Counts UTF-8 characters by skipping continuation bytes of the form 10xxxxxx; "ピ1" counts 2.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool latinOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A name field: empty (when not allowed), too long in Shift-JIS, or
// forbidden characters, which include those Shift-JIS cannot hold.
const char* nameRefusal(std::string& text, bool emptyAllowed, std::size_t bytes, const char* empty, const char* tooLong,
                        const char* forbidden) {
    removeLineBreaks(text);
    // Checked after line breaks are removed, so a text holding only breaks counts as empty.
    if (text.empty()) return emptyAllowed ? nullptr : empty;
    const auto sjis = utf8ToCp932(text);
    // Text that converts but is too long gets tooLong even if it also holds forbidden characters;
    // text that cannot be converted gets forbidden.
    if (sjis && sjis->size() > bytes) return tooLong;
    if (!sjis || hasForbidden(text)) return forbidden;
    return nullptr;
}

// Figures read strictly: digits only, as a whole number.
std::optional<long long> wholeNumber(std::string_view text) {
    // At most twelve digits, so v stays far below the long long limit; empty text, longer text, a
    // sign or a space gives nullopt.
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// mmdd from "[ mm/dd ]".
std::string monthDay(std::string_view label) {
    // "[ 11/05 ]" gives "1105"; a label shorter than seven characters is returned unchanged.
    if (label.size() < 7) return std::string(label);
    return std::string(label.substr(2, 2)) + std::string(label.substr(5, 2));
}

void shuffle(std::string& code) {
    // The number of rounds is the value of the last character, the random digit entryCheckCode
    // appends; each round reverses every window in kShuffleWindows order.
    const int rounds = rankingValue(code.back());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t w : ranking_service::kShuffleWindows) {
            std::reverse(code.begin() + static_cast<std::ptrdiff_t>(w),
                         code.begin() + static_cast<std::ptrdiff_t>(w + ranking_service::kShuffleWindow));
        }
    }
}

std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The address's year and month: "&yy=26&mm=11".
std::string yearMonthPart(const EntryPeriod& period) {
    // "2026" gives "26", and a shorter year is used as it is; year mode sends month 00.
    const std::string yy = period.year.size() >= 4 ? period.year.substr(2, 2) : period.year;
    return "&yy=" + yy + "&mm=" + (period.yearMode ? std::string("00") : period.month);
}

}  // namespace

char rankingDigit(long long n) { return kAlphabet[static_cast<std::size_t>(n % kRadix)]; }

// A character outside the alphabet reads as 0.
int rankingValue(char c) {
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

EntryRandom fixedEntryRandom(std::uint32_t start) {
    // The engine is shared, so every copy of the returned function draws from one sequence in
    // turn; bound must be positive for the remainder.
    auto engine = std::make_shared<std::mt19937>(start);
    // The engine's own numbers, so that a start value gives the same code everywhere.
    return [engine](int bound) { return static_cast<int>((*engine)() % static_cast<std::uint32_t>(bound)); };
}

EntryRandom systemEntryRandom() { return fixedEntryRandom(std::random_device{}()); }

EntryPeriod entryPeriod(Date reference, bool yearMode) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", reference.year);
    // For November 2026, month mode gives {"2026", "11"} and year mode gives {"2026", "00"}.
    return {year, yearMode ? std::string("00") : twoDigits(reference.month), yearMode};
}

std::string entryDateLabel(std::string_view mainLabel) {
    const std::size_t from = 7;
    // Takes up to five characters from index 7; a label of seven characters or fewer yields "[
    // ]".
    const std::string_view part = mainLabel.size() > from ? mainLabel.substr(from, 5) : std::string_view();
    return "[ " + std::string(part) + " ]";
}

EntryFigures entryFigures(const Summary& s) {
    return {s.games,
            s.total,
            s.average,
            s.highGame,
            entryDateLabel(s.highGameDate),
            s.highSeries,
            entryDateLabel(s.highSeriesDate)};
}

const char* entryPeriodRefusal(PeriodKind kind, Date periodStart) {
    if (kind != PeriodKind::Year && kind != PeriodKind::Month) return entry_text::kNotYearOrMonth;
    // Only periods starting in 2008 or later are accepted.
    if (periodStart.year < kFirstYear) return entry_text::kTooEarly;
    return nullptr;
}

void tidyEntryComment(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (std::string& line : lines) removeLineBreaks(line);
}

std::optional<EntryRefusal> validateEntry(EntryForm& form) {
    using namespace entry_text;
    if (const char* m = nameRefusal(form.name, false, kEntryNameBytes, kNameEmpty, kNameTooLong, kNameForbidden)) {
        return EntryRefusal{EntryField::Name, m};
    }
    if (const char* m = nameRefusal(form.team, true, kEntryTeamBytes, nullptr, kTeamTooLong, kTeamForbidden)) {
        return EntryRefusal{EntryField::Team, m};
    }
    const std::string& pw = form.password;
    // The length counts characters, not bytes, so the range check below holds for multibyte text
    // too.
    const auto length = static_cast<int>(characters(pw));
    if (pw.empty()) return EntryRefusal{EntryField::Password, kPasswordEmpty};
    if (length < kEntryPasswordMin || length > kEntryPasswordMax) {
        return EntryRefusal{EntryField::Password, kPasswordLength};
    }
    // Forbidden characters are reported before the alphabet test, so they get their own message.
    if (hasForbidden(pw)) return EntryRefusal{EntryField::Password, kPasswordForbidden};
    // The stored form holds only the alphabet's characters; any other would
    // come back as another password next time.
    if (!std::all_of(pw.begin(), pw.end(), latinOrDigit)) return EntryRefusal{EntryField::Password, kPasswordLength};

    // A button can be reached without leaving the memo (its shortcut key).
    tidyEntryComment(form.comment);
    // Counted after tidying, so trailing empty lines do not count against the limit.
    if (form.comment.size() > kEntryCommentLines) return EntryRefusal{EntryField::Comment, kCommentLines};
    for (const std::string& line : form.comment) {
        // Each remaining line must also convert to Shift-JIS.
        if (hasForbidden(line) || !utf8ToCp932(line)) return EntryRefusal{EntryField::Comment, kCommentForbidden};
    }
    return std::nullopt;
}

const char* entryGamesRefusal(std::string_view games, bool yearMode) {
    // A games text that is not a plain number counts as -1 and is refused in both modes.
    const long long g = wholeNumber(games).value_or(-1);
    if (yearMode) return g < kYearGamesMin ? entry_text::kYearGames : nullptr;
    return g < kMonthGamesMin ? entry_text::kMonthGames : nullptr;
}

void rememberEntry(EntrySettings& settings, const EntryForm& form, bool yearMode, const EntryRandom& random) {
    // The form has passed validation, so every text has a Shift-JIS form.
    const auto sjis = [](const std::string& text) { return utf8ToCp932(text).value_or(std::string()); };
    settings.Name = sjis(form.name);
    // Any value other than 1 or 2 is stored as 0.
    settings.Sex = form.sex == 1 || form.sex == 2 ? form.sex : 0;
    settings.Team = sjis(form.team);
    settings.Password = storedPassword(form.password, random);
    std::vector<std::string> comment;
    for (const std::string& line : form.comment) comment.push_back(sjis(line));
    (yearMode ? settings.YearComment : settings.MonthComment) = std::move(comment);
}

// Percent-encodes every byte except letters and * @ . _ -, and turns spaces into +; digits are
// encoded too, so "a 1" becomes "a+%31", and each byte of a multibyte character becomes its own
// %XX.
std::string entryAddressText(std::string_view utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size() * 3);
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '*' || c == '@' || c == '.' || c == '_' ||
            c == '-') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string entryTimeStamp(long long utcMinutes) {
    // Negative minutes count as 0.
    long long m = std::max(0LL, utcMinutes);
    std::string digits;  // least significant first
    do {
        digits += rankingDigit(m);
        m /= kRadix;
    } while (m > 0 && digits.size() < 10);
    // Pads with the character '0' and keeps the five lowest base-kRadix digits; higher digits are
    // dropped, and the reverse puts the most significant digit first.
    digits += "00000";
    digits.resize(5);
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::optional<std::string> entryCheckCode(const EntryFigures& f, const EntryPeriod& period, long long utcMinutes,
                                          const EntryRandom& random) {
    const auto g = wholeNumber(f.games), t = wholeNumber(f.total), hg = wholeNumber(f.highGame),
               hs = wholeNumber(f.highSeries), hgd = wholeNumber(monthDay(f.highGameDate)),
               hsd = wholeNumber(monthDay(f.highSeriesDate)),
               yy = wholeNumber(period.year.size() >= 4 ? period.year.substr(2, 2) : period.year),
               mm = wholeNumber(period.yearMode ? std::string("00") : period.month);
    // Any figure that is not a plain number means no code.
    if (!g || !t || !hg || !hs || !hgd || !hsd || !yy || !mm) return std::nullopt;
    std::string code;
    code.reserve(kCheckCodeLength);
    // Seven values, each reduced to one digit: games, total, high game, high series, each high
    // times its mmdd, and yy times kYearMonthFactor plus mm.
    for (long long n : {*g, *t, *hg, *hs, *hg * *hgd, *hs * *hsd, *yy * ranking_service::kYearMonthFactor + *mm}) {
        code += rankingDigit(n);
    }
    code += entryTimeStamp(utcMinutes);
    // The random digit comes last and also sets the number of shuffle rounds.
    code += rankingDigit(random(kRadix));
    shuffle(code);
    return code;
}

std::string registrationAddress(const EntryForm& form, const EntryPeriod& period, const EntryFigures& f,
                                std::string_view checkCode) {
    static constexpr const char* kRanks[] = {"point", "avg", "game"};
    std::string a(ranking_service::kBaseAddress);
    a += "ranking.php?name=" + entryAddressText(form.name);
    a += form.sex == 1 ? "&sex=1" : form.sex == 2 ? "&sex=2" : "&sex=0";
    // The team is left out when empty.
    if (!form.team.empty()) a += "&team=" + entryAddressText(form.team);
    a += yearMonthPart(period);
    a += std::string("&rank=") + kRanks[static_cast<int>(form.rank)];
    a += "&mode=add";
    a += "&data=" + f.games + "," + f.total + "," + f.highGame + "," + monthDay(f.highGameDate) + "," + f.highSeries +
         "," + monthDay(f.highSeriesDate);
    // Only the first two comment lines are sent, and empty ones are skipped.
    if (!form.comment.empty() && !form.comment[0].empty()) a += "&memo1=" + entryAddressText(form.comment[0]);
    if (form.comment.size() >= 2 && !form.comment[1].empty()) a += "&memo2=" + entryAddressText(form.comment[1]);
    a += "&pw=" + entryAddressText(form.password);
    a += "&id=" + std::string(checkCode);
    return a;
}

std::string deletionAddress(const EntryForm& form, const EntryPeriod& period) {
    std::string a(ranking_service::kBaseAddress);
    a += "ranking.php?name=" + entryAddressText(form.name);
    a += yearMonthPart(period);
    a += "&mode=del";
    a += "&pw=" + entryAddressText(form.password);
    return a;
}

std::string storedPassword(std::string_view password, const EntryRandom& random) {
    const auto length = static_cast<int>(password.size());
    // A length outside the allowed range yields an empty stored form.
    if (length < kEntryPasswordMin || length > kEntryPasswordMax) return {};
    auto scrambled = [&](int i) {
        // Character i is shifted by length * i in base kRadix.
        return rankingDigit(rankingValue(password[static_cast<std::size_t>(i)]) + length * i);
    };
    std::string s;
    for (int i = 0; i < kEntryPasswordMin; ++i) s += scrambled(i);
    // Length and a random 0..11 share one character; dividing its value by kLengthSpread recovers
    // the length.
    s += rankingDigit((length - kEntryPasswordMin) * kLengthSpread + random(kLengthSpread));
    for (int i = kEntryPasswordMin; i < length; ++i) s += scrambled(i);
    while (s.size() < kStoredPasswordLength) s += rankingDigit(random(kRadix));
    return s;
}

std::string restoredPassword(std::string_view stored) {
    // Any other length yields an empty password.
    if (stored.size() != kStoredPasswordLength) return {};
    // Integer division drops the random 0..11 that storedPassword added.
    const int length = rankingValue(stored[4]) / kLengthSpread + kEntryPasswordMin;
    // Only a hand-edited form says more than eight characters.
    if (length > kEntryPasswordMax) return {};
    // Undoes storedPassword's shift of length * i for the character at position at.
    auto plain = [&](std::size_t at, int i) { return rankingDigit(rankingValue(stored[at]) - length * i + kRadix); };
    std::string password;
    for (int i = 0; i < kEntryPasswordMin; ++i) password += plain(static_cast<std::size_t>(i), i);
    // Skips the length character, so the later characters sit one place further on.
    for (int i = kEntryPasswordMin; i < length; ++i) password += plain(static_cast<std::size_t>(i) + 1, i);
    return password;
}

}  // namespace pinzo
