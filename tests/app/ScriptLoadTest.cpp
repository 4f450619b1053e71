// A script's `load` finishes its scene change before the next command runs, so what follows acts
// on the scene it named, and a `load` at the end of a script still takes place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace {

using app::ScriptPlayer;

// Runs a script against a world of two small scenes, First and Second. Building a scene leaves one
// marker object, InFirst or InSecond, so a test can tell from the objects which scene was really
// built and whether the other was torn down.
class ScriptLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder keeps the pointer by value; it points to a string literal, so it stays valid
        // for builds that happen long after this loop.
        for (const char* name : {"First", "Second"}) {
            world.RegisterScene(
                name, [name](engine::World& w) { w.CreateObject(std::string("In") + name); });
        }
        ASSERT_TRUE(world.LoadSceneNow("First")) << "the run begins in the first scene";
    }
    // Plays the script to its end, a frame after each step as the program does.
    ScriptPlayer::Status Play(const std::string& text, ScriptPlayer::Hooks hooks) {
        app::ScriptAbilities abilities;
        abilities.sceneExists = [&](const std::string& s) { return world.HasScene(s); };
        const auto parsed = app::ParseScript(text, abilities);
        // ASSERT_TRUE cannot be used here because it returns without a value, and Play has to
        // return a Status.
        EXPECT_TRUE(parsed.ok()) << "the script parses: " << parsed.error;
        ScriptPlayer player(parsed.commands, world, input, std::move(hooks));
        // The cap of 100 rounds turns a script that stalls into a failure instead of a hang.
        for (int guard = 0; guard < 100; ++guard) {
            const ScriptPlayer::Status status = player.BeforeFrame();
            if (status != ScriptPlayer::Status::Running) return status;
            world.Frame(1.0f / 60.0f);
        }
        ADD_FAILURE() << "the script did not end";
        return ScriptPlayer::Status::Failed;
    }

    engine::World world;
    // Declared after world because its initializer installs the input into it, and members are
    // built in declaration order.
    engine::Input& input = engine::Input::Install(world);
};

TEST_F(ScriptLoad, TheCommandAfterALoadSeesTheNewScene) {
    struct Seen {
        std::string scene;
        bool newObject = false;
        bool oldObject = false;
    };
    std::vector<Seen> dumps;
    ScriptPlayer::Hooks hooks;
    // Facts are copied out during the dump, since the next load replaces the scene. The empty
    // string returned means success; a text would end the run as Failed.
    hooks.dump = [&](const std::string&) {
        dumps.push_back({world.activeScene(), world.FindObject("InSecond") != nullptr,
                         world.FindObject("InFirst") != nullptr});
        return std::string();
    };
    ASSERT_EQ(Play("load Second\ndump a\nload First\ndump b\n", hooks),
              ScriptPlayer::Status::Finished)
        << "the script runs to its end";
    ASSERT_EQ(dumps.size(), 2u) << "both dumps ran";
    EXPECT_EQ(dumps[0].scene, "Second") << "the dump after `load Second` is of that scene";
    EXPECT_TRUE(dumps[0].newObject) << "its objects are built";
    EXPECT_FALSE(dumps[0].oldObject) << "the old scene's objects are gone";
    EXPECT_EQ(dumps[1].scene, "First") << "and back again";
}

TEST_F(ScriptLoad, ALoadAtTheEndOfAScriptStillTakesPlace) {
    // Play runs no frame once BeforeFrame returns Finished, so the load has to be complete by
    // then.
    ASSERT_EQ(Play("frames 1\nload Second\n", {}), ScriptPlayer::Status::Finished)
        << "the script runs to its end";
    EXPECT_EQ(world.activeScene(), "Second") << "the last command's scene change is carried out";
}

}  // namespace
