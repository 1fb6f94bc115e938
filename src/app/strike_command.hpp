#pragma once
// The `strike` command line: the desktop game (not here yet), --headless, and the
// subcommands scenario, validate and store.
#include <ostream>
#include <string>
#include <vector>

namespace qf {

/// Runs `strike` with `args` (the words after the program name) and returns the exit
/// status: 0 success, 1 failure, 2 bad usage or a part that is not available yet.
int runStrike(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qf
