#include "cubegame/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdsManager.h"
#include "services/language/Language.h"
#include "services/language/LanguageKey.h"

namespace cubegame {

UIManager::UIManager(SceneData data)
    : cubeAttributes(std::move(data.cubeAttributes)),
      _currentScoreText(std::move(data.currentScoreText)),
      _bestScoreText(std::move(data.bestScoreText)),
      _tipText(std::move(data.tipText)) {}

void UIManager::Awake() {
    instance = engine::Ref<UIManager>(*this);
    if (auto* tip = _tipText.get()) tip->text = services::Language::GetNativeLanguage("Start");
    TipTextVisible(false);
}

void UIManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIManager::Update() {
    auto* prefs = world().FindService<engine::Preferences>();
    const int best = prefs ? prefs->GetInt(kBestScoreKey, 0) : 0;
    const std::string& bestLabel = services::Language::GetNativeLanguage("Mini_BestScore");
    int shownBest = best;
    // Judged by the total, not the count: points still being counted are already won, so the
    // best is kept even if the scene ends before the count does.
    if (_scoreTotal >= best) {
        // The store skips unchanged values, so this is no disk write per frame.
        if (prefs) prefs->SetInt(kBestScoreKey, _scoreTotal);
        shownBest = _scoreTotal;
    }
    if (auto* t = _bestScoreText.get()) t->text = bestLabel + " : " + std::to_string(shownBest);
    if (auto* t = _currentScoreText.get())
        t->text = services::Language::GetNativeLanguage("Mini_CurrentScore") + " : " +
                  std::to_string(_currentScore);
}

void UIManager::UpdateScoreText(int score) {
    auto& tweens = world().Service<engine::Tweens>();
    _scoreTotal += score;
    // One count at a time, from where the shown number stands to the new total: an older count
    // left running would fight this one and, ending first or last, leave the wrong number.
    _scoreCount.Kill();
    // The tween goes with this object, so it never writes through a stale pointer.
    _scoreCount = tweens
                      .Int([this] { return _currentScore; }, [this](int v) { _currentScore = v; },
                           _scoreTotal, 0.5f)
                      .SetTarget(gameObject());
}

void UIManager::TipTextVisible(bool visible) {
    if (auto* tip = _tipText.get()) tip->gameObject().SetActive(visible);
}

CubeAttribute UIManager::GetAttribute(int index) const {
    if (cubeAttributes.empty()) return {};
    const int last = static_cast<int>(cubeAttributes.size()) - 1;
    if (index > last) index = last;
    if (index < 0) index = 0;  // indices are never negative; a corrupted one must not crash
    return cubeAttributes[static_cast<std::size_t>(index)];
}

void UIManager::BackMain() {
    world().LoadScene(kMenuScene);
    platform::AdsManager::PlayInterstitial();
}

void UIManager::Describe(nlohmann::ordered_json& state) const {
    state["currentScore"] = _currentScore;
    state["scoreTotal"] = _scoreTotal;
    state["isVisiblePanel"] = isVisiblePanel;
    state["isAgain"] = isAgain;
}

}  // namespace cubegame
