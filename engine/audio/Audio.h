#pragma once
// Audio: the world's sound service. It owns the backend (SDL2_mixer on the desktop, the null
// backend headless), the clip registry and the global pause, hands out source ids, and tells the
// backend that game time passed once per frame.
//
// Shaped so that game code never sees the backend: components hold an AudioSource and clips by
// name; the backend is chosen once, when the program wires the world.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class World;

class Audio : public FrameSystem {
public:
    // Installs the service with that backend (the null backend when none is given) and registers
    // it for the Draw phase. A world that has the service already keeps it; the backend given is
    // then dropped.
    static Audio& Install(World& world, std::unique_ptr<AudioBackend> backend = nullptr);

    explicit Audio(std::unique_ptr<AudioBackend> backend);

    AudioBackend& backend() const { return *_backend; }
    AudioClips& clips() { return _clips; }
    const AudioClips& clips() const { return _clips; }

    // Every source holds still while paused; sounds started meanwhile wait too.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }

    AudioSourceId NewSourceId() { return ++_lastSourceId; }

    void Run(World& world, FramePhase phase) override;

private:
    std::unique_ptr<AudioBackend> _backend;
    AudioClips _clips;
    AudioSourceId _lastSourceId = 0;
    bool _paused = false;
};

}  // namespace engine
