#pragma once
// ScoreTracker: the classic board's score and its best score ever. The best lives in the
// preferences under "HighScore" and is written only when a score passes it, so an equal score
// never rewrites the store.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Preferences;
class Text;
}  // namespace engine

namespace board {

class ScoreTracker : public engine::Component {
public:
    static constexpr const char* kHighScoreKey = "HighScore";

    ScoreTracker() = default;
    ScoreTracker(engine::Ref<engine::Text> scoreText, engine::Ref<engine::Text> highScoreText)
        : ScoreText(std::move(scoreText)), HighScoreText(std::move(highScoreText)) {}

    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> HighScoreText;

    int Score() const { return _score; }
    void Score(int value);

    void Awake() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    engine::Preferences* Store() const;

    int _score = 0;
};

}  // namespace board
