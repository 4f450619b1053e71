#pragma once
// The real scene "Classic", built by the program's own builder in a headless world with a memory
// preferences store and the null audio backend, driven frame by frame. The board is read and set
// as sixteen numbers, row by row from the top-left cell.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/scenes/ClassicScene.h"
#include "board/GameManager.h"
#include "board/ScoreTracker.h"
#include "board/Tile.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdmobManager.h"
#include "support/FrameDriver.h"

namespace board_test {

using Board = std::array<int, 16>;

inline std::string Show(const Board& b) {
    std::string out;
    for (int i = 0; i < 16; ++i)
        out += std::to_string(b[static_cast<std::size_t>(i)]) + (i % 4 == 3 ? " | " : " ");
    return out;
}

inline int Count(const Board& b) {
    int n = 0;
    for (int v : b)
        n += v != 0;
    return n;
}

inline int Sum(const Board& b) {
    int s = 0;
    for (int v : b)
        s += v;
    return s;
}

class ClassicFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(1234);
        input = &engine::Input::Install(world);
        input->SetScreenSize({540, 960});
        prefs = &world.EmplaceService<engine::Preferences>();
        engine::Audio::Install(world, std::make_unique<engine::NullAudioBackend>());
        world.RegisterScene(app::kClassicScene, app::BuildClassicScene);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // Builds the scene and runs its first frame, in which the controller deals the first game.
    void Build(float delay = 0.0f, float firstFrame = testing_support::kFrame) {
        ASSERT_TRUE(world.LoadSceneNow(app::kClassicScene))
            << "the classic scene is registered and loads";
        testing_support::RunFrames(world, 1, firstFrame);
        gm().Delay = delay;
    }
    void Frames(int n) { testing_support::RunFrames(world, n); }
    void Seconds(double s) { testing_support::RunSeconds(world, s); }

    board::GameManager& gm() { return *board::GameManager::Instance; }
    board::ScoreTracker& tracker() { return *world.FindObjectOfType<board::ScoreTracker>(); }
    int score() { return tracker().Score(); }

    board::Tile& TileAt(int row, int column) {
        board::Tile* found = nullptr;
        world.ForEachObjectOfType<board::Tile>([&](board::Tile& t) {
            if (t.IndexForRow == row && t.IndexForColumn == column) found = &t;
        });
        EXPECT_NE(found, nullptr) << "a cell at " << row << "," << column;
        return *found;
    }
    Board Read() {
        Board b{};
        world.ForEachObjectOfType<board::Tile>([&](board::Tile& t) {
            b[static_cast<std::size_t>(t.IndexForRow * 4 + t.IndexForColumn)] = t.Number();
        });
        return b;
    }
    // Writes the numbers straight into the cells, as a board in the middle of a game would hold.
    void Set(const Board& b) {
        world.ForEachObjectOfType<board::Tile>([&](board::Tile& t) {
            t.Number(b[static_cast<std::size_t>(t.IndexForRow * 4 + t.IndexForColumn)]);
        });
    }
    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* obj = world.FindByPath(path);
        EXPECT_NE(obj, nullptr) << "the scene holds " << path;
        return *obj;
    }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    std::string TextAt(const std::string& path) {
        auto* text = Object(path).GetComponent<engine::Text>();
        return text ? text->text : std::string("<no text>");
    }
    void PressKey(engine::Key key) {
        input->QueueKey(key, true);
        input->QueueKey(key, false);
        Frames(2);
    }

    // Interstitials asked for since the test began: with no ad network attached, each request
    // is answered by the line that none is ready.
    int Interstitials() const {
        return static_cast<int>(
            _adLog.CountContaining(platform::AdmobManager::kInterstitialNotReady));
    }

    engine::Log::Capture _adLog;
    engine::World world;
    engine::Input* input = nullptr;
    engine::Preferences* prefs = nullptr;
};

}  // namespace board_test
