// Keeping the health bars in distance order, nearest drawn last.
#include "fx/healthbar_root.hpp"

#include <algorithm>

#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

// A missing camera is allowed: the references stay empty, and distances are then taken from the
// raw screen points to the origin.
void HealthbarRoot::start() {
    Camera* camera = Camera::main(world());
    mainCamera = Ref<Camera>(camera);
    mainCameraObject = Ref<GameObject>(camera != nullptr ? &camera->gameObject() : nullptr);
    collectNewBars();
}

// Bars made after the root started join too, so a later enemy's bar is ordered as well.
void HealthbarRoot::collectNewBars() {
    // Every child is taken for a bar. The search keeps one already listed from being added twice.
    for (GameObject* child : gameObject().children()) {
        const Ref<GameObject> ref(child);
        if (std::find(healthBars.begin(), healthBars.end(), ref) == healthBars.end()) healthBars.push_back(ref);
    }
}

Vec3 HealthbarRoot::WorldPos(Vec3 screenPoint) const {
    const Camera* camera = mainCamera.get();
    if (camera == nullptr) return screenPoint;
    return camera->screenToWorldPoint(screenPoint, world().input().screenSize());
}

// The bar's local position holds the pixels and depth that HealthBar::place wrote, so it has to be
// turned back into a world point before it can be measured against the camera.
float HealthbarRoot::distanceOf(const GameObject& bar) const {
    const GameObject* eye = mainCameraObject.get();
    const Vec3 from = eye != nullptr ? eye->worldPosition() : Vec3(0.0f);
    return glm::length(WorldPos(bar.transform().localPosition) - from);
}

// Negative when a is nearer, positive when b is, zero when they are equally far.
int HealthbarRoot::DistanceCompare(const GameObject& a, const GameObject& b) const {
    const float da = distanceOf(a);
    const float db = distanceOf(b);
    return da < db ? -1 : (da > db ? 1 : 0);
}

// Calling keep first drops any fade already running for this bar, so it has one entry at most and
// does not drain twice as fast.
void HealthbarRoot::fadeOut(GameObject& bar, float fadeSpeed, float drainPerSecond) {
    keep(bar);
    fading_.push_back(Fading{Ref<GameObject>(&bar), fadeSpeed, drainPerSecond});
}

// The entry must go as well as the bar be shown, or runFadeOuts would drain and hide it again.
void HealthbarRoot::keep(GameObject& bar) {
    std::erase_if(fading_, [&bar](const Fading& f) { return f.bar.get() == &bar; });
    bar.show();
}

// Each entry goes through three stages: drain the trail, fade the group, hide the bar. Returning
// false keeps it for the next frame, true drops it. The drain is per second and the fade per
// frame: a trail of 0.5 at rate 0.5 takes a second, and opacity 1 at speed 0.05 then takes about
// 20 frames.
void HealthbarRoot::runFadeOuts() {
    const auto dt = static_cast<float>(world().time().deltaTime);
    std::erase_if(fading_, [dt](Fading& f) {
        GameObject* bar = f.bar.get();
        if (bar == nullptr) return true;
        GameObject* health = bar->child("Health");
        GameObject* trail = bar->child("Background");
        Image* healthFill = health != nullptr ? health->getComponent<Image>() : nullptr;
        Image* trailFill = trail != nullptr ? trail->getComponent<Image>() : nullptr;
        if (healthFill != nullptr) healthFill->fillAmount = 0.0f;
        if (trailFill != nullptr && trailFill->fillAmount > 0.0f) {
            trailFill->fillAmount = std::max(0.0f, trailFill->fillAmount - f.drainPerSecond * dt);
            return false;
        }
        auto* group = bar->getComponent<CanvasGroup>();
        // Without a group or a fade speed there is nothing to fade, and the bar is hidden as soon
        // as the trail is empty.
        if (group != nullptr && group->alpha > 0.0f && f.fadeSpeed > 0.0f) {
            group->alpha = std::max(0.0f, group->alpha - f.fadeSpeed);
            return false;
        }
        bar->hide();
        return true;
    });
}

void HealthbarRoot::update() {
    runFadeOuts();
    collectNewBars();
    // Bars destroyed since the last frame must be gone before the loop below, which dereferences
    // each reference.
    std::erase_if(healthBars, [](const Ref<GameObject>& bar) { return bar.get() == nullptr; });
    // Each bar's distance once a frame, not once per comparison.
    std::vector<std::pair<float, GameObject*>> sorted;
    for (const Ref<GameObject>& bar : healthBars) sorted.emplace_back(distanceOf(*bar), bar.get());
    // Bars equally far away keep their order in healthBars, which is not itself sorted, so they do
    // not swap places from frame to frame.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The i-th nearest gets draw position count - 1 - i; placing the farthest first keeps
    // the positions already given in place.
    const int count = static_cast<int>(sorted.size());
    // With three bars the farthest gets position 0, the middle one 1 and the nearest 2, so the
    // nearest is drawn over the others.
    for (int i = count - 1; i >= 0; --i) sorted[static_cast<std::size_t>(i)].second->setSiblingIndex(count - 1 - i);
}

void HealthbarRoot::reflect(TypeBuilder<HealthbarRoot>& t) {
    t.field("healthBars", &HealthbarRoot::healthBars).field("mainCameraObject", &HealthbarRoot::mainCameraObject);
}

}  // namespace qf
