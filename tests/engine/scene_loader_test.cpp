// Loading scene files into a runtime: fields of every kind, references of every form,
// bindings, instances, repeats, template copies at run time, and scenes that fail their check.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene_library.hpp"
#include "engine/scene_test_types.hpp"
#include "engine/scratch_dir.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

using scene_test::SceneMarker;
using scene_test::SceneProbe;
using ::testing::ElementsAre;

// Camp refers to /Panel and /Mark, which come later in the list, so references can be resolved
// only once all objects exist. The template holds references of three forms: ~ from the root of
// the copy, ./ from the object that holds the component, and / from the top of the scene. Body
// carries SceneOther ahead of SceneMarkerChild so that a marker reference has something to pass
// over.
constexpr const char* kGoodScene = R"({
  "templates": {
    "Enemy": {
      "layer": "Enemy",
      "components": [ { "type": "SceneProbe", "fields": {
          "count": 100, "target": "~/Body/Head", "marker": "./Body", "objects": ["/Camp", "~"] } } ],
      "children": [ { "name": "Body",
                      "components": [ { "type": "SceneOther" }, { "type": "SceneMarkerChild", "fields": { "level": 1 } } ],
                      "children": [ { "name": "Head" } ] } ]
    }
  },
  "objects": [
    { "name": "Camp", "tag": "MainCamera", "layer": 2, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [ { "type": "SceneProbe", "fields": {
          "count": -7, "speed": 2.5, "flag": true, "label": "camp", "size": [3, 4], "offset": [5, 6, 7],
          "target": "#Enemy", "marker": "/Panel/Button",
          "ints": [1, 2], "floats": [0.5, 1], "names": ["a", "b"],
          "ease": { "keys": [ { "time": 0, "value": 0, "outTangent": 2 }, { "time": 1, "value": 1, "inTangent": 0.5 } ] },
          "curves": [ { "keys": [ { "time": 0, "value": 1 } ] } ],
          "objects": [null, "/Panel", "#Enemy"], "markers": ["/Mark", "/Panel/Button"],
          "onClick": [ { "target": "/Mark", "component": "SceneMarker", "op": "Ping" },
                       { "target": "/Mark", "component": "SceneMarker", "op": "SetLevel", "arg": 3 },
                       { "target": "/Mark", "component": "SceneMarker", "op": "SetMuted", "arg": true },
                       { "target": "/Mark", "component": "SceneMarker", "op": "SetTitle", "arg": "hi" },
                       { "target": "/Mark", "component": "SceneMarker", "op": "SetVolume", "value": true } ] } } ] },
    { "name": "Mark", "components": [ { "type": "SceneMarker" } ] },
    { "name": "Panel", "active": false,
      "children": [ { "name": "Button", "components": [ { "type": "SceneMarker", "enabled": false } ] } ] },
    { "instance": "Enemy", "name": "Enemy 2", "position": [4, 0, 9],
      "set": { "SceneProbe.count": 80, "Body:SceneMarker.level": 7 } },
    { "name": "Levels", "children": [
      { "repeat": 3, "object": { "name": "Level {n}",
          "components": [ { "type": "SceneProbe", "fields": { "label": "level {i}" } } ] } } ] },
    { "name": "Selection", "components": [ { "type": "SceneProbe", "fields": {
        "objects": { "each": "/Levels/Level {n}", "count": 3 } } } ] }
  ]
})";

// Each test gets a fresh directory, runtime and library. The runtime is given a pointer to the
// library held here, so the library must not be replaced while a scene may still be loaded from
// it.
class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override { scene_test::registerSceneTestTypes(); }

    /// Writes a content directory with one scene (build index 0, "Good") and opens it.
    void load(const std::string& json) {
        std::filesystem::create_directories(dir / "scenes");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the library opens it.
        std::ofstream(dir / "scenes" / "scenes.json") << R"({ "scenes": [ { "index": 0, "name": "Good", "file": "good.json" } ] })";
        std::ofstream(dir / "scenes" / "good.json") << json;
        std::vector<SceneError> errors;
        library = SceneLibrary::open(dir.path(), TypeRegistry::global(), errors);
        // An ASSERT here leaves load() but not the test that called it, so the tests check what
        // they find before they use it.
        ASSERT_TRUE(library.has_value());
        // This holds even for the test whose scene is full of mistakes: opening the library
        // reports on the manifest, and a scene's own errors come out when it is loaded.
        ASSERT_TRUE(errors.empty());
        world.runtime.setSceneSource(&*library);
        // Loads at once, with no frame to run, so a test can look for its objects as soon as
        // load() returns.
        world.runtime.loadSceneNow(0);
    }
    // Null means either no object at the path or an object without a SceneProbe. Callers that need
    // to tell the two apart must call find themselves.
    SceneProbe* probeAt(const std::string& path) const {
        GameObject* object = world.runtime.find(path);
        return object != nullptr ? object->getComponent<SceneProbe>() : nullptr;
    }

    test::ScratchDir dir;
    testing::TestWorld world;
    // Empty until load() runs, because a library can be opened only after the files are written.
    std::optional<SceneLibrary> library;
};

TEST_F(SceneLoading, SetsObjectKeysAndFieldsOfEveryKind) {
    load(kGoodScene);
    ASSERT_EQ(world.runtime.sceneIndex(), 0);
    GameObject* camp = world.runtime.find("/Camp");
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->tag(), "MainCamera");
    // The file may give a layer by number, as here, or by name, as the template does with "Enemy".
    EXPECT_EQ(camp->layer(), 2);
    EXPECT_EQ(camp->transform().localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(camp->transform().localScale, Vec3(2, 2, 2));
    // Turning +z by 90 degrees about y gives +x, so forward.x should be 1. Read as radians, 90
    // would give about 0.89 and fail.
    const Vec3 forward = camp->transform().localRotation * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "rotation is Euler degrees";
    SceneProbe* p = camp->getComponent<SceneProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, -7);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "camp");
    EXPECT_EQ(p->size, Vec2(3, 4));
    EXPECT_EQ(p->offset, Vec3(5, 6, 7));
    EXPECT_THAT(p->ints, ElementsAre(1, 2));
    EXPECT_THAT(p->floats, ElementsAre(0.5f, 1.0f));
    // The four numbers of a key are time, value, in tangent and out tangent. The first key sets
    // only its out tangent, 2, and the second only its in tangent, 0.5, so swapped tangents would
    // show.
    EXPECT_EQ(p->ease, (AnimationCurve{{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.5f, 0.0f}}})) << "tangents left out are 0";
    EXPECT_EQ(p->curves, (std::vector<AnimationCurve>{AnimationCurve{{{0.0f, 1.0f, 0.0f, 0.0f}}}}));
    EXPECT_THAT(p->names, ElementsAre("a", "b"));

    GameObject* panel = world.runtime.find("/Panel");
    // Panel is inactive, and the path through it must still find its child.
    GameObject* button = world.runtime.find("/Panel/Button");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->getComponent<SceneMarker>()->enabled());
    GameObject* enemyTemplate = world.runtime.findTemplate("Enemy");
    ASSERT_NE(enemyTemplate, nullptr);
    EXPECT_TRUE(enemyTemplate->isTemplate());
    EXPECT_EQ(enemyTemplate->layer(), layers::kEnemy);
    // The reference points at the template object itself and not at the instance called "Enemy 2".
    EXPECT_EQ(p->target.get(), enemyTemplate) << "#Enemy names the template";
    EXPECT_EQ(p->marker.get(), button->getComponent<SceneMarker>());
    // The size is asserted first because the entries are then read by index. A null in the file
    // keeps its place in the list, so the three entries stay three.
    ASSERT_EQ(p->objects.size(), 3u);
    EXPECT_FALSE(p->objects[0]) << "null is an empty reference";
    EXPECT_EQ(p->objects[1].get(), panel);
    EXPECT_EQ(p->objects[2].get(), enemyTemplate);
    ASSERT_EQ(p->markers.size(), 2u);
    EXPECT_EQ(p->markers[0].get(), world.runtime.find("/Mark")->getComponent<SceneMarker>());
}

TEST_F(SceneLoading, BindingsCallTheirOperationsWithTheirArguments) {
    load(kGoodScene);
    SceneProbe* p = probeAt("/Camp");
    ASSERT_NE(p, nullptr);
    // The second argument stands for the value a slider would pass. Only the binding marked
    // "value": true receives it; the four before it use their own "arg" or none, so level becomes
    // 3 and volume 0.25.
    world.runtime.runBindings(p->onClick, 0.25f);
    SceneMarker* mark = world.runtime.find("/Mark")->getComponent<SceneMarker>();
    EXPECT_EQ(mark->pings, 1);
    EXPECT_EQ(mark->level, 3);
    EXPECT_TRUE(mark->muted);
    EXPECT_EQ(mark->title, "hi");
    EXPECT_EQ(mark->volume, 0.25f) << "a value binding gets the slider's value";
}

TEST_F(SceneLoading, AnInstanceIsACopyWithItsOwnReferencesAndSetFields) {
    load(kGoodScene);
    GameObject* enemy = world.runtime.find("/Enemy 2");
    ASSERT_NE(enemy, nullptr);
    // The position is written on the instance; the layer checked next comes from the template, as
    // the instance gives none.
    EXPECT_EQ(enemy->transform().localPosition, Vec3(4, 0, 9));
    EXPECT_EQ(enemy->layer(), layers::kEnemy);
    SceneProbe* p = enemy->getComponent<SceneProbe>();
    // The template says 100 and the instance's "set" says 80, so set fields are applied over the
    // copied ones.
    EXPECT_EQ(p->count, 80);
    EXPECT_EQ(p->target.get(), world.runtime.find("/Enemy 2/Body/Head")) << "~/ starts at the instance root";
    GameObject* body = world.runtime.find("/Enemy 2/Body");
    ASSERT_NE(p->marker.get(), nullptr);
    EXPECT_EQ(&p->marker->gameObject(), body) << "./ starts at the holder";
    EXPECT_EQ(p->marker->typeName(), "SceneMarkerChild") << "the first component that fits, past SceneOther";
    // The "set" key reads as a path, a component type and a field. It names SceneMarker while the
    // component is a SceneMarkerChild, so a base type is enough to find it.
    EXPECT_EQ(p->marker->level, 7);
    // Had "set" been applied after creation, levelAtAwake would hold the template's 1.
    EXPECT_EQ(p->marker->levelAtAwake, 7) << "fields are set before any component is created";
    ASSERT_EQ(p->objects.size(), 2u);
    // A reference that starts with / is not moved into the copy: it names the same Camp for every
    // instance.
    EXPECT_EQ(p->objects[0].get(), world.runtime.find("/Camp"));
    EXPECT_EQ(p->objects[1].get(), enemy) << "~ alone is the instance root";
    SceneProbe* original = world.runtime.findTemplate("Enemy")->getComponent<SceneProbe>();
    // The instance's 80 must not reach the template, or later copies would start from it.
    EXPECT_EQ(original->count, 100);
    EXPECT_EQ(original->marker->levelAtAwake, -1) << "a template is never created, only copied";
}

TEST_F(SceneLoading, RepeatsAndEachListsMakeNumberedObjects) {
    load(kGoodScene);
    SceneProbe* selection = probeAt("/Selection");
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->objects.size(), 3u);
    // Two counters are at work: {n} starts at 1 and {i} at 0. The first object is therefore "Level
    // 1" with the label "level 0", and entry 0 of the "each" list is /Levels/Level 1.
    for (int i = 0; i < 3; ++i) {
        const std::string path = "/Levels/Level " + std::to_string(i + 1);
        ASSERT_NE(probeAt(path), nullptr) << path;
        EXPECT_EQ(probeAt(path)->label, "level " + std::to_string(i));
        EXPECT_EQ(selection->objects[static_cast<std::size_t>(i)].get(), world.runtime.find(path));
    }
}

TEST_F(SceneLoading, ACopyOfATemplateAtRunTimePointsInsideReferencesAtItself) {
    load(kGoodScene);
    // This copies live objects and not the JSON, so the references have already been resolved to
    // the template's own objects. Those that point inside the template must be turned to the
    // matching objects of the copy.
    GameObject* copy = world.runtime.instantiate(*world.runtime.findTemplate("Enemy"), Vec3(0, 0, 5), identityRotation());
    ASSERT_NE(copy, nullptr);
    SceneProbe* p = copy->getComponent<SceneProbe>();
    // The copy is searched from its own root and not by a scene path, so the check does not depend
    // on the name it was given.
    EXPECT_EQ(p->target.get(), copy->child("Body")->child("Head"));
    EXPECT_EQ(&p->marker->gameObject(), copy->child("Body"));
    // No "set" takes part here, so Body wakes with the level 1 written in the template.
    EXPECT_EQ(p->marker->levelAtAwake, 1);
    ASSERT_EQ(p->objects.size(), 2u);
    EXPECT_EQ(p->objects[0].get(), world.runtime.find("/Camp")) << "references outside the template stay";
    EXPECT_EQ(p->objects[1].get(), copy);
}

TEST_F(SceneLoading, ASceneThatFailsItsCheckIsNotLoadedAndEveryErrorIsLogged) {
    // Made before load() so that it is there to catch what the load logs.
    testing::LogCapture log;
    // Two mistakes in one component: a fraction for an int, and 0 for a flag. Both must be
    // reported, so a bad field does not end the check, and 0 is not taken as false.
    load(R"({ "objects": [ { "name": "A", "components": [ { "type": "SceneProbe", "fields": { "count": 1.5, "flag": 0 } } ] } ] })");
    // -1 means no scene is loaded. Not even object A is made, though only its fields are wrong.
    EXPECT_EQ(world.runtime.sceneIndex(), -1);
    EXPECT_EQ(world.runtime.find("/A"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "good.json: /A: SceneProbe.count: needs an int, got 1.5"));
    EXPECT_TRUE(log.has(LogLevel::Error, "good.json: /A: SceneProbe.flag: needs true or false, got 0"));
    EXPECT_TRUE(log.has(LogLevel::Error, "scene \"Good\" (good.json) has 2 error(s) and is not loaded"));
}

// The document of a checked file is kept; each load reads the file again and uses the kept
// document only for the very same bytes (an edit of the same length included).
TEST_F(SceneLoading, EachLoadReadsTheFileAgainAndAKeptDocumentWarnsAgain) {
    testing::LogCapture log;
    // T has two children called A, so the target /T/A fits both and each load gives one warning.
    // The text differs only in the count, so "1" and "2" make files of the same length.
    const auto scene = [](const std::string& count) {
        return R"({ "objects": [ { "name": "T", "children": [ { "name": "A" }, { "name": "A" } ] },
            { "name": "P", "components": [ { "type": "SceneProbe", "fields": { "count": )" + count +
               R"(, "target": "/T/A" } } ] } ] })";
    };
    // Opening the stream cuts the old file to nothing, and the end of the statement closes it, so
    // the next load sees the whole new text.
    const auto write = [this](const std::string& json) { std::ofstream(dir / "scenes" / "good.json") << json; };
    // Looks the probe up afresh on each call because a load replaces the objects. -1 stands for a
    // missing probe and cannot be mistaken for a count used here.
    const auto count = [this] { return probeAt("/P") != nullptr ? probeAt("/P")->count : -1; };
    // The count runs from the start of the test, so each load with the doubled name should add
    // one.
    const auto warnings = [&log] { return log.count(LogLevel::Warning); };
    load(scene("1"));
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(warnings(), 1) << "several objects named 'A'";
    // Nothing was written in between, so the bytes are the same and this load can use the kept
    // document.
    world.runtime.loadSceneNow(0);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(warnings(), 2) << "a load from the kept document warns as a load from the file";
    // A check by length alone would take this file for the old one and leave the count at 1.
    write(scene("2"));
    world.runtime.loadSceneNow(0);
    EXPECT_EQ(count(), 2) << "an edit of the same length";
    write(scene("2.5"));
    world.runtime.loadSceneNow(0);
    EXPECT_EQ(count(), 2) << "a file with errors is not loaded; the scene stays";
    EXPECT_TRUE(log.has(LogLevel::Error, "good.json: /P: SceneProbe.count: needs an int, got 2.5"));
    std::filesystem::remove(dir / "scenes" / "good.json");
    world.runtime.loadSceneNow(0);
    // Only the log can show this failure, as the running scene stays whether the load is refused
    // or served from memory.
    EXPECT_TRUE(log.has(LogLevel::Error, "good.json: cannot read ")) << "a file gone is not loaded from memory";
    // Neither the bad file nor the missing one may leave the entry unusable: once the file is good
    // again, it loads.
    write(scene("3"));
    world.runtime.loadSceneNow(0);
    EXPECT_EQ(count(), 3);
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

TEST(SceneManifest, ASceneWithoutAnIndexIsOutsideTheBuildOrderAndLoadsByName) {
    scene_test::registerSceneTestTypes();
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "scenes");
    // Three entries share a.json, which is allowed, as an entry is known by its name. Only "Far"
    // is wrong: its index 1000 lies in the range kept for scenes without an index.
    std::ofstream(dir / "scenes" / "scenes.json") << R"({ "scenes": [
        { "index": 0, "name": "Boot", "file": "a.json" },
        { "name": "Lab", "file": "b.json" },
        { "name": "Range", "file": "a.json" },
        { "index": 1000, "name": "Far", "file": "a.json" } ] })";
    std::ofstream(dir / "scenes" / "a.json") << R"({ "objects": [ { "name": "A" } ] })";
    std::ofstream(dir / "scenes" / "b.json") << R"({ "objects": [ { "name": "B" } ] })";
    std::vector<SceneError> errors;
    std::optional<SceneLibrary> library = SceneLibrary::open(dir.path(), TypeRegistry::global(), errors);
    // A bad entry does not stop the library from opening. It is left out and reported, and the
    // other three remain.
    ASSERT_TRUE(library.has_value());
    ASSERT_EQ(errors.size(), 1u) << "a build index of the named-only numbers is refused";
    EXPECT_NE(errors[0].text().find("needs a build index below 1000"), std::string::npos) << errors[0].text();
    ASSERT_EQ(library->entries().size(), 3u);
    EXPECT_FALSE(library->entries()[1].buildOrder);
    // A scene without an index still gets a number to be loaded by, and inBuildOrder tells such
    // numbers from real build indexes.
    EXPECT_FALSE(library->inBuildOrder(*library->indexOf("Lab")));
    EXPECT_TRUE(library->inBuildOrder(0));
    // Two scenes without an index must not share a number, or loading one by name could bring up
    // the other.
    EXPECT_NE(library->indexOf("Lab"), library->indexOf("Range"));
    testing::TestWorld world;
    world.runtime.setSceneSource(&*library);
    world.runtime.loadSceneNow(0);
    // Unlike loadSceneNow, this only asks for the scene; the frame that follows carries it out.
    // The same goes for reloadScene below.
    world.runtime.loadScene("Lab");
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneName(), "Lab");
    // Object B is found only in b.json, so this shows that the right file was read and not just
    // the right name set.
    EXPECT_NE(world.runtime.find("/B"), nullptr);
    world.runtime.reloadScene();
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneName(), "Lab") << "a reload keeps the scene loaded by name";
}

}  // namespace
}  // namespace qf
