/*
 * Implements the export and import subcommands. Export parses the view options as stats does,
 * takes the selected rows or all listed rows, maps them to page positions, and writes csvExport's
 * bytes to stdout or to a file. Import loads the score file and a CSV, lets importCsv merge them,
 * and prints one line per added or replaced day plus a count of unchanged days. It saves only with
 * --write, only when the merge changes the book, and only when the file's fingerprint shows no
 * change since before it was read.
 */
#include "cli/csv_commands.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/score_file_input.h"
#include "cli/stats_options.h"
#include "cli/view_command.h"
#include "core/csv_export.h"
#include "core/csv_import.h"
#include "core/file_fingerprint.h"
#include "core/file_system.h"
#include "core/score_file.h"
#include "core/statistics.h"

namespace pinzo::cli {

const char* const kImportUsage = "使い方: pinzo-cli import FILE CSVFILE [--write]\n";

namespace {

const char* const kCannotReadCsv = "CSVファイルを読み込みできません。";
const char* const kNothingWritten = "スコアファイルは変更していません。書き込むには --write を付けてください。";
const char* const kNoChange = "スコアファイルに変更はありません。";
const char* const kChangedElsewhere =
    "スコアファイルは読み込んだ後でほかのプログラムに変更されました。何も書き込んでいません。";

bool writeOut(const std::string& bytes) {
    // True only when every byte was written and the flush succeeded, so a full or closed stdout
    // counts as a failure.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

// Appended to out: thousands of days make one text.
void appendDayLine(std::string& out, const CsvDayChange& d) {
    if (d.kind == CsvDayChange::Unchanged) return;
    char date[10];
    // writeSlashed returns the end of what it wrote, and the view takes its length from that, so
    // the buffer needs no terminator.
    const std::string_view slashedDate(date, static_cast<std::size_t>(writeSlashed(date, d.date) - date));
    if (d.kind == CsvDayChange::Added) {
        out += "追加: ";
        out += slashedDate;
        out += " (";
        out += std::to_string(d.pagesAfter);
        out += "ページ)\n";
        return;
    }
    // Every kind that is neither Unchanged nor Added is reported as a replacement, with the page
    // counts before and after.
    out += "置き換え: ";
    out += slashedDate;
    out += " (";
    out += std::to_string(d.pagesBefore);
    out += "ページ → ";
    out += std::to_string(d.pagesAfter);
    out += "ページ)\n";
}

}  // namespace

int exportCommand(const std::vector<std::string>& args) {
    std::optional<std::string> output;
    const auto parsed = parseStatsOptions(args, realToday(), [&](const std::string& option, const ValueReader& value) {
        // The extra handler claims only --output and gives no verdict on any other option; an
        // --output with a missing or empty value fails the parse.
        if (option != "--output") return std::optional<bool>();
        output = value();
        return std::optional<bool>(output && !output->empty());
    });
    if (!parsed || parsed->rows) {
        std::fputs(kExportUsage, stderr);
        return kExitUsage;
    }
    ShownView v;
    if (const auto failed = showView(*parsed, kExportUsage, v)) return *failed;
    // The selected rows, or all of them, in the list's order.
    std::vector<int> rows = parsed->selected;
    // Sorting and removing duplicates puts rows in list order, so a selection of 3, 1 and 3
    // exports row 1 and then row 3, once each.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) {
        for (std::size_t i = 0; i < v.list.rows.size(); ++i) rows.push_back(static_cast<int>(i));
    }
    std::vector<int> positions;
    // A row without a position cell gives -1 here.
    for (int r : rows) positions.push_back(v.list.rows[static_cast<std::size_t>(r)].cellNumber(ColPos, -1));
    const std::string bytes = csvExport(v.book, positions);
    const bool written = output ? writeWholeFile(pathFromUtf8(*output), bytes) : writeOut(bytes);
    if (!written) {
        std::fprintf(stderr, "%s\n", csv_export_text::kFailed);
        return kExitBox;
    }
    return 0;
}

int importCommand(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    bool write = false;
    for (const std::string& a : args) {
        // --write may stand anywhere. Other arguments not starting with '-' are paths, and
        // anything else (an empty or dash-led argument) clears paths so that the count check
        // prints usage.
        if (a == "--write") {
            write = true;
        } else if (!a.empty() && a[0] != '-') {
            paths.push_back(a);
        } else {
            paths.clear();
            break;
        }
    }
    if (paths.size() != 2) {
        std::fputs(kImportUsage, stderr);
        return kExitUsage;
    }
    ScoreBook book;
    // Taken before reading: a change made while the book is read shows too.
    const FileFingerprint read = fingerprintOf(pathFromUtf8(paths[0]));
    if (const auto failed = loadBook(paths[0], book)) return *failed;
    std::string csv;
    if (readWholeFile(pathFromUtf8(paths[1]), csv) != ReadStatus::Read) {
        std::fprintf(stderr, "%s\n", kCannotReadCsv);
        return kExitCannotOpen;
    }
    const CsvImport imported = importCsv(csv, book);
    // Each refusal goes to stderr on its own line, and nothing is saved or listed.
    if (!imported.ok()) {
        std::string text;
        for (const std::string& r : imported.refusals) text += r + "\n";
        std::fputs(text.c_str(), stderr);
        return kExitBox;
    }
    std::string out = "文字コード: " + imported.encoding + "\n";
    int unchanged = 0;
    for (const CsvDayChange& d : imported.days) {
        appendDayLine(out, d);
        if (d.kind == CsvDayChange::Unchanged) ++unchanged;
    }
    // Unchanged days are only counted, never listed one by one.
    if (unchanged > 0) out += "変更なし: " + std::to_string(unchanged) + "日\n";
    // The checks run in order: no change to report, no --write, file changed by another program
    // (refused with kExitBox), and only then the save.
    if (!imported.changesBook()) {
        out += std::string(kNoChange) + "\n";
    } else if (!write) {
        out += std::string(kNothingWritten) + "\n";
    } else if (changedSince(pathFromUtf8(paths[0]), read)) {
        std::fprintf(stderr, "%s\n", kChangedElsewhere);
        return kExitBox;
    } else {
        switch (saveScoreFile(pathFromUtf8(paths[0]), imported.book)) {
            case SaveStatus::Saved:
                out += std::string(score_file_text::kSaved) + "\n";
                break;
            case SaveStatus::SavedWithoutBackup:
                out += std::string(score_file_text::kSavedWithoutBackup) + "\n";
                break;
            // Nothing was added: the days are not listed as if they were.
            case SaveStatus::CannotCreate:
                std::fprintf(stderr, "%s\n", score_file_text::kCannotCreate);
                return kExitBox;
            case SaveStatus::WriteFailed:
                std::fprintf(stderr, "%s\n", score_file_text::kCannotWrite);
                return kExitBox;
        }
    }
    // The report reaches stdout only once the save succeeds or is skipped; failed saves return
    // before this.
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace pinzo::cli
