/*
 * Keeps a list searched from the front by exact name; Add replaces a matching entry in place, so
 * names stay unique and the others keep their order.
 */
#include "engine/audio/AudioClips.h"

namespace engine {

AudioClipPtr AudioClips::Add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    for (auto& existing : _clips) {
        if (existing->name == shared->name) {
            existing = shared;
            return shared;
        }
    }
    _clips.push_back(shared);
    return shared;
}

AudioClipPtr AudioClips::Find(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

}  // namespace engine
