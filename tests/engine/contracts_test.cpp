// Broken contracts stop with a message in debug and sanitizer builds (the release build
// compiles the checks away, so there these tests are skipped).
#include <gtest/gtest.h>

#include "platform/content_rules.hpp"
#include "platform/contract.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

class Holder : public Component {
public:
    Ref<GameObject> target;
    Routine waitTwice() {
        co_await nextFrame();
        co_await nextFrame();
    }
    static void reflect(TypeBuilder<Holder>& t) { t.field("target", &Holder::target); }
};

void noRule(const ContentScene&, ContentFindings&) {}

class Contracts : public ::testing::Test {
protected:
    void SetUp() override {
#if !QF_CONTRACTS
        GTEST_SKIP() << "contracts are compiled away in this build";
#endif
        TypeRegistry::global().add<Holder>("Holder");
        holder = world.runtime.createObject("holder")->addComponent<Holder>();
    }
    testing::TestWorld world{0.1};
    Holder* holder = nullptr;
};

TEST_F(Contracts, AnEmptyRefDereferencedStops) {
    GameObject* gone = world.runtime.createObject("gone");
    holder->target = Ref<GameObject>(gone);
    world.runtime.destroy(*gone);
    world.frames(1);
    EXPECT_DEATH((void)holder->target->name(), "contract broken: an empty Ref is dereferenced");
    EXPECT_DEATH((void)(*Ref<GameObject>()).name(), "contract broken: an empty Ref is dereferenced");
}

TEST_F(Contracts, ARoutineResumedAfterItsOwnerDiedStops) {
    // The scheduler drops such a routine; whoever resumes one by hand breaks the contract.
    Routine::Handle routine = holder->waitTwice().release();
    routine.promise().owner = holder->handleId();
    routine.resume();  // up to its first wait
    world.runtime.destroy(holder->gameObject());
    world.frames(1);
    EXPECT_DEATH(routine.resume(), "contract broken: a routine is resumed only while its owner lives");
    routine.destroy();
}

TEST_F(Contracts, AComponentNoObjectHoldsStopsWhenUsed) {
    Holder loose;
    EXPECT_DEATH((void)loose.world(), "contract broken: a component is used only once an object holds it");
    EXPECT_DEATH((void)loose.typeName(), "contract broken: a component is used only once an object holds it");
}

TEST_F(Contracts, AContentRuleNamedTwiceStops) {
    ContentRules rules;
    rules.add("level-lists", noRule);
    EXPECT_DEATH(rules.add("level-lists", noRule), "contract broken: a content rule is registered once under its name");
}

}  // namespace
}  // namespace qf
