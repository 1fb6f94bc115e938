// The session's touch input and its place at the head of the frame's input stage.
#include "host/session/session_input.hpp"

#include <functional>
#include <utility>

#include "engine/runtime.hpp"
#include "kit/touch_input.hpp"

namespace qf {

std::unique_ptr<TouchInput> makeTouchInput() { return std::make_unique<TouchInput>(); }

void attachTouchInput(Runtime& runtime, TouchInput& input) {
    std::function<void(Runtime&)> earlier = std::move(runtime.hooks().input);
    runtime.hooks().input = [&input, earlier = std::move(earlier)](Runtime& r) {
        input.beginFrame();
        if (earlier) earlier(r);
    };
}

}  // namespace qf
