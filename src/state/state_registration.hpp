#pragma once
// Registration of the state folder: its component types (it has no content rules yet).
#include "platform/registration.hpp"

namespace qf {

/// Registers the state folder's components under their type names.
void registerState(Registration& into);

}  // namespace qf
