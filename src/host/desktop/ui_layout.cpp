// Laying out the shown UI: placement rectangles, fade groups and the hit test.
#include "host/desktop/ui_layout.hpp"

#include <algorithm>

#include "kit/touch_control.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// An element without a RectTransform is stacked in a column in the middle of its parent,
// so content that has no layout yet can still be seen and pressed.
constexpr Vec2 kStackSlot{360.0f, 56.0f};  // canvas units
constexpr float kStackGap = 12.0f;

bool hasUiComponent(const GameObject& object) {
    return object.getComponent<Text>() != nullptr || object.getComponent<Image>() != nullptr ||
           object.getComponent<Button>() != nullptr || object.getComponent<Slider>() != nullptr ||
           object.getComponent<TouchControl>() != nullptr;
}

// Takes the touches and clicks that land on it (text and bare groups let them through).
bool blocksHits(const GameObject& object) {
    return object.getComponent<Image>() != nullptr || object.getComponent<Button>() != nullptr ||
           object.getComponent<Slider>() != nullptr || object.getComponent<TouchControl>() != nullptr;
}

bool stacked(const GameObject& object) {
    return object.getComponent<RectTransform>() == nullptr && hasUiComponent(object);
}

struct Inherited {
    PixelRect rect;
    Vec2 axis{1.0f, 0.0f};  // the parent's turn: children are placed in its frame
    float alpha = 1.0f;
    bool interactable = true;
    int canvasOrder = 0;
};

class LayoutBuilder {
public:
    LayoutBuilder(std::vector<UiElement>& out, float scale) : out_(out), scale_(scale) {}

    void addSubtree(GameObject& object, Inherited state, PixelRect rect) {
        if (const auto* group = object.getComponent<CanvasGroup>()) {
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            state.interactable = state.interactable && group->interactable && group->blocksRaycasts;
        }
        const Vec2 axis = screenAxisOf(object);
        out_.push_back(
            UiElement{Ref<GameObject>(&object), rect, state.alpha, state.interactable, state.canvasOrder, axis});
        state.rect = rect;
        state.axis = axis;
        addChildren(object, state);
    }

private:
    void addChildren(const GameObject& parent, const Inherited& state) {
        std::vector<GameObject*> stack;
        for (GameObject* child : parent.children()) {
            if (child->shown() && stacked(*child)) stack.push_back(child);
        }
        int slot = 0;
        for (GameObject* child : parent.children()) {
            if (!child->shown()) continue;
            PixelRect rect = state.rect;
            if (const auto* placement = child->getComponent<RectTransform>()) rect = place(*placement, state.rect);
            else if (stacked(*child)) rect = stackSlot(state.rect, slot++, static_cast<int>(stack.size()));
            addSubtree(*child, state, revolved(rect, state));
        }
    }

    PixelRect place(const RectTransform& placement, const PixelRect& parent) const {
        if (placement.stretch) return parent;
        const Vec2 size = placement.size * scale_;
        const Vec2 center = Vec2(parent.x, parent.y) + placement.anchor * Vec2(parent.w, parent.h) +
                            placement.offset * scale_;
        return PixelRect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }

    // A child placed in its parent's unturned rectangle, moved round the parent's centre by its turn.
    static PixelRect revolved(PixelRect rect, const Inherited& parent) {
        const Vec2 from = parent.rect.center();
        const Vec2 center = from + turnedBy(rect.center() - from, parent.axis);
        rect.x = center.x - rect.w * 0.5f;
        rect.y = center.y - rect.h * 0.5f;
        return rect;
    }

    PixelRect stackSlot(const PixelRect& parent, int slot, int count) const {
        const Vec2 size = kStackSlot * scale_;
        const float gap = kStackGap * scale_;
        const float total = static_cast<float>(count) * size.y + static_cast<float>(count - 1) * gap;
        const float top = parent.y + parent.h * 0.5f + total * 0.5f;
        const float y = top - static_cast<float>(slot + 1) * size.y - static_cast<float>(slot) * gap;
        return PixelRect{parent.x + (parent.w - size.x) * 0.5f, y, size.x, size.y};
    }

    std::vector<UiElement>& out_;
    float scale_;
};

// Shown canvases in scene order; a canvas inside another canvas is part of the outer one.
void collectCanvases(GameObject& object, std::vector<GameObject*>& canvases) {
    if (!object.shown()) return;
    if (object.getComponent<Canvas>() != nullptr) {
        canvases.push_back(&object);
        return;
    }
    for (GameObject* child : object.children()) collectCanvases(*child, canvases);
}

}  // namespace

Vec2 screenAxisOf(const GameObject& object) {
    const Vec3 x = object.worldRotation() * Vec3(1.0f, 0.0f, 0.0f);
    const Vec2 flat(x.x, x.y);
    const float length = glm::length(flat);
    return length > 1e-4f ? flat / length : Vec2(1.0f, 0.0f);
}

bool UiElement::contains(Vec2 pixel) const {
    // Into the element's own frame: turned back by its axis (the transpose of the turn).
    const Vec2 d = pixel - rect.center();
    const Vec2 local(d.x * axis.x + d.y * axis.y, -d.x * axis.y + d.y * axis.x);
    return rect.contains(rect.center() + local);
}

void UiLayout::build(const World& world, Vec2 screen) {
    elements_.clear();
    screen_ = screen;
    scale_ = canvasScale(screen);
    std::vector<GameObject*> canvases;
    for (GameObject* root : world.roots()) collectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const GameObject* a, const GameObject* b) {
        return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
    });
    LayoutBuilder builder(elements_, scale_);
    const PixelRect full{0.0f, 0.0f, screen.x, screen.y};
    for (GameObject* canvas : canvases) {
        Inherited state;
        state.canvasOrder = canvas->getComponent<Canvas>()->sortingOrder;
        builder.addSubtree(*canvas, state, full);
    }
}

const UiElement* UiLayout::find(const GameObject& object) const {
    for (const UiElement& element : elements_) {
        if (element.object.get() == &object) return &element;
    }
    return nullptr;
}

const UiElement* UiLayout::topmostAt(Vec2 pixel, const std::function<bool(const GameObject&)>& accepts) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const GameObject* object = it->object.get();
        if (object == nullptr || !it->interactable || !it->contains(pixel)) continue;
        if (!blocksHits(*object) && !accepts(*object)) continue;
        // A hit on a part of a control (the label or icon of a button) belongs to the
        // nearest accepted object above it, as on a phone.
        for (const GameObject* at = object; at != nullptr; at = at->parent()) {
            if (!accepts(*at)) continue;
            if (const UiElement* element = find(*at)) return element;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace qf
