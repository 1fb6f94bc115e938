// The keyboard in the desktop input.
#include "host/desktop/keyboard_input.hpp"

namespace qf {

namespace {

/// A key that moves: it pushes its axis toward `direction`.
struct MoveKey {
    SDL_Scancode key;
    bool horizontal;  ///< "Horizontal" (else "Vertical")
    float direction;
};

constexpr MoveKey kMoveKeys[] = {
    {SDL_SCANCODE_W, false, 1.0f},  {SDL_SCANCODE_UP, false, 1.0f},
    {SDL_SCANCODE_S, false, -1.0f}, {SDL_SCANCODE_DOWN, false, -1.0f},
    {SDL_SCANCODE_D, true, 1.0f},   {SDL_SCANCODE_RIGHT, true, 1.0f},
    {SDL_SCANCODE_A, true, -1.0f},  {SDL_SCANCODE_LEFT, true, -1.0f},
};

bool isMoveKey(SDL_Scancode key) {
    for (const MoveKey& move : kMoveKeys) {
        if (move.key == key) return true;
    }
    return false;
}

}  // namespace

void KeyboardInput::handle(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    if (event.state == SDL_PRESSED) {
        if (event.repeat != 0 || held_.count(code) != 0) return;
        std::string name = SDL_GetKeyName(code);
        if (!name.empty()) {
            held_[code] = name;
            pressed_.push_back(std::move(name));
        }
        if (isMoveKey(event.keysym.scancode)) {
            heldMoves_.insert(event.keysym.scancode);
            pressedMoves_.insert(event.keysym.scancode);
        }
        return;
    }
    held_.erase(code);
    heldMoves_.erase(event.keysym.scancode);
}

void KeyboardInput::contribute(InputFrame& frame) const {
    // Each direction is on or off, so opposite keys cancel and two keys for one way
    // (W and Up) do not push harder than one.
    Vec2 positive{0.0f}, negative{0.0f};
    for (const MoveKey& move : kMoveKeys) {
        if (heldMoves_.count(move.key) == 0 && pressedMoves_.count(move.key) == 0) continue;
        float& side = move.direction > 0.0f ? (move.horizontal ? positive.x : positive.y)
                                            : (move.horizontal ? negative.x : negative.y);
        side = 1.0f;
    }
    frame.offerMove(positive - negative);
    for (const auto& [code, name] : held_) frame.keys.insert(name);
    for (const std::string& name : pressed_) {
        frame.keys.insert(name);
        frame.pressedKeys.push_back(name);
    }
}

void KeyboardInput::endFrame() {
    pressed_.clear();
    pressedMoves_.clear();
}

void KeyboardInput::releaseAll() {
    held_.clear();
    heldMoves_.clear();
    endFrame();
}

}  // namespace qf
