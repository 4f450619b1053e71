/*
 * Emits the header field by field and then the samples, passing each number through two helpers
 * that write the lowest byte first whatever the machine's own order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace tools {

namespace {
void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // so 100 samples give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping comes before scaling because 1.5 would give 49150, which does not fit 16 bits.
    for (float s : samples)
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(
                       std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return static_cast<bool>(out);
}

}  // namespace tools
