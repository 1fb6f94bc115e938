#pragma once
// Keeping a damaged store file aside instead of deleting it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qf {

/// Moves `file` and its write-ahead log and shared-memory companions ("-wal", "-shm") to
/// `file`.damaged-YYYYMMDD-HHMMSS (UTC), adding -2, -3 ... so that no earlier kept file is
/// ever replaced. Returns the new names of the files that were there, or empty with a message
/// when a move fails.
std::optional<std::vector<std::filesystem::path>> keepDamagedAside(const std::filesystem::path& file,
                                                                    std::string& error);

}  // namespace qf
