// The frame walks only shown, enabled components that have the stage's callback, and sees
// changes made during a stage as a walk over every component in attach order would: a
// component after the one making the change sees it in the same stage, one before it at the
// next frame.
#include <gtest/gtest.h>

#include <functional>

#include "support/test_world.hpp"

namespace qf {
namespace {

/// Counts its updates; runs `poke` from its own update when set.
class Counter : public Component {
public:
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
    std::function<void()> poke;
    void update() override {
        ++updates;
        if (poke) poke();
    }
    void lateUpdate() override { ++lateUpdates; }
    void fixedUpdate() override { ++fixedUpdates; }
    static void reflect(TypeBuilder<Counter>&) {}
};

/// Inherits every callback of Counter without naming one.
class DerivedCounter : public Counter {
public:
    static void reflect(TypeBuilder<DerivedCounter>&) {}
};

/// Has only a late update.
class LateOnly : public Component {
public:
    int lateUpdates = 0;
    void lateUpdate() override { ++lateUpdates; }
    static void reflect(TypeBuilder<LateOnly>&) {}
};

class RuntimeStages : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::global().add<Counter>("StageCounter");
        TypeRegistry::global().add<DerivedCounter, Counter>("StageDerivedCounter");
        TypeRegistry::global().add<LateOnly>("StageLateOnly");
    }
    Counter* make(const std::string& name, GameObject* parent = nullptr) {
        return world.runtime.createObject(name, parent)->addComponent<Counter>();
    }
    testing::TestWorld world{0.02};
};

TEST_F(RuntimeStages, ChangesDuringAnUpdateReachLaterComponentsInTheSameStage) {
    enum class Action { Hide, Show, Disable, Enable, MoveUnderHidden, MoveUnderShown, HideAndShow };
    struct Case {
        const char* why;
        Action action;
        bool targetIsLater;  // attached after the component that makes the change
        bool startsHidden;   // the target was started, then hidden or disabled before the frame
        int updatesInFrame;  // the target's updates in the frame of the change
    };
    const Case cases[] = {
        {"hidden before its turn: skipped", Action::Hide, true, false, 0},
        {"hidden after its turn: it already ran", Action::Hide, false, false, 1},
        {"shown before its turn: runs in this stage", Action::Show, true, true, 1},
        {"shown after its turn: waits for the next frame", Action::Show, false, true, 0},
        {"disabled before its turn: skipped", Action::Disable, true, false, 0},
        {"enabled before its turn: runs", Action::Enable, true, true, 1},
        {"enabled after its turn: waits", Action::Enable, false, true, 0},
        {"moved under a hidden parent before its turn: skipped", Action::MoveUnderHidden, true, false, 0},
        {"moved out from under a hidden parent before its turn: runs", Action::MoveUnderShown, true, true, 1},
        {"hidden and shown again before its turn: runs once", Action::HideAndShow, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameObject* hiddenParent = world.runtime.createObject("hiddenParent");
        Counter* target = nullptr;
        Counter* actor = nullptr;
        if (c.targetIsLater) {
            actor = make("actor");
            target = make("target");
        } else {
            target = make("target");
            actor = make("actor");
        }
        world.frames(1);  // both started
        hiddenParent->hide();
        if (c.startsHidden) {
            if (c.action == Action::Enable) target->setEnabled(false);
            else if (c.action == Action::MoveUnderShown) target->gameObject().setParent(hiddenParent);
            else target->gameObject().hide();
        }
        GameObject& t = target->gameObject();
        actor->poke = [&] {
            switch (c.action) {
                case Action::Hide: t.hide(); break;
                case Action::Show: t.show(); break;
                case Action::Disable: target->setEnabled(false); break;
                case Action::Enable: target->setEnabled(true); break;
                case Action::MoveUnderHidden: t.setParent(hiddenParent); break;
                case Action::MoveUnderShown: t.setParent(nullptr); break;
                case Action::HideAndShow: t.hide(); t.show(); break;
            }
            actor->poke = nullptr;
        };
        const int before = target->updates;
        world.frames(1);
        EXPECT_EQ(target->updates - before, c.updatesInFrame);
        EXPECT_EQ(target->gameObject().shown(), target->gameObject().activeSelf() &&
                                                    (t.parent() == nullptr || t.parent()->shown()));
        world.runtime.destroy(actor->gameObject());
        world.runtime.destroy(t);
        world.runtime.destroy(*hiddenParent);
        world.frames(1);
    }
}

TEST_F(RuntimeStages, EachStageCallsOnlyTheComponentsWhoseTypeHasItsCallback) {
    auto* derived = world.runtime.createObject("derived")->addComponent<DerivedCounter>();
    auto* late = world.runtime.createObject("late")->addComponent<LateOnly>();
    world.frames(3);
    // A type that inherits its callbacks from a registered base still gets every one.
    EXPECT_EQ(derived->updates, 3);
    EXPECT_EQ(derived->lateUpdates, 3);
    EXPECT_EQ(derived->fixedUpdates, 3);
    EXPECT_EQ(late->lateUpdates, 3);
    const TypeInfo* lateType = TypeRegistry::global().find("StageLateOnly");
    ASSERT_NE(lateType, nullptr);
    EXPECT_EQ(lateType->frameCallbacks, frame_callbacks::kLateUpdate);
}

TEST_F(RuntimeStages, AShownStateFollowsEveryAncestorThroughMovesAndCopies) {
    GameObject* a = world.runtime.createObject("a");
    GameObject* b = world.runtime.createObject("b", a);
    GameObject* c = world.runtime.createObject("c", b);
    Counter* counter = c->addComponent<Counter>();
    a->hide();
    EXPECT_FALSE(c->shown());
    b->setParent(nullptr);  // out from under the hidden root
    EXPECT_TRUE(c->shown());
    GameObject* copy = world.runtime.instantiate(*b, Vec3(0.0f), identityRotation(), a);
    EXPECT_FALSE(copy->children()[0]->shown());
    a->show();
    EXPECT_TRUE(copy->children()[0]->shown());
    world.frames(2);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(copy->children()[0]->getComponent<Counter>()->updates, 2);
}

}  // namespace
}  // namespace qf
