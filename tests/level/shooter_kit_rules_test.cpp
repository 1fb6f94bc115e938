// The game's rules inside the shooter kit, driven through the kit's own calls: rounds that
// hit (the per-hit routine), damage to the player, and the starts and frames of the
// player, the mouse look, the weapon and the enemy attack.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "level/hook_scene.hpp"
#include "platform/audio.hpp"
#include "platform/camera.hpp"
#include "platform/settings_store.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

/// Stored keys a level starts with.
struct Preset {
    int levelCount = 1;
    // Stored for the rules and independent of the objects: LevelScene builds two enemies whatever
    // this says. A case can thus store 3 to make the rules believe that one more is alive.
    int totalEnemies = 2;
    // 0 plays the part of a setting never made. The expected results follow 2 + 3 x value: 0 gives
    // 2, 0.5 gives 3.5 and 1 gives 5.
    float mouseSensitivity = 0.0f;
};

/// A two-enemy level: the player with mouse look and a rifle whose last-bullet projectile
/// is a template; enemy A, and enemy B with a head; both far beyond sight, so their AI
/// stays idle and nobody shoots. Enemy A's onDie plays a listener's source.
struct LevelScene {
    // Wires everything but runs no frame, so no component has started when it returns. The stored
    // keys have to be written by then, because the starts read them; the tests run the first frame
    // themselves.
    explicit LevelScene(const Preset& preset) {
        rules = testing::addRules(world);
        SettingsStore& store = world.store;
        store.setInt(keys::kLevelCount, preset.levelCount);
        store.setInt(keys::kTotalEnemies, preset.totalEnemies);
        store.setInt(keys::kEnemyKilled, 0);
        store.setFloat(keys::kMouseSensitivity, preset.mouseSensitivity);

        GameObject* body = world.object("Player");
        player = body->addComponent<FpsPlayer>();
        // 80 of 100 differs from the 500 of 500 a level gives, so a case can tell whether the
        // start replaced the scene's values.
        player->hitPoints = 80.0f;
        player->maxHitPoints = 100.0f;
        look = body->addComponent<MouseLook>();
        GameObject* camera = world.object("Camera", body);
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        GameObject* gun = world.object("Rifle", camera);
        rifle = gun->addComponent<FpsWeapon>();
        // Equal to an enemy's 100 hit points, so one ordinary hit kills.
        rifle->damage = 100;
        rifle->owned = true;
        rifle->bullet = testing::makeTemplate(world.runtime, "Projectile", "GunFire");
        GameObject* point = world.object("BulletPoint", gun);
        point->transform().localPosition = Vec3(0.0f, 0.0f, 1.0f);
        rifle->bulletPoint = point;
        ammo = world.object("Ammo")->addComponent<Text>();
        rifle->bulletCount = ammo;

        first = enemy("Enemy A", Vec3(0.0f, 0.0f, 100.0f));
        attack = first->gameObject().addComponent<EnemyAttack>();
        attack->damagePerShot = 10.0f;
        dieListener = world.object("Listener")->addComponent<AudioSource>();
        // Calls play on the listener's source when the enemy dies, so isPlaying later tells
        // whether onDie was raised.
        first->onDie.push_back(Binding{&dieListener->gameObject(), "AudioSource", "play", {}, false});
        last = enemy("Enemy B", Vec3(0.0f, 0.0f, -100.0f));
        GameObject* headObject = world.object("Head", &last->gameObject());
        // The layer counts: a hit on the last enemy starts the projectile just while the struck
        // object is on the enemy layer.
        headObject->setLayer(layers::kEnemy);
        head = headObject->addComponent<HitLocationReceiver>();
        head->character = last;
    }

    // Adds the AI as well as the receiver, because the projectile rule also depends on whether the
    // last enemy's AI is enabled.
    EnemyDamageReceiver* enemy(const std::string& name, Vec3 at) {
        GameObject* object = world.object(name);
        object->setLayer(layers::kEnemy);
        object->transform().localPosition = at;
        object->addComponent<EnemyAI>();
        auto* receiver = object->addComponent<EnemyDamageReceiver>();
        receiver->hitPoints = 100.0f;
        return receiver;
    }
    // Enters at the per-hit routine, so aiming, range and the rounds in the magazine play no part
    // in a case.
    void shoot(GameObject& target) { rifle->processHit(testing::hitOn(target)); }
    // The template made in the constructor is not counted: cases without a shot at the last enemy
    // expect 0.
    int projectiles() const { return testing::countLive<GunFire>(world.runtime); }

    testing::KitWorld world;
    ShooterKitRules* rules = nullptr;
    FpsPlayer* player = nullptr;
    MouseLook* look = nullptr;
    FpsWeapon* rifle = nullptr;
    Text* ammo = nullptr;
    EnemyDamageReceiver* first = nullptr;
    EnemyDamageReceiver* last = nullptr;
    HitLocationReceiver* head = nullptr;
    EnemyAttack* attack = nullptr;
    AudioSource* dieListener = nullptr;
};

/// What a case looks at after its action, each shown as text.
enum class Probe {
    EnemyKilled, LastEnemyHitPoints, Projectiles, BulletTarget, OnDieRaised, TimeScale,
    PlayerHitPoints, PlayerMaxHitPoints, PlayerKill, PlayerDead, Sensitivity, PointerVisible,
    DamagePerShot, AmmoText, HealthFill,
};

// Turns each value into text so that one table can hold counts, floats, flags and names. Whole
// floats print without a fraction, so 100.0f is "100", and flags print as true or false.
std::string observe(LevelScene& s, Probe probe) {
    const SettingsStore& store = s.world.store;
    switch (probe) {
        case Probe::EnemyKilled: return fmt::format("{}", store.getInt(keys::kEnemyKilled));
        case Probe::LastEnemyHitPoints: return fmt::format("{}", s.last->hitPoints);
        case Probe::Projectiles: return fmt::format("{}", s.projectiles());
        case Probe::BulletTarget: {
            const GameObject* target = GunFire::bulletTarget.get();
            return target != nullptr ? target->name() : "none";
        }
        case Probe::OnDieRaised: return fmt::format("{}", s.dieListener->isPlaying());
        case Probe::TimeScale: return fmt::format("{}", s.world.runtime.time().timeScale);
        case Probe::PlayerHitPoints: return fmt::format("{}", s.player->hitPoints);
        case Probe::PlayerMaxHitPoints: return fmt::format("{}", s.player->maxHitPoints);
        case Probe::PlayerKill: return fmt::format("{}", store.getInt(keys::kPlayerKill));
        case Probe::PlayerDead: return fmt::format("{}", s.player->dead);
        case Probe::Sensitivity: return fmt::format("{}", s.look->sensitivity);
        case Probe::PointerVisible: return fmt::format("{}", s.world.input.pointerVisible());
        case Probe::DamagePerShot: return fmt::format("{}", s.attack->damagePerShot);
        case Probe::AmmoText: return s.ammo->text;
        // The bar is null until the player has found one, so it is tested before its fill is read.
        case Probe::HealthFill: return s.player->healthBar ? fmt::format("{}", s.player->healthBar->fillAmount) : "none";
    }
    // The switch has no default, which lets a compiler warn when a new Probe lacks its case. The
    // return covers a value outside the enum.
    return "?";
}

/// One probe and the text it should show (floats in their shortest form: 10.05f is "10.05").
struct Seen {
    Probe probe;
    const char* value;
};

// One row of the table below. An empty act is allowed and means that the state after the first
// frame is checked as it is.
struct HookCase {
    const char* reason;
    Preset preset;                         ///< LevelCount, TotalEnemies, MouseSensitivity
    std::function<void(LevelScene&)> act;  ///< runs after the first frame (every start done)
    std::vector<Seen> expect;
};

// One hit of 100 against 100 hit points. In a level of two this leaves one enemy by the stored
// count, the condition for the projectile; a second call hits an enemy already dead.
void killFirst(LevelScene& s) { s.shoot(s.first->gameObject()); }

using ShooterKitRulesTest = testing::HookTest;

TEST_F(ShooterKitRulesTest, EachRuleDoesItsPartAtItsMoment) {
    using P = Probe;
    // Which enemy is last follows from TotalEnemies minus EnemyKilled. Cases that need the scene's
    // own hit points use level 0: 80 - 79.5 leaves 0.5 and the player dies, while 80 - 79 leaves
    // exactly 1.0 and the player lives. Enemy damage grows by 0.05 a level, so 10 becomes 10.05 in
    // level 1 and 11.5 in level 30.
    const HookCase cases[] = {
        {"the second-to-last enemy dies of an ordinary hit: counted once, onDie raised, normal speed",
         {1, 2, 0.0f}, [](LevelScene& s) {
             // Slowed first, so that a time scale of 1 afterwards shows that the kill restored it.
             s.world.runtime.setTimeScale(0.0001f);
             killFirst(s);
         },
         {{P::EnemyKilled, "1"}, {P::Projectiles, "0"}, {P::OnDieRaised, "true"}, {P::TimeScale, "1"}}},
        {"the next hit on the last enemy starts the projectile at it and deals no damage itself",
         {1, 2, 0.0f}, [](LevelScene& s) {
             killFirst(s);
             // One of two is dead by now, so this hit is turned into a projectile and Enemy B
             // keeps its 100 hit points until that arrives.
             s.shoot(s.last->gameObject());
         },
         {{P::EnemyKilled, "1"}, {P::LastEnemyHitPoints, "100"}, {P::Projectiles, "1"}, {P::BulletTarget, "Enemy B"}}},
        {"a hit on the last enemy's head starts the projectile too, and it flies to the head",
         {1, 2, 0.0f}, [](LevelScene& s) {
             killFirst(s);
             // The target is the object that was struck, the head, and not the enemy it belongs
             // to.
             s.shoot(s.head->gameObject());
         },
         {{P::EnemyKilled, "1"}, {P::LastEnemyHitPoints, "100"}, {P::Projectiles, "1"}, {P::BulletTarget, "Head"}}},
        {"the last enemy with its AI switched off is hit the ordinary way",
         {1, 2, 0.0f}, [](LevelScene& s) {
             killFirst(s);
             // Same count as in the projectile cases, but with the AI off the hit deals its 100 at
             // once: hit points fall to 0 and the count rises to 2.
             s.last->gameObject().getComponent<EnemyAI>()->setEnabled(false);
             s.shoot(s.last->gameObject());
         },
         {{P::EnemyKilled, "2"}, {P::LastEnemyHitPoints, "0"}, {P::Projectiles, "0"}}},
        {"a hit on the last enemy off the enemy layer is handled as usual",
         {1, 2, 0.0f}, [](LevelScene& s) {
             killFirst(s);
             s.last->gameObject().setLayer(layers::kDefault);
             s.shoot(s.last->gameObject());
         },
         {{P::EnemyKilled, "2"}, {P::Projectiles, "0"}}},
        {"damage to a dead enemy is not counted again (its AI is off, so no projectile either)",
         {1, 2, 0.0f}, [](LevelScene& s) {
             killFirst(s);
             killFirst(s);
         },
         {{P::EnemyKilled, "1"}, {P::Projectiles, "0"}}},
        {"with two enemies still alive a hit on either is ordinary",
         {1, 3, 0.0f}, [](LevelScene& s) {
             // Three are stored, so two remain after this kill by the count, although the scene
             // holds just Enemy B. The rule goes by the stored numbers, not by the objects.
             killFirst(s);
             s.shoot(s.last->gameObject());
         },
         {{P::EnemyKilled, "2"}, {P::Projectiles, "0"}}},
        {"a level gives the player 500 of 500 hit points", {1, 2, 0.0f}, nullptr,
         {{P::PlayerHitPoints, "500"}, {P::PlayerMaxHitPoints, "500"}}},
        {"level 30 is still a level", {30, 2, 0.0f}, nullptr,
         {{P::PlayerHitPoints, "500"}, {P::PlayerMaxHitPoints, "500"}}},
        {"level number 0 leaves the scene's hit points", {0, 2, 0.0f}, nullptr,
         {{P::PlayerHitPoints, "80"}, {P::PlayerMaxHitPoints, "100"}}},
        {"level number 31 leaves the scene's hit points", {31, 2, 0.0f}, nullptr,
         {{P::PlayerHitPoints, "80"}, {P::PlayerMaxHitPoints, "100"}}},
        {"the player below 1.0 is dead: PlayerKill 1 and Die", {0, 2, 0.0f},
         [](LevelScene& s) { s.player->applyDamage(79.5f); },
         {{P::PlayerKill, "1"}, {P::PlayerDead, "true"}}},
        {"the player at exactly 1.0 lives on", {0, 2, 0.0f},
         [](LevelScene& s) { s.player->applyDamage(79.0f); },
         {{P::PlayerKill, "0"}, {P::PlayerDead, "false"}}},
        {"MouseSensitivity 0.5 gives 3.5 and hides the pointer", {1, 2, 0.5f}, nullptr,
         {{P::Sensitivity, "3.5"}, {P::PointerVisible, "false"}}},
        {"MouseSensitivity never set gives 2.0", {1, 2, 0.0f}, nullptr, {{P::Sensitivity, "2"}}},
        {"the slider's top gives 5.0", {1, 2, 1.0f}, nullptr, {{P::Sensitivity, "5"}}},
        {"a paused look keeps its sensitivity and the pointer", {1, 2, 0.5f},
         [](LevelScene& s) {
             // A value the stored 0.5 cannot produce. If the paused frame applied the setting,
             // this would read 3.5 again; the pointer is shown again for the same reason, since
             // the start had hidden it.
             s.look->sensitivity = 9.0f;
             s.world.input.setPointerVisible(true);
             s.world.runtime.setTimeScale(0.0f);
             s.world.frames(1);
         },
         {{P::Sensitivity, "9"}, {P::PointerVisible, "true"}}},
        {"enemy scene damage 10 deals 10.05 in level 1", {1, 2, 0.0f}, nullptr, {{P::DamagePerShot, "10.05"}}},
        {"and 11.5 in level 30", {30, 2, 0.0f}, nullptr, {{P::DamagePerShot, "11.5"}}},
        {"a copy of a started level-30 enemy adds the bonus to the scene damage, not on top of it",
         {30, 2, 0.0f}, [](LevelScene& s) {
             // The source has already started and stands at 11.5. Adding the level's 1.5 to that
             // would give 13, so the copy has to start again from the scene's 10.
             GameObject* copy =
                 s.world.runtime.instantiate(s.first->gameObject(), Vec3(0.0f, 0.0f, 200.0f), identityRotation());
             s.world.frames(1);
             // Points the probe at the copy; otherwise it would read the original's 11.5 and prove
             // nothing.
             s.attack = copy->getComponent<EnemyAttack>();
         },
         {{P::DamagePerShot, "11.5"}}},
        {"the ammunition text shows rounds left / rounds per magazine", {1, 2, 0.0f},
         [](LevelScene& s) {
             // Changed after the start, so the text must be refreshed by a later frame. The 30 is
             // the weapon's own magazine size, which the scene does not set.
             s.rifle->roundsLeft = 7;
             s.world.frames(1);
         },
         {{P::AmmoText, "7 / 30"}}},
        {"a paused weapon leaves the ammunition text alone", {1, 2, 0.0f},
         [](LevelScene& s) {
             // A marker text that the weapon would overwrite in a running frame.
             s.ammo->text = "old";
             s.world.runtime.setTimeScale(0.0f);
             s.world.frames(1);
         },
         {{P::AmmoText, "old"}}},
        {"no health bar yet: nothing to fill", {0, 2, 0.0f}, nullptr, {{P::HealthFill, "none"}}},
        {"the health bar is found by its tag once there is one and shows hit points / maximum",
         {0, 2, 0.0f}, [](LevelScene& s) {
             // Created after the first frame, so the player has to look for the tag again after
             // its start. Level 0 keeps 80 of 100, which gives 0.8; a real level would show a full
             // bar.
             GameObject* bar = s.world.object("Bar");
             bar->setTag("HealthBar");
             bar->addComponent<Image>();
             s.world.frames(1);
         },
         {{P::HealthFill, "0.8"}}},
    };
    for (const HookCase& c : cases) {
        // A new scene for each case, so kills, stored keys and the time scale do not leak into the
        // next one.
        LevelScene scene(c.preset);
        scene.world.frames(1);
        if (c.act) c.act(scene);
        for (const Seen& seen : c.expect) {
            EXPECT_EQ(observe(scene, seen.probe), seen.value) << c.reason;
        }
        // The target is static and outlives the scene, so it is cleared before the next case can
        // read an object of this one.
        GunFire::bulletTarget = nullptr;
    }
}

TEST_F(ShooterKitRulesTest, TheRulesHoldWhileTheirComponentLivesAndAnotherListenerAddsToThem) {
    LevelScene scene({1, 2, 0.0f});
    scene.world.frames(1);
    std::vector<std::string> heard;
    // A second listener of the same death, as a limb or effects component would connect.
    scene.world.listen(scene.world.events().enemyDied, [&](EnemyDamageReceiver& r, const DamageInfo&) {
        // The count is read inside the listener, so the text also shows the order: if the rules
        // counted after this listener, it would say 0.
        heard.push_back(r.gameObject().name() + " after " +
                        std::to_string(scene.world.store.getInt(keys::kEnemyKilled)) + " counted");
    });
    killFirst(scene);
    EXPECT_EQ(heard, std::vector<std::string>{"Enemy A after 1 counted"}) << "listeners in connection order";

    // Takes away the rules and leaves the kit, the enemies and the second listener in place.
    scene.world.runtime.destroy(scene.rules->gameObject());
    scene.world.frames(1);
    DamageInfo lethal;
    lethal.damage = 1000.0f;
    // Damage goes straight to the receiver, and 1000 against 100 is lethal. The death is still
    // announced, so heard grows to 2, but nobody counts it and the stored number stays at 1.
    scene.last->applyDamage(lethal);
    EXPECT_EQ(scene.world.store.getInt(keys::kEnemyKilled), 1) << "without the rules the kit plays on its own";
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace qf
