#pragma once
// The touch input of a game session: made at rest and started at the head of every frame.
#include <memory>

namespace qf {

class Runtime;
class TouchInput;

/// Makes the touch input of a session: at rest (no axis, button, key or pointer held).
std::unique_ptr<TouchInput> makeTouchInput();

/// Starts every frame of `runtime` with `input.beginFrame()`, before whatever input hook was
/// installed already (that one still runs, and sees this frame's state). `input` must outlive
/// the runtime's frames.
void attachTouchInput(Runtime& runtime, TouchInput& input);

}  // namespace qf
