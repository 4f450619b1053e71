// Which bodies crossing the end line lose the game: only a settled cube, entering or leaving. The
// trigger events are handed to the end line directly, one body at a time, far from other cubes.
#include "PlozarFixture.h"
#include "cubegame/EndLine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TrailRenderer.h"

using cubegame::CubeItem;
using cubegame::CubeType;
using cubegame::EndLine;
using cubegame_test::PlozarFixture;

namespace {

class EndLineBodies : public PlozarFixture {
protected:
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.5);  // the arrangement is in, the shooting cube waits
        ASSERT_TRUE(EndLine::instance) << "the scene has its end line";
    }
    engine::SceneObject& EndPanel() { return *world.FindByPath("Canvas/EndPanel"); }
    // A cube of the board, far from the line and the other cubes, dressed as the case asks.
    CubeItem& Cube(bool waiting, bool trailOn, CubeType type) {
        CubeItem& cube = Place(0, {8.0f, 1.25f, 40.0f});
        Frames(1);  // it has run its start: marker, trail and body looked up
        cube.aimSprite->SetActive(waiting);
        cube.trailRenderer->SetEnabled(trailOn);
        cube.SetCubeType(type);
        if (type == CubeType::SHOOT && !waiting) cube.aimSprite->SetActive(false);
        return cube;
    }
};

enum class Crossing { Enter, Exit };

TEST_F(EndLineBodies, OnlyASettledCubeLosesTheGame) {
    struct Case {
        const char* name;
        bool isCube;
        bool waiting, trailOn;
        CubeType type;
        Crossing crossing;
        bool loses;
        CubeType typeAfter;
    };
    const Case cases[] = {
        {"a loose body entering", false, false, false, CubeType::NONE, Crossing::Enter, false,
         CubeType::NONE},
        {"a loose body leaving", false, false, false, CubeType::NONE, Crossing::Exit, false,
         CubeType::NONE},
        {"the waiting cube entering", true, true, false, CubeType::NONE, Crossing::Enter, false,
         CubeType::NONE},
        {"the waiting cube leaving", true, true, false, CubeType::NONE, Crossing::Exit, false,
         CubeType::NONE},
        {"a shot cube in its first flight leaving", true, false, true, CubeType::NONE,
         Crossing::Exit, false, CubeType::NONE},
        {"the shooting cube leaving after its shot", true, false, true, CubeType::SHOOT,
         Crossing::Exit, false, CubeType::NONE},
        {"the shooting cube entering", true, false, true, CubeType::SHOOT, Crossing::Enter, false,
         CubeType::SHOOT},
        {"a settled cube entering", true, false, false, CubeType::NONE, Crossing::Enter, true,
         CubeType::NONE},
        {"a settled cube leaving", true, false, false, CubeType::NONE, Crossing::Exit, true,
         CubeType::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(EndPanel().activeSelf()) << "the end panel is closed before the crossing";
        engine::SceneObject* body = nullptr;
        CubeItem* cube = nullptr;
        if (c.isCube) {
            cube = &Cube(c.waiting, c.trailOn, c.type);
            body = &cube->gameObject();
        } else {
            body = &world.CreateObject("Decoration");
            body->transform().SetPosition({-8.0f, 1.0f, 40.0f});
            body->AddComponent<engine::BoxCollider>();
            Frames(1);
        }
        auto* collider = body->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << "the body has a collider";
        if (c.crossing == Crossing::Enter) {
            EndLine::instance->OnTriggerEnter(*collider);
        } else {
            EndLine::instance->OnTriggerExit(*collider);
        }
        EXPECT_EQ(EndPanel().activeSelf(), c.loses) << "whether the end panel opens";
        if (cube) {
            EXPECT_EQ(cube->cubeType(), c.typeAfter) << "the cube's type afterwards";
        }

        EndPanel().SetActive(false);
        world.Destroy(*body);
        Frames(1);
    }
}

}  // namespace
