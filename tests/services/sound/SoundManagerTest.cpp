/*
 * Plays clips by name through the sound service and checks what the null audio backend was asked
 * for. The fixture cases begin with the music already sounding, and Sounding() sums up the backend
 * as clip names, each followed by a space, with a star marking a one-shot. Two mutes are covered:
 * the music's is a call that acts on the source at once, while the effects' is a plain flag that
 * counts at the moment of Play. The last case builds its own world, to cover a component with no
 * source set.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/core/Log.h"
#include "services/sound/SoundManager.h"
#include "support/FrameDriver.h"

using engine::NullAudioBackend;
using services::SoundManager;
using testing_support::RunFrames;

namespace {

using Kind = NullAudioBackend::RequestKind;

class SoundManagerTest : public services_test::SoundFixture {
protected:
    // The fixture's world is complete before this body runs, so it can be stepped here; this frame
    // is the one that starts the music.
    SoundManagerTest() { RunFrames(world, 1); }
};

TEST_F(SoundManagerTest, MusicStartsWithTheServiceAndLoops) {
    EXPECT_EQ(Sounding(), "BGM ") << "the music plays from the first frame";
    EXPECT_TRUE(source->loop()) << "the music loops";
    EXPECT_EQ(SoundManager::instance.get(), sound) << "the service is reachable through instance";
}

TEST_F(SoundManagerTest, EffectsPlayOverTheMusicAtTheirVolumeScale) {
    sound->Play("Success", 0.5f);
    EXPECT_EQ(Sounding(), "BGM Success* ") << "an effect is a one-shot over the music";
    EXPECT_FLOAT_EQ(null->Sounding().back().volume, 0.5f) << "at the requested volume scale";
}

TEST_F(SoundManagerTest, UnknownNamesAreIgnoredSilently) {
    // Drops the requests made while the music started, so an empty history speaks for the two
    // calls below alone.
    null->ClearHistory();
    engine::Log::Capture capture;
    sound->Play("Nope", 1.0f);
    sound->Play("bgm", 1.0f);  // names are case-sensitive
    EXPECT_TRUE(null->history().empty()) << "no clip of that name: nothing is requested";
    EXPECT_TRUE(capture.lines().empty()) << "and nothing is reported";
    EXPECT_EQ(Sounding(), "BGM ") << "the music goes on";
}

TEST_F(SoundManagerTest, MutedMusicRequestIsNotRemembered) {
    // Empties the source first; with a clip still held, unmuting would bring the music back and
    // hide whether the muted request had been kept.
    sound->Stop();
    sound->SetBGMMute(true);
    sound->Play("BGM", 1.0f);
    EXPECT_EQ(Sounding(), "") << "a music request while muted does nothing";
    sound->SetBGMMute(false);
    EXPECT_EQ(Sounding(), "") << "unmuting restarts the source's clip, and Stop cleared it";
}

TEST_F(SoundManagerTest, UnmutingRestartsWhateverClipTheSourceHolds) {
    sound->SetBGMMute(true);
    EXPECT_EQ(Sounding(), "") << "muting stops the music at once";
    sound->SetBGMMute(false);
    EXPECT_EQ(Sounding(), "BGM ") << "the held music clip plays again";
    // No frame runs between unmuting and this check, so exact equality with zero holds.
    EXPECT_EQ(null->Sounding().front().elapsed, 0.0f) << "from its beginning";
}

TEST_F(SoundManagerTest, AfterStopOnlyANewMusicRequestBringsTheMusicBack) {
    sound->Stop();
    EXPECT_EQ(source->clip(), nullptr) << "Stop clears the source's clip";
    sound->SetBGMMute(true);
    sound->SetBGMMute(false);
    EXPECT_EQ(Sounding(), "") << "unmuting plays nothing after Stop";
    sound->Play("BGM", 1.0f);
    EXPECT_EQ(Sounding(), "BGM ") << "requesting the music starts it again";
}

TEST_F(SoundManagerTest, MutedEffectIsDroppedNotDeferred) {
    sound->isSoundMute = true;
    sound->Play("btn", 1.0f);
    sound->isSoundMute = false;
    // Gives a deferred request a frame to sound in before the count is taken.
    RunFrames(world, 1);
    EXPECT_EQ(Requests(Kind::PlayOneShot), 0u) << "the muted effect was never played";
    EXPECT_EQ(Sounding(), "BGM ") << "and unmuting does not replay it";
    sound->Play("btn", 1.0f);
    EXPECT_EQ(Sounding(), "BGM btn* ") << "effects play again once unmuted";
}

TEST_F(SoundManagerTest, SwitchedOffSourceSilencesBothSwitches) {
    source->SetEnabled(false);
    sound->Play("Success", 1.0f);
    sound->Play("BGM", 1.0f);
    EXPECT_EQ(Sounding(), "") << "neither music nor effects sound while the source is off";
}

TEST_F(SoundManagerTest, ServiceSurvivesSceneLoads) {
    // The scene builds nothing, so whatever is found after the load was carried over from before
    // it.
    world.RegisterScene("Main", [](engine::World&) {});
    ASSERT_TRUE(world.LoadSceneNow("Main")) << "the scene loads";
    ASSERT_TRUE(SoundManager::instance) << "the service outlives the scene switch";
    EXPECT_EQ(Sounding(), "BGM ") << "and its music goes on";
}

TEST(SoundManagerSource, TakesItsOwnObjectsSourceWhenNoneIsSet) {
    engine::World world;
    auto& audio = engine::Audio::Install(world);
    auto& object = world.CreateObject("Sound");
    auto& own = object.AddComponent<engine::AudioSource>();
    auto& sound = object.AddComponent<SoundManager>();
    // The clip must be listed before the first frame, because that frame requests the music.
    sound.audioClips.push_back(audio.clips().Add({"BGM", 60.0f, ""}));
    ASSERT_FALSE(sound.audioSource) << "no source set with the scene";
    RunFrames(world, 1);
    EXPECT_EQ(sound.audioSource.get(), &own) << "the first request takes the object's source";
    EXPECT_TRUE(own.isPlaying()) << "and the music plays on it";
}

}  // namespace
