#pragma once
// Game controllers through SDL's game-controller API, as the touch-input kit's axes, buttons
// and keys. In play (pointer locked): the left stick moves, the right stick looks, the right
// trigger or A fires ("Fire1"), X reloads ("R"), Y or the right shoulder presses "Q" (the
// switch-weapon button's shortcut), Start or Back presses "Escape". In menus the left stick
// and the d-pad drive DesktopInput's virtual cursor (A presses at it), and B is "Escape" too.
// The host initialises SDL_INIT_GAMECONTROLLER, so that SDL announces the pads.
#include <array>
#include <map>
#include <set>

#include <SDL2/SDL.h>

#include "host/desktop/input_frame.hpp"

namespace qf {

class GamepadInput {
public:
    GamepadInput() = default;
    /// Closes the controllers it opened.
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Opens a controller that was plugged in; closes one that was pulled out and lets go of
    /// everything it held.
    void handleDevice(const SDL_ControllerDeviceEvent& event);
    void handleAxis(const SDL_ControllerAxisEvent& event);
    void handleButton(const SDL_ControllerButtonEvent& event);

    /// Adds this frame's move, look (turned over `seconds` of real time), fire and keys, by
    /// the bindings of play or of the menus.
    void contribute(InputFrame& frame, bool playing, float seconds) const;
    /// The virtual cursor's velocity in the menus, in screen heights per second (0 at rest).
    Vec2 cursorVelocity() const;
    /// Forgets this pump's presses (after the frame is written).
    void endFrame();
    /// Lets go of every button and centres every stick (the window lost the focus).
    void releaseAll();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;  ///< opened here; null for a pad known only by its events
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};  ///< sticks -1..1 (+y down, as SDL), triggers 0..1
        std::set<int> held;                                 ///< SDL_GameControllerButton
        std::set<int> pressed;                              ///< went down in this pump
        bool holds(int button) const { return held.count(button) != 0 || pressed.count(button) != 0; }
        Vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
    };

    // Events name pads by joystick instance id; a pad whose device event was missed is still
    // read (the tests feed events without a controller).
    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace qf
