// The desktop host's input: SDL events into the touch-input kit and onto the UI.
#include "host/desktop/desktop_input.hpp"

#include "host/desktop/ui_layout.hpp"
#include "host/desktop/ui_targets.hpp"
#include "kit/touch_control.hpp"
#include "kit/touch_input.hpp"
#include "platform/input.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

ContactId fingerContact(const SDL_TouchFingerEvent& event) { return ContactId{event.touchId, event.fingerId}; }

// Writes a set of held names, releasing those held at the last write and not any more.
template <class Set>
void writeHeld(const std::set<std::string>& now, std::set<std::string>& written, Set&& set) {
    for (const std::string& name : written) {
        if (now.count(name) == 0) set(name, false);
    }
    for (const std::string& name : now) set(name, true);
    written = now;
}

}  // namespace

DesktopInput::DesktopInput(TouchInput& input) : input_(input) {}

void DesktopInput::setWindowSize(Vec2 points) {
    if (points.x > 0.0f && points.y > 0.0f) windowPoints_ = points;
}

void DesktopInput::handle(const SDL_Event& event, const UiLayout& layout, Vec2 screen) {
    screen_ = screen;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: keyboard_.handle(event.key); break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) handleMouseMotion(event.motion, layout);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) handleMouseButton(event.button, layout);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) handleFinger(event.tfinger, layout);
        break;
    case SDL_CONTROLLERDEVICEADDED: gamepad_.handleDevice(event.cdevice); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepad_.handleDevice(event.cdevice);
        contacts_.cancel(PointerContacts::kPadCursor);
        break;
    case SDL_CONTROLLERAXISMOTION: gamepad_.handleAxis(event.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: handlePadButton(event.cbutton, layout); break;
    case SDL_WINDOWEVENT: handleWindow(event.window); break;
    default: break;
    }
}

Vec2 DesktopInput::mousePixel(int x, int y) const {
    const Vec2 perPoint = windowPoints_ ? screen_ / *windowPoints_ : Vec2(1.0f);
    // The centre of the point under the mouse, flipped to grow upward.
    return {(static_cast<float>(x) + 0.5f) * perPoint.x, screen_.y - (static_cast<float>(y) + 0.5f) * perPoint.y};
}

Vec2 DesktopInput::pointerPosition() const { return pointer_.value_or(screen_ * 0.5f); }

void DesktopInput::moveMouseFree(Vec2 pixel) {
    pointer_ = pixel;
    mouseInside_ = true;
    padCursor_.reset();  // the mouse took over; the cursor comes back where the mouse left it
}

void DesktopInput::handleMouseMotion(const SDL_MouseMotionEvent& event, const UiLayout& layout) {
    if (wantsPointerLock(layout) && !contacts_.isDown(PointerContacts::kMouse)) {
        mouseMotion_ += Vec2(static_cast<float>(event.xrel), -static_cast<float>(event.yrel));
        return;
    }
    moveMouseFree(mousePixel(event.x, event.y));
    contacts_.move(PointerContacts::kMouse, *pointer_, layout);
}

void DesktopInput::handleMouseButton(const SDL_MouseButtonEvent& event, const UiLayout& layout) {
    if (event.button != SDL_BUTTON_LEFT) return;
    if (event.state == SDL_PRESSED) {
        if (wantsPointerLock(layout)) {
            mouseFire_ = true;
            mouseFirePressed_ = true;
            return;
        }
        moveMouseFree(mousePixel(event.x, event.y));
        contacts_.press(PointerContacts::kMouse, *pointer_, layout);
        return;
    }
    // The lock may have changed while the button was down: let go of both.
    mouseFire_ = false;
    if (contacts_.isDown(PointerContacts::kMouse)) {
        moveMouseFree(mousePixel(event.x, event.y));
        contacts_.release(PointerContacts::kMouse, *pointer_, layout);
    }
}

void DesktopInput::handleFinger(const SDL_TouchFingerEvent& event, const UiLayout& layout) {
    // Finger positions are fractions of the window, y downward.
    const Vec2 pixel{event.x * screen_.x, (1.0f - event.y) * screen_.y};
    const ContactId id = fingerContact(event);
    if (event.type == SDL_FINGERDOWN) contacts_.press(id, pixel, layout);
    else if (event.type == SDL_FINGERMOTION) contacts_.move(id, pixel, layout);
    else contacts_.release(id, pixel, layout);
}

void DesktopInput::handlePadButton(const SDL_ControllerButtonEvent& event, const UiLayout& layout) {
    if (event.button == SDL_CONTROLLER_BUTTON_A) {
        // In the menus A is the cursor's click; in play the gamepad's bindings have it.
        if (event.state == SDL_PRESSED && !wantsPointerLock(layout)) {
            padCursor_ = pointerPosition();
            pointer_ = padCursor_;
            contacts_.press(PointerContacts::kPadCursor, *padCursor_, layout);
            return;
        }
        if (event.state == SDL_RELEASED && contacts_.isDown(PointerContacts::kPadCursor)) {
            contacts_.release(PointerContacts::kPadCursor, pointerPosition(), layout);
        }
    }
    gamepad_.handleButton(event);
}

void DesktopInput::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        setWindowSize(Vec2(static_cast<float>(event.data1), static_cast<float>(event.data2)));
        break;
    case SDL_WINDOWEVENT_ENTER: mouseInside_ = true; break;
    case SDL_WINDOWEVENT_LEAVE: mouseInside_ = false; break;
    // Ups that happen while another window has the focus never come: nothing stays held.
    case SDL_WINDOWEVENT_FOCUS_LOST: releaseAll(); break;
    default: break;
    }
}

void DesktopInput::releaseAll() {
    keyboard_.releaseAll();
    contacts_.cancelAll();
    gamepad_.releaseAll();
    mouseFire_ = false;
    mouseFirePressed_ = false;
    mouseMotion_ = Vec2(0.0f);
}

bool DesktopInput::wantsPointerLock(const UiLayout& layout) const {
    for (const UiElement& element : layout.elements()) {
        const TouchControl* control = shownTouchControl(element.object.get());
        if (control == nullptr || control->kind != touch_controls::kLook) continue;
        // Reachable at its centre or a quarter in from any corner: a panel covers all five
        // points, while a crosshair or a button over one of them does not free the pointer.
        const PixelRect& r = element.rect;
        const Vec2 points[] = {r.center(), {r.x + r.w * 0.25f, r.y + r.h * 0.25f}, {r.x + r.w * 0.75f, r.y + r.h * 0.25f},
                               {r.x + r.w * 0.25f, r.y + r.h * 0.75f}, {r.x + r.w * 0.75f, r.y + r.h * 0.75f}};
        for (const Vec2 point : points) {
            const UiElement* front = pointerTargetAt(layout, point);
            if (front != nullptr && front->object == element.object) return true;
        }
    }
    return false;
}

GameObject* DesktopInput::hovered(const UiLayout& layout) const {
    if ((!mouseInside_ && !padCursor_) || wantsPointerLock(layout)) return nullptr;
    const UiElement* under = pointerTargetAt(layout, pointerPosition());
    return under != nullptr ? under->object.get() : nullptr;
}

void DesktopInput::movePadCursor(bool playing, float seconds, const UiLayout& layout) {
    if (playing) {
        padCursor_.reset();
        return;
    }
    const Vec2 velocity = gamepad_.cursorVelocity();
    if (velocity == Vec2(0.0f) || seconds <= 0.0f) return;
    const Vec2 screen = layout.screen();
    const Vec2 at = pointerPosition() + velocity * (seconds * screen.y);
    padCursor_ = glm::clamp(at, Vec2(0.0f), screen - Vec2(1.0f));
    pointer_ = padCursor_;
    contacts_.move(PointerContacts::kPadCursor, *padCursor_, layout);
}

void DesktopInput::flush(World& world, const UiLayout& layout) {
    const bool playing = wantsPointerLock(layout);
    // The last frame's real time: the right stick turns and the cursor glides at the same
    // speed whatever the frame rate.
    const auto seconds = static_cast<float>(world.time().unscaledDeltaTime);
    movePadCursor(playing, seconds, layout);

    InputFrame frame;
    keyboard_.contribute(frame);
    contacts_.contribute(frame, layout);
    gamepad_.contribute(frame, playing, seconds);
    frame.look += mouseMotion_ * kMouseAxisPerCount;
    if (mouseFire_ || mouseFirePressed_) frame.buttons.insert(input_names::kFire1);
    input_.setScreenSize(layout.screen());
    write(frame, playing);

    contacts_.runUi(world);
    clickShortcuts(world, layout, frame.pressedKeys);
    endFrame();
}

void DesktopInput::write(const InputFrame& frame, bool playing) {
    input_.setAxis(input_names::kHorizontal, frame.move.x);
    input_.setAxis(input_names::kVertical, frame.move.y);
    input_.setAxis(input_names::kMouseX, frame.look.x);
    input_.setAxis(input_names::kMouseY, frame.look.y);
    writeHeld(frame.buttons, writtenButtons_, [&](const std::string& name, bool down) { input_.setButton(name, down); });
    writeHeld(frame.keys, writtenKeys_, [&](const std::string& name, bool down) { input_.setKey(name, down); });
    if (const Contact* primary = contacts_.primary()) {
        pointer_ = primary->position;  // where a finger lifts, the kit's pointer stays
        input_.setPointer(primary->position, primary->held());
    } else if (playing) {
        // A locked mouse aims with the middle of the screen, where the crosshair is.
        input_.setPointer(input_.screenSize() * 0.5f, mouseFire_ || mouseFirePressed_);
    } else {
        input_.setPointer(pointerPosition(), false);
    }
}

void DesktopInput::clickShortcuts(World& world, const UiLayout& layout, const std::vector<std::string>& pressedKeys) {
    std::set<std::string> done;  // one click per key and frame, even if two devices pressed it
    for (const std::string& key : pressedKeys) {
        if (!done.insert(key).second) continue;
        if (Button* button = shortcutButton(layout, key)) world.guarded(*button, "onClick", [&] { button->click(); });
    }
}

void DesktopInput::endFrame() {
    keyboard_.endFrame();
    contacts_.endFrame();
    gamepad_.endFrame();
    mouseMotion_ = Vec2(0.0f);
    mouseFirePressed_ = false;
}

}  // namespace qf
