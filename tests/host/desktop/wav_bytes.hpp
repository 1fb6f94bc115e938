#pragma once
// Small WAV files for the audio tests: 16-bit PCM at any rate and channel count.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qf::test {

/// The bytes of a 16-bit PCM WAV file holding `interleaved` samples.
inline std::string wavBytes(const std::vector<std::int16_t>& interleaved, int rate, int channels) {
    std::string out;
    const auto u16 = [&](std::uint32_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const auto data = static_cast<std::uint32_t>(interleaved.size() * 2);
    const auto frameBytes = static_cast<std::uint32_t>(channels * 2);
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * frameBytes);
    u16(frameBytes);
    u16(16);
    out += "data";
    u32(data);
    for (std::int16_t s : interleaved) u16(static_cast<std::uint16_t>(s));
    return out;
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A mono clip of `frames` samples, all at `value` (-1..1), at 44.1 kHz.
inline void writeSteadyWav(const std::filesystem::path& file, std::size_t frames, float value) {
    const auto sample = static_cast<std::int16_t>(value * 32767.0f);
    writeBytes(file, wavBytes(std::vector<std::int16_t>(frames, sample), 44100, 1));
}

}  // namespace qf::test
