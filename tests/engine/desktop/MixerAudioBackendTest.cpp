/*
 * Drives MixerAudioBackend against a real SDL_mixer on SDL's dummy audio driver, and judges the
 * result by asking SDL_mixer which channels play, at what volume and with which samples. Sine WAV
 * files of distinct lengths are written to a temporary folder first, so that ChannelsOf can
 * recognise a clip by the byte length of its chunk. Before a fixture case runs, the old backend is
 * closed, SDL is shut down and a new backend is opened, and the mixer's format is read back for
 * that length calculation. The last two tests work without the fixture: they choose the audio
 * driver through the environment, check how a failed open is reported, and put the environment
 * back.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/desktop/MixerAudioBackend.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::Log;
using engine::LogLevel;
using engine::desktop::MixerAudioBackend;

// The rate of the written files only. The mixer may run at another one, so ChannelsOf calculates
// with the rate read back from it.
constexpr int kRate = 44100;

// A mono 16-bit PCM sine of the given length.
void WriteSine(const fs::path& path, float seconds, float hz) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * kRate));
    // Two bytes a frame, mono 16-bit: 0.3 s is 13230 frames and 26460 bytes.
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian; shifting the bytes out one by one gives that order on any
    // host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data chunk's header make 36, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes a second: one channel of two bytes at each frame.
    u32(kRate * 2);
    // Bytes in a frame, followed by bits in a sample.
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = 0.5 * std::sin(2.0 * M_PI * hz * i / kRate);
        // Going through int16_t keeps a negative sample's two's-complement bits: -1 is written as
        // ff ff.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
    }
}

// Clips of distinct lengths, so a channel's chunk tells which clip it plays; long enough that a
// busy machine does not let one end between two checks.
struct Clips {
    // The lengths lie at least 0.1 s apart, far more than the 2% ChannelsOf allows (0.01 s for the
    // bell). A new clip needs a length that keeps this distance.
    AudioClip music{"Music", 0.7f, ""};  // found as <assets>/Sounds/Music.wav
    AudioClip ping{"Ping", 0.3f, ""};
    AudioClip bell{"Bell", 0.5f, ""};    // named by its source, relative to the asset folder
    AudioClip thump{"Thump", 0.4f, ""};  // named by its source as a full path
};

// Holds an open backend, the clips and the mixer's format for one case. OneShotVolume inherits it,
// so a change here reaches both suites.
class MixerAudioBackendTest : public ::testing::Test {
protected:
    // Runs once for each suite, so again for OneShotVolume; the cases of a suite share the files.
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's folder.
        _dir = fs::temp_directory_path() / ("plozar-mixer-test-" + std::to_string(getpid()));
        fs::create_directories(_dir / "Sounds");
        fs::create_directories(_dir / "Other");
        // No fixture object exists yet in this static method, so a local Clips supplies the
        // lengths. Files and expectations thus come from the same numbers.
        const Clips clips;
        WriteSine(_dir / "Sounds" / "Music.wav", clips.music.length, 220);
        WriteSine(_dir / "Sounds" / "Ping.wav", clips.ping.length, 880);
        WriteSine(_dir / "Other" / "bell-sample.wav", clips.bell.length, 660);
        WriteSine(_dir / "Other" / "thump-sample.wav", clips.thump.length, 110);
        // Found by name like the Ping, but without a RIFF header, so it fails on loading and not
        // on lookup.
        std::ofstream(_dir / "Sounds" / "Broken.wav") << "not a wave file at all";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        fs::remove_all(_dir, ec);
    }

    void SetUp() override {
        Log::SetEcho(false);
        // SDL reads this variable when its audio starts, so it has to be set before OpenFresh.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The sources are filled in here because the thump's full path depends on the folder
        // chosen at run time.
        _clips.bell.source = "Other/bell-sample.wav";
        _clips.thump.source = (_dir / "Other" / "thump-sample.wav").string();
        // A failed ASSERT inside OpenFresh returns from OpenFresh alone; this wrapper makes SetUp
        // fail too, so the case does not run on a null backend.
        ASSERT_NO_FATAL_FAILURE(OpenFresh());
    }
    // Every case starts as the game does, with SDL just started (its clock restarts at 0), so
    // no case depends on what ran before it in the same process.
    void OpenFresh() {
        // The old backend is closed while SDL is still up; after SDL_Quit its destructor would act
        // on a mixer whose audio is already gone.
        _backend.reset();
        SDL_Quit();
        // The first folder does not exist, so clips in the second are found only if the lookup
        // goes on past a missing one.
        _backend = MixerAudioBackend::Open({_dir / "Missing", _dir});
        ASSERT_NE(_backend, nullptr) << "the dummy driver opens a mixer without a sound card";
        int freq = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns how many times the mixer has been opened, so 1 also shows that no
        // earlier open was left behind.
        ASSERT_EQ(Mix_QuerySpec(&freq, &format, &_deviceChannels), 1) << "the mixer is open";
        // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes.
        _bytesPerFrame = _deviceChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
        _freq = freq;
    }
    void TearDown() override {
        _backend.reset();
        Log::SetEcho(true);
    }

    // The playing channels whose samples are the given clip (told apart by their length).
    std::vector<int> ChannelsOf(const AudioClip& clip) const {
        // A loaded chunk is already converted to the device's format, so its length is compared in
        // those bytes: 0.3 s at 44100 Hz and 4 bytes a frame is 52920. The 2% below absorbs
        // rounding in the conversion.
        const double expected = clip.length * _freq * _bytesPerFrame;
        std::vector<int> found;
        // An argument of -1 returns the number of channels without changing it.
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            // A channel that has finished can still report its last chunk, so it has to be ruled
            // out first. A paused channel counts as playing here.
            if (!Mix_Playing(c)) continue;
            const Mix_Chunk* chunk = Mix_GetChunk(c);
            if (chunk && std::abs(chunk->alen - expected) < expected * 0.02) found.push_back(c);
        }
        return found;
    }
    // With -1 SDL_mixer counts the busy channels, paused ones included.
    static int PlayingCount() { return Mix_Playing(-1); }

    // Polls the mixer, which runs on the device's own clock.
    static bool WaitUntil(const std::function<bool()>& done, float seconds) {
        // Subtracting the unsigned ticks gives the right elapsed time even if the counter wraps.
        for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < seconds * 1000;) {
            if (done()) return true;
            SDL_Delay(5);
        }
        // One last look, for a condition that came true during the final delay.
        return done();
    }
    static void Sleep(float seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); }

    static fs::path _dir;
    Clips _clips;
    std::unique_ptr<MixerAudioBackend> _backend;
    // The device's output channels, 2 for stereo, not the mixing channels that ChannelsOf returns.
    int _deviceChannels = 0;
    int _bytesPerFrame = 0;
    int _freq = 0;
};

fs::path MixerAudioBackendTest::_dir;

TEST_F(MixerAudioBackendTest, LoopingClipHoldsOneChannelAndIsReplacedByTheNext) {
    _backend->PlayClip(1, _clips.music, 0.5f, true);
    ASSERT_EQ(ChannelsOf(_clips.music).size(), 1u) << "the music plays on one channel";
    const int channel = ChannelsOf(_clips.music).front();
    // Passing -1 reads the volume without setting it. MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << "at the source's volume";
    EXPECT_TRUE(_backend->IsClipPlaying(1)) << "the source's clip plays";

    // 1.75 s, so the 0.7 s clip has to start over twice to be playing still.
    Sleep(_clips.music.length * 2.5f);
    EXPECT_EQ(ChannelsOf(_clips.music).size(), 1u) << "a looping clip goes on past its length";
    EXPECT_TRUE(_backend->IsClipPlaying(1)) << "and still counts as playing";

    // The same clip at another volume: the changed volume shows that the call took effect, the
    // count that no second voice was added.
    _backend->PlayClip(1, _clips.music, 0.25f, true);
    EXPECT_EQ(PlayingCount(), 1) << "a second PlayClip replaces the source's clip";
    ASSERT_EQ(ChannelsOf(_clips.music).size(), 1u) << "the music is still there";
    EXPECT_EQ(Mix_Volume(ChannelsOf(_clips.music).front(), -1), MIX_MAX_VOLUME / 4)
        << "at the new volume";

    _backend->PlayClip(1, _clips.bell, 1.0f, false);
    EXPECT_EQ(PlayingCount(), 1) << "another clip on the same source replaces the music";
    EXPECT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "the bell took the source's voice";
    EXPECT_TRUE(WaitUntil([&] { return !_backend->IsClipPlaying(1); }, 3.0f))
        << "a clip that does not loop ends after its length";
    EXPECT_EQ(PlayingCount(), 0) << "nothing plays after it";
}

TEST_F(MixerAudioBackendTest, SourcesKeepTheirOwnClips) {
    _backend->PlayClip(1, _clips.music, 1.0f, true);
    _backend->PlayClip(2, _clips.bell, 1.0f, true);
    EXPECT_EQ(PlayingCount(), 2) << "each source's clip has a channel";
    _backend->StopClip(1);
    EXPECT_FALSE(_backend->IsClipPlaying(1)) << "the stopped source's clip ends";
    EXPECT_TRUE(_backend->IsClipPlaying(2)) << "another source's clip goes on";
    EXPECT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "and still sounds";
    _backend->SetVolume(2, 0.75f);
    // 0.75 * 128 = 96.
    EXPECT_EQ(Mix_Volume(ChannelsOf(_clips.bell).front(), -1), 96) << "SetVolume reaches it";
}

struct VolumeCase {
    // As handed to PlayOneShot; it may lie outside 0 to 1.
    float volume;
    // What the channel must then report, from 0 to MIX_MAX_VOLUME.
    int mixVolume;
};

class OneShotVolume : public MixerAudioBackendTest,
                      public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OneShotVolume, PlaysOverTheMusicAtItsVolume) {
    _backend->PlayClip(1, _clips.music, 0.5f, true);
    // One ping comes from the music's own source and one from another, so neither may disturb the
    // music.
    _backend->PlayOneShot(1, _clips.ping, GetParam().volume);
    _backend->PlayOneShot(2, _clips.ping, GetParam().volume);
    const std::vector<int> pings = ChannelsOf(_clips.ping);
    // This holds at volume 0 as well: a silent one-shot still occupies a channel until its samples
    // run out.
    ASSERT_EQ(pings.size(), 2u) << "each one-shot takes a channel of its own";
    ASSERT_EQ(ChannelsOf(_clips.music).size(), 1u) << "the music goes on";
    const int music = ChannelsOf(_clips.music).front();
    for (int c : pings) {
        EXPECT_NE(c, music) << "a one-shot does not take the music's channel";
        EXPECT_EQ(Mix_Volume(c, -1), GetParam().mixVolume) << "at volume " << GetParam().volume;
    }
    EXPECT_EQ(Mix_Volume(music, -1), MIX_MAX_VOLUME / 2) << "the music keeps its volume";
    EXPECT_TRUE(WaitUntil([&] { return ChannelsOf(_clips.ping).empty(); }, 3.0f))
        << "one-shots end after their length";
    EXPECT_EQ(ChannelsOf(_clips.music).size(), 1u) << "and the music still plays";
    EXPECT_TRUE(_backend->IsClipPlaying(1)) << "one-shots are not the source's clip";
}

// Volumes outside the range are clamped: 1.7 gives 128 and -0.3 gives 0. Mix_Volume takes a
// negative number as a question, so an unclamped -0.3 would leave the channel at its old volume.
INSTANTIATE_TEST_SUITE_P(Volumes, OneShotVolume,
                         ::testing::Values(VolumeCase{1.0f, MIX_MAX_VOLUME},
                                           VolumeCase{0.25f, MIX_MAX_VOLUME / 4},
                                           VolumeCase{0.0f, 0}, VolumeCase{1.7f, MIX_MAX_VOLUME},
                                           VolumeCase{-0.3f, 0}));

TEST_F(MixerAudioBackendTest, OneShotAfterALoudOneTakesItsOwnVolume) {
    // A freed channel remembers the volume it last played at.
    _backend->PlayOneShot(1, _clips.ping, 1.0f);
    // The ping's channel has to be free again before the bell starts, or the bell could not be
    // given it.
    ASSERT_TRUE(WaitUntil([&] { return PlayingCount() == 0; }, 3.0f)) << "the ping ends";
    _backend->PlayOneShot(1, _clips.bell, 0.125f);
    ASSERT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "the bell plays";
    // 0.125 * 128 = 16; a volume left over from the ping would read 128.
    EXPECT_EQ(Mix_Volume(ChannelsOf(_clips.bell).front(), -1), MIX_MAX_VOLUME / 8)
        << "at its own volume, not the previous voice's";
}

TEST_F(MixerAudioBackendTest, OneShotWithEveryChannelBusyIsDropped) {
    _backend->PlayClip(1, _clips.music, 0.5f, true);
    const int channels = Mix_AllocateChannels(-1);
    // Counting starts at 1 because the music already holds a channel: with 8 channels, 7 bells
    // fill the rest.
    for (int i = 1; i < channels; ++i)
        _backend->PlayOneShot(2, _clips.bell, 1.0f);
    ASSERT_EQ(PlayingCount(), channels) << "every channel is busy";
    _backend->PlayOneShot(3, _clips.ping, 1.0f);
    EXPECT_TRUE(ChannelsOf(_clips.ping).empty()) << "one more one-shot finds no channel";
    EXPECT_EQ(ChannelsOf(_clips.bell).size(), static_cast<std::size_t>(channels - 1))
        << "and takes none from the others";
    ASSERT_EQ(ChannelsOf(_clips.music).size(), 1u) << "nor from the music";
    EXPECT_EQ(Mix_Volume(ChannelsOf(_clips.music).front(), -1), MIX_MAX_VOLUME / 2)
        << "whose volume is untouched";
    // The same shortage seen through PlayClip: the source must not be recorded as playing when no
    // channel was found.
    _backend->PlayClip(3, _clips.thump, 1.0f, false);
    EXPECT_FALSE(_backend->IsClipPlaying(3)) << "a clip without a channel does not play";
}

TEST_F(MixerAudioBackendTest, StopClipLeavesOneShotsAndStopAllEndsEverything) {
    _backend->PlayClip(1, _clips.music, 1.0f, true);
    _backend->PlayOneShot(1, _clips.bell, 1.0f);
    // The ping lasts only 0.3 s and is still expected at the end of the test, so no waiting may be
    // added after this line.
    _backend->PlayOneShot(2, _clips.ping, 1.0f);
    ASSERT_EQ(PlayingCount(), 3) << "music and two one-shots";

    _backend->StopClip(1);
    EXPECT_TRUE(ChannelsOf(_clips.music).empty()) << "StopClip ends the source's clip";
    EXPECT_FALSE(_backend->IsClipPlaying(1)) << "which no longer counts as playing";
    EXPECT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "the source's one-shot rings out";
    EXPECT_EQ(ChannelsOf(_clips.ping).size(), 1u) << "another source's one-shot too";

    _backend->PlayClip(1, _clips.music, 1.0f, true);
    ASSERT_EQ(PlayingCount(), 3) << "the music again";
    _backend->StopAll(1);
    EXPECT_TRUE(ChannelsOf(_clips.music).empty()) << "StopAll ends the source's clip";
    EXPECT_TRUE(ChannelsOf(_clips.bell).empty()) << "and its one-shots";
    EXPECT_EQ(ChannelsOf(_clips.ping).size(), 1u) << "but not another source's";
}

TEST_F(MixerAudioBackendTest, StopAllSparesAChannelAnotherSourceTookOver) {
    _backend->PlayOneShot(1, _clips.ping, 1.0f);
    // All channels are free again after this, so the music can be given the one the ping had.
    ASSERT_TRUE(WaitUntil([&] { return PlayingCount() == 0; }, 3.0f)) << "the ping ends";
    _backend->PlayClip(2, _clips.music, 1.0f, true);
    // Source 1's one-shot is long over. Stopping by a remembered channel number alone, without
    // checking who holds it now, would cut off source 2's music.
    _backend->StopAll(1);
    EXPECT_TRUE(_backend->IsClipPlaying(2)) << "the channel source 1 once used is now source 2's";
    EXPECT_EQ(ChannelsOf(_clips.music).size(), 1u) << "and its music still sounds";
}

TEST_F(MixerAudioBackendTest, PauseHoldsEveryChannelAndVoicesStartedMeanwhile) {
    _backend->PlayClip(1, _clips.music, 1.0f, true);
    _backend->PlayOneShot(2, _clips.bell, 1.0f);
    _backend->SetPaused(true);
    // With -1 this counts the paused channels.
    EXPECT_EQ(Mix_Paused(-1), 2) << "the music and the one-shot hold still";

    _backend->PlayOneShot(2, _clips.ping, 1.0f);
    _backend->PlayClip(3, _clips.thump, 1.0f, false);
    ASSERT_EQ(ChannelsOf(_clips.ping).size(), 1u) << "the one-shot started while paused";
    ASSERT_EQ(ChannelsOf(_clips.thump).size(), 1u) << "the clip started while paused";
    const int ping = ChannelsOf(_clips.ping).front();
    const int thump = ChannelsOf(_clips.thump).front();
    EXPECT_EQ(Mix_Paused(ping), 1) << "a one-shot started while paused waits";
    EXPECT_EQ(Mix_Paused(thump), 1) << "a clip started while paused waits";
    EXPECT_EQ(Mix_Volume(ping, -1), MIX_MAX_VOLUME) << "at its volume for when it sounds";

    // 1 s is longer than the bell (0.5 s), the ping (0.3 s) and the thump (0.4 s), so any of them
    // not really paused would have ended by the next check.
    Sleep(_clips.bell.length * 2.0f);
    // The music, the bell, the ping and the thump.
    EXPECT_EQ(PlayingCount(), 4) << "nothing ran out while paused";
    EXPECT_TRUE(_backend->IsClipPlaying(3)) << "a paused clip counts as playing";

    _backend->SetPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0) << "every channel resumes";
    EXPECT_TRUE(WaitUntil([&] { return PlayingCount() == 1; }, 3.0f))
        << "the one-shots and the short clip then play out";
    EXPECT_EQ(ChannelsOf(_clips.music).size(), 1u) << "the looping music is what remains";
    EXPECT_FALSE(_backend->IsClipPlaying(3)) << "the short clip has ended";
}

// The mixer's clock reads 0 in SDL's first millisecond; a pause taken then must hold as well.
// Several fresh starts, each paused at once, so that some pause falls in that millisecond.
TEST_F(MixerAudioBackendTest, PauseRightAfterStartUpHolds) {
    for (int start = 0; start < 5; ++start) {
        // Shuts SDL down and starts it again, which sets the clock back to 0 for this round.
        ASSERT_NO_FATAL_FAILURE(OpenFresh());
        _backend->PlayOneShot(1, _clips.ping, 1.0f);
        // SDL_mixer marks a paused channel with the time of the pause and takes 0 for not paused,
        // so a pause at time 0 leaves no mark of its own.
        _backend->SetPaused(true);
        EXPECT_EQ(Mix_Paused(-1), 1) << "start " << start << ": the voice playing is held";
        _backend->PlayOneShot(1, _clips.bell, 1.0f);
        ASSERT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "start " << start << ": the bell plays";
        EXPECT_EQ(Mix_Paused(ChannelsOf(_clips.bell).front()), 1)
            << "start " << start << ": a voice started while paused waits";
    }
}

TEST_F(MixerAudioBackendTest, ClipsWithoutSamplesAreLoggedOnceAndStaySilent) {
    Log::Capture log;
    const AudioClip missing{"Nowhere", 0.3f, "Other/nowhere.wav"};
    const AudioClip broken{"Broken", 0.3f, ""};
    // Each clip is tried six times, twice a round and through both PlayClip and PlayOneShot. One
    // log line for each therefore means that the failure is remembered across calls.
    for (int i = 0; i < 3; ++i) {
        _backend->PlayClip(1, missing, 1.0f, true);
        _backend->PlayOneShot(1, missing, 1.0f);
        _backend->PlayOneShot(2, broken, 1.0f);
        _backend->PlayClip(2, broken, 1.0f, false);
    }
    EXPECT_EQ(PlayingCount(), 0) << "nothing plays";
    EXPECT_FALSE(_backend->IsClipPlaying(1)) << "a missing clip does not count as playing";
    EXPECT_FALSE(_backend->IsClipPlaying(2)) << "nor does a broken one";
    EXPECT_EQ(log.CountContaining("'Nowhere'"), 1u) << "a missing file is logged once";
    EXPECT_EQ(log.CountContaining("'Broken'"), 1u) << "a file that is no WAV is logged once";
    // One warning for each of the two clips.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "and nothing else is logged";

    _backend->PlayOneShot(1, _clips.ping, 1.0f);
    EXPECT_EQ(ChannelsOf(_clips.ping).size(), 1u) << "other clips still play";
}

TEST_F(MixerAudioBackendTest, SamplesComeFromTheSourceOrTheSoundsFolder) {
    // Capturing starts after SetUp has opened the backend, so only the lookups below are counted.
    Log::Capture log;
    _backend->PlayOneShot(1, _clips.ping, 1.0f);
    _backend->PlayOneShot(1, _clips.bell, 1.0f);
    _backend->PlayOneShot(1, _clips.thump, 1.0f);
    EXPECT_EQ(ChannelsOf(_clips.ping).size(), 1u) << "by name from the Sounds folder";
    EXPECT_EQ(ChannelsOf(_clips.bell).size(), 1u) << "by a source relative to an asset folder";
    EXPECT_EQ(ChannelsOf(_clips.thump).size(), 1u) << "by a source given as a full path";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "the folder that does not exist is no fault";
}

TEST(MixerAudioBackendOpen, NoSoundDeviceFailsWithOneLogLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer from getenv; later on, before
    // only tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    // SDL tries just the driver named here, so the open fails whether or not the machine has a
    // sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::SetEcho(false);
    {
        Log::Capture log;
        EXPECT_EQ(MixerAudioBackend::Open({}), nullptr) << "no device, no backend";
        EXPECT_EQ(log.lines().size(), 1u) << "one line says so";
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "as a warning";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is left closed";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner block destroys this backend before the subsystem is checked below.
        auto backend = MixerAudioBackend::Open({});
        EXPECT_NE(backend, nullptr) << "a later open with a device still works";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "closing the backend closes the subsystem";
    Log::SetEcho(true);
    // A variable that was unset is removed again and not left empty, so later tests in this
    // process see the environment as it was.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// A sound library that starts but finds no device (ALSA on a machine without a sound card)
// complains on stderr at length when its default device is opened; the game says it once.
TEST(MixerAudioBackendOpen, ADriverThatListsNoDeviceFailsWithOneLineAndNoChatter) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // SDL picks its driver when the audio subsystem starts; one still running would go on with its
    // old driver and make the probe below meaningless.
    SDL_Quit();
    // Both must hold: ALSA starts, and it lists no playback device (0 asks for playback, not
    // recording).
    const bool noDevice = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_GetNumAudioDevices(0) == 0;
    // Closes the probe's own start, so that Open below begins with the subsystem down.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!noDevice) {
        // The skip leaves the test at once, so the environment is restored here as well.
        if (before)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        GTEST_SKIP() << "ALSA is missing here, or this machine has a sound card";
    }

    Log::SetEcho(false);
    const fs::path errors =
        fs::temp_directory_path() / ("plozar-mixer-stderr-" + std::to_string(getpid()));
    // Text already buffered goes to the real stderr before the descriptor is switched.
    std::fflush(stderr);
    // A second descriptor for the real stderr, needed to switch back afterwards.
    const int kept = dup(STDERR_FILENO);
    const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0) << "a file takes the process's stderr";
    // The switch is made on the descriptor itself, because the sound library writes to stderr from
    // C code, past the game's log.
    dup2(file, STDERR_FILENO);
    close(file);
    // Results are collected in these variables and checked only after stderr, the log echo and the
    // environment are back in place.
    std::unique_ptr<MixerAudioBackend> backend;
    std::size_t lines = 0, warnings = 0;
    {
        Log::Capture log;
        backend = MixerAudioBackend::Open({});
        lines = log.lines().size();
        warnings = log.Count(LogLevel::Warning);
    }
    // Pushes buffered chatter into the file; after the switch back it would land on the real
    // stderr and be missed.
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    Log::SetEcho(true);
    std::ifstream in(errors);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string chatter((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(errors, ec);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_EQ(backend, nullptr) << "no device, no backend";
    EXPECT_EQ(lines, 1u) << "one line says so";
    EXPECT_EQ(warnings, 1u) << "as a warning";
    EXPECT_EQ(chatter, "") << "and the sound library adds nothing of its own";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the audio subsystem is left closed";
}

}  // namespace
