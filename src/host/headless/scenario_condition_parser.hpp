#pragma once
// Reading the condition of `expect` and `until`.
#include "host/headless/scenario_script.hpp"
#include "host/headless/scenario_words.hpp"

namespace qf {

/// Reads one condition from the reader's next word on. Stops before an unquoted `within`
/// (the `until` option), so the caller checks the end of the line. Throws ScriptError.
Condition parseCondition(LineReader& reader);

}  // namespace qf
