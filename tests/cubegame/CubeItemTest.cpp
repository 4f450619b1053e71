#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PlozarFixture.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SpriteRenderer.h"

using cubegame::CubeItem;
using cubegame_test::PlozarFixture;

TEST(CubeItem, SpawnIndexRangeFollowsTheLargestIndexOnTheBoard) {
    // largest index a -> exclusive upper bound of the new cube's index
    const std::pair<int, int> table[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 2}, {5, 3},
                                         {6, 4}, {7, 5}, {8, 6}, {9, 7}, {15, 7}};
    for (auto [largest, limit] : table)
        EXPECT_EQ(CubeItem::SpawnIndexLimit(largest), limit) << "largest index " << largest;
}

TEST_F(PlozarFixture, FreshCubeDrawsWithinTheRangeAndPopsIn) {
    Build();
    Frames(1);
    // Each new cube is moved off the launch line at once, clear of the waiting one.
    for (int round = 0; round < 20; ++round) {
        engine::SceneObject& cube = stage().InstantiateCube();
        cube.transform().SetPosition({-4.0f + 0.4f * round, 1.25f, 12.0f + 3.0f * (round % 3)});
        cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
        Frames(1);
        auto* item = cube.GetComponent<CubeItem>();
        EXPECT_LT(item->numberIndex, 3) << "the arrangement's largest index is small";
        EXPECT_LT(cube.transform().localScale().x, 2.5f) << "it pops in from nothing";
        world.Destroy(cube);
    }
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0.0f, 1.25f, 12.0f});
    Seconds(0.5);
    EXPECT_NEAR(cube.transform().localScale().x, 2.5f, 1e-3f) << "it settles at 2.5";
    EXPECT_EQ(cube.name(), cube.GetComponent<CubeItem>()->_cubeAttribute.name)
        << "the cube takes its kind's name";
}

TEST_F(PlozarFixture, CubesComingBackAreSlowedToOneUnitPerSecond) {
    Build();
    Seconds(1.0);
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0, 1.25f, 15});
    Frames(1);  // off the launch line, clear of the waiting cube
    auto* body = cube.GetComponent<engine::RigidBody>();
    body->SetVelocity({2.0f, 0.0f, -5.0f});
    Frames(1);
    EXPECT_GE(body->velocity().z, -1.0f - 1e-3f)
        << "a cube coming back is slowed to 1 unit a second";
    EXPECT_NEAR(body->velocity().x, 2.0f, 0.5f) << "sideways speed is left alone";
}

TEST_F(PlozarFixture, MovingSidewaysHonoursTheWallFlags) {
    Build();
    Seconds(1.0);
    engine::SceneObject& cube = stage().InstantiateCube();
    cube.transform().SetPosition({0, 1.25f, 15});
    cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
    Frames(1);
    auto* item = cube.GetComponent<CubeItem>();
    const float x0 = cube.transform().position().x;
    item->isCollisionLeft = true;
    item->Move(1, 10.0f);
    EXPECT_FLOAT_EQ(cube.transform().position().x, x0) << "blocked toward the left wall";
    item->Move(0, 10.0f);
    EXPECT_FALSE(item->isCollisionLeft) << "a frame without movement clears the flags";
    item->Move(1, 10.0f);
    EXPECT_LT(cube.transform().position().x, x0) << "direction 1 moves toward -x";
}

namespace {

// Runs an action from its Update, after the frame's Start phase: what it makes is drawn in this
// frame before any of it first runs, as a cube made by a routine or a button is.
struct SpawnInUpdate : engine::Component {
    std::function<void()> action;
    void Update() override {
        if (!action) return;
        auto run = std::move(action);
        action = nullptr;
        run();
    }
};

class FirstFrameFixture : public PlozarFixture {
protected:
    // Every cube the renderer would draw now shows its kind: body colour and number faces.
    int CheckDrawnCubes(const std::vector<engine::Ref<CubeItem>>& cubes, const std::string& what) {
        const auto& scene = world.Service<engine::RenderScene>();
        int drawn = 0;
        for (const auto& ref : cubes) {
            CubeItem* cube = ref.get();
            if (!cube) continue;
            auto* mesh = cube->gameObject().GetComponent<engine::MeshRenderer>();
            if (!mesh || !mesh->isActiveAndEnabled()) continue;
            const bool listed = std::any_of(
                scene.meshes().begin(), scene.meshes().end(),
                [&](const engine::Ref<engine::MeshRenderer>& m) { return m.get() == mesh; });
            if (!listed) continue;
            ++drawn;
            const cubegame::CubeAttribute kind = ui().GetAttribute(cube->numberIndex);
            EXPECT_EQ(mesh->color, kind.color) << what << ": cube " << cube->gameObject().Path()
                                               << " is drawn in the colour of " << kind.name;
            for (auto* face :
                 cube->gameObject().GetComponentsInChildren<engine::SpriteRenderer>()) {
                if (face->gameObject().name() == "AimSprite" || !face->isActiveAndEnabled())
                    continue;
                EXPECT_EQ(face->sprite, kind.sprite)
                    << what << ": face " << face->gameObject().Path() << " shows the number";
            }
        }
        return drawn;
    }
};

}  // namespace

// A cube is never drawn in the template's plain white: in the frame that makes it, it is either
// dressed in its kind already or not drawn yet, and from the next frame on it is drawn dressed.
TEST_F(FirstFrameFixture, ACubeIsDrawnInItsKindFromItsFirstFrame) {
    Build();
    Seconds(1.5);  // the opening arrangement is in, the shooting cube waits
    struct Case {
        const char* what;
        std::function<void(cubegame::Stage&)> spawn;
        bool drawnAtOnce;  // whether its kind is known when it is made
    };
    const Case cases[] = {
        // Both held still beside the pile, clear of the waiting cube.
        {"a fresh cube",
         [](cubegame::Stage& s) {
             engine::SceneObject& cube = s.InstantiateCube();
             cube.transform().SetPosition({-3.0f, 1.25f, 20.0f});
             cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
         },
         false},
        {"a restored cube",
         [](cubegame::Stage& s) {
             engine::SceneObject& cube = s.InstantiateCube();
             cube.transform().SetPosition({3.0f, 1.25f, 20.0f});
             cube.GetComponent<engine::RigidBody>()->SetKinematic(true);
             auto* item = cube.GetComponent<CubeItem>();
             item->isInitCube = true;
             item->numberIndex = 3;
             item->Reload();
         },
         true},
        {"a new game's arrangement", [](cubegame::Stage& s) { s.ReloadGame(); }, true},
    };
    engine::SceneObject& spawner = world.CreateObject("Spawner");
    auto& spawn = spawner.AddComponent<SpawnInUpdate>();
    Frames(1);
    for (const Case& c : cases) {
        const std::vector<CubeItem*> before = LiveCubes();
        spawn.action = [&] { c.spawn(stage()); };
        Frames(1);
        std::vector<engine::Ref<CubeItem>> made;
        for (CubeItem* cube : LiveCubes())
            if (std::find(before.begin(), before.end(), cube) == before.end())
                made.emplace_back(*cube);
        ASSERT_FALSE(made.empty()) << c.what << ": cubes were made";
        const int count = static_cast<int>(made.size());
        const int drawn = CheckDrawnCubes(made, std::string(c.what) + ", the frame that made it");
        EXPECT_EQ(drawn, c.drawnAtOnce ? count : 0)
            << c.what << ": drawn in the frame that made it";
        Frames(1);
        EXPECT_EQ(CheckDrawnCubes(made, std::string(c.what) + ", the next frame"), count)
            << c.what << ": every cube is drawn once it has run";
    }
}
