// Template copies, scene loads and objects kept alive across them.
#include <gtest/gtest.h>

#include "support/test_world.hpp"

namespace qf {
namespace {

/// Holds references of every kind, to see where a copy points them.
class Linker : public Component {
public:
    Ref<GameObject> self;
    Ref<GameObject> head;
    Ref<GameObject> outside;
    // Refers to a component, not an object, so a copy has to find the matching component on the
    // copied object.
    Ref<Linker> peer;
    // The test mixes a part inside the copied tree with one outside it, so each entry must be
    // decided by itself.
    std::vector<Ref<GameObject>> parts;
    // Here the reference sits one level deeper, as the target inside each binding.
    std::vector<Binding> onHit;
    // The test sets 42, so a copy that merely kept the default 100 would be noticed.
    int hitPoints = 100;
    static void reflect(TypeBuilder<Linker>& t) {
        t.field("self", &Linker::self)
            .field("head", &Linker::head)
            .field("outside", &Linker::outside)
            .field("peer", &Linker::peer)
            .field("parts", &Linker::parts)
            .field("onHit", &Linker::onHit)
            .field("hitPoints", &Linker::hitPoints);
    }
};

/// Keeps its object alive across scene loads when `keep` is set.
class Keeper : public Component {
public:
    // True by default, so a Keeper added to a dormant object without any field set still keeps
    // that object.
    bool keep = true;
    void awake() override {
        if (keep) world().keepAlive(gameObject());
    }
    static void reflect(TypeBuilder<Keeper>& t) { t.field("keep", &Keeper::keep); }
};

class RuntimeScenes : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::global().add<Linker>("Linker");
        TypeRegistry::global().add<Keeper>("Keeper");
    }
    testing::TestWorld world;
};

// Enemy and its child Head form the copied tree, and Camp stands outside it. References to Enemy
// or Head must lead to their counterparts in the copy, references to Camp must stay as they are,
// and the source must keep its own links.
TEST_F(RuntimeScenes, CopiesPointInternalReferencesAtTheCopyAndKeepOutsideOnes) {
    GameObject* camp = world.runtime.createObject("Camp");
    GameObject* enemy = world.runtime.createObject("Enemy");
    GameObject* head = world.runtime.createObject("Head", enemy);
    auto* body = enemy->addComponent<Linker>();
    auto* headLinker = head->addComponent<Linker>();
    body->self = enemy;
    body->head = head;
    body->outside = camp;
    body->peer = headLinker;
    body->parts = {Ref<GameObject>(head), Ref<GameObject>(camp)};
    // Only the target matters here; the operation name "x" is never called.
    body->onHit = {Binding{Ref<GameObject>(head), "Linker", "x", {}, false}};
    body->hitPoints = 42;

    GameObject* copy = world.runtime.instantiate(*enemy, Vec3(1, 2, 3), identityRotation());
    auto* copied = copy->getComponent<Linker>();
    GameObject* copiedHead = copy->child("Head");
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copiedHead, nullptr);
    EXPECT_EQ(copied->self.get(), copy);
    EXPECT_EQ(copied->head.get(), copiedHead);
    EXPECT_EQ(copied->outside.get(), camp);
    // Compared with the component on the copied head, since pointing at the original headLinker
    // would tie the copy to its source.
    EXPECT_EQ(copied->peer.get(), copiedHead->getComponent<Linker>());
    ASSERT_EQ(copied->parts.size(), 2u);
    EXPECT_EQ(copied->parts[0].get(), copiedHead);
    EXPECT_EQ(copied->parts[1].get(), camp);
    EXPECT_EQ(copied->onHit[0].target.get(), copiedHead);
    EXPECT_EQ(copied->hitPoints, 42);
    EXPECT_EQ(copy->worldPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(body->head.get(), head) << "the original is untouched";
}

TEST_F(RuntimeScenes, ATemplateIsNeverShownButItsCopiesAre) {
    GameObject* prefab = world.runtime.createDormant("Crate", nullptr);
    // The registry lookup is dereferenced at once, so it relies on SetUp having registered Linker.
    // The component is added while the object is dormant, before it becomes a template.
    world.runtime.addDormantComponent(*prefab, *TypeRegistry::global().find("Linker"));
    world.runtime.makeTemplate(*prefab);
    world.frames(1);
    EXPECT_FALSE(prefab->shown());
    EXPECT_EQ(world.runtime.find("/Crate"), nullptr) << "templates are not in the scene";
    // Shown state and template status must not carry over from the source: the copy is an ordinary
    // object in the scene.
    GameObject* copy = world.runtime.instantiate(*prefab, Vec3(0), identityRotation());
    EXPECT_TRUE(copy->shown());
    EXPECT_FALSE(copy->isTemplate());
}

// Scene 0 makes one object with a Keeper and one without, and scene 1 makes a single panel. After
// the switch just two roots may remain, the kept Services first and the new MenuPanel after it.
TEST_F(RuntimeScenes, ASceneLoadKeepsTheKeptAliveObjectsAndOnlyThose) {
    world.scenes.add(0, "Boot", [](Runtime& r) {
        r.addDormantComponent(*r.createDormant("Services", nullptr), *TypeRegistry::global().find("Keeper"));
        r.createDormant("BootPanel", nullptr);
    });
    world.scenes.add(1, "Menu", [](Runtime& r) { r.createDormant("MenuPanel", nullptr); });
    // This load happens at once, so both objects can be looked up straight afterwards, without a
    // frame in between.
    world.runtime.loadSceneNow(0);
    // Held through Ref and not as plain pointers, because a Ref turns false when its object is
    // destroyed, which is what the later checks read.
    Ref<GameObject> services(world.runtime.find("/Services"));
    Ref<GameObject> bootPanel(world.runtime.find("/BootPanel"));
    ASSERT_TRUE(services);
    // Only requested here. BootPanel has to survive until the next frame has run, so code that
    // asks for a load can go on using its scene's objects for the rest of the frame.
    world.runtime.loadScene("Menu");
    EXPECT_TRUE(bootPanel) << "a load takes effect at the end of the frame";
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneIndex(), 1);
    EXPECT_TRUE(services);
    EXPECT_FALSE(bootPanel);
    const auto roots = world.runtime.roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Services");
    EXPECT_EQ(roots[1]->name(), "MenuPanel");
    EXPECT_GE(world.store.checkpointCount(), 2) << "every load checkpoints the store";
}

// The new Player has the same name and path as the old one, so only the old Ref turning false
// shows that the object was replaced and not reused.
TEST_F(RuntimeScenes, AReloadMakesFreshObjects) {
    world.scenes.add(2, "Level", [](Runtime& r) { r.createDormant("Player", nullptr); });
    world.runtime.loadSceneNow(2);
    Ref<GameObject> first(world.runtime.find("/Player"));
    world.runtime.reloadScene();
    world.frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(world.runtime.find("/Player"), nullptr);
}

TEST_F(RuntimeScenes, AnUnknownSceneIsAnErrorAndTheCurrentSceneStays) {
    // Must exist before the failing loads so that it catches their errors.
    testing::LogCapture log;
    world.scenes.add(1, "Menu", [](Runtime& r) { r.createDormant("MenuPanel", nullptr); });
    world.runtime.loadSceneNow(1);
    world.runtime.loadScene(7);
    world.runtime.loadScene("Nowhere");
    // Loads take effect at the end of a frame, so one has to pass before an unchanged scene index
    // proves that neither bad request was left pending.
    world.frames(1);
    EXPECT_EQ(world.runtime.sceneIndex(), 1);
    EXPECT_TRUE(log.has(LogLevel::Error, "no scene with build index 7"));
    EXPECT_TRUE(log.has(LogLevel::Error, "no scene named \"Nowhere\""));
}

// The hidden object is created and tagged first, so a search that ignored visibility would return
// it. Once the second is hidden too, the tag matches two objects and the answer must still be
// null.
TEST_F(RuntimeScenes, FindByTagReturnsTheFirstShownObject) {
    GameObject* hiddenCam = world.runtime.createObject("Hidden");
    hiddenCam->setTag("MainCamera");
    hiddenCam->hide();
    GameObject* cam = world.runtime.createObject("Cam");
    cam->setTag("MainCamera");
    EXPECT_EQ(world.runtime.findWithTag("MainCamera"), cam);
    cam->hide();
    EXPECT_EQ(world.runtime.findWithTag("MainCamera"), nullptr);
}

}  // namespace
}  // namespace qf
