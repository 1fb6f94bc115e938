#pragma once
// A floating health bar over a scene object, drawn on the screen overlay canvas. It is bound
// to a float field of any component by name (healthLink), fills to the ratio of current to
// full health with a trailing fill behind, fades by state (full, damaged, just hit, dead,
// hidden), shrinks with distance and can print "current / full".
#include <string>

#include "fx/alpha_settings.hpp"
#include "fx/remote_field.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Camera;
class Canvas;
class CanvasGroup;
class HealthbarRoot;
class Image;
class Text;

/// Where the health text sits about the bar.
enum class HealthInfoAlignment { top = 0, center = 1, bottom = 2 };

class HealthBar : public Component {
public:
    /// The name of the bar copies and of the canvas child that holds them.
    static constexpr const char* kBarName = "HealthBar";
    static constexpr const char* kRootName = "HealthbarRoot";

    RemoteFloatHealth healthLink;     ///< the bound health value
    Ref<GameObject> HealthbarTemplate;  ///< a fade group with children "Health", "Background", "HealthInfo"
    float yOffset = 0.0f;             ///< height of the bar above the object's origin, metres
    bool keepSize = true;             ///< shrinks with distance (else a fixed screen size)
    float scale = 1.0f;               ///< with keepSize: the depth (metres) at which the bar has its template size
    Vec2 sizeOffsets{0.0f};           ///< hundredths subtracted from the size divisor, per axis
    bool DrawOFFDistance = false;     ///< hidden beyond drawDistance of view depth
    float drawDistance = 10.0f;       ///< metres
    bool showHealthInfo = false;      ///< prints "current / full"
    int healthInfoAlignment = static_cast<int>(HealthInfoAlignment::center);  ///< HealthInfoAlignment
    float healthInfoSize = 10.0f;     ///< text size, tenths of the bar size
    AlphaSettings alphaSettings;

    /// The bound value.
    float GetCurrentHealth() const { return healthLink.Value(); }
    /// The full health: the first value seen, raised by any higher one.
    float GetDefaultHealth() const { return defaultHealth; }
    /// On the screen, in front of the camera and not hidden by distance.
    bool IsVisible() const;
    /// DrawOFFDistance set and the object deeper than drawDistance.
    bool OutDistance() const;

    void awake() override;
    void start() override;
    /// Placement and fills.
    void fixedUpdate() override;
    /// State, opacity, size and text.
    void update() override;
    /// The object was hidden (an enemy's death swaps in its body): the bar drains and fades out.
    void onDisable() override;
    /// Shown again: the bar is back.
    void onEnable() override;
    void onDestroy() override;
    static void reflect(TypeBuilder<HealthBar>& t);

private:
    Canvas* findOverlayCanvas() const;
    HealthbarRoot* rootOn(Canvas& canvas) const;
    void makeBar(HealthbarRoot& root);
    void place(Camera& camera);
    void updateFills();
    void updateText(float current);
    void updateAlpha(float current);
    void updateSize();
    bool onScreen() const;

    // The bar copy and its parts.
    Ref<GameObject> bar;
    Ref<CanvasGroup> fadeGroup;
    Ref<Image> healthFill;
    Ref<Image> trailFill;
    Ref<Text> healthInfo;
    Vec2 healthbarSize{0.0f};        ///< the copy's size when made, canvas units
    Vec2 healthInfoPosition{0.0f};   ///< offset of the text from the bar's centre, canvas units
    float defaultHealth = 0.0f;
    float lastHealth = 0.0f;
    float camDistance = 0.0f;        ///< depth of the object along the view, metres
    float dist = 0.0f;               ///< the size divisor
    float rate = 0.0f;               ///< scaled time at which the hit flash ends
    Vec3 screenPoint{0.0f};          ///< where the bar is: pixels and depth
    Ref<Camera> mainCamera;
    Ref<HealthbarRoot> root;
    Ref<Canvas> canvas;
};

}  // namespace qf
