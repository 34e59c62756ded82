#pragma once
// The edit dialog's page buffer: the pages of one day copied out of the
// score book, the rules for changing them, and the operations that write
// them back (save, delete, change of date). The dialog only shows what this
// model holds and passes the user's input in.
//
// Names, memos and the day text are Shift-JIS bytes like the book; the
// messages and captions are UTF-8, ready for a box or a widget.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/score_book.h"

namespace pinzo {

namespace day_pages_text {
inline constexpr const char* kCannotFill = "この位置にスコア入力できません。";
inline constexpr const char* kCannotEmpty = "スコアを空白にできません。";
inline constexpr const char* kMemoTooLong = "メモは8行までしか入力できません。";
inline constexpr const char* kNoCentre = "センター名を入力してください。";
inline constexpr const char* kNoEvent = "イベント名を入力してください。";
inline constexpr const char* kNoScore = "スコアを入力してください。";
inline constexpr const char* kCannotSaveFrom = "ページ以降のスコアは保存できません。";
inline constexpr const char* kNoDataToShow = "スコアデータが存在しないので表示できません。";
inline constexpr const char* kDateHasData = "スコアデータが存在しているので変更できません。";
inline constexpr const char* kNoSubtotal = "---";
inline constexpr const char* kNoTotal = "----";
inline constexpr const char* kNoAverage = "-----";
}  // namespace day_pages_text

inline constexpr int kGamesPerPage = 9;
inline constexpr int kMinGame = 0;
inline constexpr int kMaxGame = 300;
inline constexpr int kNoGame = -1;

// "yyyy年 mm月 dd日の" and a line feed: the start of the date messages.
std::string dateText(Date d);
// "正しい数値 ( min から max まで ) を入力してください。"
std::string rangeText(int minimum, int maximum);
// The edit dialog's averages: "180.22" (no padding) or "180-2" / "180".
std::string editAverageText(long long total, long long games, bool remainderForm);

// The score line of a page's games as the book holds it: three columns
// each, joined by ",", and one more "," when the page continues.
void writeScoreLine(std::string& out, const std::array<int, kGamesPerPage>& games, bool continues);

struct DayPage {
    std::string centre;
    std::string event;
    bool continues = false;
    std::array<int, kGamesPerPage> games{kNoGame, kNoGame, kNoGame, kNoGame, kNoGame,
                                         kNoGame, kNoGame, kNoGame, kNoGame};
    std::vector<std::string> memo;  // at most eight lines

    // Worked out by every recalculation: numbers only, so that a page
    // filled game by game (the CSV import fills thousands) costs little;
    // the texts are made when shown.
    std::array<int, 3> seriesTotals{};  // -1: no game in that series
    int pageTotal = 0;
    int pageGames = 0;
    // For a page that ends its chain: over the whole chain; for a page that
    // continues: 0 and 0.
    int chainTotal = 0;
    int chainGames = 0;

    // A series subtotal: decimal text or "---".
    std::string subtotalText(int s) const;
    // The chain's total, one leading space below 1000; "0" on a page that
    // continues.
    std::string chainTotalText() const;
    // "" or the decimal value.
    std::string gameText(int i) const;
    bool hasFirstGame() const { return games[0] != kNoGame; }
};

// Which field the dialog focuses first on a page.
struct FirstEmptyField {
    enum Kind { Centre, Event, Game, Memo } kind = Centre;
    int game = 0;  // 0..8 when kind == Game
};

// The result of a user action that may be refused with a message.
struct Refusal {
    std::string message;  // empty: accepted
    explicit operator bool() const { return !message.empty(); }
};

struct SaveResult {
    enum Status {
        Saved,      // the day was removed and its pages appended
        Refused,    // a page failed the checks; nothing was changed
        Blank,      // all pages blank; nothing was saved
        Emptied,    // all pages blank, but the book holds the day: nothing was saved
        Truncated,  // the book filled up; pages from `page` on were not saved, the buffer keeps them
    } status = Saved;
    int page = 0;         // Refused: the page to select (0..4); Truncated: the first page not saved (0..4)
    std::string message;  // Refused: error box text; Truncated: warning box text
};

struct DateChangeResult {
    enum Status { Unchanged, Refused, Changed, Truncated } status = Unchanged;
    std::string message;  // Refused: error box text; Truncated: warning box text
};

enum class DeleteMethod {
    WithDate,  // "日付も含めて削除する(&D)": the date leaves the index too
    DataOnly,  // "当日データだけを削除する(&A)": the date stays, with empty pages
};

enum class Navigation { Top, Previous, Next, Last };

class DayPages {
public:
    static constexpr int kPages = kMaxPagesPerDay;

    explicit DayPages(ScoreBook& book);

    // Options the window passes in: the average form (false: decimal) and
    // the fixed memo template (empty when that option is off).
    void setRemainderForm(bool remainder);
    bool remainderForm() const { return remainderForm_; }
    // Flips the form, except while the page's chain shows no average.
    bool toggleAverageForm(int page);
    void setFixedMemo(std::vector<std::string> lines) { fixedMemo_ = std::move(lines); }

    // --- The shown date and the date index ---
    // Shows the date: finds it in the index (adding "yyyymmdd0" when it is
    // not there) and loads its pages.
    void open(Date date);
    Date date() const { return date_; }
    std::size_t position() const { return position_; }
    std::size_t recordCount() const { return book_.dateIndex().size(); }
    bool inIndex(Date date) const;
    // The book holds page records of the date.
    bool hasPages(Date date) const;
    bool canGo(Navigation to) const;
    // True when another date is now shown.
    bool go(Navigation to);
    // Page records found for the shown date by the last load.
    int loadedPages() const { return loadedPages_; }

    // --- The page buffer ---
    void reset();
    // Fills the buffer from the book's pages of the shown date.
    void load();
    const DayPage& page(int p) const { return pages_.at(static_cast<std::size_t>(p)); }

    // --- Input, with page p and game i counted from 0 ---
    // The text of a score cell left by the user: refused out of order, out
    // of 0..300, or emptied while later games remain.
    Refusal setGame(int p, int i, std::string_view text);
    // setGame for each text in order that is not empty, from game 0 on;
    // the first refusal stops it. The totals are worked out once.
    Refusal setGames(int p, std::span<const std::string_view> texts);
    // Line breaks are dropped, a name of blanks becomes empty, and the name
    // is cut to 72 bytes as the score file keeps it.
    void setCentre(int p, std::string_view name);
    void setEvent(int p, std::string_view name);
    // Whether setCentre and setEvent keep the name as it is, and not empty.
    static bool keepsName(std::string_view name);
    // Whether setMemo keeps the line as it is.
    static bool keepsMemoLine(std::string_view line);
    // Lines longer than 72 bytes go on on the next line; refused above
    // eight lines, keeping the previous memo.
    Refusal setMemo(int p, const std::vector<std::string>& lines);
    Refusal setMemo(int p, std::span<const std::string_view> lines);
    // False when the flag cannot change there (page 5, or not nine games).
    bool setContinues(int p, bool on);

    // --- What the dialog shows for page p ---
    // The number over the first score column: 1, 10, 19, ...
    int firstGameNumber(int p) const;
    bool continuesVisible(int p) const { return p < kPages - 1; }
    bool continuesEnabled(int p) const { return continuesVisible(p) && page(p).pageGames == kGamesPerPage; }
    // Centre and event come from the previous page.
    bool inheritsNames(int p) const { return p > 0 && page(p - 1).continues; }
    bool endsChain(int p) const { return !page(p).continues; }
    // "１ページ  " or "１ページ *"
    std::string tabCaption(int p) const;
    // The page's total and average as the score panel shows them ("----"
    // and "-----" without a hint for a chain end without games); empty
    // when the page continues and the four are hidden.
    std::string totalScoreText(int p) const;
    std::string averageText(int p) const;
    std::string averageHint(int p) const;
    FirstEmptyField firstEmptyField(int p) const;

    // The day: games, total ("----" when none), average ("-----"), hint.
    int dayGames() const;
    std::string dayTotalText() const;
    std::string dayAverageText() const;
    std::string dayAverageHint() const;

    // --- Operations on the book ---
    // OK and "連続入力" of the add/modify mode.
    SaveResult save();
    // Delete mode. WithDate needs a second date in the index (false otherwise).
    bool canDeleteWithDate() const { return recordCount() >= 2; }
    bool deleteDay(DeleteMethod method);
    // Change-date mode: moves the shown day to a date without page records.
    DateChangeResult changeDate(Date to);
    // Set once the book was changed; the window then marks it modified.
    bool changed() const { return changed_; }

    // The clipboard day text of the buffer, Shift-JIS, one line per entry.
    std::vector<std::string> dayText(const std::vector<std::string>& header,
                                     const std::vector<std::string>& footer) const;

private:
    void recalculate();
    // setGame's rules and the new value, without the totals.
    Refusal enterGame(int p, int i, std::string_view text);
    void recalculatePage(int p);
    void recalculateChains();
    void findPosition();
    // "yyyymmdd" of the shown date, made once for each date.
    const std::string& key() const;
    // Appends the buffer's pages; the warning text when the book filled up.
    std::optional<SaveResult> appendPages();
    bool memoIsFixedTemplate(const std::vector<std::string>& memo) const;

    ScoreBook& book_;
    std::array<DayPage, kPages> pages_;
    Date date_;
    std::size_t position_ = 0;
    int loadedPages_ = 0;
    bool remainderForm_ = false;
    bool changed_ = false;
    std::vector<std::string> fixedMemo_;
    // Reused from call to call: a day's save builds its pages here.
    std::vector<std::string> memoWork_;
    std::string scoreLine_;
    mutable std::string key_;
    mutable Date keyDate_;
    mutable bool keyKnown_ = false;
};

}  // namespace pinzo
