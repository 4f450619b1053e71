#pragma once
// The real scene "Plozar" with the desktop's simulated ad network (support/SimulatedAds.h); a test
// closes advertisements as `ad close` does.
#include <memory>
#include <string>

#include "../PlozarFixture.h"
#include "cubegame/EndLine.h"
#include "cubegame/panels/EndPanel.h"
#include "cubegame/panels/RewardPanel.h"
#include "cubegame/panels/SetPanel.h"
#include "engine/ui/ScriptPointer.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdmobManager.h"
#include "platform/ads/AdsManager.h"
#include "platform/desktop/SimulatedAd.h"
#include "platform/desktop/SimulatedAdNetwork.h"
#include "services/language/Language.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "support/SimulatedAds.h"

namespace cubegame_test {

class PanelFixture : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        ads = std::make_unique<testing_support::SimulatedAds>(world);
        network = ads->network;
        Build();
    }
    void TearDown() override {
        network.reset();
        ads.reset();
        PlozarFixture::TearDown();
    }

    // The advertisements start as at boot; the opening arrangement lands meanwhile.
    void StartAds(bool rewardedFills = true) {
        network->SetFill(platform::AdKind::Rewarded, rewardedFills);
        platform::AdsManager::Init();
        Seconds(1.5);
        ASSERT_TRUE(network->initialized()) << "the ad network starts up";
    }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* obj = world.FindByPath(path);
        EXPECT_NE(obj, nullptr) << path;
        return *obj;
    }
    bool Shown(const std::string& path) {
        const engine::SceneObject* obj = world.FindByPath(path);
        return obj && obj->activeInHierarchy();
    }
    // A player's click through the pointer routing; false (with the reason) when it cannot land.
    ::testing::AssertionResult Click(const std::string& path) {
        const std::string why = engine::ScriptClick(world, path);
        if (!why.empty()) return ::testing::AssertionFailure() << why;
        Frames(2);
        return ::testing::AssertionSuccess();
    }
    // Closes the full-screen advertisement showing, as the player would.
    ::testing::AssertionResult CloseAd() {
        if (!network->CloseShowing()) return ::testing::AssertionFailure() << "no ad shows";
        Frames(2);
        return ::testing::AssertionSuccess();
    }
    // The kind whose full-screen advertisement shows, or nothing.
    std::optional<platform::AdKind> Showing() const {
        const platform::SimulatedAd* ad = network->showing();
        return ad ? std::optional(ad->kind()) : std::nullopt;
    }
    bool RewardedLoaded() const {
        const auto& ad = platform::AdmobManager::instance().rewardedAd;
        return ad && ad->IsLoaded();
    }

    cubegame::EndPanel& endPanel() {
        return *Object("Canvas/EndPanel").GetComponent<cubegame::EndPanel>();
    }
    cubegame::RewardPanel& rewardPanel() {
        return *Object("Canvas/RewardPanel").GetComponent<cubegame::RewardPanel>();
    }
    // The game is lost: the end line opens the panel by activating its object.
    void LoseGame() { Object("Canvas/EndPanel").SetActive(true); }
    // Lost, and the buttons are up.
    void LoseAndReveal() {
        LoseGame();
        Seconds(3.2);
    }

    static std::string Tr(std::string_view key) {
        return services::Language::GetNativeLanguage(key);
    }
    std::string TextAt(const std::string& path) {
        auto* text = Object(path).GetComponent<engine::Text>();
        return text ? text->text : std::string("<no text>");
    }

    std::unique_ptr<testing_support::SimulatedAds> ads;
    std::shared_ptr<platform::SimulatedAdNetwork> network;
};

}  // namespace cubegame_test
