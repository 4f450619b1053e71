#pragma once
// Every clip the program can play, known by name. A world service; clips are shared, so a source
// that holds one keeps it valid even if the registry is rebuilt.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // Adds a clip, replacing one of the same name; returns the clip now known by that name.
    AudioClipPtr Add(AudioClip clip);
    // The clip of exactly that name (case-sensitive), or null.
    AudioClipPtr Find(std::string_view name) const;
    const std::vector<AudioClipPtr>& all() const { return _clips; }

private:
    std::vector<AudioClipPtr> _clips;
};

}  // namespace engine
