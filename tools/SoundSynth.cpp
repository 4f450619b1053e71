// Makes the game's sound clips: soft plucks and bells for the buttons and merges, a thump for a
// cube that lands, a whoosh for a shot, little fanfares, and a gentle music loop. Every clip is
// synthesised here, so the game's sounds are its own. Usage: plozar_sound_synth OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Wav.h"

namespace {

using tools::kSampleRate;
constexpr float kTau = 6.2831853f;

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

// A noise source that is the same on every build.
struct Noise {
    unsigned state = 12345u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A bell-like tone: a sine with a softer octave and fifth above, struck and fading.
void AddBell(std::vector<float>& out, float start, float hz, float length, float gain) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float attack = std::min(1.0f, t / 0.004f);
        const float env = attack * std::exp(-t * 5.0f / length);
        const float s = std::sin(kTau * hz * t) +
                        0.35f * std::sin(kTau * hz * 2.0f * t) * std::exp(-t * 8.0f) +
                        0.12f * std::sin(kTau * hz * 3.0f * t) * std::exp(-t * 14.0f);
        out[first + i] += gain * env * s;
    }
}

// A warm pad note: slow in, slow out, two slightly detuned sines.
void AddPad(std::vector<float>& out, float start, float hz, float length, float gain) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float env = std::min({1.0f, t / 0.6f, (length - t) / 0.8f});
        const float s = std::sin(kTau * hz * t) + std::sin(kTau * hz * 1.003f * t) +
                        0.3f * std::sin(kTau * hz * 2.0f * t);
        out[first + i] += gain * std::max(env, 0.0f) * s;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s)
            v *= peak / m;
}

std::vector<float> Button() {
    auto s = Silence(0.12f);
    AddBell(s, 0.0f, NoteHz(15), 0.12f, 0.6f);  // C6
    return s;
}

std::vector<float> Shot() {
    auto s = Silence(0.3f);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Noise through a low-pass that closes as the cube flies off: a soft whoosh.
        const float cutoff = 0.35f * std::exp(-t * 9.0f) + 0.02f;
        low += cutoff * (noise.Next() - low);
        const float env = std::min(1.0f, t / 0.02f) * std::exp(-t * 10.0f);
        s[i] = low * env + 0.3f * env * std::sin(kTau * (500.0f - 900.0f * t) * t);
    }
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Hit() {
    auto s = Silence(0.25f);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float hz = 70.0f + 90.0f * std::exp(-t * 30.0f);
        s[i] = std::sin(kTau * hz * t) * std::exp(-t * 18.0f) +
               0.25f * noise.Next() * std::exp(-t * 90.0f);
    }
    Normalize(s, 0.75f);
    return s;
}

// Merges climb a major pentatonic scale, so a long combo sounds like a tune going up.
std::vector<float> Combo(int step) {
    static const int kScale[9] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
    auto s = Silence(0.5f);
    const int note = 3 + kScale[step];  // from C5
    AddBell(s, 0.0f, NoteHz(note), 0.5f, 0.5f);
    AddBell(s, 0.0f, NoteHz(note + 12), 0.25f, 0.15f);
    Normalize(s, 0.6f);
    return s;
}

std::vector<float> Arpeggio(const std::vector<int>& notes, float gap, float ring, float seconds) {
    auto s = Silence(seconds);
    for (std::size_t i = 0; i < notes.size(); ++i)
        AddBell(s, gap * static_cast<float>(i), NoteHz(notes[i]), ring, 0.45f);
    Normalize(s, 0.65f);
    return s;
}

std::vector<float> Cheers() {
    auto s = Silence(1.6f);
    // A shower of high bells over a swell of soft noise, like applause made of chimes.
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += 0.08f * (noise.Next() - low);
        s[i] = 0.5f * low * std::sin(3.14159f * t / 1.6f);
    }
    static const int kHigh[] = {15, 19, 22, 27, 31, 34, 39};
    for (int k = 0; k < 16; ++k) {
        const float start = 0.06f * static_cast<float>(k) + 0.02f * static_cast<float>(k % 3);
        AddBell(s, start, NoteHz(kHigh[(k * 5) % 7]), 0.45f, 0.18f);
    }
    Normalize(s, 0.6f);
    return s;
}

// Twenty-seven seconds in 3/4 at 80 beats a minute: C, Am, F, G, three bars each, pads under a
// plucked line, every note ending inside the loop so the seam cannot be heard.
std::vector<float> Music() {
    const float bar = 3.0f * 60.0f / 80.0f;  // 2.25 s
    const int bars = 12;
    auto s = Silence(bar * static_cast<float>(bars));
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    const int melody[12][3] = {{3, 7, 10}, {7, 10, 15}, {10, 7, 3}, {0, 3, 7},
                               {3, 7, 12}, {7, 3, 0},   {-4, 0, 3}, {0, 3, 8},
                               {3, 0, -4}, {-2, 2, 5},  {2, 5, 10}, {5, 2, -2}};
    for (int b = 0; b < bars; ++b) {
        const float t0 = bar * static_cast<float>(b);
        const int* chord = chords[b / 3];
        for (int n = 0; n < 3; ++n)
            AddPad(s, t0, NoteHz(chord[n]), bar, 0.05f);
        for (int beat = 0; beat < 3; ++beat)
            AddBell(s, t0 + static_cast<float>(beat) * bar / 3.0f, NoteHz(melody[b][beat]), 0.7f,
                    0.12f);
    }
    Normalize(s, 0.45f);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: plozar_sound_synth OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<std::pair<std::string, std::function<std::vector<float>()>>> clips = {
        {"btn", Button},
        {"BoxShot1", Shot},
        {"BoxHit2", Hit},
        {"GetNew",
         [] {
             return Arpeggio({3, 7, 10}, 0.07f, 0.35f, 0.55f);
         }},
        {"Success",
         [] {
             return Arpeggio({3, 7, 10, 15, 10, 15}, 0.12f, 0.7f, 1.4f);
         }},
        {"Cheers", Cheers},
        {"BGM", Music},
    };
    for (int i = 1; i <= 9; ++i)
        clips.emplace_back("ComboHit" + std::to_string(i), [i] { return Combo(i - 1); });
    for (const auto& [name, make] : clips) {
        const auto path = dir / (name + ".wav");
        if (!tools::WriteWav(path.string(), make())) {
            std::fprintf(stderr, "plozar_sound_synth: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
