/*
 * Routes music and effect requests to one audio source. Play, Stop and SetBGMMute each resolve
 * that source first and give up when there is none. The source's own clip belongs to the music, so
 * unmuting can restart it without a new request.
 */
#include "services/sound/SoundManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace services {

void SoundManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Log::Warning("A second SoundManager on " + gameObject().Path() +
                             " replaces the one on " + instance->gameObject().Path());
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    Play(kMusic, 1.0f);
}

void SoundManager::OnDestroy() {
    // A manager that was replaced may be destroyed later; the test keeps it from clearing its
    // successor's handle.
    if (instance.get() == this) instance.reset();
}

engine::AudioSource* SoundManager::Source() {
    // The component found is kept for later calls; the search is repeated only while the handle
    // reads as null.
    if (!audioSource) audioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Error("SoundManager on " + gameObject().Path() +
                           " has no audio source; nothing can sound");
    }
    return audioSource.get();
}

engine::AudioClipPtr SoundManager::FindClip(std::string_view name) const {
    for (const engine::AudioClipPtr& clip : audioClips) {
        if (clip && clip->name == name) return clip;
    }
    return nullptr;
}

void SoundManager::Play(std::string_view clipName, float value) {
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    engine::AudioClipPtr clip = FindClip(clipName);
    if (!clip) return;
    if (clipName == kMusic) {
        if (_isBGMMute) return;
        source->Stop();
        source->SetClip(std::move(clip));
        source->SetLoop(true);
        source->Play();
        return;
    }
    if (isSoundMute) return;
    // A one-shot leaves the source's clip and loop flag alone.
    source->PlayOneShot(clip, value);
}

void SoundManager::Stop() {
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    // With the clip gone, a later SetBGMMute(false) has no music to restart until Play is asked
    // for "BGM" again.
    source->SetClip(nullptr);
    source->Stop();
}

void SoundManager::SetBGMMute(bool mute) {
    // Stored before the source is looked up, so the setting holds even when there is none yet.
    _isBGMMute = mute;
    engine::AudioSource* source = Source();
    if (source == nullptr) return;
    if (mute) {
        source->Stop();
    } else {
        source->Play();
    }
}

void SoundManager::Describe(nlohmann::ordered_json& state) const {
    state["isBGMMute"] = _isBGMMute;
    state["isSoundMute"] = isSoundMute;
}

}  // namespace services
