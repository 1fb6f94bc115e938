#pragma once
// The touch-input kit's own source: a scripted Input whose state is set between frames
// (by a scenario, a test or a host) and read by components during the frame.
#include <map>
#include <set>
#include <string>

#include "platform/input.hpp"

namespace qf {

/// Scripted input. Every set* call writes the state of the next frame; beginFrame(), which
/// the host calls at the input stage of each frame, makes it current and computes the
/// down/up edges against the previous frame. Axes hold their value until set again: a
/// look axis ("Mouse X", "Mouse Y") set by a script turns the view by that much every frame
/// until it is set back to 0; a host that feeds mouse deltas sets it each frame. A press and
/// release between the same two frames is not seen. Pointer visibility, lock and the screen
/// size are not frame state: they change at once.
class TouchInput final : public Input {
public:
    /// Axis value from the next frame on (-1..1 for movement, a per-frame delta for look).
    void setAxis(const std::string& name, float value);
    /// Button held (true) or released from the next frame on.
    void setButton(const std::string& name, bool down);
    /// Key held (true) or released from the next frame on.
    void setKey(const std::string& name, bool down);
    /// Primary pointer position (pixels, origin bottom left) and contact from the next frame on.
    void setPointer(Vec2 position, bool down);
    /// Primary pointer contact from the next frame on, where the pointer is.
    void setPointerDown(bool down) { pending_.pointerDown = down; }
    /// Screen size in pixels, at once (default 1280 x 720).
    void setScreenSize(Vec2 size);
    /// Releases every button, key and the pointer and sets every axis to 0 from the next frame on.
    void releaseAll();

    /// The input stage of a frame: the state set since the last call becomes current.
    void beginFrame();

    // Input.
    float axis(const std::string& name) const override;
    bool button(const std::string& name) const override;
    bool buttonDown(const std::string& name) const override;
    bool buttonUp(const std::string& name) const override;
    bool key(const std::string& name) const override;
    bool keyDown(const std::string& name) const override;
    bool keyUp(const std::string& name) const override;
    Vec2 pointerPosition() const override { return current_.pointerPosition; }
    bool pointerPressed() const override { return current_.pointerDown && !previous_.pointerDown; }
    bool pointerHeld() const override { return current_.pointerDown; }
    bool pointerReleased() const override { return !current_.pointerDown && previous_.pointerDown; }
    void setPointerVisible(bool visible) override { pointerVisible_ = visible; }
    bool pointerVisible() const override { return pointerVisible_; }
    void setPointerLocked(bool locked) override { pointerLocked_ = locked; }
    bool pointerLocked() const override { return pointerLocked_; }
    Vec2 screenSize() const override { return screenSize_; }

private:
    /// The state of one frame.
    struct State {
        std::map<std::string, float> axes;
        std::set<std::string> buttons;  ///< held
        std::set<std::string> keys;     ///< held
        Vec2 pointerPosition{0.0f};
        bool pointerDown = false;
    };
    static bool held(const std::set<std::string>& names, const std::string& name) { return names.count(name) != 0; }

    State pending_;   // written by set*, current from the next beginFrame()
    State current_;   // this frame
    State previous_;  // last frame, for the edges
    bool pointerVisible_ = true;
    bool pointerLocked_ = false;
    Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace qf
