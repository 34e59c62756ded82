/*
 * Three-way merge of score books by date: each book is reduced to one text per date, and each
 * date's ours and theirs texts are compared against base to pick a side or report a conflict.
 * planMerge lists the conflicting dates; mergeBooks rebuilds the pages from the chosen sides, with
 * conflicts settled by the caller's oursFor set.
 */
#include "core/book_merge.h"

#include <map>
#include <optional>
#include <string_view>

#include "core/score_file.h"

namespace pinzo {

namespace {

// Each date's page records, joined, with the order the dates first appear in.
struct Days {
    std::map<std::string, std::string, std::less<>> text;
    std::vector<std::string> order;
};

Days daysOf(const ScoreBook& book) {
    Days days;
    for (int r = 0; r < book.pageCount(); ++r) {
        const PageRecord page = book.page(r);
        // Several pages on one date share a key, so their texts are concatenated in page order and
        // compared as one.
        auto [it, added] = days.text.try_emplace(std::string(page.date()));
        if (added) days.order.push_back(it->first);
        // The key line beyond the date is not written to the file.
        for (int l = 1; l < kLinesPerPage; ++l) {
            it->second += book.lines()[static_cast<std::size_t>(r * kLinesPerPage + l)];
            it->second += '\n';
        }
    }
    return days;
}

std::optional<std::string_view> find(const Days& days, std::string_view date) {
    const auto it = days.text.find(date);
    if (it == days.text.end()) return std::nullopt;
    return std::string_view(it->second);
}

enum class Take { Ours, Theirs, Conflict };

Take decide(const Days& base, const Days& ours, const Days& theirs, std::string_view date) {
    const auto b = find(base, date), o = find(ours, date), t = find(theirs, date);
    // Absent dates compare equal too. Example: base has a date, ours changed it and theirs deleted
    // it, so o differs from both and t differs from b, which is a conflict; had ours left it
    // alone, o would equal b and the deletion in theirs would win.
    if (o == t) return Take::Theirs;
    if (o == b) return Take::Theirs;
    if (t == b) return Take::Ours;
    return Take::Conflict;
}

}  // namespace

MergePlan planMerge(const ScoreBook& base, const ScoreBook& ours, const ScoreBook& theirs) {
    const Days b = daysOf(base), o = daysOf(ours), t = daysOf(theirs);
    MergePlan plan;
    std::set<std::string> dates;
    // Dates only in base never conflict, as ours and theirs are both absent and equal, so they are
    // left out.
    for (const auto& [date, text] : o.text) dates.insert(date);
    for (const auto& [date, text] : t.text) dates.insert(date);
    for (const std::string& date : dates) {
        if (decide(b, o, t, date) == Take::Conflict) plan.conflicts.push_back(date);
    }
    return plan;
}

ScoreBook mergeBooks(const ScoreBook& base, const ScoreBook& ours, const ScoreBook& theirs,
                     const std::set<std::string>& oursFor) {
    const Days b = daysOf(base), o = daysOf(ours), t = daysOf(theirs);
    std::vector<std::string> lines;
    const auto add = [&](const ScoreBook& from, const std::string& date) {
        for (int r = 0; r < from.pageCount(); ++r) {
            if (from.page(r).date() != date) continue;
            const auto at = from.lines().begin() + static_cast<std::ptrdiff_t>(r) * kLinesPerPage;
            lines.insert(lines.end(), at, at + kLinesPerPage);
        }
    };
    const auto take = [&](const std::string& date) {
        const Take choice = decide(b, o, t, date);
        const bool mine = choice == Take::Ours || (choice == Take::Conflict && oursFor.count(date) != 0);
        add(mine ? ours : theirs, date);
    };
    // The date order of theirs comes first, then dates only ours has; taking theirs for such a
    // date adds no pages, which drops it.
    for (const std::string& date : t.order) take(date);
    for (const std::string& date : o.order) {
        if (!t.text.count(date)) take(date);
    }
    // Read back as a file is read, so that the date index is the file's.
    ScoreBook merged;
    merged.assign(lines, DateIndex());
    ScoreBook result;
    readScoreBook(scoreFileBytes(merged), result);
    return result;
}

std::vector<std::string> dayRecordLines(const ScoreBook& book, const std::string& date) {
    std::vector<std::string> lines;
    for (int r = 0; r < book.pageCount(); ++r) {
        if (book.page(r).date() != date) continue;
        // Unlike daysOf, these lines include each page's key line.
        for (int l = 0; l < kLinesPerPage; ++l) lines.emplace_back(book.lines()[static_cast<std::size_t>(r * kLinesPerPage + l)]);
    }
    return lines;
}

}  // namespace pinzo
