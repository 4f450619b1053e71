#pragma once
// SoundManager: the game's one sound service. A single audio source carries the music (its own
// clip, looping) and every effect (one-shots over it); clips are asked for by name, "BGM" being
// the music. Two switches live in memory only: muting the music stops it at once and makes music
// requests do nothing; muting effects drops effect requests. Unknown names are ignored.
//
// The service survives scene loads and is reached through `instance`, a handle that reads as
// destroyed rather than dangling. The music starts at the service's first step, once the scene has
// handed it its source and clips.
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace services {

class SoundManager : public engine::Component {
public:
    static constexpr std::string_view kMusic = "BGM";

    // The live service.
    static inline engine::Ref<SoundManager> instance;

    // The source of music and effects; the service's own object's source when left unset.
    engine::Ref<engine::AudioSource> audioSource;
    // Every clip the game can play, found by exact name (the first of a name wins).
    std::vector<engine::AudioClipPtr> audioClips;
    // Effects are dropped while true.
    bool isSoundMute = false;

    bool isBGMMute() const { return _isBGMMute; }
    // true stops the source now; false starts it from the beginning of whatever clip it holds.
    void SetBGMMute(bool mute);

    // The named clip: "BGM" becomes the looping music, anything else a one-shot at volume scale
    // value over what plays.
    void Play(std::string_view clipName, float value);
    // Clears the source's clip and stops it.
    void Stop();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::ordered_json& state) const override;

private:
    engine::AudioSource* Source();
    engine::AudioClipPtr FindClip(std::string_view name) const;

    bool _isBGMMute = false;
};

}  // namespace services
