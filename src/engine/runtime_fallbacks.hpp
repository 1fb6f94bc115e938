#pragma once
// What a runtime reads when its host gave no input source or file services (tests, tools).
#include "platform/files.hpp"
#include "platform/input.hpp"

namespace qf {

/// Input at rest: no axis moved, nothing pressed, the pointer in the corner.
Input& restingInput();
/// No data directory, no device root and no built-in resources.
Files& noFiles();

}  // namespace qf
