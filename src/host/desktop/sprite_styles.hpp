#pragma once
// How each sprite looks. The game ships no bitmap art: a sprite name stands for a few flat
// layers (plates, circles, rings, bars, glyphs) that the UI renderer draws at any size, so
// the on-screen controls stay sharp on every screen.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/render.hpp"

namespace qf {

/// The shapes a sprite layer can take.
enum class SpriteShape : std::uint8_t {
    None,       ///< ends a style's layers
    Plate,      ///< a filled rectangle with rounded corners
    Frame,      ///< the outline of a plate
    Circle,     ///< a filled disc in the middle of the box
    Ring,       ///< the outline of a circle
    Bar,        ///< a plate filled from the left to the Image's fillAmount
    RadialBar,  ///< a ring filled clockwise from the top to the fillAmount, with a dot at its end
    Glyph,      ///< text from the font, as large as fits the box
    Cross,      ///< four thin lines around an open centre (a crosshair)
    Slash,      ///< a line from the bottom left to the top right corner (a "switched off" mark)
    Sector,     ///< a slice of a disc, clockwise from the top to the Image's fillAmount of a turn
};

/// A part of the element's rectangle, in fractions of it: (0, 0) bottom left, (1, 1) top right.
struct SpriteBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 1.0f;
};

/// One drawn layer of a sprite. The Image's colour tints a sprite as a colour would tint
/// white artwork: a layer of the sprite's body takes that colour (the layer's own colour
/// shows while the Image's is the default white); a detail (an icon, a rim, a bar's track)
/// keeps its own colour so it stays readable on any body. Both take the Image's opacity.
struct SpriteLayer {
    SpriteShape shape = SpriteShape::None;
    Color color;             ///< the colour under a white Image colour
    SpriteBox box;           ///< where in the element the layer lies (default: all of it)
    float rounding = 0.0f;   ///< corner radius, fraction of the box's smaller side
    float thickness = 0.0f;  ///< of outlines and lines, fraction of the box's smaller side
    std::string_view glyph;  ///< UTF-8 text of a Glyph layer
    bool detail = false;     ///< keeps its colour whatever the Image's colour
};

inline constexpr int kMaxSpriteLayers = 4;

/// A sprite's look: its layers, back to front.
struct SpriteStyle {
    std::string_view name;  ///< the Image's sprite name, or a prefix of it when `prefix`
    bool prefix = false;    ///< stands for every name that starts with `name` ("weapon_3")
    std::array<SpriteLayer, kMaxSpriteLayers> layers{};
};

/// A colour from 0xRRGGBB and an opacity 0..1.
constexpr Color rgb(std::uint32_t hex, float alpha = 1.0f) {
    return Color{static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

/// The look of `sprite`: an exact name first, else the longest matching prefix; nullptr for
/// an unknown or empty name (drawn as a plain rectangle in the Image's colour).
const SpriteStyle* findSpriteStyle(std::string_view sprite);

/// The plate of a button that has no Image of its own.
const SpriteStyle& defaultButtonStyle();

/// Every style the table knows, in table order (for checks over content).
std::span<const SpriteStyle> spriteStyles();

}  // namespace qf
