/*
 * Writes a clip as a RIFF header followed by its samples, putting each number out byte by byte so
 * the host's byte order doesn't matter.
 */
#include "audio_wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace testing_support {

namespace {
// Low byte first, as WAV requires: 0x1234 goes out as 34 12.
void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((v >> (8 * i)) & 0xff);
        f.write(&c, 1);
    }
}
} // namespace

bool writeWav(const std::string& path, const engine::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<std::uint32_t>(clip.sampleCount() * 2);
    f.write("RIFF", 4);
    // The 36 covers "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8).
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, rate);
    put32(f, rate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (float s : clip.samples()) {
        // Clamping keeps loud samples from wrapping: 1.5 would scale to about 49150, beyond the
        // 16-bit maximum of 32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(f);
}

} // namespace testing_support
