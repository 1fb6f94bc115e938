// The RIFF layout of a PCM WAV file: a "fmt " chunk and one "data" chunk.
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace qf::soundgen {

namespace {

// Builds the whole WAV image in memory, then writes it to disk in one go. The byte buffer only
// grows at its end, so the order of the calls is the file layout. Shifting out the low byte first
// keeps that layout the same on any machine.
class LittleEndian {
public:
    void tag(const char (&four)[5]) { bytes.insert(bytes.end(), four, four + 4); }
    void u16(std::uint16_t v) {
        for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    std::vector<char> bytes;
};

// Clamping first keeps the result within -32767..32767, so the narrowing cast cannot overflow.
std::int16_t pcm16(float sample) {
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate, std::string& error) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kFrameBytes = kChannels * kBits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kFrameBytes);
    LittleEndian out;
    out.tag("RIFF");
    // Counts everything after this field: 36 header bytes plus the data. One second at 44100 Hz
    // has 88200 data bytes, giving 88236.
    out.u32(36 + dataBytes);
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(kChannels);
    out.u32(static_cast<std::uint32_t>(sampleRate));
    out.u32(static_cast<std::uint32_t>(sampleRate) * kFrameBytes);
    out.u16(kFrameBytes);
    out.u16(kBits);
    out.tag("data");
    out.u32(dataBytes);
    for (float s : samples) out.u16(static_cast<std::uint16_t>(pcm16(s)));

    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.bytes.data(), static_cast<std::streamsize>(out.bytes.size()));
    // Closing flushes the stream, so the single check below catches failures to open, write or
    // flush.
    stream.close();
    if (!stream) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace qf::soundgen
