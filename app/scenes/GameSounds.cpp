/*
 * Makes the list of sound clips and sets up the object that holds the sound manager, kept across
 * scene loads. A call made while a manager is registered does nothing, so asking again is
 * harmless.
 */
#include "app/scenes/GameSounds.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "services/sound/SoundManager.h"

namespace app {

std::vector<engine::AudioClipPtr> MakeGameClips() {
    struct Entry {
        std::string name;
        float seconds;
    };
    std::vector<Entry> entries = {{"btn", 0.12f},   {"BoxShot1", 0.35f}, {"BoxHit2", 0.25f},
                                  {"GetNew", 1.2f}, {"Success", 1.6f},   {"Cheers", 2.5f},
                                  {"BGM", 24.0f}};
    // Adds ComboHit1 to ComboHit9 after the seven named entries.
    for (int i = 1; i <= 9; ++i)
        entries.push_back({"ComboHit" + std::to_string(i), 0.4f});
    std::vector<engine::AudioClipPtr> clips;
    for (const Entry& e : entries) {
        clips.push_back(std::make_shared<engine::AudioClip>(
            engine::AudioClip{e.name, e.seconds, "Sounds/" + e.name + ".wav"}));
    }
    return clips;
}

void EnsureSoundService(engine::World& world) {
    if (services::SoundManager::instance) return;
    engine::SceneObject& obj = world.CreateObject("SoundManager");
    // Kept off until the clips are set, so that the components wake at SetActive(true) with
    // audioClips filled.
    obj.SetActive(false);
    // The source comes back to the music when it is switched on again (see the sound service).
    obj.AddComponent<engine::AudioSource>(nullptr, true, true);
    auto& sound = obj.AddComponent<services::SoundManager>();
    sound.audioClips = MakeGameClips();
    world.DontDestroyOnLoad(obj);
    obj.SetActive(true);
}

}  // namespace app
