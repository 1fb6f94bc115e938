// A health bar written in scene data: the bound component picked by type after a colon in
// its reference, the record fields under dotted names, and what the check says of a wrong
// type name.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/scene_library.hpp"
#include "engine/scratch_dir.hpp"
#include "fx/fx_world.hpp"
#include "fx/health_bar.hpp"
#include "platform/shooter_kit.hpp"

namespace qf {
namespace {

using HealthBarSceneDataTest = testing::FxTest;

// The target is pasted verbatim into the reference. The collider's place at the head of the list
// matters: a reference without a type lands on it instead of on the component that has hitPoints.
std::string sceneWith(const std::string& target) {
    return R"({ "objects": [ { "name": "Enemy", "components": [
      { "type": "CapsuleCollider" },
      { "type": "EnemyDamageReceiver", "fields": { "hitPoints": 70 } },
      { "type": "HealthBar", "fields": { "healthLink.targetScript": ")" +
           target + R"(", "healthLink.fieldName": "hitPoints",
          "alphaSettings.onHit.duration": 0.25, "alphaSettings.defaultAlpha": 0.5 } } ] } ] })";
}

struct Loaded {
    explicit Loaded(const std::string& json) {
        // An ofstream does not create directories, so the folder must exist before the files are
        // written.
        std::filesystem::create_directories(dir.path() / "scenes");
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before the library opens them.
        std::ofstream(dir.path() / "scenes" / "scenes.json")
            << R"({ "scenes": [ { "index": 0, "name": "Bars", "file": "bars.json" } ] })";
        std::ofstream(dir.path() / "scenes" / "bars.json") << json;
        std::vector<SceneError> errors;
        library = SceneLibrary::open(dir.path(), TypeRegistry::global(), errors);
        world.runtime.setSceneSource(&*library);
        // 0 is the index given to the Bars scene in scenes.json.
        world.runtime.loadSceneNow(0);
    }
    test::ScratchDir dir;
    testing::KitWorld world;
    std::optional<SceneLibrary> library;
};

TEST_F(HealthBarSceneDataTest, ATypeAfterAColonPicksTheComponentTheBarReads) {
    Loaded s(sceneWith(".:EnemyDamageReceiver"));
    GameObject* enemy = s.world.runtime.find("/Enemy");
    ASSERT_NE(enemy, nullptr);
    const auto* bar = enemy->getComponent<HealthBar>();
    EXPECT_EQ(bar->healthLink.targetScript.get(), enemy->getComponent<EnemyDamageReceiver>());
    EXPECT_EQ(bar->GetCurrentHealth(), 70.0f);
    EXPECT_EQ(bar->GetDefaultHealth(), 70.0f) << "bound before the bar was made";
    EXPECT_EQ(bar->alphaSettings.onHit.duration, 0.25f);
    EXPECT_EQ(bar->alphaSettings.defaultAlpha, 0.5f);
}

TEST_F(HealthBarSceneDataTest, WithoutATypeTheFirstComponentServesAndAnUnknownTypeFailsTheCheck) {
    {
        // The block ends this world before the log capture below begins, so what it logs is not
        // mixed into the later check.
        Loaded s(sceneWith("."));
        const auto* bar = s.world.runtime.find("/Enemy")->getComponent<HealthBar>();
        EXPECT_EQ(bar->healthLink.targetScript->typeName(), "CapsuleCollider");
        EXPECT_EQ(bar->GetCurrentHealth(), 0.0f) << "a collider has no hitPoints";
    }
    testing::LogCapture logs;
    // The capture has to be in place first, since the load runs inside this constructor. A type
    // name that matches no registered type leaves the scene without its Enemy, not just without a
    // bound bar.
    Loaded s(sceneWith(".:EnemyDamageReciever"));
    EXPECT_EQ(s.world.runtime.find("/Enemy"), nullptr);
    EXPECT_TRUE(logs.has(LogLevel::Error, "unknown component type 'EnemyDamageReciever'"));
}

}  // namespace
}  // namespace qf
