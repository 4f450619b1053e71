#pragma once
// A world with the null audio backend and a sound service set up as the game's scene sets it: one
// object with its audio source and the clip list.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/sound/SoundManager.h"
#include "support/FrameDriver.h"

namespace services_test {

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        engine::Log::SetEcho(false);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        null = backend.get();
        audio = &engine::Audio::Install(world, std::move(backend));
        auto& object = world.CreateObject("SoundManager");
        source = &object.AddComponent<engine::AudioSource>();
        sound = &object.AddComponent<services::SoundManager>();
        for (const char* name : {"BGM", "btn", "Success", "ComboHit1"})
            sound->audioClips.push_back(
                audio->clips().Add({name, name == std::string("BGM") ? 60.0f : 0.5f, ""}));
    }

    // What sounds now: clip names, one-shots marked with "*".
    std::string Sounding() const {
        std::string out;
        for (const auto& v : null->Sounding())
            out += v.clip + (v.oneShot ? "* " : " ");
        return out;
    }
    std::size_t Requests(engine::NullAudioBackend::RequestKind kind) const {
        std::size_t n = 0;
        for (const auto& r : null->history())
            n += r.kind == kind ? 1 : 0;
        return n;
    }

    engine::World world;
    engine::NullAudioBackend* null = nullptr;
    engine::Audio* audio = nullptr;
    engine::AudioSource* source = nullptr;
    services::SoundManager* sound = nullptr;
};

}  // namespace services_test
