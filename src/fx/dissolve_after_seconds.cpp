// A countdown, then every pointer release burns the object's own look on from where it was.
#include <cmath>

#include "fx/dissolve_effects.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace qf {

void DissolveAfterSeconds::countDown() {
    if (timeToDissolve > 0.0f) {
        timeToDissolve -= static_cast<float>(world().time().deltaTime);
        // The remaining time goes to the log once a whole second, not every frame.
        const int second = static_cast<int>(std::ceil(std::max(timeToDissolve, 0.0f)));
        if (second != loggedSecond_) {
            loggedSecond_ = second;
            log::info("{}: dissolves after {} s", gameObject().path(), second);
        }
        return;
    }
    timerOver = true;
}

void DissolveAfterSeconds::update() {
    if (!timerOver) {
        countDown();
    } else if (world().input().pointerReleased()) {
        arm(gameObject(), true);
    }
    burn(gameObject(), kStopBelow);
}

void DissolveAfterSeconds::reflect(TypeBuilder<DissolveAfterSeconds>& t) {
    reflectLook(t);
    t.field("timeToDissolve", &DissolveAfterSeconds::timeToDissolve).field("timerOver", &DissolveAfterSeconds::timerOver);
}

void DissolveOnClick::update() {
    if (mouseOver && world().input().pointerReleased()) arm(gameObject(), true);
    burn(gameObject(), kStopBelow);
}

void DissolveOnClick::reflect(TypeBuilder<DissolveOnClick>& t) {
    reflectLook(t);
    t.field("mouseOver", &DissolveOnClick::mouseOver);
}

}  // namespace qf
