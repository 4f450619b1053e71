#pragma once
// The real scene "Plozar", built by the program's own builder in a headless world with a memory
// preferences store and the null audio backend, driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/PlozarScene.h"
#include "cubegame/CubeItem.h"
#include "cubegame/Stage.h"
#include "cubegame/UIManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "support/FrameDriver.h"
#include "support/PlacedCube.h"

namespace cubegame_test {

class PlozarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Random::Seed(1234);
        engine::Input::Install(world).SetScreenSize({540, 960});
        prefs = &world.EmplaceService<engine::Preferences>();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        sound = backend.get();
        engine::Audio::Install(world, std::move(backend));
        world.RegisterScene(app::kPlozarScene, app::BuildPlozarScene);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    void Build() {
        ASSERT_TRUE(world.LoadSceneNow(app::kPlozarScene)) << "the cube game scene loads";
    }
    void Frames(int n) { testing_support::RunFrames(world, n); }
    void Seconds(double s) { testing_support::RunSeconds(world, s); }

    cubegame::Stage& stage() { return *world.FindObjectOfType<cubegame::Stage>(); }
    cubegame::UIManager& ui() { return *cubegame::UIManager::instance; }
    std::vector<cubegame::CubeItem*> Cubes() {
        return world.FindObjectsOfType<cubegame::CubeItem>();
    }
    // Cubes not marked for destruction.
    std::vector<cubegame::CubeItem*> LiveCubes() {
        std::vector<cubegame::CubeItem*> out;
        for (auto* c : Cubes())
            if (!c->IsDestroyed()) out.push_back(c);
        return out;
    }
    // Removes every cube (the arrangement and the waiting cube) and lets the frame end, so only
    // the cubes a test places are on the board.
    void ClearBoard() {
        for (auto* c : LiveCubes())
            world.Destroy(c->gameObject());
        Frames(1);
    }
    cubegame::CubeItem* ShootingCube() {
        for (auto* c : LiveCubes())
            if (c->cubeType() == cubegame::CubeType::SHOOT) return c;
        return nullptr;
    }
    // A resting cube of that kind placed by hand, as a restored board would have it.
    cubegame::CubeItem& Place(int index, glm::vec3 at) {
        return testing_support::PlaceCube(stage(), index, at);
    }
    int SoundsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& r : sound->history())
            n += r.clip == name ? 1 : 0;
        return n;
    }

    engine::World world;
    engine::Preferences* prefs = nullptr;
    engine::NullAudioBackend* sound = nullptr;
};

}  // namespace cubegame_test
