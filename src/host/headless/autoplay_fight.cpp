// The bot's thumbs: look, fire, reload and walk through the touch input only.
#include "host/headless/autoplay_fight.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/runtime.hpp"
#include "kit/kit_queries.hpp"
#include "kit/touch_input.hpp"
#include "platform/camera.hpp"
#include "platform/input.hpp"
#include "platform/physics.hpp"

namespace qf {
namespace {

constexpr const char* kReloadKey = "R";
constexpr float kBodyRadius = 0.15f;        // metres of a body part the bot aims inside
constexpr float kLookAhead = 1.2f;          // metres a walk direction must be free
constexpr float kKeepAway = 3.0f;           // metres: a nearer enemy is shot while stepping back
constexpr long long kProgressFrames = 90;   // frames between two checks that the walk gets anywhere
constexpr float kProgressMetres = 0.75f;    // less than this between checks: go round the other way
constexpr float kDetourAngles[] = {0.0f, 30.0f, 60.0f, 90.0f, 120.0f};
constexpr float kMapMargin = 12.0f;         // metres mapped beyond the player and the enemies

bool isLive(const EnemyDamageReceiver& receiver) {
    const GameObject& object = receiver.gameObject();
    return receiver.alive() && object.shown() && !object.destroyPending();
}

std::vector<EnemyDamageReceiver*> liveEnemies(const Runtime& runtime) {
    std::vector<EnemyDamageReceiver*> found;
    runtime.forEachShownObject([&](GameObject& object) {
        if (auto* receiver = object.getComponent<EnemyDamageReceiver>(); receiver != nullptr && isLive(*receiver)) {
            found.push_back(receiver);
        }
    });
    return found;
}

/// What the bot looks for in the shown world each frame, found in one walk.
struct Scan {
    FpsPlayer* player = nullptr;  ///< the first shown player, if it lives
    std::vector<EnemyDamageReceiver*> enemies;  ///< as liveEnemies gives them
};

/// The first component of type T on `object`, found by its registered type: the bot asks this
/// of every shown object each frame, and a dynamic_cast of each component was much of its time.
template <class T>
T* registeredComponent(const GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (component->type().isA(type)) return static_cast<T*>(component.get());
    }
    return nullptr;
}

Scan scanWorld(const Runtime& runtime) {
    static const TypeInfo& playerType = typeInfoOf(typeid(FpsPlayer));
    static const TypeInfo& enemyType = typeInfoOf(typeid(EnemyDamageReceiver));
    Scan scan;
    FpsPlayer* first = nullptr;
    runtime.forEachShownObject([&](GameObject& object) {
        if (first == nullptr) first = registeredComponent<FpsPlayer>(object, playerType);
        auto* receiver = registeredComponent<EnemyDamageReceiver>(object, enemyType);
        if (receiver != nullptr && isLive(*receiver)) scan.enemies.push_back(receiver);
    });
    scan.player = first != nullptr && !first->dead ? first : nullptr;
    return scan;
}

/// The first weapon inventory on a shown object of `object`'s tree, depth first. Below a
/// hidden object nothing is shown, so the hidden weapons' branches are not walked.
const WeaponInventory* shownInventory(const GameObject& object) {
    if (!object.shown()) return nullptr;
    for (const auto& c : object.components()) {
        if (const auto* inventory = dynamic_cast<const WeaponInventory*>(c.get())) return inventory;
    }
    for (const GameObject* child : object.children()) {
        if (const WeaponInventory* inventory = shownInventory(*child)) return inventory;
    }
    return nullptr;
}

FpsWeapon* weaponOf(const GameObject& player) {
    const WeaponInventory* inventory = shownInventory(player);
    return inventory != nullptr ? inventory->currentWeapon() : nullptr;
}

Vec3 colliderCentre(const GameObject& object);

Vec3 bodyCentre(const EnemyDamageReceiver& receiver) { return colliderCentre(receiver.gameObject()); }

/// The character a ray hit stands for: a whole enemy, or the enemy of a hit location.
const EnemyDamageReceiver* characterHit(const RaycastHit& hit) {
    const GameObject* object = hit.object.get();
    if (object == nullptr) return nullptr;
    if (const auto* receiver = object->getComponent<EnemyDamageReceiver>()) return receiver;
    if (const auto* location = object->getComponent<HitLocationReceiver>()) return location->character.get();
    return nullptr;
}

/// Everything the bot needs of the player this frame.
struct Shooter {
    FpsPlayer* player = nullptr;
    MouseLook* look = nullptr;
    const GameObject* eye = nullptr;  // where rounds leave from: the camera
    FpsWeapon* weapon = nullptr;
};

std::optional<Shooter> findShooter(const Runtime& runtime, FpsPlayer* player) {
    Shooter s;
    s.player = player;
    if (s.player == nullptr) return std::nullopt;
    s.look = s.player->gameObject().getComponent<MouseLook>();
    s.weapon = weaponOf(s.player->gameObject());
    if (const Camera* camera = Camera::main(runtime)) s.eye = &camera->gameObject();
    if (s.look == nullptr || s.weapon == nullptr || s.eye == nullptr) return std::nullopt;
    return s;
}

Vec3 colliderCentre(const GameObject& object) {
    const Collider* collider = object.getComponent<Collider>();
    const Vec3 centre = collider != nullptr ? collider->center * object.transform().localScale : Vec3(0.0f);
    return object.worldPosition() + object.worldRotation() * centre;
}

/// Where the bot may aim at an enemy: its body first, then each hit location (the head
/// over a low wall); with `headsFirst` the hit locations come first.
std::vector<Vec3> aimPoints(const EnemyDamageReceiver& enemy, bool headsFirst) {
    std::vector<Vec3> points{bodyCentre(enemy)};
    std::vector<HitLocationReceiver*> locations;
    kit::collectInTree(enemy.gameObject(), locations);
    for (const HitLocationReceiver* location : locations) {
        if (location->character.get() == &enemy && location->gameObject().shown()) {
            points.push_back(colliderCentre(location->gameObject()));
        }
    }
    if (headsFirst) std::rotate(points.begin(), points.begin() + 1, points.end());
    return points;
}

/// The first aim point at which a round from the eye would reach that enemy, if any.
std::optional<Vec3> pointInSight(Runtime& runtime, const Shooter& s, const EnemyDamageReceiver& enemy,
                                 bool headsFirst) {
    const Vec3 origin = s.eye->worldPosition();
    for (const Vec3 point : aimPoints(enemy, headsFirst)) {
        const Vec3 to = point - origin;
        const float distance = glm::length(to);
        if (distance < 1e-3f || distance > s.weapon->range) continue;
        const auto hit = kit::raycastPast(runtime.physics(), origin, to / distance, s.weapon->range,
                                          s.weapon->hitMask, &s.player->gameObject());
        if (hit && characterHit(*hit) == &enemy) return point;
    }
    return std::nullopt;
}

/// An enemy in sight and the point of it that a round would reach.
struct Sighting {
    EnemyDamageReceiver* enemy = nullptr;
    Vec3 point{0.0f};
};

/// The enemy kept in the sights while it stays visible; else the nearest visible one.
std::optional<Sighting> chooseTarget(Runtime& runtime, const Shooter& s, const std::vector<EnemyDamageReceiver*>& enemies,
                                     EnemyDamageReceiver* kept, bool headsFirst) {
    if (kept != nullptr && isLive(*kept)) {
        if (const std::optional<Vec3> point = pointInSight(runtime, s, *kept, headsFirst)) return Sighting{kept, *point};
    }
    // Nearest first (equals in list order): the first one in sight is the answer, and the rays
    // to those behind it are not cast.
    const Vec3 eye = s.eye->worldPosition();
    std::vector<std::pair<float, EnemyDamageReceiver*>> byDistance;
    byDistance.reserve(enemies.size());
    for (EnemyDamageReceiver* enemy : enemies) byDistance.emplace_back(glm::length(bodyCentre(*enemy) - eye), enemy);
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, enemy] : byDistance) {
        if (const std::optional<Vec3> point = pointInSight(runtime, s, *enemy, headsFirst)) return Sighting{enemy, *point};
    }
    return std::nullopt;
}

/// The enemy nearest to `from`; `enemies` is not empty. The first of equals wins.
const EnemyDamageReceiver* nearestOf(const std::vector<EnemyDamageReceiver*>& enemies, Vec3 from) {
    return *std::min_element(enemies.begin(), enemies.end(), [&](const auto* a, const auto* b) {
        return glm::length(bodyCentre(*a) - from) < glm::length(bodyCentre(*b) - from);
    });
}

float degrees(float radians) { return radians * 180.0f / 3.14159265358979f; }

float wrapDegrees(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

float yawOf(Vec3 direction) { return degrees(std::atan2(direction.x, direction.z)); }

Vec3 flatFromYaw(float yawDegrees) {
    const float r = yawDegrees * 3.14159265358979f / 180.0f;
    return Vec3(std::sin(r), 0.0f, std::cos(r));
}

}  // namespace

FightView AutoplayFighter::steer(Runtime& runtime, TouchInput& input) {
    FightView view;
    const Scan scan = scanWorld(runtime);
    const std::optional<Shooter> shooter = findShooter(runtime, scan.player);
    const std::vector<EnemyDamageReceiver*>& enemies = scan.enemies;
    view.liveEnemies = static_cast<int>(enemies.size());
    if (!shooter || enemies.empty()) {
        release(input);
        return view;
    }
    const Shooter& s = *shooter;
    view.player = true;
    view.health = s.player->hitPoints;
    const Vec3 eye = s.eye->worldPosition();

    const std::optional<Sighting> sighting = chooseTarget(runtime, s, enemies, target_.get(), headsFirst_);
    target_ = Ref<EnemyDamageReceiver>(sighting ? sighting->enemy : nullptr);
    view.targetVisible = sighting.has_value();
    // Nobody in sight: walk toward the nearest enemy, looking where it is.
    const std::optional<Vec3> aim = sighting ? sighting->point : bodyCentre(*nearestOf(enemies, eye));
    const Vec3 to = *aim - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float yawError = wrapDegrees(yawOf(to) - yawOf(kit::forwardOf(s.player->gameObject())));
    const float pitchError = degrees(std::atan2(to.y, flat)) - s.look->pitch;
    aimAt(input, yawError, pitchError, s.look->sensitivity);

    // Fire once the turn of this frame brings the body inside the sights.
    const float tolerance = degrees(std::atan2(kBodyRadius, std::max(flat, 0.1f)));
    const float residual = std::max(std::abs(yawError), std::abs(pitchError)) - kMaxTurnPerFrame;
    const bool onTarget = view.targetVisible && residual < tolerance;
    view.onTarget = onTarget;
    view.reloading = s.weapon->reloading;
    view.maxHealth = s.player->maxHitPoints;
    view.targetDistance = sighting ? glm::length(to) : 0.0f;
    input.setButton(input_names::kFire1, fireByInput_ && onTarget && !s.weapon->reloading);

    // Reload between fights, never in the middle of one.
    pulseReload(input, !view.targetVisible && !s.weapon->reloading &&
                           s.weapon->roundsLeft < s.weapon->roundsPerMagazine / 2);
    if (!view.targetVisible) {
        walkTo(runtime, input, s.player->gameObject(), *aim);
    } else if (flat < kKeepAway) {
        // Too close to aim well, and a last bullet fired point-blank can hit before it flies.
        walkAlong(runtime, input, s.player->gameObject(), -to);
    } else {
        input.setAxis(input_names::kHorizontal, 0.0f);
        input.setAxis(input_names::kVertical, 0.0f);
    }
    return view;
}

void AutoplayFighter::aimAt(TouchInput& input, float yawError, float pitchError, float sensitivity) {
    // MouseLook turns by axis x sensitivity degrees a frame: ask for the error, capped.
    const float perUnit = sensitivity > 1e-3f ? sensitivity : 1.0f;
    const float yaw = std::clamp(yawError, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    const float pitch = std::clamp(pitchError, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    input.setAxis(input_names::kMouseX, yaw / perUnit);
    input.setAxis(input_names::kMouseY, pitch / perUnit);
}

void AutoplayFighter::mapLevel(Runtime& runtime, const GameObject& player) {
    Vec3 low = player.worldPosition();
    Vec3 high = low;
    for (const EnemyDamageReceiver* enemy : liveEnemies(runtime)) {
        low = glm::min(low, enemy->gameObject().worldPosition());
        high = glm::max(high, enemy->gameObject().worldPosition());
    }
    const Vec3 margin(kMapMargin, 0.0f, kMapMargin);
    low.y = high.y = player.worldPosition().y;
    grid_.build(runtime.physics(), low - margin, high + margin, &player);
}

void AutoplayFighter::walkTo(Runtime& runtime, TouchInput& input, const GameObject& player, Vec3 goal) {
    if (!grid_.built()) mapLevel(runtime, player);
    const Vec3 from = player.worldPosition();
    const std::optional<Vec3> waypoint = grid_.nextWaypoint(runtime.physics(), from, Vec3(goal.x, from.y, goal.z), &player);
    walkAlong(runtime, input, player, waypoint.value_or(goal) - from);
}

void AutoplayFighter::walkAlong(Runtime& runtime, TouchInput& input, const GameObject& player, Vec3 toward) {
    const long long frame = runtime.time().frameCount;
    if (frame - lastCheckFrame_ >= kProgressFrames) {
        // Stuck against something: go round it the other way.
        if (glm::length(player.worldPosition() - lastCheckPosition_) < kProgressMetres) side_ = -side_;
        lastCheckPosition_ = player.worldPosition();
        lastCheckFrame_ = frame;
    }
    const float wanted = yawOf(Vec3(toward.x, 0.0f, toward.z));
    std::optional<Vec3> free;
    for (const float detour : kDetourAngles) {
        for (const float sign : {side_, -side_}) {
            const Vec3 dir = flatFromYaw(wanted + sign * detour);
            const auto hit = kit::raycastPast(runtime.physics(), player.worldPosition(), dir, kLookAhead,
                                              kDefaultRaycastLayers, &player);
            if (!hit) {
                free = dir;
                break;
            }
            if (detour == 0.0f) break;  // straight ahead has no second side
        }
        if (free) break;
    }
    // The axes are relative to the player's yaw.
    const Vec3 dir = free.value_or(flatFromYaw(wanted + side_ * 90.0f));
    const Vec3 right = kit::flatDirection(player.worldRotation() * Vec3(1.0f, 0.0f, 0.0f));
    const Vec3 forward = kit::flatDirection(kit::forwardOf(player));
    input.setAxis(input_names::kHorizontal, glm::dot(dir, right));
    input.setAxis(input_names::kVertical, glm::dot(dir, forward));
}

void AutoplayFighter::pulseReload(TouchInput& input, bool wanted) {
    // A key press is an edge: hold it for one frame, then let go before the next press.
    const bool press = wanted && !reloadHeld_;
    input.setKey(kReloadKey, press);
    reloadHeld_ = press;
}

void AutoplayFighter::release(TouchInput& input) {
    input.releaseAll();
    target_ = Ref<EnemyDamageReceiver>();
    reloadHeld_ = false;
}

std::string AutoplayFighter::describeLiveEnemies(const Runtime& runtime) {
    std::string text;
    for (const EnemyDamageReceiver* enemy : liveEnemies(runtime)) {
        const Vec3 p = enemy->gameObject().worldPosition();
        text += fmt::format("{}{} at ({:.1f}, {:.1f}, {:.1f})", text.empty() ? "" : "; ", enemy->gameObject().path(),
                            p.x, p.y, p.z);
    }
    return text;
}

}  // namespace qf
