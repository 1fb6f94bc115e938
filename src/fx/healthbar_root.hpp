#pragma once
// The canvas child that holds every health bar copy and keeps them in distance order: the
// nearest bar is drawn last, on top of the others.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Camera;

class HealthbarRoot : public Component {
public:
    std::vector<Ref<GameObject>> healthBars;  ///< the bars it orders

    /// -1, 0 or 1 as bar `a` is nearer the camera than `b`, as near, or farther.
    int DistanceCompare(const GameObject& a, const GameObject& b) const;
    /// The world point of a bar's screen point (pixels and depth), through the main camera.
    Vec3 WorldPos(Vec3 screenPoint) const;

    /// A bar whose object was hidden (an enemy that died and left its body): its health fill
    /// empties, the trailing fill drains at `drainPerSecond` of a bar, then the bar fades by
    /// `fadeSpeed` a frame and is hidden.
    void fadeOut(GameObject& bar, float fadeSpeed, float drainPerSecond);
    /// Stops a fade-out of `bar` (its object is shown again) and shows the bar.
    void keep(GameObject& bar);

    void start() override;
    /// Sorts the bars by distance and gives the i-th nearest the draw position count - 1 - i.
    void update() override;
    static void reflect(TypeBuilder<HealthbarRoot>& t);

private:
    struct Fading {
        Ref<GameObject> bar;
        float fadeSpeed;
        float drainPerSecond;
    };
    void collectNewBars();
    void runFadeOuts();
    float distanceOf(const GameObject& bar) const;

    Ref<Camera> mainCamera;
    Ref<GameObject> mainCameraObject;
    std::vector<Fading> fading_;
};

}  // namespace qf
