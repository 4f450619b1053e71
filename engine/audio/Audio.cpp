/*
 * Keeps one audio service per world and passes pause changes and frame time on to its backend.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Audio& Audio::Install(World& world, std::unique_ptr<AudioBackend> backend) {
    if (Audio* existing = world.FindService<Audio>()) {
        if (backend) Log::Warning("Audio is installed already; the second backend is not used");
        return *existing;
    }
    Audio& audio = world.EmplaceService<Audio>(std::move(backend));
    world.AddSystem(FramePhase::Draw, audio);
    return audio;
}

Audio::Audio(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
    // Guarantees a backend, so the other methods can use the pointer unchecked.
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
}

void Audio::SetPaused(bool paused) {
    // Pauses do not nest: after two calls with true, one call with false resumes.
    if (paused == _paused) return;
    _paused = paused;
    _backend->SetPaused(paused);
}

void Audio::Run(World& world, FramePhase phase) {
    if (phase == FramePhase::Draw) _backend->Advance(world.time().frameDeltaTime);
}

}  // namespace engine
