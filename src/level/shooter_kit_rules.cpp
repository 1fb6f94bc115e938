#include "level/shooter_kit_rules.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "level/gun_fire.hpp"
#include "platform/input.hpp"
#include "platform/kit_events.hpp"
#include "platform/log.hpp"
#include "platform/settings_store.hpp"
#include "platform/shooter_kit/damage_info.hpp"
#include "platform/shooter_kit/enemy_ai.hpp"
#include "platform/shooter_kit/enemy_attack.hpp"
#include "platform/shooter_kit/enemy_damage_receiver.hpp"
#include "platform/shooter_kit/fps_player.hpp"
#include "platform/shooter_kit/fps_weapon.hpp"
#include "platform/shooter_kit/hit_location_receiver.hpp"
#include "platform/shooter_kit/mouse_look.hpp"
#include "platform/world.hpp"
#include "state/currency.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr float kLevelHitPoints = 500.0f;      // the player's hit points in every level 1..30
constexpr double kDamagePerLevel = 0.05;       // added to every enemy shot per level number
constexpr float kPlayerDeathBelow = 1.0f;      // hit points under which the player is dead
constexpr float kSensitivityScale = 3.0f;      // slider 0..1 -> look sensitivity 2..5
constexpr float kSensitivityBase = 2.0f;

// 1. After the kit subtracted the damage that killed an enemy.
void onEnemyDied(EnemyDamageReceiver& receiver, const DamageInfo& /*hit*/) {
    World& world = receiver.world();
    SettingsStore& store = world.store();
    currency::add(store, keys::kEnemyKilled, 1);
    // Ends the last bullet's slow motion, never a pause: a death during a pause keeps it.
    if (const float scale = world.time().timeScale; scale > 0.0f && scale < 1.0f) world.setTimeScale(1.0f);
    world.runBindings(receiver.onDie);
}

// The hit object stands for a live, AI-driven character: the whole character, or a hit
// location whose character's AI is enabled.
bool drivenByEnabledAI(const GameObject& object) {
    if (const auto* receiver = object.getComponent<EnemyDamageReceiver>()) {
        const EnemyAI* ai = receiver->characterAI();
        return ai != nullptr && ai->enabled();
    }
    if (const auto* location = object.getComponent<HitLocationReceiver>()) {
        const EnemyDamageReceiver* character = location->character.get();
        const EnemyAI* ai = character != nullptr ? character->characterAI() : nullptr;
        return ai != nullptr && ai->enabled();
    }
    return false;
}

// Makes the projectile at the weapon's bullet point; false when scene data gave no template.
bool launchLastBullet(FpsWeapon& weapon, GameObject& target) {
    const GameObject* bullet = weapon.bullet.get();
    if (bullet == nullptr) {
        log::warning("{}: FpsWeapon.bullet is empty; the last enemy is hit the ordinary way",
                     weapon.gameObject().path());
        return false;
    }
    const GameObject* from = weapon.bulletPoint.get();
    if (from == nullptr) {
        log::warning("{}: FpsWeapon.bulletPoint is empty; the last bullet starts at the weapon",
                     weapon.gameObject().path());
        from = &weapon.gameObject();
    }
    GunFire::bulletTarget = Ref<GameObject>(&target);
    weapon.world().instantiate(*bullet, from->worldPosition(), from->worldRotation());
    return true;
}

// 2. Every round that hits: the last enemy gets the slow projectile instead of the damage.
bool onWeaponHit(FpsWeapon& weapon, const RaycastHit& hit) {
    GameObject* object = hit.object.get();
    if (object == nullptr || object->layer() != layers::kEnemy) return false;
    const SettingsStore& store = weapon.world().store();
    if (store.getInt(keys::kTotalEnemies) - store.getInt(keys::kEnemyKilled) != 1) return false;
    if (!drivenByEnabledAI(*object)) return false;
    return launchLastBullet(weapon, *object);
}

// 3. Every frame of a shown weapon, while the game runs.
void onWeaponFrame(FpsWeapon& weapon) {
    const FrameTime& time = weapon.world().time();
    if (time.timeScale <= 0.0f || time.deltaTime <= 0.0) return;
    if (Text* text = weapon.bulletCount.get()) {
        text->text = fmt::format("{} / {}", weapon.roundsLeft, weapon.roundsPerMagazine);
    }
}

// 4. The player starts: every real level gives 500 hit points, whatever the scene says.
void onPlayerStart(FpsPlayer& player) {
    player.levelNumber = player.world().store().getInt(keys::kLevelCount);
    if (!keys::isLevelNumber(player.levelNumber)) return;
    player.hitPoints = kLevelHitPoints;
    player.maxHitPoints = kLevelHitPoints;
}

// 5. Every frame of the player: the health bar, looked up by tag until one is found.
void onPlayerFrame(FpsPlayer& player) {
    if (!player.healthBar) {
        GameObject* tagged = player.world().findWithTag("HealthBar");
        player.healthBar = Ref<Image>(tagged != nullptr ? tagged->getComponent<Image>() : nullptr);
    }
    Image* bar = player.healthBar.get();
    if (bar == nullptr) return;
    // A fill is a fraction: a dead player's negative hit points show as empty, and a
    // maximum of 0 (bad scene data) shows empty rather than not-a-number.
    const float fraction = player.maxHitPoints > 0.0f ? player.hitPoints / player.maxHitPoints : 0.0f;
    bar->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

// 6. After damage to the player.
void onPlayerDamaged(FpsPlayer& player, float /*damage*/) {
    if (player.hitPoints >= kPlayerDeathBelow) return;
    player.world().store().setInt(keys::kPlayerKill, 1);
    player.world().sendMessage(player.gameObject(), "Die");
}

// 7. Every frame of the mouse look, before it turns, while the game runs.
void onMouseLookFrame(MouseLook& look) {
    World& world = look.world();
    if (world.time().timeScale <= 0.0f || look.smoothDeltaTime <= 0.0f) return;
    look.sensitivity = world.store().getFloat(keys::kMouseSensitivity) * kSensitivityScale + kSensitivityBase;
    world.input().setPointerVisible(false);
}

// 8. An enemy attack starts: its damage grows with the level number. The bonus of an
// earlier start (levelNumber still holds its level) is taken off first, so a second start,
// or a copy of a started enemy, adds to the scene damage and not on top of the last bonus.
void onEnemyAttackStart(EnemyAttack& attack) {
    const double sceneDamage = static_cast<double>(attack.damagePerShot) - attack.levelNumber * kDamagePerLevel;
    attack.levelNumber = attack.world().store().getInt(keys::kLevelCount);
    attack.damagePerShot = static_cast<float>(sceneDamage + attack.levelNumber * kDamagePerLevel);
}

}  // namespace

void ShooterKitRules::awake() {
    ShooterKitEvents& events = world().kitEvents();
    enemyDied_ = events.enemyDied.connect(*this, onEnemyDied);
    weaponHit_ = events.weaponHit.connect(*this, onWeaponHit);
    weaponFrame_ = events.weaponFrame.connect(*this, onWeaponFrame);
    playerStarted_ = events.playerStarted.connect(*this, onPlayerStart);
    playerFrame_ = events.playerFrame.connect(*this, onPlayerFrame);
    playerDamaged_ = events.playerDamaged.connect(*this, onPlayerDamaged);
    mouseLookFrame_ = events.mouseLookFrame.connect(*this, onMouseLookFrame);
    enemyAttackStarted_ = events.enemyAttackStarted.connect(*this, onEnemyAttackStart);
}

void ShooterKitRules::reflect(TypeBuilder<ShooterKitRules>& /*t*/) {}

}  // namespace qf
