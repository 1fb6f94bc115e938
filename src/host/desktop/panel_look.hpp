#pragma once
// How a panel that covers the whole screen is drawn. Over nothing (a menu screen) it keeps
// the plain "panel_screen" look. Over other UI (a dialog over the menu, the pause or win
// panel over the HUD) it dims what lies behind ("dialog_backdrop") and, unless it holds a
// card of its own (a child "panel"), sets its content on an opaque card ("dialog_card")
// around its shown children, so nothing behind shows through its text.
#include <cstddef>
#include <optional>
#include <span>

#include "host/desktop/sprite_styles.hpp"
#include "host/desktop/ui_layout.hpp"

namespace qf {

/// The looks of one screen-covering panel.
struct PanelLook {
    const SpriteStyle* backdrop = nullptr;  ///< drawn over the panel's whole rectangle
    std::optional<PixelRect> card;          ///< an opaque card behind the content, when it needs one
};

/// Pixels of card around the panel's content, per canvas unit of scale.
inline constexpr float kCardPadding = 28.0f;

/// True when the element shows something to read or press (text, a button, a slider).
bool showsContent(const UiElement& element);

/// The look of elements[index] when it is a "panel" Image covering the whole `screen`;
/// nullopt for every other element. `contentBehind`: something drawn before it shows content.
std::optional<PanelLook> panelLookAt(std::span<const UiElement> elements, std::size_t index, Vec2 screen, float scale,
                                     bool contentBehind);

}  // namespace qf
