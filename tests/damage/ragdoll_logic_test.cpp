// Copies dressed like what is left of their character: the group table's cuts and blood
// rules, upper-body and solo-mesh copies, pooled re-dressing and the stay time.
#include <set>

#include "damage/damage_world.hpp"

namespace qf {
namespace {

using testing::DamageTest;
using C = CharacterSetup;
using R = RagdollLogic;

// Builds a character and a RagdollLogic copy from plain objects, cuts groups off the character by
// setting its flags, and compares the copy's look with an expected set of names. makeCopy() wires
// one part per row of kGroups into the copy and look() walks the same rows to read it back, so
// both follow that table. Flags have to be set after makeCopy(), which creates the character, and
// before the copy is dressed: in the next frame for a fresh copy, inside show() for a pooled one.
class RagdollLogicTest : public DamageTest {
protected:
    // The fields are pointers to RagdollLogic members, so one loop can fill or read the same group
    // on whichever copy it is given.
    struct Group {
        const char* name;
        R::Objects R::*objects;
        R::Colliders R::*colliders;  // nullptr: none
        Ref<GameObject> R::*blood;   // nullptr: none
    };
    static constexpr Group kGroups[] = {
        {"head", &R::head, &R::headColliders, &R::headBlood},
        {"rightHand", &R::rightHand, nullptr, &R::rightHandBlood},
        {"rightForArm", &R::rightForArm, &R::rightForArmColliders, &R::rightForArmBlood},
        {"rightUpperArm", &R::rightUpperArm, &R::rightUpperArmColliders, &R::rightUpperBlood},
        {"upperBody", &R::upperBody, &R::upperBodyColliders, &R::upperBodyBlood},
        {"lowerBody", &R::lowerBody, &R::lowerBodyColliders, nullptr},
        {"extra1", &R::extra1, &R::extra1Colliders, &R::extra1Blood},
    };

    /// A character to be the parent and a copy with one object (with a collider) and one
    /// hidden blood object per group above, named "<group>" and "<group>Blood".
    R& makeCopy(bool pooled, bool upperBody, bool solo) {
        // An existing character is kept. The tests that loop set it back to nullptr to get an
        // uncut one for each round.
        if (character == nullptr) makeCharacter({}, false);
        GameObject* root = world.runtime.createObject("Copy");
        // Hidden before the component is added, so a pooled copy is not enabled until the test
        // calls show() with the cuts in place.
        if (pooled) root->hide();
        auto* logic = root->addComponent<RagdollLogic>();
        logic->usePooling = pooled;
        logic->isUpperBody = upperBody;
        logic->isSoloMesh = solo;
        logic->parent = character;
        for (const Group& g : kGroups) {
            GameObject* part = world.runtime.createObject(g.name, root);
            auto* shape = part->addComponent<SphereCollider>();
            (logic->*g.objects).push_back(part);
            // The rightHand part has a collider too, but its row has no list to put it in. The
            // copy is not told of it, so look() can tell that it stays on.
            if (g.colliders != nullptr) (logic->*g.colliders).push_back(Ref<Collider>(shape));
            if (g.blood == nullptr) continue;
            GameObject* blood = world.runtime.createObject(std::string(g.name) + "Blood", root);
            // Starts hidden, so blood that look() finds shown was switched on by the copy.
            blood->hide();
            logic->*g.blood = blood;
        }
        return *logic;
    }
    /// "<group>" hidden, "<group>Blood" shown, "<group>Shape" switched off, in table order.
    static std::set<std::string> look(const R& logic) {
        std::set<std::string> out;
        for (const Group& g : kGroups) {
            // Index 0 is enough because makeCopy() puts exactly one part into each list.
            if (!(logic.*g.objects)[0]->activeSelf()) out.insert(g.name);
            if (g.blood != nullptr && (logic.*g.blood)->activeSelf()) out.insert(std::string(g.name) + "Blood");
            if (!(logic.*g.objects)[0]->getComponent<SphereCollider>()->enabled()) {
                out.insert(std::string(g.name) + "Shape");
            }
        }
        return out;
    }
};

TEST_F(RagdollLogicTest, AFreshCopyClosesTheGroupsItsCharacterLostWithBloodAtTheCutNearestTheBody) {
    struct Case {
        std::vector<bool C::*> cuts;
        bool upperBody, solo;
        std::set<std::string> look;
        const char* reason;
    };
    const Case cases[] = {
        {{&C::rightForArmOff}, false, false, {"rightForArm", "rightForArmBlood", "rightForArmShape"},
         "a lost forearm is hidden and bleeds"},
        {{&C::rightForArmOff, &C::rightHandOff}, false, false,
         {"rightForArm", "rightForArmBlood", "rightForArmShape", "rightHand"},
         "the hand goes too, but only the forearm bleeds (a hand has no shapes to switch)"},
        {{&C::rightForArmOff, &C::rightUpperOff}, false, false,
         {"rightForArm", "rightForArmShape", "rightUpperArm", "rightUpperArmBlood", "rightUpperArmShape"},
         "upper arm and forearm: only the upper arm bleeds"},
        {{&C::headOff, &C::upperBodyOff}, true, false, {"head", "headBlood"},
         "an upper-body copy hides the head, keeps its shapes on and keeps its own group"},
        {{&C::headOff, &C::lowerBodyOff, &C::extra1Off}, false, true, {}, "a solo mesh hides nothing"},
        {{&C::lowerBodyOff, &C::upperBodyOff}, false, false,
         {"lowerBody", "lowerBodyShape", "upperBody", "upperBodyBlood", "upperBodyShape"},
         "body groups close like the others"},
    };
    for (const Case& c : cases) {
        // Clears the previous case away, and the frame that follows lets the destruction finish
        // before new objects are made.
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        world.frames(1);
        character = nullptr;
        R& logic = makeCopy(false, c.upperBody, c.solo);
        // The copy exists already at this point, so the cuts count only because it reads the flags
        // during the next frame and not when it is built.
        for (bool C::*cut : c.cuts) character->*cut = true;
        world.frames(1);
        EXPECT_EQ(look(logic), c.look) << c.reason;
    }
}

TEST_F(RagdollLogicTest, APooledCopyIsDressedAnewEachTimeItIsEnabled) {
    R& logic = makeCopy(true, false, false);
    character->rightHandOff = character->extra1Off = true;
    // No frame runs between show() and the check, so the dressing has to be complete when show()
    // returns.
    logic.gameObject().show();
    EXPECT_EQ(look(logic), (std::set<std::string>{"rightHand", "rightHandBlood", "extra1", "extra1Blood", "extra1Shape"}));
    logic.gameObject().hide();
    // These flags change while the copy is hidden. The next show() has to undo the hand's hiding
    // and blood from the first use as well as close the head.
    character->rightHandOff = character->extra1Off = false;
    character->headOff = true;
    logic.gameObject().show();
    EXPECT_EQ(look(logic), (std::set<std::string>{"head", "headBlood", "headShape", "extra1", "extra1Blood",
                                                  "extra1Shape"}))
        << "the hand opens again; an intact extra group is never re-opened";
}

TEST_F(RagdollLogicTest, APooledSoloMeshStillClosesItsCutExtraGroups) {
    R& logic = makeCopy(true, false, true);
    // Both are cut, yet only extra1 is expected to close: the solo rule still spares the head. A
    // fresh solo mesh, in the first test, leaves its cut extra1 alone too.
    character->headOff = character->extra1Off = true;
    logic.gameObject().show();
    EXPECT_EQ(look(logic), (std::set<std::string>{"extra1", "extra1Blood", "extra1Shape"}));
}

TEST_F(RagdollLogicTest, ACopyStaysItsCharactersStayTimeOrForEver) {
    for (const bool destroy : {true, false}) {
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        world.frames(1);
        character = nullptr;
        R& logic = makeCopy(false, false, false);
        character->destroyRagdolls = destroy;
        character->bodyStayTime = 2.0f;
        // A Ref turns empty once its object is destroyed, so it can still be asked after the copy
        // is gone, when the logic reference no longer may be used.
        const Ref<GameObject> copy(&logic.gameObject());
        // With a stay time of 2.0 the copy is due at 2.01 s: it still exists at 2.0 s and is past
        // its time at 2.1 s.
        world.seconds(2.0);
        EXPECT_TRUE(copy) << "not before bodyStayTime + 0.01 s";
        world.seconds(0.1);
        EXPECT_EQ(static_cast<bool>(copy), !destroy) << (destroy ? "then gone" : "destroyRagdolls clear: for ever");
    }
}

}  // namespace
}  // namespace qf
