#pragma once
// `strike store list|get|set`: inspecting and editing the settings store of a data directory.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace qf {

/// Runs `strike store` with the words after "store":
///   list                               one line per key: key TAB kind TAB value (a tab, newline
///                                      or backslash inside a key or value is written \t \n \\)
///   get KEY                            the value as stored; a key never written prints 0 (and a
///                                      note on `err`), as the game reads an int
///   get KEY int|float|string           the value as the game reads it with that kind: 0, 0 or
///                                      empty when missing or stored with another kind
///   set KEY int|float|string VALUE     writes and commits (an int must fit 32 bits, a float
///                                      must be finite)
/// Returns 0 on success, 1 when the store cannot be opened (e.g. a running game holds the
/// directory), 2 on bad usage; messages go to `err`.
int runStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace qf
