#pragma once
// Presses on the UI by touch, mouse or the gamepads' cursor. A contact that starts on an
// element (a Button, Slider or TouchControl) belongs to it until it ends, whatever it passes
// over meanwhile: a finger on the fire button never moves the aim, and a drag that starts on
// the look area keeps turning the view when it crosses a button.
#include <cstdint>
#include <limits>
#include <vector>

#include "host/desktop/input_frame.hpp"
#include "platform/handle.hpp"

namespace qf {

class Button;
class GameObject;
class Slider;
class UiLayout;
class World;

/// One contact: a finger of a touch device, the mouse, or the gamepads' cursor.
struct ContactId {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    bool operator==(const ContactId&) const = default;
};

/// A contact that is down, or that ended during this pump.
struct Contact {
    ContactId id;
    Ref<GameObject> owner;  ///< the element it started on; empty when it started on none
    Vec2 position{0.0f};    ///< pixels, origin bottom left
    Vec2 drag{0.0f};        ///< pixels moved since the last frame
    bool over = true;       ///< the owner is the element under it now
    bool ended = false;
    bool fresh = true;      ///< began in this pump
    /// Down for the kit this frame: still down, or a tap that began and ended within this
    /// pump (so that the kit sees it at all).
    bool held() const { return !ended || fresh; }
};

class PointerContacts {
public:
    /// The mouse's contact (left button while the pointer is free).
    static constexpr ContactId kMouse{std::numeric_limits<std::int64_t>::min(), 0};
    /// The gamepads' virtual cursor (A while the pointer is free).
    static constexpr ContactId kPadCursor{std::numeric_limits<std::int64_t>::min(), 1};

    /// A contact begins at `pixel` and takes the front-most element there that takes presses.
    void press(ContactId id, Vec2 pixel, const UiLayout& layout);
    /// A contact moves: look areas gather the drag, a slider follows it. Unknown ids do nothing.
    void move(ContactId id, Vec2 pixel, const UiLayout& layout);
    /// A contact ends at `pixel`; the Button it began on is clicked if it ends over it.
    void release(ContactId id, Vec2 pixel, const UiLayout& layout);
    /// Ends a contact without clicking (its device went away).
    void cancel(ContactId id);
    /// Ends every contact without clicking (the window lost the focus).
    void cancelAll();
    /// Whether that contact is down.
    bool isDown(ContactId id) const;

    /// Adds what the on-screen controls ask: the stick's move, the look areas' drags, and
    /// the buttons and keys of held contacts (Contact::held).
    void contribute(InputFrame& frame, const UiLayout& layout) const;
    /// Clicks the buttons and sets the sliders that this pump completed, each inside the
    /// world's failure guard.
    void runUi(World& world);
    /// Drops the contacts that ended and starts the next frame's drags.
    void endFrame();

    /// The kit's primary pointer: the oldest contact of this pump (one that ended in it
    /// included, so the kit sees where it lifted), or nullptr.
    const Contact* primary() const { return contacts_.empty() ? nullptr : &contacts_.front(); }
    /// The element that the oldest contact down over its own element presses (its pressed
    /// look), or nullptr.
    GameObject* pressed() const;

private:
    struct SliderDrag {
        Ref<Slider> slider;
        float value = 0.0f;
    };
    Contact* find(ContactId id);
    void dragSlider(const Contact& contact, const UiLayout& layout);

    std::vector<Contact> contacts_;  // oldest first
    std::vector<Ref<Button>> clicks_;
    std::vector<SliderDrag> sliderDrags_;
};

}  // namespace qf
