// The health bar's work each physics step (placement, fills) and each frame (opacity,
// size, text), and its reflection.
#include <algorithm>
#include <cmath>

#include "fx/health_bar.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace qf {

namespace {

// A share of the whole bar, not health units: after a drop from 1.0 to 0.4 the trailing fill jumps
// to 0.5 and drains from there.
constexpr float kTrailLead = 0.1f;         // the trailing fill never lags more than this behind
constexpr float kDrainPerSecond = 100.0f;  // health units the trailing fill drains a second
constexpr float kSmallestDivisor = 1e-3f;  // a bar just in front of the camera is drawn huge, never infinite

// Moves by at most `step` and lands exactly on `to` when it is within reach, so a fade neither
// overshoots nor oscillates. A step of 0 or less jumps straight to the target.
float moveTowards(float from, float to, float step) {
    if (step <= 0.0f) return to;
    return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
}

// Health over full health; no full health (an unbound field) reads as an empty bar.
float ratio(float current, float full) { return full != 0.0f ? current / full : 0.0f; }

// Null both when the object is gone and when it has no RectTransform, so callers need one test.
RectTransform* placementOf(const Ref<GameObject>& object) {
    return object.get() != nullptr ? object->getComponent<RectTransform>() : nullptr;
}

}  // namespace

// The caller must have checked that the bar exists: `copy` is used here without a test.
void HealthBar::place(Camera& camera) {
    GameObject* copy = bar.get();
    const Vec2 screen = world().input().screenSize();
    // The height is added in world space before projecting, so the gap between object and bar
    // narrows on screen with distance.
    screenPoint = camera.worldToScreenPoint(gameObject().worldPosition() + Vec3(0.0f, yOffset, 0.0f), screen);
    copy->transform().localPosition = screenPoint;  // the root reads the depth from here
    // The projected point is in screen pixels and the offset in canvas units, hence the division.
    // It counts from the bottom left, where makeBar put the anchor.
    if (RectTransform* at = placementOf(bar)) at->offset = Vec2(screenPoint) / canvasScale(screen);
}

void HealthBar::updateFills() {
    Image* health = healthFill.get();
    Image* trail = trailFill.get();
    if (health == nullptr || trail == nullptr) return;
    health->fillAmount = ratio(GetCurrentHealth(), defaultHealth);
    if (trail->fillAmount - health->fillAmount > kTrailLead) trail->fillAmount = health->fillAmount + kTrailLead;
    if (trail->fillAmount > health->fillAmount) {
        const auto step = static_cast<float>(world().time().fixedDeltaTime);
        // With a full health of 200 and a step of 0.02 s this takes 2 / 200 = 0.01 off the fill.
        // The last step may pass below the health fill; the next call then evens them out.
        trail->fillAmount -= ratio(step * kDrainPerSecond, defaultHealth);
    } else {
        // Healing lands here too: the trailing fill rises with the health at once.
        trail->fillAmount = health->fillAmount;
    }
}

void HealthBar::fixedUpdate() {
    Camera* camera = mainCamera.get();
    if (bar.get() == nullptr || camera == nullptr) return;
    place(*camera);
    updateFills();
}

void HealthBar::updateText(float current) {
    Text* text = healthInfo.get();
    if (text == nullptr) return;
    text->text = showHealthInfo ? fmt::format("{} / {}", current, defaultHealth) : std::string();
}

// The order of the tests decides: hidden wins over everything, and full health comes before the
// flash, so healing to full does not flash. With full health 100, a drop to 60 at time 5 and a
// duration of 1, the bar holds onHitAlpha until time 6, then moves towards defaultAlpha.
void HealthBar::updateAlpha(float current) {
    CanvasGroup* group = fadeGroup.get();
    if (group == nullptr) return;
    const AlphaSettings& a = alphaSettings;
    const auto now = static_cast<float>(world().time().time);
    float& alpha = group->alpha;
    // Combines the depth update() has just computed with the screen point of the latest physics
    // step.
    if (!IsVisible()) {
        alpha = moveTowards(alpha, 0.0f, a.defaultFadeSpeed);
    } else if (current > 0.0f && current == defaultHealth) {
        alpha = moveTowards(alpha, a.fullAplpha, a.fullFadeSpeed);
    } else if (current > 0.0f && now < rate) {
        alpha = a.onHit.onHitAlpha;
    } else if (current > 0.0f) {
        alpha = moveTowards(alpha, a.defaultAlpha, a.onHit.fadeSpeed);
    } else if (a.nullFadeSpeed <= 0.0f) {
        // With no fade asked for, a dead bar does not wait for the trailing fill.
        alpha = a.nullAlpha;
    } else if (trailFill.get() == nullptr || trailFill->fillAmount <= 0.0f) {
        alpha = moveTowards(alpha, a.nullAlpha, a.nullFadeSpeed);  // once the trailing fill has drained
    }
}

void HealthBar::updateSize() {
    RectTransform* own = placementOf(bar);
    if (own == nullptr) return;
    // With keepSize, a depth of 20 and a scale of 10 give 2, half the template size. Without it
    // depth plays no part.
    dist = keepSize ? camDistance / scale : scale;
    const auto divisor = [this](float offset) { return std::max(dist - offset / 100.0f, kSmallestDivisor); };
    // Behind the camera the bar's point projects mirrored onto the view and the depth rule has
    // no meaning: while it faded, the bar was drawn there a thousand times its size, a plate
    // over the whole view. It has no size there; in front again it takes its size at once.
    const bool behind = camDistance <= 0.0f;
    // Computed from the size stored when the bar was made, never from the current one, so the
    // scaling does not build up over frames.
    own->size = behind ? Vec2(0.0f)
                       : Vec2(healthbarSize.x / divisor(sizeOffsets.x), healthbarSize.y / divisor(sizeOffsets.y));
    Text* text = healthInfo.get();
    RectTransform* textAt = text != nullptr ? text->gameObject().getComponent<RectTransform>() : nullptr;
    if (textAt == nullptr) return;
    // A healthInfoSize of 10 makes the text area as large as the bar.
    textAt->size = own->size * healthInfoSize / 10.0f;
    // Half of each height puts the two edge to edge: a bar and a text both 20 high are 20 apart,
    // centre to centre.
    const float height = (own->size.y + textAt->size.y) / 2.0f;
    switch (static_cast<HealthInfoAlignment>(healthInfoAlignment)) {
        case HealthInfoAlignment::top: healthInfoPosition = Vec2(0.0f, height); break;
        case HealthInfoAlignment::bottom: healthInfoPosition = Vec2(0.0f, -height); break;
        // Any number outside the enum is centred as well.
        default: healthInfoPosition = Vec2(0.0f); break;
    }
    textAt->anchor = Vec2(0.5f);
    textAt->offset = healthInfoPosition;
}

void HealthBar::update() {
    Camera* camera = mainCamera.get();
    if (bar.get() == nullptr || camera == nullptr) return;
    const GameObject& eye = camera->gameObject();
    // Depth along the view direction, not straight-line distance: an object 4 m ahead and 3 m
    // aside gives 4, one behind the camera a negative value. updateAlpha and updateSize both rely
    // on it, so it comes first.
    camDistance = glm::dot(gameObject().worldPosition() - eye.worldPosition(), eye.worldRotation() * Vec3(0, 0, 1));
    const float current = GetCurrentHealth();
    updateText(current);
    // A rise restarts the flash as a loss does. This must precede updateAlpha, which reads `rate`.
    if (current != lastHealth) {
        rate = static_cast<float>(world().time().time) + alphaSettings.onHit.duration;
        lastHealth = current;
    }
    updateAlpha(current);
    if (current <= 0.0f) healthLink.setValue(0.0f);  // a negative health is clamped where it lives
    updateSize();
    // Raised only after updateAlpha, so a health above the old full value counts as a change this
    // frame and as full health from the next.
    if (current > defaultHealth) defaultHealth = current;
}

void HealthBar::reflect(TypeBuilder<HealthBar>& t) {
    t.fieldAt<Ref<Component>>("healthLink.targetScript", [](auto& c) -> auto& { return c.healthLink.targetScript; })
        .fieldAt<std::string>("healthLink.fieldName", [](auto& c) -> auto& { return c.healthLink.fieldName; })
        .field("HealthbarTemplate", &HealthBar::HealthbarTemplate)
        .field("yOffset", &HealthBar::yOffset)
        .field("keepSize", &HealthBar::keepSize)
        .field("scale", &HealthBar::scale)
        .field("sizeOffsets", &HealthBar::sizeOffsets)
        .field("DrawOFFDistance", &HealthBar::DrawOFFDistance)
        .field("drawDistance", &HealthBar::drawDistance)
        .field("showHealthInfo", &HealthBar::showHealthInfo)
        .field("healthInfoAlignment", &HealthBar::healthInfoAlignment)
        .field("healthInfoSize", &HealthBar::healthInfoSize);
    // Reaches members of a nested struct, which a plain HealthBar member pointer cannot name.
    // `member` is captured by value so that the accessor does not depend on this call's parameter.
    auto alpha = [&t](const char* name, auto member) {
        t.template fieldAt<float>(std::string("alphaSettings.") + name,
                                  [member](auto& c) -> auto& { return c.alphaSettings.*member; });
    };
    alpha("defaultAlpha", &AlphaSettings::defaultAlpha);
    alpha("defaultFadeSpeed", &AlphaSettings::defaultFadeSpeed);
    alpha("fullAplpha", &AlphaSettings::fullAplpha);
    alpha("fullFadeSpeed", &AlphaSettings::fullFadeSpeed);
    alpha("nullAlpha", &AlphaSettings::nullAlpha);
    alpha("nullFadeSpeed", &AlphaSettings::nullFadeSpeed);
    auto onHit = [&t](const char* name, auto member) {
        t.template fieldAt<float>(std::string("alphaSettings.onHit.") + name,
                                  [member](auto& c) -> auto& { return c.alphaSettings.onHit.*member; });
    };
    onHit("fadeSpeed", &OnHit::fadeSpeed);
    onHit("onHitAlpha", &OnHit::onHitAlpha);
    onHit("duration", &OnHit::duration);
    // Run-time state is registered along with the settings.
    t.field("healthbarSize", &HealthBar::healthbarSize)
        .field("healthInfoPosition", &HealthBar::healthInfoPosition)
        .field("defaultHealth", &HealthBar::defaultHealth)
        .field("lastHealth", &HealthBar::lastHealth)
        .field("camDistance", &HealthBar::camDistance)
        .field("dist", &HealthBar::dist)
        .field("rate", &HealthBar::rate)
        .field("bar", &HealthBar::bar);
}

}  // namespace qf
