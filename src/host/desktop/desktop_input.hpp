#pragma once
// The desktop host's input: SDL events (keyboard, mouse, touches, game controllers, window)
// turned into the touch-input kit's state of the next frame and into presses on the UI.
//
// Two ways of pointing. While play wants the pointer locked (see wantsPointerLock), the
// mouse looks ("Mouse X"/"Mouse Y") and its left button fires ("Fire1"). Otherwise the
// mouse presses the UI as a finger does. Real touches always press the UI: a touch that
// starts on a Button, Slider or TouchControl belongs to it until it ends (PointerContacts).
// The host sets SDL_HINT_TOUCH_MOUSE_EVENTS to "0" so that a touch is not also a mouse
// press; mouse events that SDL makes from touches anyway (`which` is SDL_TOUCH_MOUSEID) are
// ignored, as are touch events made from the mouse (SDL_MOUSE_TOUCHID).
//
// Keys reach the kit by SDL's key name, which is the kit's naming ("R", "Escape"); a key
// that goes down clicks the front-most shown Button with a KeyShortcut for it.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "host/desktop/gamepad_input.hpp"
#include "host/desktop/keyboard_input.hpp"
#include "host/desktop/pointer_contacts.hpp"

namespace qf {

class GameObject;
class TouchInput;
class UiLayout;
class World;

class DesktopInput {
public:
    /// Look axis units per count of a locked mouse: 0.08 degree at MouseLook's default
    /// sensitivity of 2, so one sweep across a mouse mat turns the player about half round.
    static constexpr float kMouseAxisPerCount = 0.04f;

    /// Writes into `input`, which must outlive this.
    explicit DesktopInput(TouchInput& input);

    /// The window's size in points (SDL_GetWindowSize), the unit of mouse positions; it
    /// differs from pixels on high-density screens. Window size events keep it current;
    /// until known, a point is taken to be a pixel.
    void setWindowSize(Vec2 points);
    /// Takes one SDL event (keyboard, mouse, finger, controller device/axis/button, window).
    /// `screen` is the drawable size in pixels; SDL's y grows downward, the kit's upward.
    void handle(const SDL_Event& event, const UiLayout& layout, Vec2 screen);
    /// After the event pump and before the frame: writes this frame's axes, buttons, keys and
    /// pointer to the TouchInput, then clicks the buttons and sets the sliders this pump
    /// completed (Button::click, Slider::setValue, so their bindings run) and the key
    /// shortcuts pressed. Look deltas are per frame: the next frame starts from 0.
    void flush(World& world, const UiLayout& layout);

    /// Whether play wants the pointer locked (the host applies SDL's relative mouse mode): a
    /// shown "look" TouchControl is the front-most element at its centre or a quarter in
    /// from one of its corners, so a panel drawn over it frees the pointer.
    bool wantsPointerLock(const UiLayout& layout) const;
    /// The object under the mouse or the gamepad cursor (hover look), or nullptr (also while
    /// the pointer is locked or outside the window).
    GameObject* hovered(const UiLayout& layout) const;
    /// The element a press (mouse, finger or gamepad cursor) is holding down while over it
    /// (pressed look), or nullptr.
    GameObject* pressed() const { return contacts_.pressed(); }
    /// The gamepad's virtual cursor in pixels (origin bottom left) while a gamepad drives it
    /// in the menus, for the UI renderer to draw; empty otherwise.
    std::optional<Vec2> padCursor() const { return padCursor_; }

private:
    void handleMouseMotion(const SDL_MouseMotionEvent& event, const UiLayout& layout);
    void handleMouseButton(const SDL_MouseButtonEvent& event, const UiLayout& layout);
    void handleFinger(const SDL_TouchFingerEvent& event, const UiLayout& layout);
    void handlePadButton(const SDL_ControllerButtonEvent& event, const UiLayout& layout);
    void handleWindow(const SDL_WindowEvent& event);
    void releaseAll();
    Vec2 mousePixel(int x, int y) const;
    Vec2 pointerPosition() const;
    void moveMouseFree(Vec2 pixel);
    void movePadCursor(bool playing, float seconds, const UiLayout& layout);
    void write(const InputFrame& frame, bool playing);
    void clickShortcuts(World& world, const UiLayout& layout, const std::vector<std::string>& pressedKeys);
    void endFrame();

    TouchInput& input_;
    KeyboardInput keyboard_;
    PointerContacts contacts_;
    GamepadInput gamepad_;

    Vec2 screen_{1280.0f, 720.0f};      // drawable pixels, from the last event
    std::optional<Vec2> windowPoints_;  // window size in points
    std::optional<Vec2> pointer_;       // the free pointer's last position, pixels
    std::optional<Vec2> padCursor_;
    bool mouseInside_ = false;
    Vec2 mouseMotion_{0.0f};            // locked mouse counts this pump, +y up
    bool mouseFire_ = false;            // left button held while locked
    bool mouseFirePressed_ = false;     // went down in this pump (a quick click still fires)
    std::set<std::string> writtenButtons_;
    std::set<std::string> writtenKeys_;
};

}  // namespace qf
