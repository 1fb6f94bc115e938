#pragma once
// Reading a whole file that outside hands may have put in place (content, the weapon
// catalogue): only a regular file is read, without blocking, and only up to a size limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace qf {

/// The whole contents of `file`. None, with `error` naming the file and the reason, when it
/// cannot be opened, is not a regular file (a FIFO, a device, a directory: opened without
/// blocking and checked before anything is read) or holds more than `maxBytes`.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error);

}  // namespace qf
