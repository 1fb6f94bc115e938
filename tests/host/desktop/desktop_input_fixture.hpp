#pragma once
// Tiny UI worlds and hand-made SDL events for the desktop input's tests. The window is
// 1280 x 720 pixels, so a canvas unit is a pixel; event positions are in SDL's terms (pixels
// from the top left) and the kit's answers in its own (origin bottom left).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "host/desktop/desktop_input.hpp"
#include "host/desktop/ui_layout.hpp"
#include "kit/touch_control.hpp"
#include "kit/touch_input.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"
#include "support/ui_elements.hpp"

namespace qf::testing {

inline constexpr Vec2 kScreen{1280.0f, 720.0f};

/// A binding target that writes down which button was clicked and the slider values it got.
class ClickLog : public Component {
public:
    std::vector<std::string> clicks;
    std::vector<float> levels;
    void clicked(const std::string& name) { clicks.push_back(name); }
    void setLevel(float level) { levels.push_back(level); }
    static void reflect(TypeBuilder<ClickLog>& t) { t.op("clicked", &ClickLog::clicked).op("setLevel", &ClickLog::setLevel); }
};

// Events, positions in SDL's pixels (y downward).
struct Key {
    SDL_Scancode code;
    SDL_Keycode sym;
};
inline constexpr Key kW{SDL_SCANCODE_W, SDLK_w}, kA{SDL_SCANCODE_A, SDLK_a}, kS{SDL_SCANCODE_S, SDLK_s},
    kD{SDL_SCANCODE_D, SDLK_d}, kUp{SDL_SCANCODE_UP, SDLK_UP}, kDown{SDL_SCANCODE_DOWN, SDLK_DOWN},
    kLeft{SDL_SCANCODE_LEFT, SDLK_LEFT}, kRight{SDL_SCANCODE_RIGHT, SDLK_RIGHT}, kR{SDL_SCANCODE_R, SDLK_r},
    kQ{SDL_SCANCODE_Q, SDLK_q}, kEscape{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE};

inline SDL_Event keyEvent(Key key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = key.code;
    e.key.keysym.sym = key.sym;
    return e;
}
inline SDL_Event press(Key key) { return keyEvent(key, true); }
inline SDL_Event release(Key key) { return keyEvent(key, false); }

inline SDL_Event mouseMove(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}
/// A locked mouse's motion (the position does not matter).
inline SDL_Event mouseTurn(int dx, int dy) { return mouseMove(640, 360, dx, dy); }
inline SDL_Event mouseButton(Vec2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
}
inline SDL_Event mouseDown(Vec2 at = {640.0f, 360.0f}) { return mouseButton(at, true); }
inline SDL_Event mouseUp(Vec2 at = {640.0f, 360.0f}) { return mouseButton(at, false); }
/// The same event as SDL makes it from a touch.
inline SDL_Event fromTouch(SDL_Event e) {
    if (e.type == SDL_MOUSEMOTION) e.motion.which = SDL_TOUCH_MOUSEID;
    else e.button.which = SDL_TOUCH_MOUSEID;
    return e;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / kScreen.x;  // SDL gives fractions of the window
    e.tfinger.y = at.y / kScreen.y;
    return e;
}
inline SDL_Event fingerDown(SDL_FingerID id, Vec2 at) { return finger(SDL_FINGERDOWN, id, at); }
inline SDL_Event fingerMove(SDL_FingerID id, Vec2 at) { return finger(SDL_FINGERMOTION, id, at); }
inline SDL_Event fingerUp(SDL_FingerID id, Vec2 at) { return finger(SDL_FINGERUP, id, at); }

inline constexpr SDL_JoystickID kPad = 3;
inline SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = kPad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}
inline SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = kPad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

using Pump = std::vector<SDL_Event>;

/// The host's side of one run: a touch input, the desktop input writing into it, and the
/// layout of the world's UI, rebuilt before every pump as the window loop does.
struct InputSession {
    explicit InputSession(Runtime& runtime) : runtime(runtime) {}
    /// Hands the events over, flushes, and starts the kit's frame.
    void pump(const Pump& events) {
        layout.build(runtime, kScreen);
        for (const SDL_Event& e : events) desktop.handle(e, layout, kScreen);
        desktop.flush(runtime, layout);
        touch.beginFrame();
    }
    void pumps(const std::vector<Pump>& all) {
        for (const Pump& events : all) pump(events);
    }
    Runtime& runtime;
    TouchInput touch;
    DesktopInput desktop{touch};
    UiLayout layout;
};

/// Registered types, a world, a canvas, and helpers that place UI elements on it.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformTypes(TypeRegistry::global());
        registerKitTypes(TypeRegistry::global());
        TypeRegistry::global().add<ClickLog>("DesktopInputClickLog");
        clickLog = world.runtime.createObject("ClickLog")->addComponent<ClickLog>();
        canvas = canvasObject("Canvas", 0);
    }

    GameObject* canvasObject(const std::string& name, int sortingOrder) {
        GameObject* object = world.runtime.createObject(name);
        object->addComponent<Canvas>()->sortingOrder = sortingOrder;
        return object;
    }
    /// An element centred at `center` (canvas units = pixels, origin bottom left).
    GameObject* place(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        return placeElement(world.runtime, parent != nullptr ? parent : canvas, name, center, size);
    }
    TouchControl* control(const std::string& name, const char* kind, const std::string& input, Vec2 center, Vec2 size,
                          GameObject* parent = nullptr) {
        auto* c = place(name, center, size, parent)->addComponent<TouchControl>();
        c->kind = kind;
        c->input = input;
        return c;
    }
    /// A button that writes its name into the click log; with a key shortcut if `key` is set.
    Button* button(const std::string& name, Vec2 center, Vec2 size, const std::string& key = "",
                   GameObject* parent = nullptr) {
        GameObject* object = place(name, center, size, parent);
        auto* b = object->addComponent<Button>();
        b->onClick = {Binding{&clickLog->gameObject(), "DesktopInputClickLog", "clicked", OpArg{name}}};
        if (!key.empty()) object->addComponent<KeyShortcut>()->key = key;
        return b;
    }
    /// A full-screen panel that covers what is behind it.
    GameObject* panel(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = place(name, kScreen * 0.5f, kScreen, parent);
        object->addComponent<Image>();
        return object;
    }

    TestWorld world;
    ClickLog* clickLog = nullptr;
    GameObject* canvas = nullptr;
};

/// SDL's position of a point given in the kit's terms (origin bottom left).
inline Vec2 sdlAt(Vec2 ours) { return {ours.x, kScreen.y - ours.y}; }

}  // namespace qf::testing
