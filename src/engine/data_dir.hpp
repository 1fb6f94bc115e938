#pragma once
// The one directory everything the game writes lives in, and the two ways files are put there:
// owner-only directories and atomic replacement.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qf {

/// The data directory: `flag` (--data-dir) if given, else $QUILLFEN_DATA_DIR, else
/// $XDG_DATA_HOME/quillfen-strike, else $HOME/.local/share/quillfen-strike (the home directory
/// of the user database when $HOME is unset). Empty variables count as unset, and a relative
/// $XDG_DATA_HOME is ignored (the XDG rule). Empty when no home can be found: the caller
/// reports it; nothing is ever made under the filesystem root by default.
std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& flag);

/// Makes `dir` and its missing parents with owner-only rights (0700) and tightens `dir`
/// itself to 0700 if it exists (existing parents are left alone). False with a message
/// naming the path when it cannot.
bool ensurePrivateDir(const std::filesystem::path& dir, std::string& error);

}  // namespace qf
