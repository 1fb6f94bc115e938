/*
 * Two scenario hooks, one that damages a tagged body part and one that blows the character up, are
 * installed as lambdas holding a reference to the runtime. Each call searches the scenes afresh,
 * so no character pointer is kept across a scene change. A failed lookup comes back as a message,
 * and an empty string means the call was made.
 */
#include "host/headless/damage_bridge.hpp"

#include <fmt/format.h>

#include "damage/character_setup.hpp"
#include "engine/runtime.hpp"
#include "host/headless/scenario_lookup.hpp"
#include "platform/camera.hpp"

namespace qf {

namespace {

constexpr Vec3 kDirection{0.0f, 0.0f, 1.0f};

CharacterSetup* firstCharacter(const Runtime& runtime) {
    // An unregistered type and a missing active component both end as nullptr, so callers report
    // them with the same message.
    const TypeInfo* type = runtime.registry().find("CharacterSetup");
    return type != nullptr ? dynamic_cast<CharacterSetup*>(findActiveComponent(runtime, *type)) : nullptr;
}

// A child is tested before its own children, and its whole subtree before its next sibling.
// `under` itself is not tested, so a tag on the character's root object is not found.
GameObject* partTagged(const GameObject& under, const std::string& tag) {
    for (GameObject* child : under.children()) {
        if (child->tag() == tag) return child;
        if (GameObject* found = partTagged(*child, tag)) return found;
    }
    return nullptr;
}

std::string hitLimb(Runtime& runtime, const std::string& tag, float damage, int weaponType) {
    CharacterSetup* character = firstCharacter(runtime);
    if (character == nullptr) return "hit-limb: no active CharacterSetup in the loaded scenes";
    GameObject* part = partTagged(character->gameObject(), tag);
    if (part == nullptr) {
        return fmt::format("hit-limb: no object tagged \"{}\" under {}", tag, character->gameObject().path());
    }
    const Camera* camera = Camera::main(runtime);
    const Vec3 attacker = camera != nullptr ? camera->gameObject().worldPosition() : Vec3(0.0f);
    runtime.guarded(*character, "ApplyDamage",
                    [&] { character->ApplyDamage(damage, *part, weaponType, kDirection, attacker); });
    return {};
}

std::string explodeCharacter(Runtime& runtime) {
    CharacterSetup* character = firstCharacter(runtime);
    if (character == nullptr) return "explode-character: no active CharacterSetup in the loaded scenes";
    const Vec3 at = character->gameObject().worldPosition();
    runtime.guarded(*character, "ExplodeBody", [&] { character->ExplodeBody(at, kDirection); });
    return {};
}

}  // namespace

// The lambdas capture `runtime` but not `kits`, so the struct may be copied or returned
// afterwards; its other hooks stay as they were.
void addDamageScenarioHooks(Runtime& runtime, ScenarioKits& kits) {
    kits.hitLimb = [&runtime](const std::string& tag, float damage, int weaponType) {
        return hitLimb(runtime, tag, damage, weaponType);
    };
    kits.explodeCharacter = [&runtime] { return explodeCharacter(runtime); };
}

}  // namespace qf
