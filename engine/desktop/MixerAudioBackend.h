#pragma once
// MixerAudioBackend: the sources' voices played by SDL2_mixer. Each source's own clip (the music,
// a looping hum) holds one mixer channel of its own while it plays; one-shots take any free
// channel at their volume. Samples come from the clip's source file, or from <assets>/Sounds/
// <name>.wav, loaded on first use and kept. The global pause holds every channel, and a voice
// started while paused waits with them.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine::desktop {

class MixerAudioBackend : public AudioBackend {
public:
    // The sound device, or null (after one log line) when there is none: the game then goes on
    // silently with the null backend.
    static std::unique_ptr<MixerAudioBackend> Open(std::vector<std::filesystem::path> assetFolders);
    ~MixerAudioBackend() override;

    void PlayClip(AudioSourceId source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void StopClip(AudioSourceId source) override;
    void StopAll(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetLoop(AudioSourceId source, bool loop) override;
    bool IsClipPlaying(AudioSourceId source) const override;
    void SetPaused(bool paused) override;
    void Advance(float seconds) override;

private:
    static constexpr int kChannels = 32;
    explicit MixerAudioBackend(std::vector<std::filesystem::path> folders);
    Mix_Chunk* Load(const AudioClip& clip);
    int Start(Mix_Chunk* chunk, float volume, bool loop);
    void Claim(int channel, AudioSourceId source);

    std::vector<std::filesystem::path> _folders;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;  // null: known to be missing
    std::map<AudioSourceId, int> _clipChannel;
    std::vector<AudioSourceId> _voices;  // by channel: the source that last played there
    bool _paused = false;
};

}  // namespace engine::desktop
