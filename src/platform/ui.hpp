#pragma once
// Screen UI components: state that the game writes, tests read and the desktop host draws.
// Canvas units: a 1280 x 720 landscape reference screen, origin bottom left, +y up; the
// host scales them to the window.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// The reference size of a canvas, in canvas units.
inline constexpr Vec2 kCanvasSize{1280.0f, 720.0f};

/// Screen pixels per canvas unit on a screen of `screenSize` pixels: canvas units are scaled
/// uniformly to fit the screen.
inline float canvasScale(Vec2 screenSize) {
    const float x = screenSize.x / kCanvasSize.x, y = screenSize.y / kCanvasSize.y;
    return x < y ? x : y;
}

/// Placement of a UI element on its canvas, in canvas units (1280 x 720 reference).
class RectTransform : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};    ///< 0..1 of the parent rectangle, (0, 0) its bottom left
    Vec2 offset{0.0f, 0.0f};    ///< of the element's centre from the anchor, canvas units
    Vec2 size{100.0f, 30.0f};   ///< canvas units
    bool stretch = false;        ///< fills the parent rectangle (anchor, offset and size unused)
    static void reflect(TypeBuilder<RectTransform>& t);
};

/// A text label.
class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    std::string color = "#FFFFFF";
    /// Drawn at the largest size from minSize to maxSize at which it fits its rectangle
    /// (fontSize unused).
    bool autoSize = false;
    int minSize = 1;    ///< canvas units
    int maxSize = 500;  ///< canvas units
    static void reflect(TypeBuilder<Text>& t);
};

/// An image, with a fill fraction for bars and radial timers.
class Image : public Component {
public:
    std::string sprite;
    std::string color = "#FFFFFF";
    float fillAmount = 1.0f;  ///< 0..1
    static void reflect(TypeBuilder<Image>& t);
};

/// A button: a click runs its bindings when it is shown and interactable.
class Button : public Component {
public:
    std::vector<Binding> onClick;
    bool interactable = true;
    /// Runs the bindings (as a press does); false if the button is hidden or not interactable.
    bool click();
    static void reflect(TypeBuilder<Button>& t);
};

/// A slider: a value change runs its bindings.
class Slider : public Component {
public:
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::vector<Binding> onValueChanged;
    /// Sets the value (clamped to the range) and runs the bindings if it changed.
    void setValue(float newValue);
    /// Sets the value without running the bindings.
    void setValueWithoutNotify(float newValue);
    static void reflect(TypeBuilder<Slider>& t);
};

/// A key that clicks the button on the same object, as a press would (desktop host:
/// Escape clicks the shown pause or back button). Key names as the touch-input kit's.
class KeyShortcut : public Component {
public:
    std::string key;
    static void reflect(TypeBuilder<KeyShortcut>& t);
};

/// How a canvas is placed.
namespace canvas_modes {
inline constexpr const char* kScreenSpaceOverlay = "ScreenSpaceOverlay";  ///< over the whole screen, after the cameras
inline constexpr const char* kScreenSpaceCamera = "ScreenSpaceCamera";    ///< in front of a camera
inline constexpr const char* kWorldSpace = "WorldSpace";                  ///< a surface in the scene
}  // namespace canvas_modes

/// The root of a screen UI. The desktop host draws every kind over the screen; the kind
/// tells components that need a screen overlay (floating health bars) which canvas serves.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    std::string renderMode = canvas_modes::kScreenSpaceOverlay;
    bool isScreenOverlay() const { return renderMode == canvas_modes::kScreenSpaceOverlay; }
    static void reflect(TypeBuilder<Canvas>& t);
};

/// A fade group: opacity and interaction for a UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  ///< 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    static void reflect(TypeBuilder<CanvasGroup>& t);
};

/// Registers the engine's own component types (UI, audio, camera).
void registerPlatformTypes(TypeRegistry& registry);

}  // namespace qf
