#pragma once
// What makes sound. The engine's sources talk to a backend through this interface only: the
// desktop build puts SDL2_mixer behind it, headless runs and tests a null backend that records
// what would sound. Each source has an id; its own clip is one voice (restarted by PlayClip), and
// one-shots are extra voices that play over it.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioSourceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source's own clip from its beginning, replacing whatever that voice played.
    virtual void PlayClip(AudioSourceId source, const AudioClip& clip, float volume, bool loop) = 0;
    // One more voice over whatever the source plays; volume is the source's volume times the scale.
    virtual void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) = 0;
    // Ends the source's own clip; its one-shots ring out.
    virtual void StopClip(AudioSourceId source) = 0;
    // Ends everything the source plays.
    virtual void StopAll(AudioSourceId source) = 0;
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual void SetLoop(AudioSourceId source, bool loop) = 0;
    // Whether the source's own clip still plays (a paused clip counts as playing).
    virtual bool IsClipPlaying(AudioSourceId source) const = 0;
    // The global pause: every voice holds still, and voices started meanwhile wait with them.
    virtual void SetPaused(bool paused) = 0;
    // Game time passes; a backend that mixes in real time may ignore it.
    virtual void Advance(float seconds) = 0;
};

}  // namespace engine
