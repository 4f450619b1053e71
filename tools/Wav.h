#pragma once
// Writing a mono 16-bit PCM WAV file from samples in [-1, 1].
#include <string>
#include <vector>

namespace tools {

inline constexpr int kSampleRate = 44100;

bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace tools
