#pragma once
// Registration of the fx folder: the camera and visual effects, the health bars and their
// content rules.
#include "platform/registration.hpp"

namespace qf {

/// Registers every fx component under its type name, and the rules of their scene data.
void registerFx(Registration& into);

}  // namespace qf
