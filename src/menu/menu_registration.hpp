#pragma once
// Registration of the menu folder: its component types and its content rules.
#include "platform/registration.hpp"

namespace qf {

/// Registers every menu component under its type name and adds the menu's content rules.
void registerMenu(Registration& into);

}  // namespace qf
