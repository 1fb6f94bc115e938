// EnemyAI: Idle until the player is within sight range and in line of sight, then Chase
// (turn and walk toward the player) until within attack range with a line of sight, then
// Attack (stand and face the player). A chase ends in Idle only when the player is beyond
// sight range or dead; an attack falls back to Chase when the player leaves attack range or
// sight. A disabled AI does nothing (the engine sends it no updates).
#include <algorithm>

#include "kit/kit_queries.hpp"
#include "platform/animation.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"
#include "platform/shooter_kit/fps_player.hpp"

namespace qf {
namespace {
// Sight rays pass through every enemy body and limb, this one's and its comrades'.
constexpr int kSightMask = kDefaultRaycastLayers & ~(1 << layers::kEnemy) & ~(1 << layers::kLimb);

/// Animator states played on entering each AI state (index = EnemyState).
constexpr const char* kStateAnimations[] = {"Idle", "Chase", "Attack"};

FpsPlayer* firstShownPlayer(const World& world) {
    for (const GameObject* root : world.roots()) {
        if (FpsPlayer* player = root->getComponentInChildren<FpsPlayer>()) return player;
    }
    return nullptr;
}

/// True when nothing but the player (or nothing at all) lies between the eyes and the player.
bool lineOfSight(World& world, Vec3 eyes, const GameObject& player) {
    const Vec3 toPlayer = player.worldPosition() - eyes;
    const float distance = glm::length(toPlayer);
    if (distance < 1e-4f) return true;
    auto hit = world.physics().raycast(eyes, toPlayer / distance, distance, kSightMask);
    return !hit || (hit->object && kit::isWithin(*hit->object, player));
}

/// The next state; `sees` (a ray cast) is asked only when the distance leaves the answer open.
template <class Sees>
EnemyState nextState(EnemyState state, float distance, const Sees& sees, float sightRange, float attackRange) {
    const bool inSight = distance <= sightRange;
    switch (state) {
        case EnemyState::Idle: return inSight && sees() ? EnemyState::Chase : EnemyState::Idle;
        case EnemyState::Chase:
            if (!inSight) return EnemyState::Idle;
            return distance <= attackRange && sees() ? EnemyState::Attack : EnemyState::Chase;
        case EnemyState::Attack: return distance <= attackRange && sees() ? EnemyState::Attack : EnemyState::Chase;
    }
    return EnemyState::Idle;
}
}  // namespace

FpsPlayer* EnemyAI::player() {
    FpsPlayer* cached = player_.get();
    if (cached == nullptr || !cached->gameObject().shown()) {
        cached = firstShownPlayer(world());
        player_ = Ref<FpsPlayer>(cached);
    }
    return cached;
}

void EnemyAI::update() {
    FpsPlayer* target = player();
    EnemyState next = EnemyState::Idle;
    GameObject& self = gameObject();
    Vec3 flatToPlayer(0.0f);
    float distance = 0.0f;
    if (target != nullptr && !target->dead) {
        const GameObject& body = target->gameObject();
        const GameObject* eye = eyes.get();
        const Vec3 eyePosition = eye != nullptr ? eye->worldPosition() : self.worldPosition();
        distance = glm::length(body.worldPosition() - self.worldPosition());
        flatToPlayer = kit::flatDirection(body.worldPosition() - self.worldPosition());
        const auto sees = [&] { return lineOfSight(world(), eyePosition, body); };
        next = nextState(static_cast<EnemyState>(state), distance, sees, sightRange, attackRange);
    }
    if (static_cast<int>(next) != state) {
        state = static_cast<int>(next);
        if (auto* animator = self.getComponent<Animator>()) animator->play(kStateAnimations[state]);
    }
    if (next == EnemyState::Idle || glm::length(flatToPlayer) == 0.0f) return;
    self.setWorldRotation(kit::yawToward(flatToPlayer));
    if (next == EnemyState::Chase) {
        // Never past the player, whatever the frame time.
        const float step = std::min(moveSpeed * static_cast<float>(world().time().deltaTime), distance);
        self.setWorldPosition(self.worldPosition() + flatToPlayer * step);
    }
}

void EnemyAI::reflect(TypeBuilder<EnemyAI>& t) {
    t.field("sightRange", &EnemyAI::sightRange)
        .field("attackRange", &EnemyAI::attackRange)
        .field("moveSpeed", &EnemyAI::moveSpeed)
        .field("state", &EnemyAI::state)
        .field("eyes", &EnemyAI::eyes);
}

}  // namespace qf
