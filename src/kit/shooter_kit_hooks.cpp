// The process-wide hook points of the shooter kit.
#include "platform/shooter_kit.hpp"

namespace qf {

ShooterKitHooks& shooterKitHooks() {
    static ShooterKitHooks hooks;
    return hooks;
}

}  // namespace qf
