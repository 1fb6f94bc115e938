// The health bar: finding its canvas, making its copy, and driving it every step and frame.
#include "fx/health_bar.hpp"

#include <algorithm>
#include <cmath>

#include "fx/healthbar_root.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

constexpr float kMadeAt = -1000.0f;     // screen pixels: the copy starts off screen
constexpr int kTextMinSize = 1;
constexpr int kTextMaxSize = 500;

// `object` and its shown descendants; the caller knows `object` is shown, so a child is
// shown exactly when its own flag is set.
template <class Fn>
void forEachShownBelow(GameObject& object, const Fn& fn) {
    // The parent is visited before its children, so canvases are found in hierarchy order.
    // findOverlayCanvas relies on this when it keeps the last match.
    fn(object);
    for (GameObject* child : object.children()) {
        if (child->activeSelf()) forEachShownBelow(*child, fn);
    }
}

// Lets null through, so callers need only one test on the result.
RectTransform* placementOf(GameObject* object) {
    return object != nullptr ? object->getComponent<RectTransform>() : nullptr;
}

}  // namespace

// The comparison is strict: with drawDistance 10, an object at depth 10 still has its bar and one
// at 10.5 does not.
bool HealthBar::OutDistance() const { return DrawOFFDistance && camDistance > drawDistance; }

bool HealthBar::IsVisible() const { return onScreen() && !OutDistance(); }

// Half-open, as a pixel grid is; a point behind the camera projects mirrored and is not on screen.
bool HealthBar::onScreen() const {
    // On a screen 1920 pixels wide, x = 0 counts as on screen and x = 1920 does not. camDistance
    // comes from update and screenPoint from the physics step, so the two may stem from slightly
    // different moments.
    const Vec2 screen = world().input().screenSize();
    return camDistance > 0.0f && screenPoint.x >= 0.0f && screenPoint.x < screen.x && screenPoint.y >= 0.0f &&
           screenPoint.y < screen.y;
}

Canvas* HealthBar::findOverlayCanvas() const {
    // Every bar of a level looks through the shown scene when it is made: the registered type
    // is tested (a pointer walk up the bases) rather than a dynamic_cast of every component.
    const TypeInfo& canvasType = typeInfoOf(typeid(Canvas));
    std::vector<Canvas*> found;
    for (GameObject* root : world().roots()) {
        if (!root->shown()) continue;
        forEachShownBelow(*root, [&](GameObject& object) {
            for (const auto& component : object.components()) {
                if (component->type().isA(canvasType)) found.push_back(static_cast<Canvas*>(component.get()));
            }
        });
    }
    if (found.empty()) {
        log::error("{}: HealthBar found no canvas; the bar is not drawn", gameObject().path());
        return nullptr;
    }
    Canvas* chosen = nullptr;
    for (Canvas* c : found) {
        if (c->enabled() && c->gameObject().shown() && c->isScreenOverlay()) {
            chosen = c;  // the last one that qualifies
            continue;
        }
        log::error("{}: canvas {} is not an enabled screen-space overlay canvas; the health bar of {} does not use it",
                   gameObject().path(), c->gameObject().path(), gameObject().path());
    }
    return chosen;
}

// Setting both values to the same reading keeps the first update from taking the initial health
// for a change and starting the hit flash.
void HealthBar::awake() {
    canvas = Ref<Canvas>(findOverlayCanvas());
    defaultHealth = lastHealth = GetCurrentHealth();
}

// Bars on the same canvas share one root, which lets it order them against each other. A child
// that has the name but no HealthbarRoot component is left alone and a new object is made.
HealthbarRoot* HealthBar::rootOn(Canvas& target) const {
    GameObject& holder = target.gameObject();
    if (GameObject* existing = holder.child(kRootName)) {
        if (auto* found = existing->getComponent<HealthbarRoot>()) return found;
    }
    GameObject* made = world().createObject(kRootName);
    made->setParent(&holder);  // keeps its local layout: a bare group fills the canvas
    return made->addComponent<HealthbarRoot>();
}

// Each early return leaves bar empty. fixedUpdate and update test for that first, so the component
// then does nothing.
void HealthBar::start() {
    if (HealthbarTemplate.get() == nullptr) {
        log::warning("{}: HealthBar has no HealthbarTemplate; no bar is shown", gameObject().path());
        return;
    }
    Canvas* target = canvas.get();
    if (target == nullptr) return;  // logged when the bar was made
    HealthbarRoot* holder = rootOn(*target);
    root = Ref<HealthbarRoot>(holder);
    makeBar(*holder);
}

// Dereferences the template without a test; start has already checked it.
void HealthBar::makeBar(HealthbarRoot& holder) {
    GameObject* copy = world().instantiate(*HealthbarTemplate.get(), Vec3(kMadeAt, kMadeAt, 0.0f),
                                           identityRotation(), &holder.gameObject());
    copy->setName(kBarName);
    bar = Ref<GameObject>(copy);
    // Matches the copy's starting position, so onScreen is false until place has run once.
    screenPoint = Vec3(kMadeAt, kMadeAt, 0.0f);
    fadeGroup = Ref<CanvasGroup>(copy->getComponent<CanvasGroup>());
    GameObject* health = copy->child("Health");
    GameObject* background = copy->child("Background");
    GameObject* info = copy->child("HealthInfo");
    healthFill = Ref<Image>(health != nullptr ? health->getComponent<Image>() : nullptr);
    trailFill = Ref<Image>(background != nullptr ? background->getComponent<Image>() : nullptr);
    healthInfo = Ref<Text>(info != nullptr ? info->getComponent<Text>() : nullptr);
    if (!fadeGroup || !healthFill || !trailFill || !healthInfo) {
        log::warning("{}: the health bar template {} lacks a CanvasGroup, a \"Health\" or \"Background\" Image or a "
                     "\"HealthInfo\" Text; those parts stay as they are",
                     gameObject().path(), HealthbarTemplate->name());
    }
    if (Text* text = healthInfo.get()) {
        text->autoSize = true;
        text->minSize = kTextMinSize;
        text->maxSize = kTextMaxSize;
        if (RectTransform* at = placementOf(&text->gameObject())) at->offset = Vec2(0.0f);
    }
    healthInfoPosition = Vec2(0.0f);
    if (RectTransform* own = placementOf(copy)) {
        // place writes the offset as a distance from the bottom left corner. With another anchor
        // the same offset would land elsewhere.
        own->anchor = Vec2(0.0f);  // placed by screen point from the canvas's bottom left
        own->stretch = false;
        // Kept as the undivided size. updateSize divides this value afresh each frame; dividing
        // the current size instead would shrink the bar again and again.
        healthbarSize = own->size;
    }
    if (CanvasGroup* group = fadeGroup.get()) {
        group->alpha = alphaSettings.fullAplpha;
        // The bar is display only and must not take pointer input from what lies beneath it.
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // Looked up once, here. While the reference is empty, update and fixedUpdate return early.
    mainCamera = Ref<Camera>(Camera::main(world()));
}

// Hands the copy to the root, which carries on the drain and fade while this component is
// disabled. The rate is a share of the fill per second: full health 200 gives 100 / 200 = 0.5, so
// a full bar drains in two seconds. Without a full health the rate is 1.
void HealthBar::onDisable() {
    GameObject* copy = bar.get();
    HealthbarRoot* holder = root.get();
    if (copy == nullptr || holder == nullptr) return;
    const float drain = defaultHealth > 0.0f ? 100.0f / defaultHealth : 1.0f;  // as the fill drains
    holder->fadeOut(*copy, alphaSettings.nullFadeSpeed, drain);
}

// Takes back a fade begun by onDisable. Before start has made the copy both references are empty
// and nothing happens.
void HealthBar::onEnable() {
    GameObject* copy = bar.get();
    HealthbarRoot* holder = root.get();
    if (copy != nullptr && holder != nullptr) holder->keep(*copy);
}

// The copy hangs under the canvas root, not under this object, so it has to be destroyed
// separately.
void HealthBar::onDestroy() {
    if (GameObject* copy = bar.get()) world().destroy(*copy);
}

}  // namespace qf
