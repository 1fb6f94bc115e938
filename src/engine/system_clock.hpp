#pragma once
// The phone's own clock: the operating system's local date and time.
#include "platform/clock.hpp"

namespace qf {

/// The local wall clock of the machine (the hosts' clock; a runtime without one reads it).
Clock& systemClock();

}  // namespace qf
