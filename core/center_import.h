#pragma once
// Registering many centre names at once from a text file, one name a line.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pinzo {

namespace center_import_text {
inline constexpr const char* kNotReady = "ファイルの準備ができていません。";
inline constexpr const char* kCannotRead = "テキストファイルを読み込みできません。";
inline constexpr const char* kWrongFile = "テキストファイルが正しくありません。";
inline constexpr const char* kReading = "センター名登録ファイルを読み込み中です...";
inline constexpr const char* kDone = "センター名を一括登録しました。";
inline constexpr const char* kReadErrorCaption = "読み込みエラー";
inline constexpr const char* kDialogTitle = "一括登録";
inline constexpr const char* kFileFilter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*";
}  // namespace center_import_text

inline constexpr int kMaxCentreNames = 64;
inline constexpr int kMaxImportLines = 64;

enum class ImportStatus {
    Imported,      // the list was updated: show kDone
    NothingRead,   // no path or a file of zero bytes: nothing changes, no text
    CannotOpen,    // status kNotReady, box kCannotRead
    TooManyLines,  // status kCannotRead, box kWrongFile
};

// Reads the names of an import file (empty lines included, each cut to 72
// bytes). More than 64 lines is TooManyLines and no names.
ImportStatus readCentreNames(const std::filesystem::path& path, std::vector<std::string>& names);
ImportStatus parseCentreNames(std::string_view bytes, std::vector<std::string>& names);

// Puts the names at the top of the list in file order, moving names already
// there (letter case ignored) and dropping the oldest past 64.
void mergeCentreNames(std::vector<std::string>& list, const std::vector<std::string>& names);

// Reads the file and merges it into the list; the list changes only when the
// whole file was read without fault.
ImportStatus importCentreList(const std::filesystem::path& path, std::vector<std::string>& list);

// Letter case ignored for ASCII and the full-width Latin, Greek and Cyrillic
// letters of Shift-JIS, as the old program's list search did.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pinzo
