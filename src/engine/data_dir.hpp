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

/// Makes `dir` and its missing parents with owner-only rights (0700). A directory that was
/// there already is never changed: it is refused, with a message saying why, when it belongs
/// to another user or when group or others may write into it (they could plant links there).
/// False with a message naming the path when it cannot be made or is refused.
bool ensurePrivateDir(const std::filesystem::path& dir, std::string& error);

/// Opens a file of the data directory without following a symbolic link (`flags` as for
/// open(2), O_CREAT makes it with rights 0600), checks that it is a regular file of ours
/// with a single name, and sets its rights to 0600 on the open descriptor. The descriptor,
/// or -1 with `error` naming the file and the reason.
int openOwnFile(const std::filesystem::path& file, int flags, std::string& error);

/// Removes what a killed game may have left in the data directory: the temporary files of
/// an atomic replacement (".NAME.tmp-XXXXXX") and of a writability probe (".write-test-XXXXXX").
/// Only regular files are removed; call it while holding the directory's lock.
void removeStrayTemporaries(const std::filesystem::path& dir);

}  // namespace qf
