#pragma once
// A scene for the health bar's tests: a 1280 x 720 screen, the main camera at the origin
// looking along +Z, an overlay canvas, the bar template and enemies carrying a bar bound to
// their hitPoints. Frames are 0.02 s long, one physics step each.
#include <string>

#include "fx/fx_world.hpp"
#include "fx/health_bar.hpp"
#include "platform/shooter_kit.hpp"
#include "platform/ui.hpp"

namespace qf::testing {

inline constexpr Vec2 kBarSize{100.0f, 20.0f};  // canvas units of the template

struct HealthBarScene {
    HealthBarScene() {
        camera = addCamera(world);
        canvas = world.object("Canvas")->addComponent<Canvas>();
        barTemplate = makeBarTemplate();
    }

    /// The bar template: a fade group with the fill images and the text.
    GameObject* makeBarTemplate() {
        Runtime& r = world.runtime;
        const TypeRegistry& types = TypeRegistry::global();
        GameObject* root = r.createDormant("Bar", nullptr);
        static_cast<RectTransform*>(r.addDormantComponent(*root, *types.find("RectTransform")))->size = kBarSize;
        r.addDormantComponent(*root, *types.find("CanvasGroup"));
        for (const char* name : {"Background", "Health"}) {
            GameObject* fill = r.createDormant(name, root);
            static_cast<RectTransform*>(r.addDormantComponent(*fill, *types.find("RectTransform")))->stretch = true;
            r.addDormantComponent(*fill, *types.find("Image"));
        }
        GameObject* info = r.createDormant("HealthInfo", root);
        r.addDormantComponent(*info, *types.find("RectTransform"));
        r.addDormantComponent(*info, *types.find("Text"));
        r.makeTemplate(*root);
        return root;
    }

    /// An enemy `depth` metres ahead with `hitPoints` and a bar bound to them, made the way a
    /// scene load makes it: fields first, then awake.
    HealthBar* addEnemy(float depth, float hitPoints = 100.0f, const std::string& name = "Enemy") {
        Runtime& r = world.runtime;
        const TypeRegistry& types = TypeRegistry::global();
        if (enemies == nullptr) enemies = world.object("Enemies");
        GameObject* enemy = r.createDormant(name, enemies);
        enemy->transform().localPosition = Vec3(0.0f, 0.0f, depth);
        auto* health = static_cast<EnemyDamageReceiver*>(r.addDormantComponent(*enemy, *types.find("EnemyDamageReceiver")));
        health->hitPoints = hitPoints;
        auto* bar = static_cast<HealthBar*>(r.addDormantComponent(*enemy, *types.find("HealthBar")));
        bar->healthLink.targetScript = Ref<Component>(health);
        bar->healthLink.fieldName = "hitPoints";
        bar->HealthbarTemplate = Ref<GameObject>(barTemplate);
        r.awaken({enemy});
        return bar;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runtime.runFrame(0.02);
    }
    static float& hitPoints(HealthBar& bar) { return bar.gameObject().getComponent<EnemyDamageReceiver>()->hitPoints; }
    /// The bar copy of `bar` and its parts.
    static GameObject* copyOf(const HealthBar& bar) {
        return std::get<Ref<GameObject>>(bar.type().field("bar")->get(bar)).get();
    }
    static Image* fill(const HealthBar& bar, const char* part) {
        return copyOf(bar)->child(part)->getComponent<Image>();
    }
    static float alpha(const HealthBar& bar) { return copyOf(bar)->getComponent<CanvasGroup>()->alpha; }

    KitWorld world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    GameObject* barTemplate = nullptr;
    GameObject* enemies = nullptr;  // the enemies' parent
};

}  // namespace qf::testing
