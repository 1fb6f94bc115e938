#pragma once
// A small character for the damage tests: a root "Dummy" with a CharacterSetup, a kinematic
// root body and an "Armature" of one tagged part object per limb (each with a box collider
// and a Limb), its lists wired; templates of a loose part per model and of a ragdoll that
// repeat the part names; a recorder of every event the character delivers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "damage/character_setup.hpp"
#include "damage/damage_registration.hpp"
#include "damage/limb.hpp"
#include "damage/limb_events.hpp"
#include "damage/limb_table.hpp"
#include "damage/ragdoll_logic.hpp"
#include "kit/touch_input.hpp"
#include "platform/ui.hpp"
#include "support/test_world.hpp"

namespace qf::testing {

/// Memory services, a scripted touch input read at each frame's input stage, and a runtime
/// stepped on a fixed frame time.
class DamageWorld {
public:
    explicit DamageWorld(double dt)
        : app(AppConfig{"https://store.test/strike", "https://store.test/privacy", false}),
          runtime(RuntimeServices{&store, &stats, &app, &audio, &input}), dt_(dt) {
        runtime.hooks().input = [this](Runtime&) { input.beginFrame(); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame(dt_);
    }
    /// Steps until `s` seconds of real time have passed.
    void seconds(double s) { frames(static_cast<int>(s / dt_ + 0.5)); }

    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app;
    RecordingAudioSystem audio;
    TouchInput input;
    Runtime runtime;

private:
    double dt_;
};

/// Writes each event it hears: "hit 9", "severed 0 LimbHead Head", "died Ragdoll",
/// "exploded (0, 0, 1)".
class DamageRecorder : public Component,
                       public ILimbEventHandler,
                       public ILimbHitEventHandler,
                       public IExplosionEventHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnLimbDeath(int id, GameObject* spawned, GameObject* removed, Vec3, Vec3) override {
        write("severed " + std::to_string(id) + " " + (spawned ? spawned->name() : "-") + " " +
              (removed ? removed->tag() : "-"));
    }
    void OnDeath(GameObject& ragdoll) override { write("died " + ragdoll.name()); }
    void OnLimbHit(int id) override { write("hit " + std::to_string(id)); }
    void OnExplosion(Vec3, Vec3 d) override {
        write("exploded (" + std::to_string(int(d.x)) + ", " + std::to_string(int(d.y)) + ", " +
              std::to_string(int(d.z)) + ")");
    }
    static void reflect(TypeBuilder<DamageRecorder>&) {}

private:
    void write(std::string line) {
        if (log != nullptr) log->push_back(std::move(line));
    }
};

inline void registerDamageTestTypes() {
    static const bool done = [] {
        registerPlatformTypes(TypeRegistry::global());
        static ContentRules rules;
        Registration into{TypeRegistry::global(), rules};
        registerDamage(into);
        TypeRegistry::global().add<DamageRecorder>("DamageTestRecorder");
        return true;
    }();
    (void)done;
}

class DamageTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override { registerDamageTestTypes(); }

    /// A template named `name` with a RagdollLogic and one child per limb tag, named as the
    /// character's parts are.
    GameObject* copyTemplate(const std::string& name) {
        GameObject* root = world.runtime.createDormant(name, nullptr);
        world.runtime.addDormantComponent(*root, *TypeRegistry::global().find("RagdollLogic"));
        GameObject* armature = world.runtime.createDormant("Armature", root);
        for (const limb_table::Row& row : limb_table::rows()) {
            if (row.objects != nullptr) world.runtime.createDormant(row.tag, armature);
        }
        world.runtime.makeTemplate(*root);
        return root;
    }

    /// The character, at `at`, with models and a ragdoll template unless told otherwise.
    CharacterSetup& makeCharacter(Vec3 at = Vec3(0.0f), bool withTemplates = true) {
        GameObject* dummy = world.runtime.createObject("Dummy");
        dummy->setWorldPosition(at);
        auto* setup = dummy->addComponent<CharacterSetup>();
        dummy->addComponent<CapsuleCollider>();
        dummy->addComponent<Rigidbody>()->isKinematic = true;
        recorder = dummy->addComponent<DamageRecorder>();
        recorder->log = &events;
        GameObject* armature = world.runtime.createObject("Armature", dummy);
        setup->skeleton = armature;
        setup->renderers = armature;
        float y = 0.0f;
        for (const limb_table::Row& row : limb_table::rows()) {
            GameObject* part = world.runtime.createObject(row.id == limb_ids::kNone ? "Untagged" : row.tag, armature);
            if (row.id != limb_ids::kNone) part->setTag(row.tag);
            part->setLayer(layers::kLimb);
            part->transform().localPosition = Vec3(0.0f, y += 0.5f, 0.0f);
            auto* collider = part->addComponent<BoxCollider>();
            collider->size = Vec3(0.3f);
            part->addComponent<Limb>()->parent = dummy;
            parts[part->name()] = part;
            if (row.objects == nullptr) continue;
            (setup->*row.objects).push_back(Ref<GameObject>(part));
            (setup->*row.colliders).push_back(Ref<Collider>(collider));
            if (withTemplates && row.model != nullptr) setup->*row.model = copyTemplate(std::string("Limb") + row.tag);
        }
        if (withTemplates) setup->ragdoll = copyTemplate("Ragdoll");
        character = setup;
        return *setup;
    }

    /// Live objects of the loaded scene whose name begins with `prefix`.
    int objectsNamed(const std::string& prefix) {
        int n = 0;
        world.runtime.forEachObject([&](GameObject& o) {
            if (!o.destroyPending() && o.name().rfind(prefix, 0) == 0) ++n;
        });
        return n;
    }
    GameObject* firstNamed(const std::string& name) {
        GameObject* found = nullptr;
        world.runtime.forEachObject([&](GameObject& o) {
            if (found == nullptr && !o.destroyPending() && o.name() == name) found = &o;
        });
        return found;
    }
    void hit(const std::string& part, float damage, int weaponType = 0) {
        character->ApplyDamage(damage, *parts.at(part), weaponType, Vec3(0, 0, 1), Vec3(0, 1, -5));
    }

    std::vector<std::string> events;  // before the world: components write here until it goes
    DamageWorld world{kFrame};
    CharacterSetup* character = nullptr;
    DamageRecorder* recorder = nullptr;
    std::map<std::string, GameObject*> parts;  // by tag ("Untagged" for the limb id 20 part)
};

}  // namespace qf::testing
