/*
 * Checks how an audio source turns calls into voices, using a backend that records instead of
 * playing. The fixture installs the Audio service with that backend into a World and adds one
 * source; the source's requests land in the backend's history and voice list, and RunSeconds moves
 * the world's time on so that voices run out by their clip length. Most checks compare the
 * sounding voices, written as one short string. The service has to be installed before a source is
 * created, since a source made without it warns and stays silent.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/FrameDriver.h"

using engine::Audio;
using engine::AudioSource;
using engine::NullAudioBackend;
using testing_support::RunSeconds;

namespace {

// Clip lengths are set well apart (0.1, 1 and 30 s), so a chosen wait can end one voice while
// another still sounds.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer is taken before the move, which leaves backend empty; the service owns
        // the object from then on.
        null = backend.get();
        audio = &Audio::Install(world, std::move(backend));
        bgm = audio->clips().Add({"BGM", 30.0f, ""});
        success = audio->clips().Add({"Success", 1.0f, ""});
        btn = audio->clips().Add({"btn", 0.1f, ""});
        source = &world.CreateObject("SoundManager").AddComponent<AudioSource>();
    }

    // The music as the sound service starts it: stop, set the clip, play, then loop.
    void StartMusic() {
        source->Stop();
        source->SetClip(bgm);
        source->Play();
        // Looping is switched on after Play, so the setting has to reach a voice that is already
        // running.
        source->SetLoop(true);
    }

    // Lists the voices in the backend's order, each name followed by a space and one-shots marked
    // with a star, so expected strings end in a space: "BGM Success* ".
    std::string Sounding() const {
        std::string out;
        for (const auto& v : null->Sounding())
            out += v.clip + (v.oneShot ? "* " : " ");
        return out;
    }

    engine::World world;
    NullAudioBackend* null = nullptr;
    Audio* audio = nullptr;
    engine::AudioClipPtr bgm, success, btn;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsPlayOverTheMusicAndEndByTheirLength) {
    StartMusic();
    source->PlayOneShot(success, 1.0f);
    source->PlayOneShot(btn, 1.0f);
    EXPECT_EQ(Sounding(), "BGM Success* btn* ") << "effects sound over the music";
    RunSeconds(world, 0.5);
    EXPECT_EQ(Sounding(), "BGM Success* ") << "the short click has ended";
    // 40.5 s have now passed, beyond BGM's 30 s, so a voice that had missed the late loop setting
    // would be gone.
    RunSeconds(world, 40.0);
    EXPECT_EQ(Sounding(), "BGM ") << "the music loops past its length (loop set after Play)";
    EXPECT_TRUE(source->isPlaying()) << "the looping music still plays";
}

TEST_F(AudioSourceTest, OneShotVolumeIsTheSourceVolumeTimesTheScale) {
    source->SetVolume(0.5f);
    source->PlayOneShot(btn, 0.4f);
    ASSERT_EQ(null->Sounding().size(), 1u) << "the effect sounds";
    EXPECT_FLOAT_EQ(null->Sounding()[0].volume, 0.2f) << "0.5 x 0.4";
}

TEST_F(AudioSourceTest, SwitchedOffSourceIsSilentAndDropsRequests) {
    StartMusic();
    source->PlayOneShot(success);
    source->SetEnabled(false);
    EXPECT_EQ(Sounding(), "") << "switching the source off silences music and effects";
    // Clears the requests made by StartMusic and the switching off, so the empty history below
    // speaks for the next two calls alone.
    null->ClearHistory();
    source->Play();
    source->PlayOneShot(btn);
    EXPECT_TRUE(null->history().empty()) << "a switched-off source asks the backend for nothing";
    source->SetEnabled(true);
    EXPECT_EQ(Sounding(), "") << "without playOnAwake switching on plays nothing by itself";
    source->PlayOneShot(btn);
    EXPECT_EQ(Sounding(), "btn* ") << "switched on, it sounds again";
}

TEST_F(AudioSourceTest, PlayOnAwakeRestartsTheClipWhenSwitchedOnAgain) {
    auto& music = world.CreateObject("Music").AddComponent<AudioSource>(bgm, true, true);
    EXPECT_TRUE(music.isPlaying()) << "a scene-configured music source starts at once";
    // Deactivates the whole object rather than the component, the other way a source can fall
    // silent.
    music.gameObject().SetActive(false);
    EXPECT_FALSE(music.isPlaying()) << "an inactive object's source is silent";
    music.gameObject().SetActive(true);
    EXPECT_TRUE(music.isPlaying()) << "and starts again when its object comes back";
}

TEST_F(AudioSourceTest, StopEndsEverythingButKeepsTheClipUntilTheGameClearsIt) {
    StartMusic();
    source->PlayOneShot(success);
    source->Stop();
    EXPECT_EQ(Sounding(), "") << "stop silences the clip and the one-shots";
    ASSERT_TRUE(source->clip()) << "stop alone keeps the clip";
    source->Play();
    EXPECT_EQ(Sounding(), "BGM ") << "so Play starts it again";

    // The sound service's own stop: clear the clip, then stop.
    source->SetClip(nullptr);
    // Clearing the clip ends the clip's own voice but leaves one-shots ringing, so a full silence
    // needs Stop as well.
    source->Stop();
    source->Play();
    EXPECT_EQ(Sounding(), "") << "with the clip cleared there is nothing to restart";
    source->PlayOneShot(success);
    EXPECT_EQ(Sounding(), "Success* ") << "effects still play after the clip is cleared";
}

TEST_F(AudioSourceTest, ChangingTheClipEndsTheOldOneButNotTheEffects) {
    StartMusic();
    source->PlayOneShot(success);
    // Setting a clip does not start it: btn stays silent until Play is called.
    source->SetClip(btn);
    EXPECT_EQ(Sounding(), "Success* ") << "the old clip stops, the one-shot rings on";
    EXPECT_FALSE(source->isPlaying()) << "the source's own clip no longer plays";
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryVoiceStill) {
    StartMusic();
    source->PlayOneShot(success);
    audio->SetPaused(true);
    EXPECT_EQ(Sounding(), "") << "nothing sounds while paused";
    // A request made during the pause is kept and sounds on resuming, unlike one made to a
    // switched-off source, which is dropped.
    source->PlayOneShot(btn);
    RunSeconds(world, 5.0);
    // Sounding leaves paused voices out while voices() still holds them. Had time run for them,
    // btn (0.1 s) and Success (1 s) would have ended within these 5 s.
    EXPECT_EQ(null->voices().size(), 3u) << "paused voices do not run out";
    audio->SetPaused(false);
    EXPECT_EQ(Sounding(), "BGM Success* btn* ") << "resuming brings back every voice";
    // Longer than either effect, so both end now and the looping music remains.
    RunSeconds(world, 1.5);
    EXPECT_EQ(Sounding(), "BGM ") << "and time runs again";
}

TEST_F(AudioSourceTest, DescribeNamesTheClipAndWhetherItPlays) {
    StartMusic();
    nlohmann::ordered_json state;
    source->Describe(state);
    EXPECT_EQ(state["clip"], "BGM") << "the dump names the clip";
    EXPECT_EQ(state["playing"], true) << "the dump says the music plays";
    EXPECT_EQ(state["loop"], true) << "the dump says the music loops";
    source->SetClip(nullptr);
    // Emptied so that values from the first dump cannot stand in for the second.
    state = {};
    source->Describe(state);
    EXPECT_TRUE(state["clip"].is_null()) << "a cleared clip reads as null";
    EXPECT_EQ(state["playing"], false) << "without a clip nothing plays";
}

TEST(AudioSourceWithoutService, WarnsAtCreationAndStaysSilent) {
    // The capture has to exist before the source is created, because the warning is logged at that
    // moment.
    engine::Log::Capture capture;
    engine::World world;
    auto& source = world.CreateObject("Lonely").AddComponent<AudioSource>();
    EXPECT_TRUE(capture.Contains("no Audio service")) << "a wiring fault is reported";
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying()) << "and nothing pretends to play";
}

TEST(AudioClipsRegistry, FindsByExactNameAndReplacesByName) {
    engine::AudioClips clips;
    clips.Add({"ComboHit1", 0.3f, "a.wav"});
    auto replaced = clips.Add({"ComboHit1", 0.5f, "b.wav"});
    ASSERT_TRUE(clips.Find("ComboHit1")) << "found by its name";
    // Compares the clip handles, not the names, so Find must return the very clip the second Add
    // produced.
    EXPECT_EQ(clips.Find("ComboHit1"), replaced) << "the later clip replaces the earlier";
    EXPECT_EQ(clips.all().size(), 1u) << "a clip of the same name takes the old one's place";
    EXPECT_FALSE(clips.Find("combohit1")) << "names are case-sensitive";
}

}  // namespace
