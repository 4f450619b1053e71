/*
 * Keeps the score on screen and the best score in the preferences. Awake seeds a missing best with
 * 0 before both labels are filled; after that each change goes through the Score setter, which
 * takes the new total, not an increment.
 */
#include "board/ScoreTracker.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"

namespace board {

engine::Preferences* ScoreTracker::Store() const {
    return world().FindService<engine::Preferences>();
}

void ScoreTracker::Awake() {
    engine::Preferences* prefs = Store();
    if (prefs && !prefs->HasKey(kHighScoreKey)) prefs->SetInt(kHighScoreKey, 0);
    if (auto* text = ScoreText.get()) text->text = "0";
    if (auto* text = HighScoreText.get())
        text->text = std::to_string(prefs ? prefs->GetInt(kHighScoreKey, 0) : 0);
}

void ScoreTracker::Score(int value) {
    _score = value;
    if (auto* text = ScoreText.get()) text->text = std::to_string(_score);
    engine::Preferences* prefs = Store();
    // Without preferences the best counts as 0, so any positive score overwrites the best label.
    const int best = prefs ? prefs->GetInt(kHighScoreKey, 0) : 0;
    if (best >= _score) return;
    if (prefs) prefs->SetInt(kHighScoreKey, _score);
    if (auto* text = HighScoreText.get()) text->text = std::to_string(_score);
}

void ScoreTracker::Describe(nlohmann::ordered_json& state) const {
    state["score"] = _score;
}

}  // namespace board
