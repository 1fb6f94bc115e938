#pragma once
// Reading a whole file that outside hands may have put in place (content, the weapon
// catalogue): only a regular file is read, without blocking, and only up to a size limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace qf {

/// Whether the last component of the path may be a symbolic link.
enum class FileLinks { Follow, Refuse };

/// Why a read was refused, for callers that treat the cases differently.
enum class FileRefusal {
    None,
    Missing,          ///< nothing at that path
    Unreadable,       ///< there, but it cannot be opened or read (rights, I/O error)
    NotARegularFile,  ///< a FIFO, a device, a directory, a socket, or a refused link
    TooLarge,         ///< more than the limit
};

/// The whole contents of `file`. None, with `error` naming the file and the reason (and
/// `refusal`, when given, saying which), when it cannot be opened, is not a regular file
/// (opened without blocking and checked before anything is read) or holds more than `maxBytes`.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& error, FileLinks links = FileLinks::Follow,
                                           FileRefusal* refusal = nullptr);

}  // namespace qf
