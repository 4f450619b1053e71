/*
 * Simulates playback with a list of voices: play calls append, stop calls erase, and Advance ages
 * the rest and drops those that have run out. The oneShot flag separates a source's own clip, at
 * most one voice, from its overlapping one-shots. Plays, stops and real pause changes enter the
 * history; volume and loop changes do not.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

void NullAudioBackend::PlayClip(AudioSourceId source, const AudioClip& clip, float volume,
                                bool loop) {
    std::erase_if(_voices, [&](const Voice& v) { return v.source == source && !v.oneShot; });
    _voices.push_back({source, clip.name, clip.length, volume, loop, false, 0.0f});
    _history.push_back({RequestKind::PlayClip, source, clip.name, volume, loop});
}

void NullAudioBackend::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    _voices.push_back({source, clip.name, clip.length, volume, false, true, 0.0f});
    _history.push_back({RequestKind::PlayOneShot, source, clip.name, volume, false});
}

void NullAudioBackend::StopClip(AudioSourceId source) {
    std::erase_if(_voices, [&](const Voice& v) { return v.source == source && !v.oneShot; });
    // Recorded even when no voice matched: the history shows requests, not effects.
    _history.push_back({RequestKind::StopClip, source, {}, 0.0f, false});
}

void NullAudioBackend::StopAll(AudioSourceId source) {
    std::erase_if(_voices, [&](const Voice& v) { return v.source == source; });
    _history.push_back({RequestKind::StopAll, source, {}, 0.0f, false});
}

void NullAudioBackend::SetVolume(AudioSourceId source, float volume) {
    for (Voice& v : _voices) {
        if (v.source == source && !v.oneShot) v.volume = volume;
    }
}

void NullAudioBackend::SetLoop(AudioSourceId source, bool loop) {
    for (Voice& v : _voices) {
        if (v.source == source && !v.oneShot) v.loop = loop;
    }
}

bool NullAudioBackend::IsClipPlaying(AudioSourceId source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == source && !v.oneShot; });
}

void NullAudioBackend::SetPaused(bool paused) {
    // A repeated call adds no second history entry.
    if (paused == _paused) return;
    _paused = paused;
    _history.push_back({paused ? RequestKind::Pause : RequestKind::Resume, 0, {}, 0.0f, false});
}

void NullAudioBackend::Advance(float seconds) {
    if (_paused || seconds <= 0.0f) return;
    for (Voice& v : _voices) {
        v.elapsed += seconds;
        // Wraps a loop to its position within the clip: length 2 with elapsed 5 becomes 1. Length
        // 0 is left out because subtracting it would never finish.
        if (v.loop && v.length > 0.0f) {
            while (v.elapsed >= v.length)
                v.elapsed -= v.length;
        }
    }
    // The end is inclusive, so a non-looping clip of length 0 goes at the first step that counts.
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Sounding() const {
    if (_paused) return {};
    return _voices;
}

}  // namespace engine
