/*
 * Checks the win celebration on two levels: the ribbon rain alone in a small world, and the whole
 * win effect inside the end panel of the game's scene. Time moves when a test runs frames, so the
 * number of copies and how far they have fallen can be worked out beforehand. Copies are told from
 * other children by the "(Clone)" in their names, and the tests compare the names found under the
 * spawner with a repeated template order. In the scene, activating the effect object sets off the
 * sound, the "Win" message, the rain and the slide of the like graphic together.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "../PlozarFixture.h"
#include "cubegame/effects/EffectFlash.h"
#include "cubegame/effects/LikeEffect.h"
#include "cubegame/effects/Ribbon.h"
#include "cubegame/effects/WinEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routines.h"
#include "engine/tween/Tweens.h"
#include "services/notification/NotificationCenter.h"
#include "services/notification/NotificationKey.h"
#include "support/FrameDriver.h"

using cubegame::Ribbon;
using cubegame_test::PlozarFixture;

namespace {

// The names of the spawner's children, in order, without the copy suffix.
std::vector<std::string> ChildNames(const engine::SceneObject& spawner, bool copiesOnly = true) {
    std::vector<std::string> names;
    for (const engine::Transform* child : spawner.transform().children()) {
        const engine::SceneObject& obj = child->gameObject();
        // An object marked as destroyed can still be in the list of children. Skipping it lets a
        // test look right after Stop or Hide, with no frame in between.
        if (obj.IsDestroyed()) continue;
        std::string name = obj.name();
        const auto clone = name.find("(Clone)");
        if (clone == std::string::npos) {
            if (copiesOnly) continue;
        } else {
            // Erases from the suffix to the end, so "T0(Clone)" becomes "T0" and can be compared
            // with the template's name.
            name.erase(clone);
        }
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Repeat(const std::vector<std::string>& pattern, std::size_t count) {
    std::vector<std::string> out;
    // The pattern starts again when it is used up: three names and a count of 5 give T0, T1, T2,
    // T0, T1. An empty pattern is allowed only with a count of 0, because of the division.
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(pattern[i % pattern.size()]);
    return out;
}

// A spawner of its own, with templates named T0, T1, ..., a child of its own that is no copy,
// high above the ground.
struct SpawnerWorld {
    // The width of 540 fixes where copies may start, from -270 to 270. The templates build
    // nothing, so a copy is a bare object known by its name.
    explicit SpawnerWorld(int templates) {
        engine::Input::Install(world).SetScreenSize({540, 960});
        engine::Tweens::Install(world);
        engine::Routines::Install(world);
        std::vector<engine::ObjectTemplate> list;
        for (int i = 0; i < templates; ++i)
            list.emplace_back("T" + std::to_string(i), [](engine::SceneObject&) {});
        engine::SceneObject& obj = world.CreateObject("Ribbons");
        // A height of 1000 and a fall of 2 s make 500 units a second, which keeps the expected
        // heights easy to work out.
        obj.transform().SetLocalPosition({0.0f, 1000.0f, 0.0f});
        // Made before any copy, so it is the first child and the copies follow from index 1 on.
        world.CreateObject("Keep", &obj.transform());
        ribbon = &obj.AddComponent<Ribbon>(std::move(list));
    }
    engine::World world;
    Ribbon* ribbon = nullptr;
};

class WinEffectFixture : public PlozarFixture {
protected:
    // The fixture's own SetUp has to run before Build(). The effect is looked up while the end
    // panel is still closed, and the pointers kept here are used by the tests later on.
    void SetUp() override {
        PlozarFixture::SetUp();
        Build();
        Seconds(1.0);
        effect = world.FindByPath("Canvas/EndPanel/WinEffect");
        ASSERT_NE(effect, nullptr) << "the end panel holds its win effect";
        spawner = effect->Find("Ribbons");
        like = effect->Find("LikeEffect");
        ASSERT_TRUE(spawner && like) << "the win effect holds its rain and its like graphic";
        // The end panel around it opens first; its reveal is not what these tests look at.
        world.FindByPath("Canvas/EndPanel")->SetActive(true);
        // The panel is open now but the effect itself has not been switched on, so it is the
        // test's own SetActive(true) that starts the celebration.
        Frames(1);
    }
    glm::vec3 MarkerAt(const char* name) { return effect->Find(name)->transform().localPosition(); }
    engine::SceneObject* effect = nullptr;
    engine::SceneObject* spawner = nullptr;
    engine::SceneObject* like = nullptr;
};

}  // namespace

// The templates are used in turn, whatever their number; one every 0.05 s.
TEST(RibbonTest, CopiesComeInTemplateOrder) {
    // One template makes the turn wrap at each copy, three make it wrap after the third.
    for (int templates : {1, 3}) {
        SCOPED_TRACE(testing::Message() << templates << " templates");
        SpawnerWorld w(templates);
        w.ribbon->Show();
        testing_support::RunSeconds(w.world, 0.5);
        const auto names = ChildNames(w.ribbon->gameObject());
        std::vector<std::string> pattern;
        for (int i = 0; i < templates; ++i)
            pattern.push_back("T" + std::to_string(i));
        // 0.5 s at one copy every 0.05 s makes 10, or 11 with one right at the start. None has
        // gone yet, since a copy lasts 2 s.
        EXPECT_GE(names.size(), 10u) << "about twenty a second";
        EXPECT_LE(names.size(), 11u) << "no more than one copy every 0.05 s";
        EXPECT_EQ(names, Repeat(pattern, names.size())) << "the templates come in turn";
    }
}

// A copy drops to height 0 (linearly) and shrinks to nothing in 2 s, then is gone; copies start
// anywhere across the screen's width.
TEST(RibbonTest, ACopyFallsShrinksAndGoes) {
    SpawnerWorld w(1);
    w.ribbon->Show();
    testing_support::RunFrames(w.world, 1);
    ASSERT_EQ(w.ribbon->transform().children().size(), 2u) << "\"Keep\" and the first copy";
    // The reference tests false once its object is destroyed, so the test can still ask about the
    // copy after it has gone. A plain pointer could not tell.
    engine::Ref<engine::SceneObject> first(&w.ribbon->transform().children()[1]->gameObject());
    testing_support::RunSeconds(w.world, 1.0);
    ASSERT_TRUE(first) << "the first copy still falls at 1 s";
    // At 500 units a second the tolerance of 25 stands for 0.05 s, which leaves room for the
    // frames around the start.
    EXPECT_NEAR(first->transform().position().y, 500.0f, 25.0f) << "halfway down at 1 s";
    const float s = first->transform().localScale().x;
    EXPECT_GT(s, 0.1f) << "not yet shrunk to nothing at 1 s";
    // A linear shrink would be at about 0.5 halfway through; easing out runs ahead of that, so the
    // scale must be smaller by now.
    EXPECT_LT(s, 0.5f) << "shrinking, eased out";
    // About twenty copies have started by now, enough to find some on both sides. "Keep" sits at x
    // 0 and counts for neither; each comparison adds 0 or 1.
    int left = 0, right = 0;
    for (const engine::Transform* child : w.ribbon->transform().children()) {
        const float x = child->localPosition().x;
        EXPECT_LE(std::fabs(x), 270.0f) << "within half the screen's width";
        left += x < -50.0f;
        right += x > 50.0f;
    }
    EXPECT_GT(left, 0) << "spread across the width";
    EXPECT_GT(right, 0) << "copies start right of the centre too";
    // Brings the copy's age to a little over 2.05 s, just past its life of 2 s.
    testing_support::RunSeconds(w.world, 1.05);
    EXPECT_FALSE(first) << "gone after its 2 s";
}

// Stop takes every copy away at once, the falling ones too, and keeps what is no copy.
TEST(RibbonTest, StopRemovesEveryCopyAndKeepsTheRest) {
    SpawnerWorld w(3);
    w.ribbon->Show();
    // After one second every copy made so far is still falling, since none has reached 2 s. Stop
    // therefore has to remove copies in the middle of their fall.
    testing_support::RunSeconds(w.world, 1.0);
    ASSERT_GE(ChildNames(w.ribbon->gameObject()).size(), 15u)
        << "the rain has made copies for a second";
    w.ribbon->Stop();
    EXPECT_TRUE(ChildNames(w.ribbon->gameObject()).empty()) << "all marked at once";
    EXPECT_FALSE(w.ribbon->isShow()) << "a stopped rain is no longer showing";
    // A rain that still ran would make about ten more copies in this time.
    testing_support::RunSeconds(w.world, 0.5);
    EXPECT_EQ(ChildNames(w.ribbon->gameObject(), false), std::vector<std::string>{"Keep"})
        << "no new copies; the spawner's own child stays";
}

// The scene's rain: its templates (five, of different shapes and colours) in turn from the first.
TEST_F(WinEffectFixture, EachActivationCheersAndRestartsTheRain) {
    int wins = 0;
    auto& bus = Notification::NotificationCenter::Default();
    // The address of wins serves as the observer's identity, and the same address is needed to
    // take the handler out again at the end.
    bus.Register(services::NotificationKey::Win, &wins,
                 [&wins](const Notification::NotificationMessage&) { ++wins; });
    // Must match the order of the scene's templates; a template added or moved there has to be
    // changed here as well.
    const std::vector<std::string> order = {"RibbonStreamer", "RibbonConfetti", "RibbonStar",
                                            "RibbonStrip", "RibbonDot"};
    // The second round shows that the rain starts over. In 0.3 s six or seven copies come, so the
    // first round stops just after the wrap, at the first or second template; a rain that carried
    // on from there would not begin with "RibbonStreamer".
    for (int activation = 1; activation <= 2; ++activation) {
        SCOPED_TRACE(testing::Message() << "activation " << activation);
        // The count of sounds runs on through the test, so each round compares with the number
        // before its own activation.
        const int cheers = SoundsNamed("Cheers");
        effect->SetActive(true);
        Seconds(0.3);
        EXPECT_EQ(SoundsNamed("Cheers"), cheers + 1) << "each activation cheers once";
        EXPECT_EQ(wins, activation) << "\"Win\" is posted";
        const auto names = ChildNames(*spawner);
        ASSERT_GE(names.size(), 5u) << "the rain has begun";
        EXPECT_EQ(names, Repeat(order, names.size())) << "from the first template";
        EXPECT_NEAR(glm::distance(like->transform().localPosition(), MarkerAt("LikeEffectEndPos")),
                    0.0f, 0.5f)
            << "the like graphic slid in";
        effect->SetActive(false);  // the end panel's play-again
        // A little longer than the 2 s a copy lasts. An empty spawner then also means that no new
        // copies came after the effect was switched off.
        Seconds(2.1);
        EXPECT_TRUE(ChildNames(*spawner).empty()) << "falling copies end by themselves";
    }
    // The default centre is shared and can outlast this test, while the handler refers to a local
    // variable, so it is taken out before that variable goes.
    bus.RemoveRegister(services::NotificationKey::Win, &wins);
}

TEST_F(WinEffectFixture, TheLikeGraphicRestsAgainAfterFiveSeconds) {
    const glm::vec3 rest = MarkerAt("LikeEffectStartPos");
    const glm::vec3 shown = MarkerAt("LikeEffectEndPos");
    ASSERT_EQ(like->transform().localPosition(), rest) << "it rests off the screen";
    effect->SetActive(true);
    // Half of the 0.3 s slide. The tolerance of 30 allows for the frame on which the slide begins.
    Seconds(0.15);
    const float halfway = glm::distance(like->transform().localPosition(), rest);
    EXPECT_NEAR(halfway, glm::distance(rest, shown) * 0.5f, 30.0f) << "a linear slide of 0.3 s";
    // Now 0.35 s in, past the end of the slide. The position is compared exactly, so the slide has
    // to finish on the marker and not merely near it.
    Seconds(0.2);
    EXPECT_EQ(like->transform().localPosition(), shown) << "slid in after 0.3 s";
    Seconds(4.6);  // 4.95 s after the activation
    EXPECT_EQ(like->transform().localPosition(), shown) << "shown for five seconds";
    // The way back starts at 5 s and takes 0.3 s again; 5.35 s is just past its end.
    Seconds(0.4);
    EXPECT_EQ(like->transform().localPosition(), rest) << "and slid back by 5.3 s";

    effect->SetActive(true);
    Seconds(0.05);
    // Hide has to do its work within the call, since both checks follow without a frame in
    // between.
    effect->GetComponent<cubegame::WinEffect>()->Hide();
    EXPECT_EQ(like->transform().localPosition(), rest) << "Hide puts it back at once";
    EXPECT_TRUE(ChildNames(*spawner).empty()) << "and stops the rain";
}

// The like graphic's parts bounce between their markers and its lights pulse, without end.
TEST_F(WinEffectFixture, TheLikeGraphicsPartsBounceAndItsLightsPulse) {
    effect->SetActive(true);
    std::vector<engine::SceneObject*> parts, lights;
    for (int i = 1; i <= 3; ++i) {
        parts.push_back(like->Find("Part" + std::to_string(i)));
        lights.push_back(like->Find("Light" + std::to_string(i)));
        ASSERT_TRUE(parts.back() && lights.back())
            << "the like graphic has its three parts and lights";
    }
    // The starting values lie outside what is expected: the first sample replaces the least scale
    // of 2 and the greatest of 0, and any step away from the start marker raises the distance
    // above 0.
    std::vector<float> farthest(3, 0.0f), minScale(3, 2.0f), maxScale(3, 0.0f);
    const auto sample = [&] {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            const glm::vec3 from = like->Find("Part" + n + "Start")->transform().localPosition();
            const glm::vec3 to = like->Find("Part" + n + "End")->transform().localPosition();
            // For a point on the segment the distances to both ends add up to its length, and any
            // point beside it makes the sum longer. The 0.5 allows for rounding.
            const glm::vec3 at = parts[i]->transform().localPosition();
            // On the segment between its markers.
            EXPECT_LT(glm::distance(from, at) + glm::distance(at, to),
                      glm::distance(from, to) + 0.5f)
                << "part " << n;
            // Kept as a share of the way, 0 at the start marker and 1 at the far one, so parts
            // with paths of different lengths share one limit.
            farthest[i] = std::max(farthest[i], glm::distance(from, at) / glm::distance(from, to));
            const float s = lights[i]->transform().localScale().x;
            minScale[i] = std::min(minScale[i], s);
            maxScale[i] = std::max(maxScale[i], s);
        }
    };
    // Samples after every single frame, because a part is at its far marker and a light at its
    // extreme size just for a moment.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        sample();
    }
    // Three seconds on the loops still run.
    Seconds(3.0);
    // Only the distances are cleared, so each part must reach its far marker again in the second
    // round. The least and greatest scales are gathered over both rounds.
    std::fill(farthest.begin(), farthest.end(), 0.0f);
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        sample();
    }
    for (int i = 0; i < 3; ++i) {
        // The turn at the marker can fall between two frames, so the highest sample may stop a
        // little short of 1.
        EXPECT_GT(farthest[i], 0.95f) << "part " << i + 1 << " reaches its far marker";
        EXPECT_NEAR(minScale[i], 0.5f, 0.03f) << "light " << i + 1;
        EXPECT_NEAR(maxScale[i], 1.0f, 0.03f) << "light " << i + 1;
    }
}

// The merge burst and its sparks take one colour together.
TEST_F(WinEffectFixture, EffectFlashRecoloursTheWholeGroup) {
    // Made in white, so that gold found afterwards can come only from SetColor.
    stage().InstantiateMergeEffect({0.0f, 1.0f, 10.0f}, {1, 1, 1, 1});
    Frames(1);
    auto* flash = world.FindObjectOfType<cubegame::EffectFlash>();
    ASSERT_NE(flash, nullptr) << "a merge effect is made";
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
    flash->SetColor(gold);
    const auto systems = flash->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    // The exact count keeps the loop below from passing on an empty list, and it shows that the
    // search reached the sparks as well as the burst.
    ASSERT_EQ(systems.size(), 2u) << "the burst and its sparks";
    for (const auto* p : systems)
        EXPECT_EQ(p->startColor, gold) << "every particle system takes the colour";
}
