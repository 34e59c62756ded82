#pragma once
// Every text of the settings store that the user sees or that is stored as
// it stands (UTF-8 here; stored names become Shift-JIS when they are used).

#include <array>

namespace pinzo::settings_text {

inline constexpr const char* kCannotWrite = "設定ファイルに書き込みできませんでした...";
inline constexpr const char* kCannotDelete = "レジストリ情報を削除できません。";
inline constexpr const char* kDeleteCaption = "確認";
inline constexpr const char* kDeleteQuestion =
    "レジストリ情報を削除すると、ピンゾーが自動的に終了します。\nこのまま実行してもよろしいですか？";

inline constexpr const char* kProgramIniName = "pinzo4.ini";
inline constexpr const char* kScoreIniExtension = ".ini";
inline constexpr const char* kBackupExtension = ".~in";
inline constexpr const char* kWrittenVersion = "4.38";
inline constexpr const char* kFirstVersion = "0.00";

// Registry mode: HKEY_CURRENT_USER\Software\<maker>\<product>.
inline constexpr const char* kMaker = "ぱらみ";
inline constexpr const char* kProduct = "ピンゾー4";
inline constexpr const char* kPreviousProduct = "ピンゾー";

struct MovedKey {
    const char* from;  // subkey of the previous product key
    const char* to;    // subkey of the product key
};
inline constexpr std::array<MovedKey, 8> kMovedKeys{{
    {"ｾﾝﾀｰ", "Center"},
    {"ｲﾍﾞﾝﾄ", "Event"},
    {"ﾀｰｹﾞｯﾄ", "Target"},
    {"ｶﾗｰ", "Color"},
    {"ﾁｬｰﾄ", "Chart"},
    {"ﾁｬｰﾄｶﾗｰ", "ChartColor"},
    {"ﾃﾞｰﾀﾍﾞｰｽ", "DataBase"},
    {"ﾒｰﾙ", "SMTP"},
}};

inline constexpr std::array<const char*, 20> kDefaultCenters{
    "桜橋ボウル",       "くまたボウル",       "大阪エースレーン",   "スポルト茨木",     "ビッグボックス茨木",
    "ボウルヨコタ",     "スーパーボウル八尾", "ユーズボウル阪南",   "神戸六甲ボウル",   "兵庫エースレーン",
    "神戸スカイレーン", "しょうざんボウル",   "ＭＫボウル山科",     "ＭＫボウル上賀茂", "大津ボウル",
    "エースレーン守山", "ボウル滋賀",         "栗東ボウリングジム", "トドロキボウル",   "スポルト和歌山",
};

inline constexpr std::array<const char*, 10> kDefaultEvents{
    "練習",   "ボウリング大会",     "練習会",         "月例会", "記録会",
    "競技会", "フリータイムコンペ", "プロチャレンジ", "リーグ", "トーナメント",
};

}  // namespace pinzo::settings_text
