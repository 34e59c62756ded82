/*
 * Produces a score file that is the same for the same options. generateScoreFile first plans a
 * list of Days spread over the date span, each with an event, a centre, a game count and a rising
 * average. Writer then turns each day into page records of date, centre, event, scores and
 * kMemoLines memo lines, all CR LF terminated, with Japanese text converted through utf8ToCp932.
 * With extras, some days are moved to the end, two days are forced to special game counts, and a
 * page past the last date is appended. One Random is shared by planning and writing, so any change
 * in call order changes every later byte.
 */
#include "bench/book_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/encoding.h"
#include "core/score_book.h"

namespace pinzo::bench {

namespace {

// xorshift64*: small, fast and the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t state) : s_(state) {}
    std::uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ULL;
    }
    // n must be positive; the modulo makes below(4) give 0 to 3.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // The top 53 bits divided by 2^53 give a value in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double normal() {  // Box-Muller
        // u is kept away from 0 so that log(u) stays finite; 6.2831... is 2π.
        const double u = std::max(unit(), 1e-12), v = unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    }

private:
    std::uint64_t s_;
};

// Throws rather than writing text the file's encoding cannot hold.
std::string sjis(const char* utf8) {
    auto bytes = utf8ToCp932(utf8);
    if (!bytes) throw std::runtime_error("text without a Shift-JIS form");
    return *bytes;
}

const std::array kCentres{"みなと第一ボウル",       "桜ヶ丘レーンズ",     "中央スターボウル",
                          "北浜ボウリングセンター", "グランドレーン南店", "ＳＫＹボウル駅前"};
struct EventKind {
    const char* name;
    int minGames, maxGames;
};
const std::array kEvents{EventKind{"練習", 3, 9},           EventKind{"リーグ戦", 3, 3},
                         EventKind{"月例会", 4, 6},         EventKind{"社内ボウリング大会", 3, 3},
                         EventKind{"オープン大会", 10, 12}, EventKind{"ハウスリーグ（火曜）", 3, 3}};
const std::array kMemos{"ボール：ブラックウィドウ 15ポンド",
                        "ボール：スパイラル 14ポンド",
                        "レーン 13-14",
                        "レーン 21-22",
                        "オイル長め。外ミスに注意",
                        "10番ピンが残りやすい",
                        "スペア率 6割",
                        "ストライク4連続！",
                        "アプローチが滑る",
                        "肩の力を抜く",
                        "ラインを板目2枚内へ",
                        "7番ピンカバー練習",
                        "調子：◎",
                        "調子：△",
                        "指穴テープ1枚追加",
                        "団体戦 2位"};

struct Day {
    int date;
    int centre;
    int event;
    int games;
};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// Dates are yyyymmdd integers; February gets 29 days in leap years.
int monthDays(int y, int m) {
    static constexpr std::array<int, 12> d{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : d[static_cast<std::size_t>(m - 1)];
}
// Only moves forward, one month per loop: 20240228 plus 2 gives d = 30 > 29, so d becomes 1 in
// March and the result is 20240301.
int addDays(int date, int n) {
    int y = date / 10000, m = date / 100 % 100, d = date % 100 + n;
    while (d > monthDays(y, m)) {
        d -= monthDays(y, m);
        if (++m > 12) m = 1, ++y;
    }
    return y * 10000 + m * 100 + d;
}

class Writer {
public:
    explicit Writer(Random& rnd) : rnd_(rnd) {}

    int game(double average) {
        // A normal spread of 24 pins around the day's average, clamped to 62..289.
        return std::clamp(static_cast<int>(std::lround(average + 24.0 * rnd_.normal())), 62, 289);
    }

    // One day: pages of nine games, chained when the day goes on.
    int day(const Day& d, double average, std::string& out) {
        // 45 games write five full pages; 12 games write 9 and then 3, the first score line ending
        // in ',' to mark that the day goes on.
        int left = d.games, pages = 0;
        while (left > 0) {
            const int n = std::min(left, 9);
            left -= n;
            std::string score;
            for (int i = 0; i < n; ++i) {
                if (i) score += ',';
                score += threeColumn(game(average));
            }
            if (left > 0) score += ',';  // goes on on the next page
            page(d.date, d.centre, d.event, score, out);
            ++pages;
        }
        return pages;
    }

    void page(int date, int centre, int event, const std::string& score, std::string& out) {
        out += std::to_string(date) + "\r\n";
        out += sjis(kCentres[static_cast<std::size_t>(centre)]) + "\r\n";
        out += sjis(kEvents[static_cast<std::size_t>(event)].name) + "\r\n";
        out += score + "\r\n";
        // One page in four has no memo, the rest have 1 to 3; the memo lines past them are written
        // empty, so every page has the same line count.
        const int memos = rnd_.below(4) == 0 ? 0 : 1 + rnd_.below(3);
        for (int i = 0; i < kMemoLines; ++i) {
            if (i < memos) out += sjis(kMemos[static_cast<std::size_t>(rnd_.below(static_cast<int>(kMemos.size())))]);
            out += "\r\n";
        }
    }

private:
    Random& rnd_;
};

}  // namespace

std::string generateScoreFile(const BookOptions& options) {
    // The seed depends only on the page count, so the same options always give the same bytes.
    Random rnd(0x9e3779b97f4a7c15ULL ^ static_cast<std::uint64_t>(options.pages));
    Writer writer(rnd);
    // One page is kept back for the future-dated page appended when extras is set.
    const int regular = std::max(0, options.pages - (options.extras ? 1 : 0));

    // Days spread evenly from January of the first year to the last date.
    const int first = options.firstYear * 10000 + 105;
    int span = 0;
    // Counts days by stepping one at a time; if lastDate is not after first, span is 0 and every
    // day is spaced by the one-day minimum.
    for (int d = first; d < options.lastDate; d = addDays(d, 1)) ++span;
    // 300 pages give 276 days.
    const int daysWanted = std::max(1, regular * 12 / 13);  // about 1.08 pages a day
    std::vector<Day> days;
    std::vector<double> averages;
    int offset = -1;
    for (int pages = 0; pages < regular;) {
        const int dayNo = static_cast<int>(days.size());
        // Very large books run past the last date rather than stack days.
        offset = std::max(offset + 1,
                          static_cast<int>(static_cast<long long>(dayNo) * span / daysWanted) + rnd.below(3) - 1);
        const int date = addDays(first, offset);
        // Half the days are practice (event 0); the rest pick evenly among the other five kinds.
        int event = rnd.below(10) < 5 ? 0 : 1 + rnd.below(static_cast<int>(kEvents.size()) - 1);
        const EventKind& kind = kEvents[static_cast<std::size_t>(event)];
        int games = kind.minGames + rnd.below(kind.maxGames - kind.minGames + 1);
        if (options.extras && dayNo == daysWanted / 3) event = 0, games = 45;  // a marathon day: five pages
        if (options.extras && dayNo == daysWanted / 2) event = 0, games = 8;   // eight games on one page
        // Caps the last day so that the pages written never exceed regular.
        games = std::min(games, (regular - pages) * 9);
        // Events 1 and 5 always use centre 1.
        const int centre = event == 1 || event == 5 ? 1 : rnd.below(static_cast<int>(kCentres.size()));
        days.push_back({date, centre, event, games});
        // The average rises linearly from 148 on the first day to 185 at daysWanted and stays
        // there.
        averages.push_back(148.0 + 37.0 * std::min(1.0, static_cast<double>(dayNo) / daysWanted));
        // Pages are games divided by 9, rounded up: 8 games take 1 page, 45 take 5.
        pages += (games + 8) / 9;
    }

    std::string out;
    std::vector<std::size_t> edited;  // days changed later move to the end of the file
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Day indices 41, 138, 235 and so on are skipped here and written after all the others.
        if (options.extras && i % 97 == 41) {
            edited.push_back(i);
            continue;
        }
        writer.day(days[i], averages[i], out);
    }
    for (std::size_t i : edited) writer.day(days[i], averages[i], out);
    if (options.extras) {
        // A league night entered a year ahead by mistake.
        writer.page(addDays(options.lastDate, 330), 1, 1, "201,193,224", out);
    }
    return out;
}

const std::string& largestBook() {
    // A function-local static, so the book is generated once per process, on first use.
    static const std::string bytes = [] {
        BookOptions options;
        options.pages = kMaxPages;
        options.firstYear = 2000;
        return generateScoreFile(options);
    }();
    return bytes;
}

}  // namespace pinzo::bench
