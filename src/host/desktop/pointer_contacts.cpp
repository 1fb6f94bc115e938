// Presses on the UI by touch, mouse or the gamepads' cursor.
#include "host/desktop/pointer_contacts.hpp"

#include <algorithm>
#include <string_view>

#include "host/desktop/ui_layout.hpp"
#include "host/desktop/ui_targets.hpp"
#include "kit/touch_control.hpp"
#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

enum class ControlKind { Stick, Look, Button, Key };

struct ControlKindName {
    std::string_view name;
    ControlKind kind;
};

constexpr ControlKindName kControlKinds[] = {
    {touch_controls::kStick, ControlKind::Stick},
    {touch_controls::kLook, ControlKind::Look},
    {touch_controls::kButton, ControlKind::Button},
    {touch_controls::kKey, ControlKind::Key},
};

const ControlKindName* kindOf(const TouchControl& control) {
    for (const ControlKindName& entry : kControlKinds) {
        if (entry.name == control.kind) return &entry;
    }
    return nullptr;
}

// Bad control data is said once per touch (not per frame), and the touch does nothing.
void warnIfUnusable(const GameObject& owner) {
    const auto* control = owner.getComponent<TouchControl>();
    if (control == nullptr) return;
    const ControlKindName* kind = kindOf(*control);
    if (kind == nullptr) {
        log::warning("{}: TouchControl kind \"{}\" is none of stick, look, button, key; the touch does nothing",
                     owner.path(), control->kind);
    } else if ((kind->kind == ControlKind::Button || kind->kind == ControlKind::Key) && control->input.empty()) {
        log::warning("{}: TouchControl of kind \"{}\" names no input; the touch does nothing", owner.path(), control->kind);
    }
}

// The stick's push: the offset from the centre over half the size, kept inside the unit circle.
Vec2 stickValue(const PixelRect& rect, Vec2 position) {
    const Vec2 half{std::max(rect.w * 0.5f, 1.0f), std::max(rect.h * 0.5f, 1.0f)};
    const Vec2 value = (position - rect.center()) / half;
    const float length = glm::length(value);
    return length > 1.0f ? value / length : value;
}

void addControl(const Contact& contact, const UiLayout& layout, InputFrame& frame) {
    // A control hidden meanwhile lets go of its input; the contact stays its own.
    const TouchControl* control = shownTouchControl(contact.owner.get());
    const ControlKindName* kind = control != nullptr ? kindOf(*control) : nullptr;
    if (kind == nullptr) return;
    // Released, a stick springs back and a button lets go; the way a finger moved on the
    // look area before it lifted still turns.
    const bool held = contact.held();
    switch (kind->kind) {
    case ControlKind::Look:
        // Canvas units, so that a swipe turns as far on every screen size.
        frame.look += contact.drag / layout.scale() * control->lookSpeed;
        break;
    case ControlKind::Stick:
        if (const UiElement* element = layout.find(*contact.owner.get()); element != nullptr && held) {
            frame.offerMove(stickValue(element->rect, contact.position));
        }
        break;
    case ControlKind::Button:
        if (held && !control->input.empty()) frame.buttons.insert(control->input);
        break;
    case ControlKind::Key:
        if (held && !control->input.empty()) frame.keys.insert(control->input);
        break;
    }
}

}  // namespace

Contact* PointerContacts::find(ContactId id) {
    for (Contact& contact : contacts_) {
        if (contact.id == id && !contact.ended) return &contact;
    }
    return nullptr;
}

bool PointerContacts::isDown(ContactId id) const {
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Contact& contact) { return contact.id == id && !contact.ended; });
}

void PointerContacts::press(ContactId id, Vec2 pixel, const UiLayout& layout) {
    if (isDown(id)) return;  // a second down without an up: the first contact goes on
    Contact contact{id, nullptr, pixel};
    const UiElement* target = pointerTargetAt(layout, pixel);
    contact.over = target != nullptr;
    if (target != nullptr) {
        contact.owner = target->object;
        warnIfUnusable(*target->object.get());
    }
    contacts_.push_back(contact);
    dragSlider(contact, layout);
}

void PointerContacts::move(ContactId id, Vec2 pixel, const UiLayout& layout) {
    Contact* contact = find(id);
    if (contact == nullptr) return;
    contact->drag += pixel - contact->position;
    contact->position = pixel;
    const UiElement* under = pointerTargetAt(layout, pixel);
    contact->over = contact->owner && under != nullptr && under->object == contact->owner;
    dragSlider(*contact, layout);
}

void PointerContacts::release(ContactId id, Vec2 pixel, const UiLayout& layout) {
    move(id, pixel, layout);
    Contact* contact = find(id);
    if (contact == nullptr) return;
    contact->ended = true;
    GameObject* owner = contact->owner.get();
    if (owner == nullptr || !contact->over) return;
    if (auto* button = owner->getComponent<Button>()) clicks_.emplace_back(button);
}

void PointerContacts::cancel(ContactId id) {
    if (Contact* contact = find(id)) contact->ended = true;
}

void PointerContacts::cancelAll() {
    contacts_.clear();
    clicks_.clear();
    sliderDrags_.clear();
}

void PointerContacts::dragSlider(const Contact& contact, const UiLayout& layout) {
    GameObject* owner = contact.owner.get();
    auto* slider = owner != nullptr ? owner->getComponent<Slider>() : nullptr;
    const UiElement* element = slider != nullptr ? layout.find(*owner) : nullptr;
    if (element == nullptr || element->rect.w <= 0.0f) return;
    const float along = std::clamp((contact.position.x - element->rect.x) / element->rect.w, 0.0f, 1.0f);
    const float value = slider->minValue + along * (slider->maxValue - slider->minValue);
    // Only the last position of this pump counts: the slider's bindings run once a frame.
    for (SliderDrag& drag : sliderDrags_) {
        if (drag.slider.get() == slider) {
            drag.value = value;
            return;
        }
    }
    sliderDrags_.push_back({Ref<Slider>(slider), value});
}

void PointerContacts::contribute(InputFrame& frame, const UiLayout& layout) const {
    for (const Contact& contact : contacts_) addControl(contact, layout, frame);
}

void PointerContacts::runUi(World& world) {
    // A click may hide the panel of the next one; click() then refuses it, as a press on a
    // hidden button would.
    for (const SliderDrag& drag : sliderDrags_) {
        if (Slider* slider = drag.slider.get()) world.guarded(*slider, "setValue", [&] { slider->setValue(drag.value); });
    }
    for (const Ref<Button>& ref : clicks_) {
        if (Button* button = ref.get()) world.guarded(*button, "onClick", [&] { button->click(); });
    }
    clicks_.clear();
    sliderDrags_.clear();
}

void PointerContacts::endFrame() {
    std::erase_if(contacts_, [](const Contact& contact) { return contact.ended; });
    for (Contact& contact : contacts_) {
        contact.drag = Vec2(0.0f);
        contact.fresh = false;
    }
}

GameObject* PointerContacts::pressed() const {
    for (const Contact& contact : contacts_) {
        if (!contact.ended && contact.over) return contact.owner.get();
    }
    return nullptr;
}

}  // namespace qf
