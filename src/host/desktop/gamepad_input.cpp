// Game controllers as the touch-input kit's axes, buttons and keys.
#include "host/desktop/gamepad_input.hpp"

#include <algorithm>

#include "platform/input.hpp"
#include "platform/log.hpp"

namespace qf {

namespace {

constexpr float kStickDeadZone = 0.2f;      // of full deflection: worn sticks rest off centre
constexpr float kTriggerPressed = 0.5f;     // of full pull
constexpr float kLookRate = 50.0f;          // look axis units per second at full right stick
constexpr float kCursorSpeed = 0.9f;        // screen heights per second at full left stick
constexpr const char* kSwitchWeaponKey = "Q";  // the switch-weapon button's KeyShortcut

/// When a binding acts.
enum class Mode { Play, Menus, Both };

struct PadKey {
    SDL_GameControllerButton button;
    const char* key;  ///< held in the kit while the button is, and pressed for key shortcuts
    Mode mode;
};

constexpr PadKey kPadKeys[] = {
    {SDL_CONTROLLER_BUTTON_X, "R", Mode::Play},
    {SDL_CONTROLLER_BUTTON_Y, kSwitchWeaponKey, Mode::Play},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kSwitchWeaponKey, Mode::Play},
    {SDL_CONTROLLER_BUTTON_START, "Escape", Mode::Both},
    {SDL_CONTROLLER_BUTTON_BACK, "Escape", Mode::Both},
    {SDL_CONTROLLER_BUTTON_B, "Escape", Mode::Menus},
};

struct PadDirection {
    SDL_GameControllerButton button;
    Vec2 direction;  ///< origin bottom left, +y up
};

constexpr PadDirection kCursorPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {0.0f, 1.0f}},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {0.0f, -1.0f}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {-1.0f, 0.0f}},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {1.0f, 0.0f}},
};

bool actsIn(Mode mode, bool playing) { return mode == Mode::Both || (mode == Mode::Play) == playing; }

// SDL's axis range is -32768..32767; the far end is the same on both sides.
float unitAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Inside the dead zone a stick rests; beyond it the push grows from 0 again, so a small tilt
// past the edge is a small move, and full deflection is 1.
Vec2 outsideDeadZone(Vec2 stick) {
    const float length = glm::length(stick);
    if (length <= kStickDeadZone) return Vec2(0.0f);
    const float scaled = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
    return stick / length * scaled;
}

}  // namespace

Vec2 GamepadInput::Pad::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // SDL's sticks read +y downward; the kit's up is +y.
    return outsideDeadZone(Vec2(axes[x], -axes[y]));
}

GamepadInput::~GamepadInput() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    }
}

void GamepadInput::handleDevice(const SDL_ControllerDeviceEvent& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index here; later events name the pad by its instance id.
        SDL_GameController* controller = SDL_GameControllerOpen(event.which);
        if (controller == nullptr) {
            log::warning("gamepad {} could not be opened: {}", event.which, SDL_GetError());
            return;
        }
        Pad& pad = pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))];
        if (pad.controller != nullptr) {
            // SDL announces a pad that was there at start-up twice; opening counts references.
            SDL_GameControllerClose(controller);
            return;
        }
        pad.controller = controller;
        const char* name = SDL_GameControllerName(controller);
        log::info("gamepad connected: {}", name != nullptr ? name : "(unnamed)");
        return;
    }
    if (event.type != SDL_CONTROLLERDEVICEREMOVED) return;
    auto it = pads_.find(event.which);
    if (it == pads_.end()) return;
    if (it->second.controller != nullptr) SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void GamepadInput::handleAxis(const SDL_ControllerAxisEvent& event) {
    if (event.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    pads_[event.which].axes[event.axis] = unitAxis(event.value);
}

void GamepadInput::handleButton(const SDL_ControllerButtonEvent& event) {
    Pad& pad = pads_[event.which];
    if (event.state == SDL_PRESSED) {
        if (pad.held.insert(event.button).second) pad.pressed.insert(event.button);
    } else {
        pad.held.erase(event.button);
    }
}

void GamepadInput::contribute(InputFrame& frame, bool playing, float seconds) const {
    for (const auto& [id, pad] : pads_) {
        for (const PadKey& binding : kPadKeys) {
            if (!actsIn(binding.mode, playing) || !pad.holds(binding.button)) continue;
            frame.keys.insert(binding.key);
            if (pad.pressed.count(binding.button) != 0) frame.pressedKeys.emplace_back(binding.key);
        }
        if (!playing) continue;
        frame.offerMove(pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
        frame.look += pad.stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY) * kLookRate * seconds;
        if (pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerPressed || pad.holds(SDL_CONTROLLER_BUTTON_A)) {
            frame.buttons.insert(input_names::kFire1);
        }
    }
}

Vec2 GamepadInput::cursorVelocity() const {
    Vec2 velocity{0.0f};
    for (const auto& [id, pad] : pads_) {
        velocity += pad.stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        for (const PadDirection& entry : kCursorPad) {
            if (pad.held.count(entry.button) != 0) velocity += entry.direction;
        }
    }
    const float length = glm::length(velocity);
    return (length > 1.0f ? velocity / length : velocity) * kCursorSpeed;
}

void GamepadInput::endFrame() {
    for (auto& [id, pad] : pads_) pad.pressed.clear();
}

void GamepadInput::releaseAll() {
    for (auto& [id, pad] : pads_) {
        pad.axes.fill(0.0f);
        pad.held.clear();
        pad.pressed.clear();
    }
}

}  // namespace qf
