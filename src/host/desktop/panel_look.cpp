// Choosing the look of a screen-covering panel and the card around its content.
#include "host/desktop/panel_look.hpp"

#include <algorithm>

#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace qf {

namespace {

// Within a pixel of the window's size counts as covering it (rounding of the layout).
constexpr float kCoverSlack = 2.0f;

bool isPanel(const GameObject& object) {
    const auto* image = object.getComponent<Image>();
    return image != nullptr && image->sprite == "panel";
}

bool covers(const PixelRect& rect, Vec2 screen) {
    return rect.x <= kCoverSlack && rect.y <= kCoverSlack && rect.x + rect.w >= screen.x - kCoverSlack &&
           rect.y + rect.h >= screen.y - kCoverSlack;
}

bool isUnder(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* p = object.parent(); p != nullptr; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w);
    const float y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The shown content under elements[index] (its subtree follows it in draw order), or nullopt
// when it holds a card of its own or nothing to show.
std::optional<PixelRect> contentBounds(std::span<const UiElement> elements, std::size_t index) {
    const GameObject& panel = *elements[index].object.get();
    std::optional<PixelRect> bounds;
    for (std::size_t i = index + 1; i < elements.size(); ++i) {
        const GameObject* object = elements[i].object.get();
        if (object == nullptr || !isUnder(*object, panel)) break;
        if (object->parent() == &panel && isPanel(*object)) return std::nullopt;
        bounds = bounds ? unite(*bounds, elements[i].rect) : elements[i].rect;
    }
    return bounds;
}

}  // namespace

bool showsContent(const UiElement& element) {
    const GameObject* object = element.object.get();
    if (object == nullptr) return false;
    const auto* text = object->getComponent<Text>();
    return (text != nullptr && !text->text.empty()) || object->getComponent<Button>() != nullptr ||
           object->getComponent<Slider>() != nullptr;
}

std::optional<PanelLook> panelLookAt(std::span<const UiElement> elements, std::size_t index, Vec2 screen, float scale,
                                     bool contentBehind) {
    const UiElement& element = elements[index];
    const GameObject* object = element.object.get();
    if (object == nullptr || !isPanel(*object) || !covers(element.rect, screen)) return std::nullopt;
    if (!contentBehind) return PanelLook{findSpriteStyle("panel_screen"), std::nullopt};
    PanelLook look{findSpriteStyle("dialog_backdrop"), contentBounds(elements, index)};
    if (look.card) {
        const float pad = kCardPadding * scale;
        look.card = PixelRect{look.card->x - pad, look.card->y - pad, look.card->w + 2 * pad, look.card->h + 2 * pad};
    }
    return look;
}

}  // namespace qf
