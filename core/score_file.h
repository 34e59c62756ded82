#pragma once
// Reading and writing the score file: Shift-JIS text, twelve lines to a page
// record, CR LF, the previous version kept as ".bak".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.h"
#include "core/score_book.h"

namespace pinzo {

namespace score_file_text {
inline constexpr const char* kNotReady = "ファイルの準備ができていません。";
inline constexpr const char* kCannotRead = "スコアファイルを読み込みできません。";
inline constexpr const char* kCannotCreate = "スコアファイルを作成できません。";
inline constexpr const char* kCannotWrite = "スコアファイルを書き込みできません。";
inline constexpr const char* kReading = "スコアファイルを読み込み中です...";
inline constexpr const char* kWriting = "スコアファイルを書き込み中です...";
inline constexpr const char* kOpened = "スコアファイルを開きました。";
inline constexpr const char* kOpenedFromUtf8 = "UTF-8のスコアファイルをShift-JISに変換して読み込みました。";
inline constexpr const char* kSaved = "スコアファイルを保存しました。";
inline constexpr const char* kSavedWithoutBackup =
    "スコアファイルを保存しました。バックアップファイルは作成できませんでした。";
inline constexpr const char* kCreatedNew = "スコアファイルを新規作成しました。";
inline constexpr const char* kReadErrorCaption = "読み込みエラー";
inline constexpr const char* kWriteErrorCaption = "書き込みエラー";
inline constexpr const char* kWrongFormat = "ファイル形式が違います。";
inline constexpr const char* kOfPath = " の";
inline constexpr const char* kAtLine = "行目で ";
inline constexpr const char* kFileFilter = "ｽｺｱﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*";
inline constexpr const char* kSampleQuestion = "サンプルのスコアデータを読み込みますか？";
inline constexpr const char* kSampleFile = "sample.txt";
}  // namespace score_file_text

enum class LoadCode {
    None = 0,
    NotADate = 1,
    NoSuchDate = 2,
    TooManyPages = 3,
    NoCentre = 4,
    NoEvent = 5,
    BadGame = 6,
    BadSeparator = 7,
    BadScoreLine = 8,
    TooLarge = 9,
    // A UTF-8 file holds a character that Shift-JIS cannot write.
    NoShiftJisForm = 10,
};

// The text of a load error code, "日付ではありません。" and so on.
const char* loadCodeText(LoadCode code);

enum class LoadStatus { Loaded, CannotOpen, BadContent };

struct LoadResult {
    LoadStatus status = LoadStatus::Loaded;
    LoadCode code = LoadCode::None;
    int line = 0;  // 1-based line of the file where the fault lies
    // The file was not Shift-JIS but UTF-8, and was read converted.
    bool fromUtf8 = false;
};

// Called after every 16th page record and once at the end, with the bytes
// read so far and the file size.
using LoadProgress = std::function<void(std::uint64_t position, std::uint64_t size)>;

// The progress bar's range must stay below 32000: the smallest power of ten
// that brings the size under it.
std::uint64_t progressDivisor(std::uint64_t size);

// Clears the book and fills it from the bytes of a score file. On a content
// error the book is left empty.
LoadResult readScoreBook(std::string_view bytes, ScoreBook& book, const LoadProgress& progress = {});
// The same from a file, read in chunks. A file that is not Shift-JIS but is
// UTF-8 (with or without a byte-order mark) is read converted to Shift-JIS.
// bytes, when given, gets the file as read, for a book read straight from
// its bytes; it is left empty for one read converted.
LoadResult loadScoreFile(const std::filesystem::path& path, ScoreBook& book, const LoadProgress& progress = {},
                         std::string* bytes = nullptr);

// The box text for a content error: path, " の", a line feed, then the
// line number and the code's text (only the text for code 9, and
// "ファイル形式が違います。" for any other fault on line 1). pathText is UTF-8.
std::string loadErrorText(std::string_view pathText, LoadCode code, int line);

// The file's bytes for the book: key lines cut to their eight date
// characters, every line ended by CR LF. progress gets the line reached.
std::string scoreFileBytes(const ScoreBook& book, const std::function<void(int line, int lines)>& progress = {});
// Their count, and the same bytes at the end of out, for a file that holds
// them among others and says how many there are: size must be that count.
std::size_t scoreFileSize(const ScoreBook& book);
void appendScoreFileBytes(const ScoreBook& book, std::size_t size, std::string& out);

// The page records whose key lines stand at the given line positions, in
// score-file form: what the displayed-data copy puts on the clipboard.
// Positions outside the book are skipped.
std::string scoreFileCopy(const ScoreBook& book, const std::vector<int>& keyLinePositions);

// score.txt -> score.bak
std::filesystem::path backupPathFor(const std::filesystem::path& path);

// SavedWithoutBackup: the book is saved, but the previous version could
// not be kept as ".bak" (the older ".bak" is still there).
enum class SaveStatus { Saved, SavedWithoutBackup, CannotCreate, WriteFailed };

// Writes the book beside the file with the file's permission bits, then
// keeps the previous version as ".bak" and moves the new file into place.
// Whatever fails, the previous score file and the older ".bak" are left as
// they were and no partial file stays behind. A read-only score file is not
// replaced (WriteFailed); a path that names a folder, device or FIFO is
// refused (CannotCreate). written, when given, gets the bytes written.
SaveStatus saveScoreFile(const std::filesystem::path& path, const ScoreBook& book, FileSystem& fs = FileSystem::real(),
                         const std::function<void(int line, int lines)>& progress = {},
                         std::string* written = nullptr);

}  // namespace pinzo
