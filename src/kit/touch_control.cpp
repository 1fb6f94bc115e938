// The on-screen control's reflection (the host reads it; the kit's input does the rest).
#include "kit/touch_control.hpp"

namespace qf {

void TouchControl::reflect(TypeBuilder<TouchControl>& t) {
    t.field("kind", &TouchControl::kind).field("input", &TouchControl::input).field("lookSpeed", &TouchControl::lookSpeed);
}

}  // namespace qf
