#pragma once
// AudioSource: a component that sounds one clip of its own (music, with loop) and any number of
// one-shots over it. A source that is switched off (disabled, or its object inactive) plays
// nothing: switching it off silences it, and requests made meanwhile are dropped. Switching it on
// again starts its clip when playOnAwake is set, as a scene-configured music source expects.
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class Audio;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipPtr clip, bool loop = false, bool playOnAwake = false)
        : playOnAwake(playOnAwake), _clip(std::move(clip)), _loop(loop) {}

    // Start the clip each time the source is switched on.
    bool playOnAwake = false;

    const AudioClipPtr& clip() const { return _clip; }
    // A new clip (or none) ends what the old one played; one-shots ring out.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1

    // The clip from its beginning (nothing without a clip or while switched off).
    void Play();
    // Ends the clip and every one-shot; the clip stays set.
    void Stop();
    // The clip once over whatever plays, at volume() * volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    bool isPlaying() const;
    AudioSourceId id() const { return _id; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    Audio* Service() const;
    bool CanSound() const;

    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1.0f;
    AudioSourceId _id = 0;
};

}  // namespace engine
