#pragma once
// The backend of headless runs and tests: no sound, but it keeps every voice that would sound
// (ending them by their clip's length as game time passes) and a history of every request.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        AudioSourceId source;
        std::string clip;
        float length;
        float volume;  // one-shot: its own; the source's clip: the source's volume
        bool loop;
        bool oneShot;
        float elapsed;
    };
    enum class RequestKind { PlayClip, PlayOneShot, StopClip, StopAll, Pause, Resume };
    struct Request {
        RequestKind kind;
        AudioSourceId source;
        std::string clip;
        float volume;
        bool loop;
    };

    void PlayClip(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void StopClip(AudioSourceId source) override;
    void StopAll(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool IsClipPlaying(AudioSourceId source) const override;
    void SetPaused(bool paused) override;
    void Advance(float seconds) override;

    // Voices that would sound now (none while paused), in the order they started.
    std::vector<Voice> Sounding() const;
    // Every voice, paused or not.
    const std::vector<Voice>& voices() const { return _voices; }
    const std::vector<Request>& history() const { return _history; }
    bool paused() const { return _paused; }
    void ClearHistory() { _history.clear(); }

private:
    std::vector<Voice> _voices;
    std::vector<Request> _history;
    bool _paused = false;
};

}  // namespace engine
