#include "engine/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::desktop {

namespace {
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer marks a held channel with the clock's milliseconds since SDL started, and a mark of
// 0 reads as "not paused": a pause taken in SDL's first millisecond would not hold. Waiting out
// that millisecond costs nothing later on.
void Hold(int channel) {
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    Mix_Pause(channel);
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(
    std::vector<std::filesystem::path> assetFolders) {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (SDL_GetNumAudioDevices(0) == 0) {
        // A driver can start and list no device at all (ALSA without a sound card); opening its
        // default device then only fills the console with the sound library's own complaints.
        // A driver that cannot list its devices (-1) is still tried.
        why = std::string(SDL_GetCurrentAudioDriver()) + " lists no output device";
    } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = SDL_GetError();
    }
    if (!why.empty()) {
        Log::Warning("Sound: no sound device (" + why + "); the game goes on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(assetFolders)));
}

MixerAudioBackend::MixerAudioBackend(std::vector<std::filesystem::path> folders)
    : _folders(std::move(folders)), _voices(kChannels) {}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Load(const AudioClip& clip) {
    if (auto it = _chunks.find(clip.name); it != _chunks.end()) return it->second;
    std::vector<std::filesystem::path> candidates;
    if (!clip.source.empty()) {
        candidates.emplace_back(clip.source);
        for (const auto& f : _folders)
            candidates.push_back(f / clip.source);
    }
    for (const auto& f : _folders)
        candidates.push_back(f / "Sounds" / (clip.name + ".wav"));
    Mix_Chunk* chunk = nullptr;
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        chunk = Mix_LoadWAV(path.string().c_str());
        if (chunk) break;
    }
    if (!chunk) Log::Warning("Sound: no samples for clip '" + clip.name + "'; it stays silent");
    _chunks.emplace(clip.name, chunk);
    return chunk;
}

int MixerAudioBackend::Start(Mix_Chunk* chunk, float volume, bool loop) {
    // The mixer thread may mix the new voice as soon as it starts: a freed channel still has the
    // volume of its last voice, and a voice started while paused must not sound before it is
    // held. So the channel is chosen here and its volume set first (silent until held).
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    if (channel < 0) return -1;  // every channel busy: this one-shot is dropped
    Mix_Volume(channel, _paused ? 0 : MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    if (_paused) {
        Hold(channel);
        Mix_Volume(channel, MixVolume(volume));
    }
    return channel;
}

void MixerAudioBackend::PlayClip(AudioSourceId source, const AudioClip& clip, float volume,
                                 bool loop) {
    StopClip(source);
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    const int channel = Start(chunk, volume, loop);
    if (channel < 0) return;
    Claim(channel, source);
    _clipChannel[source] = channel;
}

void MixerAudioBackend::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return;
    const int channel = Start(chunk, volume, false);
    if (channel < 0) return;
    Claim(channel, source);
}

void MixerAudioBackend::Claim(int channel, AudioSourceId source) {
    // The mixer hands out only channels that have gone quiet; a source whose clip ended there
    // no longer owns it.
    for (auto it = _clipChannel.begin(); it != _clipChannel.end();)
        it = it->second == channel ? _clipChannel.erase(it) : std::next(it);
    _voices[static_cast<std::size_t>(channel)] = source;
}

void MixerAudioBackend::StopClip(AudioSourceId source) {
    auto it = _clipChannel.find(source);
    if (it == _clipChannel.end()) return;
    Mix_HaltChannel(it->second);
    _clipChannel.erase(it);
}

void MixerAudioBackend::StopAll(AudioSourceId source) {
    StopClip(source);
    for (int c = 0; c < kChannels; ++c) {
        if (_voices[static_cast<std::size_t>(c)] == source && Mix_Playing(c)) Mix_HaltChannel(c);
    }
}

void MixerAudioBackend::SetVolume(AudioSourceId source, float volume) {
    if (auto it = _clipChannel.find(source); it != _clipChannel.end())
        Mix_Volume(it->second, MixVolume(volume));
}

void MixerAudioBackend::SetLoop(AudioSourceId /*source*/, bool /*loop*/) {
    // SDL_mixer fixes the loop count when a channel starts; the next PlayClip takes the new flag.
}

bool MixerAudioBackend::IsClipPlaying(AudioSourceId source) const {
    auto it = _clipChannel.find(source);
    return it != _clipChannel.end() && Mix_Playing(it->second) != 0;
}

void MixerAudioBackend::SetPaused(bool paused) {
    _paused = paused;
    if (paused)
        Hold(-1);
    else
        Mix_Resume(-1);
}

void MixerAudioBackend::Advance(float /*seconds*/) {
    // The mixer runs on the device's own clock.
}

}  // namespace engine::desktop
