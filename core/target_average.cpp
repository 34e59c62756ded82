/*
 * Works out the target dialog's texts. The constructor reads the game count and pin total from the
 * main window's labels and shows their current average. Each compute call then takes its sentence
 * from targetSentence, and leaves every label unchanged when there is no sentence.
 */
#include "core/target_average.h"

#include "core/statistics.h"

namespace pinzo {

std::optional<std::string> targetSentence(long long games, long long total, long long coming, long long target) {
    // For example, 10 games with 1800 pins, 5 coming and a target of 200 give needed = 15 * 200 -
    // 1800 = 1200, so the sentence shows an average of 240.00.
    const long long needed = (games + coming) * target - total;
    if (needed == 0 || coming == 0) return std::nullopt;
    const float average = singleQuotient(needed, coming);
    if (average < 0) return std::string(target_text::kRaiseTarget);
    if (average > 300) return std::string(target_text::kLowerTarget);
    return target_text::kReachedBefore + decimalText(average, 2) + target_text::kReachedAfter;
}

TargetAverage::TargetAverage(const std::string& gameCountLabel, const std::string& totalScoreLabel)
    : games_(labelNumber(gameCountLabel).value_or(0)), total_(labelNumber(totalScoreLabel).value_or(0)) {
    texts_.games = gameCountLabel + target_text::kGames;
    // The dialog opens only on games; without them the form's text stays.
    if (games_ > 0) texts_.average = decimalText(singleQuotient(total_, games_), 2);
}

void TargetAverage::compute(long long coming, long long target) {
    const auto sentence = targetSentence(games_, total_, coming, target);
    if (!sentence) return;
    texts_.newGames = std::to_string(coming) + target_text::kGames;
    texts_.result = *sentence;
}

}  // namespace pinzo
