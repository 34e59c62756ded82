#pragma once
// The target average: what the coming games must average so that all games
// reach the target, as the target dialog's labels show it. Texts are UTF-8.

#include <optional>
#include <string>

namespace pinzo {

namespace target_text {
inline constexpr const char* kRaiseTarget = "目標Avg. を高く設定してください！";
inline constexpr const char* kLowerTarget = "目標Avg. を低く設定してください！";
inline constexpr const char* kReachedBefore = "Avg.  ";
inline constexpr const char* kReachedAfter = "  で 目標達成です！";
inline constexpr const char* kGames = " G";
// The labels' texts before anything was computed.
inline constexpr const char* kNoGames = "--- G";
inline constexpr const char* kNoAverage = "------";
inline constexpr const char* kNoResult = "ここに、計算結果を表示します！";
}  // namespace target_text

// The sentence for games g with total pins t so far, n coming games and the
// target average; nothing when no pins are needed or no games come, so that
// the previous sentence stays. Worked in single precision.
std::optional<std::string> targetSentence(long long games, long long total, long long coming, long long target);

struct TargetTexts {
    std::string games = target_text::kNoGames;      // GameCountLabel
    std::string average = target_text::kNoAverage;  // AvgScoreLabel
    std::string newGames = target_text::kNoGames;   // NewGameLabel
    std::string result = target_text::kNoResult;    // ResultLabel
};

class TargetAverage {
public:
    // The main window's GameCountLabel and TotalScoreLabel as they read;
    // a text that is no number counts as 0.
    TargetAverage(const std::string& gameCountLabel, const std::string& totalScoreLabel);

    // A new number of coming games or a new target: the new-games label and
    // the sentence change unless the sentence would be none.
    void compute(long long coming, long long target);
    const TargetTexts& texts() const { return texts_; }

private:
    long long games_ = 0;
    long long total_ = 0;
    TargetTexts texts_;
};

}  // namespace pinzo
