#pragma once
// Small building blocks for the tests of the game's kit rules and the last-bullet
// projectile: the kit world with the game's types, templates made at run time, rounds that
// hit an object, and counts of live components.
#include <string>

#include "kit/kit_world.hpp"
#include "support/game_types.hpp"
#include "level/gun_fire.hpp"
#include "level/shooter_kit_rules.hpp"

namespace qf::testing {

/// The kit fixture with the game's types registered. A world plays by the game's rules
/// once it holds a ShooterKitRules (addRules), as every level scene does.
class HookTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        registerGameTypes(TypeRegistry::global());
        GunFire::bulletTarget = nullptr;
    }
    void TearDown() override {
        GunFire::bulletTarget = nullptr;
        KitTest::TearDown();
    }
};

/// Puts the game's rules into `world`, as a level scene holds them.
inline ShooterKitRules* addRules(KitWorld& world) {
    return world.object("Rules")->addComponent<ShooterKitRules>();
}

/// A template (never shown, only copied) named `name` with one component of `typeName`.
inline GameObject* makeTemplate(Runtime& runtime, const std::string& name, const std::string& typeName) {
    GameObject* root = runtime.createDormant(name, nullptr);
    runtime.addDormantComponent(*root, *TypeRegistry::global().find(typeName));
    runtime.makeTemplate(*root);
    return root;
}

/// A round's hit on `object`, 5 m in front of the shooter.
inline RaycastHit hitOn(GameObject& object) {
    RaycastHit hit;
    hit.object = &object;
    hit.point = object.worldPosition();
    hit.normal = Vec3(0.0f, 0.0f, -1.0f);
    hit.distance = 5.0f;
    return hit;
}

/// Live components of type T in the loaded scene (objects waiting for removal left out).
template <class T>
int countLive(const Runtime& runtime) {
    int n = 0;
    runtime.forEachObject([&](GameObject& object) {
        if (!object.destroyPending() && object.getComponent<T>() != nullptr) ++n;
    });
    return n;
}

}  // namespace qf::testing
