/*
 * Turns a component's play, stop and setting calls into backend requests under one source id.
 * Awake obtains that id from the world's Audio service; while it is 0, every request is skipped
 * and only the fields change. Clip, loop and volume are kept here, so settings made before a sound
 * starts reach the backend with the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Audio* AudioSource::Service() const {
    return world().FindService<Audio>();
}

// Guards the starting calls only; stopping and settings still go through while switched off. A
// nonzero id also means that Awake found the service, which is why Play and PlayOneShot use
// Service() without a null check.
bool AudioSource::CanSound() const {
    return _id != 0 && isActiveAndEnabled() && !IsDestroyed();
}

void AudioSource::Awake() {
    if (Audio* audio = Service()) {
        _id = audio->NewSourceId();
    } else {
        Log::Warning("AudioSource on " + gameObject().Path() +
                     " has no Audio service in its world and stays silent");
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (Audio* audio = Service(); audio && _id != 0) audio->backend().StopAll(_id);
}

void AudioSource::OnDestroy() {
    if (Audio* audio = Service(); audio && _id != 0) audio->backend().StopAll(_id);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not cut off its playback.
    if (clip == _clip) return;
    Audio* audio = Service();
    if (audio && _id != 0 && audio->backend().IsClipPlaying(_id)) audio->backend().StopClip(_id);
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (Audio* audio = Service(); audio && _id != 0) audio->backend().SetLoop(_id, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* audio = Service(); audio && _id != 0) audio->backend().SetVolume(_id, _volume);
}

void AudioSource::Play() {
    if (!_clip || !CanSound()) return;
    Service()->backend().PlayClip(_id, *_clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (Audio* audio = Service(); audio && _id != 0) audio->backend().StopAll(_id);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || !CanSound()) return;
    // A negative scale counts as 0, but nothing caps the top: volume 0.5 with scale 3 asks for
    // 1.5.
    Service()->backend().PlayOneShot(_id, *clip, _volume * std::max(volumeScale, 0.0f));
}

bool AudioSource::isPlaying() const {
    Audio* audio = Service();
    return audio && _id != 0 && audio->backend().IsClipPlaying(_id);
}

void AudioSource::Describe(nlohmann::ordered_json& state) const {
    // Switched off silences everything it carries, whatever plays: worth seeing in a dump.
    state["enabled"] = enabled();
    state["clip"] = _clip ? nlohmann::ordered_json(_clip->name) : nlohmann::ordered_json(nullptr);
    state["playing"] = isPlaying();
    state["loop"] = _loop;
    state["volume"] = _volume;
}

}  // namespace engine
