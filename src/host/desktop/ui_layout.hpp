#pragma once
// Where every shown UI element lies on the screen this frame, in draw order. Canvas units
// (1280 x 720, origin bottom left) are scaled uniformly to fit the window, so a layout made
// for a phone's landscape screen keeps its shape; anchors follow the window's edges.
#include <functional>
#include <vector>

#include "platform/handle.hpp"
#include "platform/math.hpp"
#include "platform/ui.hpp"

namespace qf {

class GameObject;
class World;

/// A rectangle in window pixels, origin bottom left (as OpenGL's viewport and the
/// touch-input kit's pointer).
struct PixelRect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

/// One shown UI element. An element turns with its object's rotation about the screen's
/// normal (the z axis): `rect` is its rectangle unturned about its centre, `axis` the
/// on-screen direction of its x axis; children lie in their parent's turned frame, so they
/// go round with it (the segments and icons of a spinning wheel).
struct UiElement {
    Ref<GameObject> object;
    PixelRect rect;
    float alpha = 1.0f;         ///< product of the fade groups above it (and its own)
    bool interactable = true;   ///< no fade group above it switches interaction or hits off
    int canvasOrder = 0;        ///< the sorting order of its canvas
    Vec2 axis{1.0f, 0.0f};      ///< unit vector: where the element's x axis points on the screen

    /// True when `pixel` lies inside the turned rectangle.
    bool contains(Vec2 pixel) const;
};

/// The on-screen direction of an object's x axis under its world rotation about z.
Vec2 screenAxisOf(const GameObject& object);
/// `v` turned from a frame whose x axis is `axis` onto the screen.
inline Vec2 turnedBy(Vec2 v, Vec2 axis) { return axis * v.x + Vec2(-axis.y, axis.x) * v.y; }

/// The reference size of a canvas, in canvas units.
inline constexpr Vec2 kCanvasReference = kCanvasSize;

class UiLayout {
public:
    /// Lays out every shown object under every shown Canvas of `world` for a window of
    /// `screen` pixels. Canvases draw in sorting order (then scene order), each subtree
    /// depth-first, a parent before its children.
    void build(const World& world, Vec2 screen);
    /// Shown elements, back to front.
    const std::vector<UiElement>& elements() const { return elements_; }
    /// Pixels per canvas unit.
    float scale() const { return scale_; }
    Vec2 screen() const { return screen_; }
    /// The element of `object`, or nullptr when it was not shown at the last build.
    const UiElement* find(const GameObject& object) const;
    /// The front-most interactable element containing `pixel` for which `accepts` holds,
    /// or nullptr. An element that blocks hits (it has an Image, Button, Slider or
    /// TouchControl) hides everything behind it, accepted or not.
    const UiElement* topmostAt(Vec2 pixel, const std::function<bool(const GameObject&)>& accepts) const;

private:
    std::vector<UiElement> elements_;
    float scale_ = 1.0f;
    Vec2 screen_{kCanvasReference};
};

}  // namespace qf
