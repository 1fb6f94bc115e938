#pragma once
// Writing a clip as a WAV file: 16-bit PCM, mono, little-endian whatever the machine.
#include <filesystem>
#include <span>
#include <string>

namespace qf::soundgen {

/// Writes `samples` (-1..1; beyond that they are clamped) at `sampleRate` Hz to `file`,
/// replacing it. False with `error` naming the file when it cannot be written.
bool writeWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate, std::string& error);

}  // namespace qf::soundgen
