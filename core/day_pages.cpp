/*
 * Edits one day of scores in the score book as up to kPages pages of kGamesPerPage games, held in
 * a fixed page buffer. open or a navigation step sets the date, finds or adds its entry in the
 * book's date index, and loads that date's page records in book order. Every edit recalculates
 * series, page and chain totals; a page marked continues passes its sums on to the next page that
 * ends the chain. save and changeDate remove the day from the book and append the buffer's pages
 * again, and dayText renders the buffer as the day's text lines.
 */
#include "core/day_pages.h"

#include <cstdio>

#include "core/encoding.h"
#include "core/statistics.h"

namespace pinzo {

namespace {

// A failed conversion gives an empty string, so that text drops out of the day text.
std::string sjisOf(std::string_view utf8) { return utf8ToCp932(utf8).value_or(std::string()); }

// "yyyymmdd", the key of the date in the book and in the index.
std::string dateKey(Date d) {
    // Digits by hand: a day's save asks for its key several times, and the
    // CSV import saves thousands of days.
    const int y = d.year % 10000, m = d.month % 100, day = d.day % 100;
    // Each part is first reduced to its field width, so 2024-03-05 gives "20240305". A negative
    // part takes the second path, which writes the combined number digit by digit from the right.
    if (y >= 0 && m >= 0 && day >= 0) {
        const char key[8] = {static_cast<char>('0' + y / 1000),     static_cast<char>('0' + y / 100 % 10),
                             static_cast<char>('0' + y / 10 % 10),  static_cast<char>('0' + y % 10),
                             static_cast<char>('0' + m / 10),       static_cast<char>('0' + m % 10),
                             static_cast<char>('0' + day / 10),     static_cast<char>('0' + day % 10)};
        return std::string(key, 8);
    }
    std::string key(8, '0');
    int v = y * 10000 + m * 100 + day;
    for (int i = 7; i >= 0; --i, v /= 10) key[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
    return key;
}

std::optional<Date> entryDate(std::string_view entry) {
    // Index entries are the eight-digit key followed by more characters (findPosition adds "0"),
    // so only the first eight are read. Anything that is not a valid date gives none.
    if (entry.size() < 8) return std::nullopt;
    int v = 0;
    for (char c : entry.substr(0, 8)) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    const Date d = Date::fromNumber(v);
    if (!isValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

// A cell's text read as a number; -1 when it is none.
int cellValue(std::string_view text) {
    // Nine digits at most keep the value below 10^9, within an int. Signs, spaces and other
    // characters give -1, which the game range check refuses.
    if (text.empty() || text.size() > 9) return -1;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

bool blankName(std::string_view text) {
    for (char c : text) {
        // Bytes up to space count as blank; the unsigned cast keeps bytes above 0x7F, as in
        // multibyte characters, from counting as blank.
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

void dropTrailingEmpty(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

std::string chainTotalText(int total) {
    std::string text = std::to_string(total);
    // Totals below 1000 are padded to four characters: 540 gives " 540".
    if (total < 1000) text.insert(text.begin(), ' ');
    return text;
}

// The column headers of the day text by the page's place in its chain.
const char* const kColumnHeaders[DayPages::kPages] = {
    " 1   2   3  小計  4   5   6  小計  7   8   9  小計", "10  11  12  小計 13  14  15  小計 16  17  18  小計",
    "19  20  21  小計 22  23  24  小計 25  26  27  小計", "28  29  30  小計 31  32  33  小計 34  35  36  小計",
    "37  38  39  小計 40  41  42  小計 43  44  45  小計",
};
const char* const kTabDigits[DayPages::kPages] = {"１", "２", "３", "４", "５"};

}  // namespace

std::string dateText(Date d) {
    char buf[64];
    // The modulo keeps each field within its printed width.
    std::snprintf(buf, sizeof buf, "%04d年 %02d月 %02d日の\n", d.year % 10000, d.month % 100, d.day % 100);
    return buf;
}

std::string rangeText(int minimum, int maximum) {
    return "正しい数値 ( " + std::to_string(minimum) + " から " + std::to_string(maximum) +
           " まで ) を入力してください。";
}

std::string editAverageText(long long total, long long games, bool remainderForm) {
    // No games gives the no-average text, which also keeps the divisions below from dividing by
    // zero.
    if (games <= 0) return day_pages_text::kNoAverage;
    if (remainderForm) {
        // Quotient and remainder: 545 pins in 3 games give "181-2", and 540 in 3 give "180".
        const long long rest = total % games;
        std::string text = std::to_string(total / games);
        if (rest != 0) {
            text += '-';
            text += std::to_string(rest);
        }
        return text;
    }
    std::string text = averageText(total, games, true);
    // The decimal form, without the spaces averageText puts in front.
    return text.substr(text.find_first_not_of(' '));
}

std::string DayPage::subtotalText(int s) const {
    const int sum = seriesTotals.at(static_cast<std::size_t>(s));
    // -1 marks a series without games, shown as the no-subtotal text.
    return sum < 0 ? std::string(day_pages_text::kNoSubtotal) : std::to_string(sum);
}

// A continuing page shows 0, because its sums go to the page that ends the chain.
std::string DayPage::chainTotalText() const { return continues ? std::string(1, '0') : pinzo::chainTotalText(chainTotal); }

std::string DayPage::gameText(int i) const {
    const int v = games.at(static_cast<std::size_t>(i));
    return v == kNoGame ? std::string() : std::to_string(v);
}

DayPages::DayPages(ScoreBook& book) : book_(book) { reset(); }

void DayPages::setRemainderForm(bool remainder) {
    remainderForm_ = remainder;
    recalculate();
}

bool DayPages::toggleAverageForm(int p) {
    // Only a page that ends a chain and has games shows an average to switch. The switch then
    // changes the form for every page and the day line at once.
    if (averageText(p) == day_pages_text::kNoAverage || averageText(p).empty()) return false;
    setRemainderForm(!remainderForm_);
    return true;
}

void DayPages::open(Date date) {
    date_ = date;
    findPosition();
    load();
}

const std::string& DayPages::key() const {
    // key_ is kept for date_ and rebuilt only after the date has moved, so repeated lookups during
    // one load or save format it once.
    if (!keyKnown_ || keyDate_ != date_) {
        key_ = dateKey(date_);
        keyDate_ = date_;
        keyKnown_ = true;
    }
    return key_;
}

void DayPages::findPosition() {
    DateIndex& index = book_.dateIndex();
    const std::string& key = this->key();
    auto pos = index.find(key);
    // A date without an entry gets one (its key plus "0"), so every opened date has a place in the
    // index to step from. If the entry still cannot be found, the position falls back to 0.
    if (!pos) {
        index.insert(key + "0");
        pos = index.find(key);
    }
    position_ = pos.value_or(0);
}

bool DayPages::inIndex(Date date) const { return book_.dateIndex().find(dateKey(date)).has_value(); }

bool DayPages::hasPages(Date date) const {
    const std::string key = dateKey(date);
    // A linear scan of all page records, because the index also holds dates that have no pages.
    for (int r = 0; r < book_.pageCount(); ++r) {
        if (book_.page(r).date() == key) return true;
    }
    return false;
}

bool DayPages::canGo(Navigation to) const {
    // Fewer than two records leave nowhere to step.
    if (recordCount() < 2) return false;
    const bool back = to == Navigation::Top || to == Navigation::Previous;
    return back ? position_ > 0 : position_ + 1 < recordCount();
}

bool DayPages::go(Navigation to) {
    const std::size_t count = recordCount();
    if (count < 2) return false;
    // Whoever changed the index last, the steps go through it in date order.
    findPosition();
    std::size_t next = position_;
    switch (to) {
        case Navigation::Top:
            next = 0;
            break;
        case Navigation::Previous:
            next = position_ > 0 ? position_ - 1 : 0;
            break;
        case Navigation::Next:
            next = position_ + 1 < count ? position_ + 1 : position_;
            break;
        case Navigation::Last:
            next = count - 1;
            break;
    }
    // A step that stays put, such as Previous at the first entry, loads nothing and returns false.
    if (next == position_) return false;
    const auto d = entryDate(book_.dateIndex().entries()[next]);
    // An entry that does not start with a valid date stops the step, leaving position and date
    // unchanged.
    if (!d) return false;
    position_ = next;
    date_ = *d;
    load();
    return true;
}

void DayPages::reset() {
    // Cleared in place, keeping the strings' storage: the CSV import
    // resets a buffer for each of thousands of days.
    for (DayPage& page : pages_) {
        page.centre.clear();
        page.event.clear();
        page.continues = false;
        page.games.fill(kNoGame);
        // When a fixed memo is set, every cleared page starts with it as its memo.
        if (fixedMemo_.empty()) {
            page.memo.clear();
        } else {
            page.memo = fixedMemo_;
        }
        // -1 marks a series with no games, as recalculatePage sets it.
        page.seriesTotals.fill(-1);
        page.pageTotal = page.pageGames = page.chainTotal = page.chainGames = 0;
    }
    loadedPages_ = 0;
}

void DayPages::load() {
    reset();
    const std::string& key = this->key();
    const int records = book_.pageCount();
    int filled = 0;
    // The date's records fill the buffer in book order, up to kPages; the page numbers stored with
    // them are not read here.
    for (int r = 0; r < records && filled < kPages; ++r) {
        const PageRecord record = book_.page(r);
        if (record.date() != key) continue;
        DayPage& page = pages_[static_cast<std::size_t>(filled)];
        page.centre = record.centre();
        page.event = record.event();
        const std::string_view line = record.scoreLine();
        // Games in the line beyond kGamesPerPage are not read.
        const int n = std::min(scoreGameCount(line), kGamesPerPage);
        for (int i = 0; i < n; ++i) {
            const int v = scoreGame(line, i);
            // A stored game outside kMinGame..kMaxGame loads as 0, so it still counts as a game.
            page.games[static_cast<std::size_t>(i)] = v < kMinGame || v > kMaxGame ? 0 : v;
        }
        // The last buffer page never continues, so every loaded chain ends inside the buffer.
        page.continues = filled < kPages - 1 && scoreContinues(line);
        // Trailing empty memo lines are dropped by counting down from kMemoLines.
        int lines = kMemoLines;
        while (lines > 0 && record.memo(lines - 1).empty()) --lines;
        page.memo.resize(static_cast<std::size_t>(lines));
        for (int m = 0; m < lines; ++m) page.memo[static_cast<std::size_t>(m)].assign(record.memo(m));
        ++filled;
    }
    loadedPages_ = filled;
    // The pages not filled have the totals reset() gave them.
    for (int p = 0; p < filled; ++p) recalculatePage(p);
    recalculateChains();
}

void DayPages::recalculate() {
    for (int p = 0; p < kPages; ++p) recalculatePage(p);
    recalculateChains();
}

void DayPages::recalculatePage(int p) {
    DayPage& page = pages_[static_cast<std::size_t>(p)];
    page.pageTotal = 0;
    page.pageGames = 0;
    // Three series of three games. A series with no entered game gets -1, and one with games gets
    // its sum even when that sum is 0.
    for (int s = 0; s < 3; ++s) {
        int sum = 0;
        bool any = false;
        for (int g = 3 * s; g < 3 * s + 3; ++g) {
            const int v = page.games[static_cast<std::size_t>(g)];
            if (v == kNoGame) continue;
            sum += v;
            any = true;
            ++page.pageGames;
        }
        page.pageTotal += sum;
        page.seriesTotals[static_cast<std::size_t>(s)] = any ? sum : -1;
    }
}

void DayPages::recalculateChains() {
    // The sums of the chain so far, given to the page that ends it.
    int total = 0;
    int games = 0;
    for (DayPage& page : pages_) {
        total += page.pageTotal;
        games += page.pageGames;
        // A continuing page gets zeros while the running sums go on. A full continuing page of
        // 1600 followed by four games of 700 gives the second page 2300 over kGamesPerPage + 4
        // games.
        if (page.continues) {
            page.chainTotal = 0;
            page.chainGames = 0;
            continue;
        }
        page.chainTotal = total;
        page.chainGames = games;
        total = 0;
        games = 0;
    }
}

Refusal DayPages::setGame(int p, int i, std::string_view text) {
    // Totals are recalculated only when the entry was taken.
    if (Refusal r = enterGame(p, i, text)) return r;
    recalculatePage(p);
    recalculateChains();
    return {};
}

Refusal DayPages::setGames(int p, std::span<const std::string_view> texts) {
    Refusal refused;
    // Empty texts leave their games unchanged. The first refusal stops the loop, but games already
    // entered stay and the totals are still recalculated.
    for (std::size_t i = 0; i < texts.size() && !refused; ++i) {
        if (!texts[i].empty()) refused = enterGame(p, static_cast<int>(i), texts[i]);
    }
    recalculatePage(p);
    recalculateChains();
    return refused;
}

Refusal DayPages::enterGame(int p, int i, std::string_view text) {
    DayPage& page = pages_.at(static_cast<std::size_t>(p));
    const auto at = static_cast<std::size_t>(i);
    if (!text.empty()) {
        // Games fill in order: a game needs the one before it, and a page's first game needs the
        // previous page's first game.
        const bool outOfOrder = (i == 0 && p > 0 && !pages_[static_cast<std::size_t>(p - 1)].hasFirstGame()) ||
                                (i > 0 && page.games.at(at - 1) == kNoGame);
        if (outOfOrder) return {day_pages_text::kCannotFill};
        // Text that is not a number reads as -1 and gets the range message.
        const int v = cellValue(text);
        if (v < kMinGame || v > kMaxGame) return {rangeText(kMinGame, kMaxGame)};
        page.games.at(at) = v;
    } else {
        // A game can only be emptied from the end. It is refused while the next slot holds a game,
        // while the page continues (for the last slot), or while the next page has its first game
        // (for the first slot). The short-circuit keeps at(at + 1) inside the array.
        const bool laterGames = (i == 0 && p < kPages - 1 && pages_[static_cast<std::size_t>(p + 1)].hasFirstGame()) ||
                                (i < kGamesPerPage - 1 && page.games.at(at + 1) != kNoGame) ||
                                (i == kGamesPerPage - 1 && p < kPages - 1 && page.continues);
        if (laterGames) return {day_pages_text::kCannotEmpty};
        page.games.at(at) = kNoGame;
    }
    return {};
}

namespace {
// A loop: find_first_of searches its set once for every character.
bool hasLineBreak(std::string_view text) {
    for (char c : text) {
        if (c == '\r' || c == '\n') return true;
    }
    return false;
}

// Into the page's own string, whose memory is kept.
void enterName(std::string& to, std::string_view name) {
    std::string text;
    // text keeps the copy without line breaks alive while name views it.
    if (hasLineBreak(name)) {
        text = withoutLineBreaks(name);
        name = text;
    }
    if (blankName(name)) {
        to.clear();
    } else {
        // A name is cut by cutView to at most kNameBytes bytes.
        to.assign(cutView(name, kNameBytes));
    }
}
}  // namespace

bool DayPages::keepsName(std::string_view name) {
    // True when enterName would store the name unchanged: no line breaks, not blank and not cut.
    return !hasLineBreak(name) && !blankName(name) && cutView(name, kNameBytes).size() == name.size();
}

// True when setMemo would store the line as one line, unchanged.
bool DayPages::keepsMemoLine(std::string_view line) { return !hasLineBreak(line) && line.size() <= kNameBytes; }

void DayPages::setCentre(int p, std::string_view name) { enterName(pages_.at(static_cast<std::size_t>(p)).centre, name); }

void DayPages::setEvent(int p, std::string_view name) { enterName(pages_.at(static_cast<std::size_t>(p)).event, name); }

Refusal DayPages::setMemo(int p, const std::vector<std::string>& lines) {
    // Views of the caller's strings, which stay alive through the call.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return setMemo(p, views);
}

Refusal DayPages::setMemo(int p, std::span<const std::string_view> lines) {
    std::size_t count = 0;
    const auto add = [&](std::string_view text) {
        // memoWork_ keeps its strings across calls and grows only when a memo has more lines than
        // any before it.
        if (count < memoWork_.size()) {
            memoWork_[count].assign(text);
        } else {
            memoWork_.emplace_back(text);
        }
        ++count;
    };
    std::string joined;
    for (std::string_view rest : lines) {
        if (hasLineBreak(rest)) {
            joined = withoutLineBreaks(rest);
            rest = joined;
        }
        // A line the file could not hold goes on on the next line.
        while (rest.size() > kNameBytes) {
            // Each piece is what cutView keeps of kNameBytes, and the rest goes on to the next
            // piece.
            const std::string_view head = cutView(rest, kNameBytes);
            add(head);
            rest.remove_prefix(head.size());
        }
        add(rest);
    }
    while (count > 0 && memoWork_[count - 1].empty()) --count;
    // Too many lines refuses the whole memo and leaves the page's memo as it was.
    if (count > static_cast<std::size_t>(kMemoLines)) return {day_pages_text::kMemoTooLong};
    std::vector<std::string>& memo = pages_.at(static_cast<std::size_t>(p)).memo;
    memo.resize(count);
    // Swapping hands the new lines to the page and gives the page's old strings back to memoWork_
    // for reuse.
    for (std::size_t k = 0; k < count; ++k) memo[k].swap(memoWork_[k]);
    return {};
}

bool DayPages::setContinues(int p, bool on) {
    // Refused unless continuesVisible allows the switch for this page.
    if (!continuesVisible(p)) return false;
    DayPage& page = pages_.at(static_cast<std::size_t>(p));
    DayPage& next = pages_.at(static_cast<std::size_t>(p + 1));
    if (on) {
        // Only a page holding all kGamesPerPage games can continue, and the next page then takes
        // its centre and event.
        if (page.pageGames != kGamesPerPage) return false;
        page.continues = true;
        next.centre = page.centre;
        next.event = page.event;
    } else {
        page.continues = false;
        // Switching off clears the next page's names only when that page holds neither games nor a
        // memo.
        if (!next.hasFirstGame() && next.memo.empty()) {
            next.centre.clear();
            next.event.clear();
        }
    }
    recalculate();
    return true;
}

int DayPages::firstGameNumber(int p) const {
    int k = 0;
    // Counts the continuing pages directly before p. With pages 0 and 1 continuing, page 2 starts
    // at game 2 × kGamesPerPage + 1.
    for (int q = p - 1; q >= 0 && page(q).continues; --q) ++k;
    return kGamesPerPage * k + 1;
}

std::string DayPages::tabCaption(int p) const {
    // The marker shows whether the page has any game.
    return std::string(kTabDigits[p]) + "ページ" + (page(p).pageGames == 0 ? "  " : " *");
}

std::string DayPages::totalScoreText(int p) const {
    // A total is shown only on the page that ends its chain; other pages get an empty text.
    if (!endsChain(p)) return std::string();
    return page(p).pageGames > 0 ? page(p).chainTotalText() : day_pages_text::kNoTotal;
}

std::string DayPages::averageText(int p) const {
    if (!endsChain(p)) return std::string();
    return page(p).pageGames > 0 ? editAverageText(page(p).chainTotal, page(p).chainGames, remainderForm_)
                                 : day_pages_text::kNoAverage;
}

std::string DayPages::averageHint(int p) const {
    if (!endsChain(p) || page(p).pageGames == 0) return std::string();
    // The hint is the other form of the same average, the one a toggle would switch to.
    return editAverageText(page(p).chainTotal, page(p).chainGames, !remainderForm_);
}

FirstEmptyField DayPages::firstEmptyField(int p) const {
    const DayPage& pg = page(p);
    // Pages that take their names from the page before skip the centre and event fields.
    if (!inheritsNames(p) && pg.centre.empty()) return {FirstEmptyField::Centre};
    if (!inheritsNames(p) && pg.event.empty()) return {FirstEmptyField::Event};
    for (int i = 0; i < kGamesPerPage; ++i) {
        if (pg.games[static_cast<std::size_t>(i)] == kNoGame) return {FirstEmptyField::Game, i};
    }
    return {FirstEmptyField::Memo};
}

int DayPages::dayGames() const {
    int n = 0;
    // Pages not filled keep the zero totals reset gave them, so summing all kPages counts only
    // loaded or entered games.
    for (const DayPage& pg : pages_) n += pg.pageGames;
    return n;
}

namespace {
int dayTotal(const std::array<DayPage, DayPages::kPages>& pages) {
    int t = 0;
    for (const DayPage& pg : pages) t += pg.pageTotal;
    return t;
}
}  // namespace

std::string DayPages::dayTotalText() const {
    return dayGames() == 0 ? std::string(day_pages_text::kNoTotal) : std::to_string(dayTotal(pages_));
}

std::string DayPages::dayAverageText() const { return editAverageText(dayTotal(pages_), dayGames(), remainderForm_); }

std::string DayPages::dayAverageHint() const {
    return dayGames() == 0 ? std::string() : editAverageText(dayTotal(pages_), dayGames(), !remainderForm_);
}

bool DayPages::memoIsFixedTemplate(const std::vector<std::string>& memo) const {
    // Without a template nothing matches. Trailing empty lines are ignored on both sides, so a
    // template of only empty lines never matches.
    if (fixedMemo_.empty()) return false;
    std::vector<std::string> fixed = fixedMemo_;
    dropTrailingEmpty(fixed);
    std::vector<std::string> lines = memo;
    dropTrailingEmpty(lines);
    return !fixed.empty() && lines == fixed;
}

SaveResult DayPages::save() {
    bool allBlank = true;
    for (int p = 0; p < kPages; ++p) {
        DayPage& pg = pages_[static_cast<std::size_t>(p)];
        const bool continuing = inheritsNames(p);
        // Pages that inherit names get the previous page's centre and event copied in before the
        // checks.
        if (continuing) {
            pg.centre = pages_[static_cast<std::size_t>(p - 1)].centre;
            pg.event = pages_[static_cast<std::size_t>(p - 1)].event;
        }
        // A page without names or a first game is blank when its memo is empty or only the
        // template, and blank pages are skipped. A page that inherits names and has no first game
        // is still checked, and always refused for lacking a score.
        if (pg.centre.empty() && pg.event.empty() && !pg.hasFirstGame()) {
            if (memoIsFixedTemplate(pg.memo)) pg.memo.clear();
            if (pg.memo.empty() && !continuing) continue;
        }
        allBlank = false;
        const char* fault = nullptr;
        if (!continuing && pg.centre.empty()) {
            fault = day_pages_text::kNoCentre;
        } else if (!continuing && pg.event.empty()) {
            fault = day_pages_text::kNoEvent;
        } else if (!pg.hasFirstGame()) {
            fault = day_pages_text::kNoScore;
        }
        // The first faulty page stops the save with that page's index, before the book is touched.
        if (fault) return {SaveResult::Refused, p, fault};
    }
    // Nothing to save: Emptied when the book still holds pages for the date, Blank when it holds
    // none. The book is not changed here.
    if (allBlank) return {hasPages(date_) ? SaveResult::Emptied : SaveResult::Blank, 0, {}};
    // The old pages are removed before the buffer is appended, so a truncated append leaves only
    // the pages written before it.
    book_.removeDay(key());
    changed_ = true;
    if (auto truncated = appendPages()) return *truncated;
    return {SaveResult::Saved, 0, {}};
}

namespace {
// threeColumn's texts of 0..999.
constexpr auto kThreeColumns = [] {
    // Each value's three right-aligned characters, made at compile time: 7 gives "  7" and 45
    // gives " 45".
    std::array<std::array<char, 3>, 1000> columns{};
    for (int v = 0; v < 1000; ++v) {
        columns[static_cast<std::size_t>(v)] = {v >= 100 ? static_cast<char>('0' + v / 100) : ' ',
                                                v >= 10 ? static_cast<char>('0' + v / 10 % 10) : ' ',
                                                static_cast<char>('0' + v % 10)};
    }
    return columns;
}();
}  // namespace

void writeScoreLine(std::string& out, const std::array<int, kGamesPerPage>& games, bool continues) {
    // threeColumn's form written in place: every value the buffer holds is 0..300.
    char line[kGamesPerPage * 4];
    // kGamesPerPage × 4 bytes hold three characters and one comma per game, the last comma being
    // the continuing mark.
    std::size_t n = 0;
    for (int v : games) {
        if (v == kNoGame) continue;
        // Outside the table's range, the whole line is rebuilt from scratch through threeColumn.
        if (v < 0 || v > 999) {
            // Not from this buffer: the plain way.
            out.clear();
            for (int w : games) {
                if (w == kNoGame) continue;
                if (!out.empty()) out += ',';
                out += threeColumn(w);
            }
            if (continues) out += ',';
            return;
        }
        if (n > 0) line[n++] = ',';
        const auto& column = kThreeColumns[static_cast<std::size_t>(v)];
        line[n++] = column[0];
        line[n++] = column[1];
        line[n++] = column[2];
    }
    // Games are joined by commas, and a trailing comma marks a continuing page: 180, 95 and 7 give
    // "180, 95,  7".
    if (continues) line[n++] = ',';
    out.assign(line, n);
}

std::optional<SaveResult> DayPages::appendPages() {
    const std::string& key = this->key();
    int appended = 0;
    for (int p = 0; p < kPages; ++p) {
        const DayPage& pg = pages_[static_cast<std::size_t>(p)];
        // Pages are appended in order, each with page number p + 1, until the first page without a
        // first game.
        if (!pg.hasFirstGame()) break;
        writeScoreLine(scoreLine_, pg.games, pg.continues);
        if (!book_.appendPage(key, p + 1, pg.centre, pg.event, scoreLine_, pg.memo)) {
            // A refused append stops here, and the pages already appended stay in the book.
            return SaveResult{SaveResult::Truncated, p,
                              dateText(date_) + std::to_string(p + 1) + day_pages_text::kCannotSaveFrom};
        }
        ++appended;
    }
    // Only a complete append updates the loaded page count.
    loadedPages_ = appended;
    return std::nullopt;
}

bool DayPages::deleteDay(DeleteMethod method) {
    // Deleting with the date is refused unless canDeleteWithDate allows it.
    if (method == DeleteMethod::WithDate && !canDeleteWithDate()) return false;
    DateIndex& index = book_.dateIndex();
    const Date deleted = date_;
    const std::string key = dateKey(deleted);
    book_.removeDay(key);
    // After the erase, the deleted entry's position holds the next date, so the view moves on to
    // it, or to the last entry when the deleted one was last.
    if (const auto pos = index.find(key)) {
        index.erase(*pos);
        position_ = *pos;
    }
    if (index.size() > 0) {
        if (position_ >= index.size()) position_ = index.size() - 1;
        if (const auto d = entryDate(index.entries()[position_])) date_ = *d;
    }
    // DataOnly keeps the date and puts its entry back; an emptied index does the same, so the view
    // still has a date.
    if (method == DeleteMethod::DataOnly || index.size() == 0) {
        date_ = deleted;
        index.insert(key + "0");
    }
    // The position is found again after the index changed, then that day's pages load.
    findPosition();
    load();
    changed_ = true;
    return true;
}

DateChangeResult DayPages::changeDate(Date to) {
    // Changing to the same date does nothing.
    if (to == date_) return {};
    // A date merely shown in the dialog is in the index without pages: free.
    if (hasPages(to)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "すでに %04d年 %02d月 %02d日の\n", to.year % 10000, to.month % 100,
                      to.day % 100);
        return {DateChangeResult::Refused, std::string(buf) + day_pages_text::kDateHasData};
    }
    DateIndex& index = book_.dateIndex();
    const std::string oldKey = dateKey(date_);
    // The old date's pages and index entry go. findPosition then adds the new date's entry, and
    // appendPages writes the buffer's pages under it.
    book_.removeDay(oldKey);
    if (const auto pos = index.find(oldKey)) index.erase(*pos);
    date_ = to;
    findPosition();
    changed_ = true;
    if (auto truncated = appendPages()) {
        // In both outcomes the buffer is reloaded from the book, so it shows what was actually
        // written.
        load();
        return {DateChangeResult::Truncated, truncated->message};
    }
    load();
    return {DateChangeResult::Changed, {}};
}

std::vector<std::string> DayPages::dayText(const std::vector<std::string>& header,
                                           const std::vector<std::string>& footer) const {
    std::vector<std::string> lines = header;
    for (int p = 0; p < kPages; ++p) {
        const DayPage& pg = page(p);
        // Rendering stops at the first page that neither continues from the one before nor has a
        // first game.
        if (p > 0 && !page(p - 1).continues && !pg.hasFirstGame()) break;
        // k is the page's place in its chain: only a chain's first page gets the names line, and k
        // picks the column header.
        const int k = (firstGameNumber(p) - 1) / kGamesPerPage;
        if (k == 0) lines.push_back(cutBytes(pg.centre + " " + pg.event, kNameBytes));
        // Header texts are converted to CP932, and a page ending its chain gets the total and
        // average headings.
        lines.push_back(sjisOf(kColumnHeaders[k]) + (endsChain(p) ? sjisOf(" 合計 Avg.") : std::string()));
        std::string row;
        for (int s = 0; s < 3; ++s) {
            int sum = 0;
            bool any = false;
            for (int g = 3 * s; g < 3 * s + 3; ++g) {
                const int v = pg.games[static_cast<std::size_t>(g)];
                // Each game is three columns or the no-subtotal text, followed by a space, and
                // each series adds its subtotal the same way.
                row += v == kNoGame ? std::string(day_pages_text::kNoSubtotal) : threeColumn(v);
                row += ' ';
                if (v != kNoGame) {
                    sum += v;
                    any = true;
                }
            }
            row += ' ';
            row += any ? threeColumn(sum) : std::string(day_pages_text::kNoSubtotal);
            if (s < 2) row += ' ';
        }
        if (endsChain(p)) {
            row += " " + pg.chainTotalText() + " " + editAverageText(pg.chainTotal, pg.chainGames, remainderForm_);
        }
        lines.push_back(std::move(row));
        lines.emplace_back();
    }
    // The day line gives the date, the game count in three columns, the day total and the day
    // average in the current form.
    lines.push_back(slashed(date_) + threeColumn(dayGames()) + sjisOf("G合計 ") + dayTotalText() + "  Avg." +
                    dayAverageText());
    // Each page's memo follows after an empty line.
    for (const DayPage& pg : pages_) {
        if (pg.memo.empty()) continue;
        lines.emplace_back();
        lines.insert(lines.end(), pg.memo.begin(), pg.memo.end());
    }
    lines.insert(lines.end(), footer.begin(), footer.end());
    return lines;
}

}  // namespace pinzo
