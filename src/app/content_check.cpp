// The content rules, applied to each scene built dormant into a runtime of its own.
#include "app/content_check.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/app_services.hpp"
#include "engine/audio_system.hpp"
#include "engine/memory_store.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_loader.hpp"
#include "engine/usage_stats.hpp"
#include "kit/touch_control.hpp"
#include "level/gameplay_control.hpp"
#include "level/gun_fire.hpp"
#include "level/last_bullet_fire.hpp"
#include "menu/level_controller.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/render.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

constexpr char kFleshTag[] = "Flesh";
constexpr char kMainCameraTag[] = "MainCamera";

/// One scene, built: its objects (templates first, then the scene, each depth-first).
struct BuiltScene {
    const SceneEntry& entry;
    Runtime& runtime;
    std::vector<GameObject*> objects;
};

/// Collects the findings of one scene under one rule. A template's fault shows again on every
/// copy of it in the scene (thirty levels of enemies: hundreds of lines), so findings with the
/// same message fold into the first one (templates come first), which says how many more there are.
class Findings {
public:
    Findings(const BuiltScene& scene, const char* rule, std::vector<ContentFinding>& out)
        : scene_(scene), rule_(rule), out_(out) {}
    void add(std::string objectPath, std::string message) {
        auto [fold, fresh] = folds_.try_emplace(message, Fold{out_.size(), 0, {}});
        if (!fresh) {
            if (fold->second.more++ == 0) fold->second.firstMore = std::move(objectPath);
            return;
        }
        out_.push_back({scene_.entry.file, std::move(objectPath), rule_, std::move(message)});
    }
    /// Tells each folded finding how many it stands for.
    void finish() {
        for (const auto& [message, fold] : folds_) {
            if (fold.more == 0) continue;
            out_[fold.index].message += " (the same at " + std::to_string(fold.more) +
                                        (fold.more == 1 ? " more object: " : " more objects, first ") +
                                        fold.firstMore + ")";
        }
    }

private:
    struct Fold {
        std::size_t index;  // of the finding in out_
        std::size_t more = 0;
        std::string firstMore;
    };
    const BuiltScene& scene_;
    const char* rule_;
    std::vector<ContentFinding>& out_;
    std::map<std::string, Fold> folds_;
};

// ---------------------------------------------------------------------------- helpers

const GameObject& rootOf(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent() != nullptr) top = top->parent();
    return *top;
}

bool inTemplate(const GameObject& object) { return rootOf(object).isTemplate(); }

// GameObject::path() cannot tell a template's objects from the scene's; messages must.
std::string pathOf(const GameObject& object) {
    std::string path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) path = "/" + o->name() + path;
    return inTemplate(object) ? "#" + path.substr(1) : path;
}

/// Calls `fn` with every object of the scene (templates included) that carries a T, and the T.
template <class T>
void forEachWith(const BuiltScene& scene, const std::function<void(GameObject&, T&)>& fn) {
    for (GameObject* object : scene.objects) {
        for (const auto& c : object->components()) {
            if (auto* typed = dynamic_cast<T*>(c.get())) fn(*object, *typed);
        }
    }
}

/// Empty entries of a list that `first + i` indexes, as findings ("... level 5 ...").
void checkEntries(const std::vector<Ref<GameObject>>& list, const std::string& field, int first, const char* what,
                  const GameObject& holder, Findings& out) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) continue;
        out.add(pathOf(holder), field + "[" + std::to_string(i) + "] is empty; level " +
                                    std::to_string(first + static_cast<int>(i)) + " has no " + what);
    }
}

bool hasTriggerCollider(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider != nullptr && collider->isTrigger) return true;
    }
    return false;
}

/// A last-bullet projectile: a template whose root carries GunFire and a trigger collider
/// (trigger events reach the components of the collider's own object).
void checkProjectile(const GameObject& holder, const std::string& what, const GameObject& projectile,
                     Findings& out) {
    const std::string named = what + " '" + pathOf(projectile) + "'";
    if (!projectile.isTemplate()) {
        out.add(pathOf(holder), named + " is not a template");
        return;
    }
    if (projectile.getComponent<GunFire>() == nullptr) out.add(pathOf(holder), named + " carries no GunFire");
    if (!hasTriggerCollider(projectile)) out.add(pathOf(holder), named + " has no trigger collider on its root");
}

void checkIsTemplate(const GameObject& holder, const std::string& field, const Ref<GameObject>& target,
                     Findings& out) {
    if (target && !target->isTemplate()) {
        out.add(pathOf(holder), field + " '" + pathOf(*target) + "' is not a template");
    }
}

// ---------------------------------------------------------------------------- rules

void levelLists(const BuiltScene& scene, Findings& out) {
    forEachWith<GameplayControl>(scene, [&out](GameObject& object, GameplayControl& control) {
        const std::pair<const char*, const std::vector<Ref<GameObject>>*> lists[] = {
            {"playerMain", &control.playerMain}, {"levelSpawn", &control.levelSpawn}};
        for (const auto& [field, list] : lists) {
            const std::string name = std::string("GameplayControl.") + field;
            if (list->size() < static_cast<std::size_t>(keys::kLevelTotal)) {
                out.add(pathOf(object), name + " has " + std::to_string(list->size()) + " entries; levels 1.." +
                                            std::to_string(keys::kLevelTotal) + " need one each");
            }
            checkEntries(*list, name, 1, field == std::string("playerMain") ? "level root" : "enemy root", object,
                         out);
        }
    });
}

void levelLocks(const BuiltScene& scene, Findings& out) {
    forEachWith<LevelController>(scene, [&out](GameObject& object, LevelController& controller) {
        if (controller.locks.size() != static_cast<std::size_t>(kLevelLockCount)) {
            out.add(pathOf(object), "LevelController.locks has " + std::to_string(controller.locks.size()) +
                                        " entries, needs exactly " + std::to_string(kLevelLockCount) +
                                        " (one per level after the first)");
        }
        checkEntries(controller.locks, "LevelController.locks", 2, "lock", object, out);
    });
}

// GunFire hits the receiver on the "Flesh" object itself; without one the last bullet's
// slow motion never ends.
void fleshReceiver(const BuiltScene& scene, Findings& out) {
    forEachWith<Collider>(scene, [&out](GameObject& object, Collider& collider) {
        if (object.tag() != kFleshTag || &collider != object.getComponent<Collider>()) return;  // once per object
        if (object.getComponent<EnemyDamageReceiver>() != nullptr) return;
        if (object.getComponent<HitLocationReceiver>() != nullptr) return;
        out.add(pathOf(object), "tagged \"Flesh\" with a collider but no EnemyDamageReceiver or "
                                "HitLocationReceiver; the last bullet would stay in slow motion");
    });
}

/// The scenes that look up the camera tagged "MainCamera", by build index, and what for.
struct CameraNeed {
    int buildIndex;
    const char* reason;
};
constexpr CameraNeed kCameraNeeds[] = {
    {scenes::kMenu, "the armory screens play their clicks on its audio source"},
    {scenes::kLevel, "the level controller and the last bullet look it up"},
};

void mainCamera(const BuiltScene& scene, Findings& out) {
    for (const CameraNeed& need : kCameraNeeds) {
        if (need.buildIndex != scene.entry.index) continue;
        for (const GameObject* object : scene.objects) {
            if (!inTemplate(*object) && object->tag() == kMainCameraTag && object->getComponent<Camera>() != nullptr) {
                return;
            }
        }
        out.add("/", "no object tagged \"MainCamera\" carries a Camera; " + std::string(need.reason));
    }
}

void bulletTemplate(const BuiltScene& scene, Findings& out) {
    forEachWith<FpsWeapon>(scene, [&out](GameObject& object, FpsWeapon& weapon) {
        // An empty bullet is allowed: the last enemy is then hit the ordinary way.
        if (const GameObject* bullet = weapon.bullet.get()) checkProjectile(object, "FpsWeapon.bullet", *bullet, out);
    });
    forEachWith<LastBulletFire>(scene, [&scene, &out](GameObject& object, LastBulletFire&) {
        const GameObject* bullet = scene.runtime.findTemplate(LastBulletFire::kBulletTemplate);
        if (bullet == nullptr) {
            out.add(pathOf(object), std::string("LastBulletFire finds no template '") +
                                        LastBulletFire::kBulletTemplate + "' to launch");
        } else {
            checkProjectile(object, "LastBulletFire's template", *bullet, out);
        }
    });
}

void deadBodyTemplate(const BuiltScene& scene, Findings& out) {
    forEachWith<EnemyDamageReceiver>(scene, [&out](GameObject& object, EnemyDamageReceiver& receiver) {
        checkIsTemplate(object, "EnemyDamageReceiver.deadBody", receiver.deadBody, out);
    });
}

void impactEffectTemplate(const BuiltScene& scene, Findings& out) {
    forEachWith<FpsWeapon>(scene, [&out](GameObject& object, FpsWeapon& weapon) {
        checkIsTemplate(object, "FpsWeapon.impactEffect", weapon.impactEffect, out);
    });
}

void hitLocationCharacter(const BuiltScene& scene, Findings& out) {
    forEachWith<HitLocationReceiver>(scene, [&out](GameObject& object, HitLocationReceiver& location) {
        if (!location.character) {
            out.add(pathOf(object), "HitLocationReceiver.character is empty; hits here reach no character");
        }
    });
}

// The desktop host places a UI element by its RectTransform; one without is only stacked in
// a fallback column in the middle of its parent, on top of whatever the layout put there.
struct PlacedKind {
    const char* name;
    bool (*carriedBy)(const GameObject&);
};
template <class T>
bool carries(const GameObject& object) {
    return object.getComponent<T>() != nullptr;
}
constexpr PlacedKind kPlacedKinds[] = {
    {"Text", carries<Text>},     {"Image", carries<Image>},
    {"Button", carries<Button>}, {"Slider", carries<Slider>},
    {"TouchControl", carries<TouchControl>},
};

bool underCanvas(const GameObject& object) {
    for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at->getComponent<Canvas>() != nullptr) return true;
    }
    return false;
}

void uiPlacement(const BuiltScene& scene, Findings& out) {
    for (const GameObject* object : scene.objects) {
        if (object->getComponent<RectTransform>() != nullptr || !underCanvas(*object)) continue;
        for (const PlacedKind& kind : kPlacedKinds) {
            if (!kind.carriedBy(*object)) continue;
            out.add(pathOf(*object), std::string("a UI element (") + kind.name +
                                         ") without a RectTransform; the desktop host stacks it in a column in "
                                         "the middle of its parent");
            break;
        }
    }
}

constexpr const char* kMeshShapes[] = {meshes::kBox, meshes::kSphere, meshes::kCapsule, meshes::kCylinder,
                                       meshes::kPlane};

void checkColor(const GameObject& object, const std::string& field, const std::string& value, Findings& out) {
    if (parseColor(value)) return;
    out.add(pathOf(object), field + " '" + value + "' is not a colour (#RRGGBB or #RRGGBBAA)");
}

// A misspelt shape or colour passes the scene check (they are strings) and is drawn as
// something else, so it is caught here.
void renderValues(const BuiltScene& scene, Findings& out) {
    forEachWith<MeshRenderer>(scene, [&out](GameObject& object, MeshRenderer& renderer) {
        const bool known = std::any_of(std::begin(kMeshShapes), std::end(kMeshShapes),
                                       [&renderer](const char* shape) { return renderer.mesh == shape; });
        if (!known) {
            out.add(pathOf(object), "MeshRenderer.mesh '" + renderer.mesh +
                                        "' is not a shape the renderer draws (box, sphere, capsule, cylinder, plane)");
        }
        checkColor(object, "MeshRenderer.color", renderer.color, out);
    });
    forEachWith<Light>(scene, [&out](GameObject& object, Light& light) {
        checkColor(object, "Light.color", light.color, out);
    });
    forEachWith<RenderSettings>(scene, [&out](GameObject& object, RenderSettings& settings) {
        checkColor(object, "RenderSettings.skyColor", settings.skyColor, out);
        checkColor(object, "RenderSettings.ambientColor", settings.ambientColor, out);
        checkColor(object, "RenderSettings.fogColor", settings.fogColor, out);
    });
    forEachWith<Image>(scene, [&out](GameObject& object, Image& image) {
        checkColor(object, "Image.color", image.color, out);
    });
    forEachWith<Text>(scene, [&out](GameObject& object, Text& text) {
        checkColor(object, "Text.color", text.color, out);
    });
    forEachWith<Camera>(scene, [&out](GameObject& object, Camera& camera) {
        if (!camera.backgroundColor.empty()) checkColor(object, "Camera.backgroundColor", camera.backgroundColor, out);
    });
}

struct ContentRule {
    const char* name;
    void (*check)(const BuiltScene&, Findings&);
};

constexpr ContentRule kContentRules[] = {
    {"level-lists", levelLists},
    {"level-locks", levelLocks},
    {"flesh-receiver", fleshReceiver},
    {"main-camera", mainCamera},
    {"bullet-template", bulletTemplate},
    {"dead-body-template", deadBodyTemplate},
    {"impact-effect-template", impactEffectTemplate},
    {"hit-location-character", hitLocationCharacter},
    {"ui-placement", uiPlacement},
    {"render-values", renderValues},
};

// ---------------------------------------------------------------------------- driver

void collectDepthFirst(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (GameObject* child : object.children()) collectDepthFirst(*child, out);
}

/// Builds one checked document and applies every rule; a build failure is a finding itself.
void checkScene(const SceneEntry& entry, const SceneDocument& document, const TypeRegistry& registry,
                std::vector<ContentFinding>& out) {
    MemoryStore store;
    UsageStats stats{""};
    HostAppServices app{AppConfig{}};
    RecordingAudioSystem audio;
    Runtime runtime(RuntimeServices{&store, &stats, &app, &audio}, registry);
    std::vector<GameObject*> roots;
    std::vector<SceneError> errors;
    if (!buildSceneDocument(document, runtime, roots, errors)) {
        for (const SceneError& e : errors) out.push_back({entry.file, e.objectPath, "build", e.text()});
        return;
    }
    BuiltScene scene{entry, runtime, {}};
    for (const SceneTemplate& t : document.templates) {
        if (GameObject* root = runtime.findTemplate(t.name)) collectDepthFirst(*root, scene.objects);
    }
    for (GameObject* root : roots) collectDepthFirst(*root, scene.objects);
    for (const ContentRule& rule : kContentRules) {
        Findings findings(scene, rule.name, out);
        rule.check(scene, findings);
        findings.finish();
    }
}

}  // namespace

std::string ContentFinding::text() const { return scene + ": " + objectPath + ": " + rule + ": " + message; }

std::vector<ContentFinding> checkContent(const SceneLibrary& library, const TypeRegistry& registry) {
    std::vector<ContentFinding> findings;
    for (const SceneEntry& entry : library.entries()) {
        SceneReport ignored;  // the scene check prints these itself
        std::optional<SceneDocument> document = library.read(entry, ignored);
        if (document) checkScene(entry, *document, registry, findings);
    }
    return findings;
}

}  // namespace qf
