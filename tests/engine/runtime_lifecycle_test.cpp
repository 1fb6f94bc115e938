// The lifecycle order, activation, handles and failure isolation of the runtime.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_world.hpp"

namespace qf {
namespace {

// One list for all recorders, so the order of calls across different components can be checked. It
// outlives each test, so SetUp empties it, and tests clear it again to drop the entries of their
// own preparation.
std::vector<std::string> journal;

/// Writes every lifecycle call it receives to the journal as "label:callback".
class Recorder : public Component {
public:
    // Entries written while the component is being added carry this default, because a caller can
    // set the label only after addComponent returns.
    std::string label = "r";
    bool throwInUpdate = false;
    int updates = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override {
        // Counted before the throw, so a call that fails is included in the number.
        ++updates;
        note("update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    static void reflect(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("throwInUpdate", &Recorder::throwInUpdate);
    }

private:
    void note(const char* what) { journal.push_back(label + ":" + what); }
};

class RuntimeLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::global().add<Recorder>("Recorder");
        journal.clear();
    }
    // Adding the component runs awake at once, and onEnable too if the object is shown, both
    // before the label is assigned. Those entries therefore begin with "r:", and later ones with
    // the given label. Without a parent the object becomes a root.
    Recorder* makeRecorder(const std::string& label, GameObject* parent = nullptr) {
        GameObject* o = world.runtime.createObject(label, parent);
        auto* r = o->addComponent<Recorder>();
        r->label = label;
        return r;
    }
    testing::TestWorld world{0.02};  // one fixed step per frame
};

// Start comes once, ahead of the first fixedUpdate. The object is destroyed between the frames yet
// still gets its full second frame, and only then onDisable followed by onDestroy.
TEST_F(RuntimeLifecycle, CallbacksComeInTheDocumentedOrder) {
    journal.clear();
    Recorder* r = makeRecorder("a");
    journal.clear();  // awake and onEnable ran with the default label; the order is what matters here
    world.frames(1);
    world.runtime.destroy(r->gameObject());
    world.frames(1);
    const std::vector<std::string> expected = {
        "a:start", "a:fixedUpdate", "a:update", "a:lateUpdate",                  // frame 1
        "a:fixedUpdate", "a:update", "a:lateUpdate", "a:onDisable", "a:onDestroy"  // frame 2, then removal
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(RuntimeLifecycle, HiddenObjectsAreCreatedButNotStartedUntilShown) {
    // The parent is hidden before the child exists, so the child is never shown during its
    // creation and its onEnable is held back.
    GameObject* parent = world.runtime.createObject("parent");
    parent->hide();
    journal.clear();
    Recorder* r = makeRecorder("child", parent);
    EXPECT_EQ(journal, std::vector<std::string>({"r:awake"}));  // created at once, also while hidden
    world.frames(3);
    EXPECT_EQ(r->updates, 0);
    journal.clear();
    // onEnable runs inside show() itself, before any frame. Start waits for the next frame, where
    // it precedes the first fixedUpdate.
    parent->show();
    EXPECT_EQ(journal, std::vector<std::string>({"child:onEnable"}));
    world.frames(1);
    EXPECT_EQ(journal, std::vector<std::string>(
                           {"child:onEnable", "child:start", "child:fixedUpdate", "child:update", "child:lateUpdate"}));
    journal.clear();
    // Hiding the parent disables the child's component at once but leaves the child's own flag
    // alone: activeSelf() stays true while shown() also takes the parents into account.
    parent->hide();
    EXPECT_EQ(journal, std::vector<std::string>({"child:onDisable"}));
    EXPECT_TRUE(r->gameObject().activeSelf());
    EXPECT_FALSE(r->gameObject().shown());
}

TEST_F(RuntimeLifecycle, ComponentsShownDuringUpdateStartOnTheNextFrame) {
    GameObject* later = world.runtime.createObject("later");
    later->hide();
    Recorder* r = later->addComponent<Recorder>();
    r->label = "later";
    Recorder* trigger = makeRecorder("trigger");
    (void)trigger;
    // This frame passes while the object is hidden and adds nothing, so the count of 1 below comes
    // wholly from the frame after show(). Start and the first update share that frame.
    world.frames(1);
    later->show();  // as an update that shows a panel would
    world.frames(1);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(RuntimeLifecycle, HandlesReadEmptyOnceTheTargetIsGone) {
    Recorder* r = makeRecorder("gone");
    Ref<GameObject> object(&r->gameObject());
    Ref<Recorder> component(r);
    // Made from another handle rather than from the pointer, to check that a converted handle goes
    // empty together with its source.
    Ref<Component> generic(component);
    // After the next frame only the handles may be asked about the target. The raw pointer r
    // cannot tell that its object is gone.
    world.runtime.destroy(r->gameObject());
    EXPECT_TRUE(object) << "destroy marks; removal waits for the end of the frame";
    world.frames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(generic);
    // A new object may reuse the slot; the old handles must not see it.
    makeRecorder("new");
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
}

/// Notes the scene's roots, and whether "/b" is found, when it is destroyed.
class RootWatcher : public Component {
public:
    // Both pointers must be set before the object is destroyed, as onDestroy uses them unchecked,
    // and the list must outlive the watcher.
    Runtime* runtime = nullptr;
    std::vector<std::string>* seen = nullptr;
    // Runs in the middle of the removal, so it sees the state between one root leaving and the
    // next.
    void onDestroy() override {
        for (GameObject* root : runtime->roots()) seen->push_back(root->name());
        seen->push_back(runtime->find("/b") != nullptr ? "b found" : "b gone");
    }
    static void reflect(TypeBuilder<RootWatcher>&) {}
};

// Keeps the order in which the runtime holds its roots, so comparing the result checks order as
// well as membership.
std::vector<std::string> rootNames(const Runtime& runtime) {
    std::vector<std::string> names;
    for (GameObject* root : runtime.roots()) names.push_back(root->name());
    return names;
}

// Roots leave in constant time each, so destroying many at once stays linear; the others
// keep their order, and a root destroyed earlier in the same frame is never seen again.
TEST_F(RuntimeLifecycle, DestroyedRootsLeaveTheOthersInOrder) {
    TypeRegistry::global().add<RootWatcher>("RootWatcher");
    for (const char* name : {"a", "b", "c", "d", "e"}) makeRecorder(name);
    std::vector<std::string> seenByD;
    GameObject* d = world.runtime.find("/d");
    auto* watcher = d->addComponent<RootWatcher>();
    watcher->runtime = &world.runtime;
    watcher->seen = &seenByD;
    world.frames(1);
    // The order of these two calls matters: b goes first, so it has already left when d's watcher
    // looks.
    world.runtime.destroy(*world.runtime.find("/b"));
    world.runtime.destroy(*d);
    world.frames(1);
    // From a, b, c, d, e only b is missing. The watcher still finds d in the list, because a root
    // leaves it after its own onDestroy; the next check shows d gone too.
    EXPECT_EQ(seenByD, (std::vector<std::string>{"a", "c", "d", "e", "b gone"}));
    EXPECT_EQ(rootNames(world.runtime), (std::vector<std::string>{"a", "c", "e"}));
    // A new root joins at the end and does not fill the place that b or d left.
    makeRecorder("f");
    EXPECT_EQ(rootNames(world.runtime), (std::vector<std::string>{"a", "c", "e", "f"}));
    EXPECT_EQ(world.runtime.find("/d"), nullptr);
    EXPECT_NE(world.runtime.find("/e"), nullptr);
}

TEST_F(RuntimeLifecycle, DestroyWithADelayWaitsScaledTime) {
    Recorder* r = makeRecorder("delayed");
    Ref<GameObject> object(&r->gameObject());
    world.runtime.destroy(r->gameObject(), 1.0);
    // Stopped right after the delay was set. The 100 frames of 0.02 would make 2 seconds, well
    // past the delay of 1, but at scale 0 none of it counts.
    world.runtime.setTimeScale(0.0f);
    world.frames(100);
    EXPECT_TRUE(object) << "a paused world never reaches the delay";
    world.runtime.setTimeScale(1.0f);
    // 49 frames make 0.98 seconds, just short of the delay, and two more make 1.02. The test steps
    // over the exact 1.00, where rounding would decide the outcome.
    world.frames(49);
    EXPECT_TRUE(object);
    world.frames(2);
    EXPECT_FALSE(object);
}

TEST_F(RuntimeLifecycle, AThrowingComponentIsLoggedWithItsPathAndTheFrameGoesOn) {
    // Must exist before the frames run, so that the error is captured when it is logged.
    testing::LogCapture log;
    // Gives the failing object a parent, so the logged path has to be the full one and not just
    // the object's name.
    GameObject* parent = world.runtime.createObject("Level");
    Recorder* bad = makeRecorder("Bad", parent);
    bad->throwInUpdate = true;
    Recorder* good = makeRecorder("Good");
    world.frames(2);
    EXPECT_TRUE(log.has(LogLevel::Error, "/Level/Bad: Recorder.update failed: boom"));
    // Two updates in two frames: neither throw ended the frame for the other component.
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(bad->updates, 2) << "one failed call does not disable the component";
}

/// Counts the calls that reach it by message or by event.
class Listener;
// A plain interface apart from Component. deliver<Ping> reaches the components that also derive
// from it, with no name lookup.
class Ping {
public:
    virtual ~Ping() = default;
    virtual void ping(int amount) = 0;
};

// Both routes add to the same total: OnAdd is found by its registered name, ping through the
// interface.
class Listener : public Component, public Ping {
public:
    int total = 0;
    void ping(int amount) override { total += amount; }
    void OnAdd(int amount) { total += amount; }
    static void reflect(TypeBuilder<Listener>& t) { t.field("total", &Listener::total).op("OnAdd", &Listener::OnAdd); }
};

TEST_F(RuntimeLifecycle, MessagesAndEventsReachOnlyShownEnabledComponents) {
    TypeRegistry::global().add<Listener>("Listener");
    GameObject* o = world.runtime.createObject("target");
    auto* first = o->addComponent<Listener>();
    auto* disabled = o->addComponent<Listener>();
    disabled->setEnabled(false);
    // No frame is run in this test, so messages and events have to arrive during the call itself.
    world.runtime.sendMessage(*o, "OnAdd", OpArg(3));
    world.runtime.deliver<Ping>(*o, [](Ping& p) { p.ping(10); });
    // 3 from the message and 10 from the event. The disabled neighbour on the same object gets
    // neither.
    EXPECT_EQ(first->total, 13);
    EXPECT_EQ(disabled->total, 0);
    o->hide();
    world.runtime.sendMessage(*o, "OnAdd", OpArg(3));
    EXPECT_EQ(first->total, 13);
}

/// A Ping listener that writes its label, and may disable a neighbour, add one, or throw.
class Relay : public Component, public Ping {
public:
    std::string label;
    Component* disableOnPing = nullptr;
    bool addOnPing = false;
    bool throwOnPing = false;
    // Static, so a relay added in the middle of a delivery writes to the same list without being
    // set up. It must point to a list before any ping, as it is used unchecked.
    static std::vector<std::string>* heard;
    void ping(int amount) override {
        // Written before the actions below, so a relay that throws is still heard.
        heard->push_back(label + " " + std::to_string(amount));
        if (disableOnPing != nullptr) disableOnPing->setEnabled(false);
        // The new relay has addOnPing off, so it does not add others in turn.
        if (addOnPing) gameObject().addComponent<Relay>()->label = "added";
        if (throwOnPing) throw std::runtime_error("boom");
    }
    static void reflect(TypeBuilder<Relay>& /*t*/) {}
};
std::vector<std::string>* Relay::heard = nullptr;

TEST_F(RuntimeLifecycle, AnEventReachesTheObjectsComponentsInOrderAsTheyStandAtTheirTurn) {
    TypeRegistry::global().add<Relay>("Relay");
    TypeRegistry::global().add<Listener>("Listener");
    testing::LogCapture log;
    std::vector<std::string> heard;
    Relay::heard = &heard;
    GameObject* o = world.runtime.createObject("target");
    auto* first = o->addComponent<Relay>();
    first->label = "first";
    first->throwOnPing = true;
    // Placed between the throwing relay and the second one, so its total shows whether delivery
    // went on right after the throw.
    o->addComponent<Listener>();  // implements Ping as well; counted below
    auto* second = o->addComponent<Relay>();
    second->label = "second";
    auto* third = o->addComponent<Relay>();
    third->label = "third";
    second->disableOnPing = third;
    second->addOnPing = true;
    world.runtime.deliver<Ping>(*o, [](Ping& p) { p.ping(1); });
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}))
        << "component order; a throw stops only its own call; third was disabled before its turn, "
           "and the component added meanwhile waits for the next delivery";
    EXPECT_EQ(o->getComponent<Listener>()->total, 1);
    EXPECT_TRUE(log.has(LogLevel::Error, "Relay.event failed: boom"));
    heard.clear();
    // Third is still disabled and stays silent, while the relay added last time now takes its
    // turn. Second adds another one again, which is not heard in this round either.
    world.runtime.deliver<Ping>(*o, [](Ping& p) { p.ping(2); });
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "second 2", "added 2"}));
    // The list is local to this test, so the static pointer must not keep its address after the
    // test ends.
    Relay::heard = nullptr;
}

}  // namespace
}  // namespace qf
