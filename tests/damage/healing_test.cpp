// Healing through event delivery (healing ids, caps, severed parts, the dead) and the blood
// shown at a living character's cuts.
#include "damage/damage_world.hpp"
#include "damage/healing.hpp"
#include "damage/limb_blood_fx.hpp"
#include "damage/menu_healing.hpp"

namespace qf {
namespace {

using testing::DamageTest;
using C = CharacterSetup;

// Sets up a character that can receive healing and a separate panel that sends it, so heals travel
// from one object to another as events. The tests then read the character's health fields
// directly.
class HealingTest : public DamageTest {
protected:
    void SetUp() override {
        DamageTest::SetUp();
        makeCharacter();
        character->gameObject().addComponent<HealingStarterScript>();
        GameObject* panel = world.runtime.createObject("Panel");
        sender = panel->addComponent<HealingEvents>();
        menu = panel->addComponent<MenuHealing>();
        // The menu heals whatever its target is, while `sender` is given the target at every call.
        menu->target = &character->gameObject();
        world.frames(1);
    }
    /// Every part health down to 1.
    void woundAll() {
        for (const limb_table::Row& row : limb_table::rows()) {
            // Rows without their own health, such as the body and critical ones, hold a null
            // member pointer that must not be followed.
            if (row.health != nullptr) character->*row.health = 1.0f;
        }
    }
    HealingEvents* sender = nullptr;
    MenuHealing* menu = nullptr;
};

TEST_F(HealingTest, AHealingIdRaisesOnePartHealthUpToItsMaximum) {
    struct Case {
        int healingId;
        float C::*raised;  // nullptr: nothing
        const char* reason;
    };
    const Case cases[] = {
        {0, &C::headHealth, "0: the head (max 25)"},
        {1, &C::rightHandHealth, "1: the right hand"},
        {4, &C::leftLegHealth, "4: the left leg (max 100)"},
        {8, &C::leftForArmHealth, "8: the left forearm"},
        {9, &C::extra1Health, "9: the first extra part, not the upper body"},
        {12, &C::extra4Health, "12: the last extra part"},
        {13, nullptr, "13: nothing"},
        {-1, nullptr, "-1: nothing"},
    };
    for (const Case& c : cases) {
        // Every case starts again from 1, so a heal from an earlier case cannot pass for an effect
        // of this one.
        woundAll();
        sender->HealSpecificLimb(50, c.healingId, &character->gameObject());
        // Walks the healing ids from 0 until the table has no row, which also checks that the
        // parts not chosen stay at 1. A heal of 50 gives 51, so the leg ends at 51 but the head at
        // its maximum of 25.
        for (int id = 0; const limb_table::Row* row = limb_table::byHealingId(id); ++id) {
            const float expected = row->health == c.raised ? std::min(51.0f, character->*row->maxHealth) : 1.0f;
            EXPECT_FLOAT_EQ(character->*row->health, expected) << c.reason << ", " << row->healthName;
        }
    }
}

TEST_F(HealingTest, ThePanelsHealsAreCappedAndLeaveCutsAndDeathAsTheyAre) {
    character->useBodyDismember = true;
    // 100 x 0.3 takes 30 from the total, more than the hand's own 25. The body switch set above is
    // what lets the hand come off.
    hit("RightHand", 100);  // severed, 30 of the total
    character->health = 40.0f;
    menu->AddTotalHealth();
    EXPECT_FLOAT_EQ(character->health, 100.0f) << "300 on 40 of 100 leaves 100";
    menu->AddtoLimbHealth(1);
    EXPECT_FLOAT_EQ(character->rightHandHealth, 25.0f) << "a severed hand's health rises";
    EXPECT_TRUE(character->rightHandOff) << "but it stays off";
    EXPECT_FALSE(parts.at("RightHand")->activeSelf()) << "and hidden";
    woundAll();
    menu->AddtoAllLimbs();
    EXPECT_FLOAT_EQ(character->headHealth, 25.0f);
    EXPECT_FLOAT_EQ(character->leftLegHealth, 100.0f) << "1 + 100 is capped at the maximum";
    EXPECT_FLOAT_EQ(character->extra2Health, 100.0f);
    EXPECT_FLOAT_EQ(character->health, 100.0f) << "all limbs leaves the total";
    // 20 x 10 is 200, more than the 100 left, so this hit kills. The heal follows with no frame in
    // between, so the total is full again before the death has played out.
    hit("Critical", 20);
    menu->AddTotalHealth();
    EXPECT_FLOAT_EQ(character->health, 100.0f);
    // Ten frames are 0.2 s, time for the ragdoll to appear if the death still goes ahead.
    world.frames(10);
    EXPECT_EQ(objectsNamed("Ragdoll"), 1) << "healing a dead character does not stop its death";
    // The total stands at 100 from the heal above, and 100 - 500 gives the -400 expected below.
    sender->HealTotal(-500, &character->gameObject());
    EXPECT_FLOAT_EQ(character->health, -400.0f) << "a negative heal has no lower bound";
}

TEST_F(HealingTest, TheMainMenuButtonAsksForTheHubByName) {
    // The capture has to exist before the call, since the logged error is how the request for the
    // scene is observed.
    testing::LogCapture log;
    menu->MainMenu();
    EXPECT_TRUE(log.has(LogLevel::Error, "there is no scene named \"MainMenu\"")) << "no such scene in this world";
}

class LimbBloodTest : public DamageTest {};

// Calls the handler directly on a bare body with no character. The forearm and hand bloods start
// shown, the head and upper arm ones hidden, so a case can reveal both showing and hiding.
TEST_F(LimbBloodTest, TheBloodOfACutShowsAndTheStumpsFurtherOutStopBleeding) {
    using L = LimbBloodFX;
    struct Case {
        const char* tag;
        std::vector<Ref<GameObject> L::*> shown;  // of the three arm bloods and the head's, all shown first
        bool unset;  // the row's own blood object left unset
        const char* reason;
    };
    const Case cases[] = {
        {"Head", {&L::headBlood, &L::rightForArmBlood, &L::rightHandBlood}, false, "a head cut bleeds at the neck"},
        {"RightUpper", {&L::rightUpperBlood}, false, "an upper arm's cut hides the forearm's and hand's"},
        {"RightForeArm", {&L::rightForArmBlood}, false, "a forearm's hides the hand's"},
        {"RightUpper", {&L::rightForArmBlood, &L::rightHandBlood}, true, "with no upper blood nothing changes"},
        {"LowerBody", {&L::rightForArmBlood, &L::rightHandBlood}, false, "the lower body has no row"},
        {"Critical", {&L::rightForArmBlood, &L::rightHandBlood}, false, "nor the critical part"},
    };
    const std::vector<Ref<GameObject> L::*> all = {&L::headBlood, &L::rightUpperBlood, &L::rightForArmBlood,
                                                    &L::rightHandBlood};
    for (const Case& c : cases) {
        GameObject* body = world.runtime.createObject("Body");
        auto* fx = body->addComponent<LimbBloodFX>();
        for (auto blood : all) {
            fx->*blood = world.runtime.createObject("Blood", body);
            (fx->*blood)->hide();
        }
        // Clears only the reference. The blood object stays in the scene, and the check loop skips
        // the empty field.
        if (c.unset) fx->rightUpperBlood = Ref<GameObject>();
        fx->rightForArmBlood->show();
        fx->rightHandBlood->show();
        GameObject* removed = world.runtime.createObject("Removed");
        removed->setTag(c.tag);
        // The limb id is 0 in every case and no spawned object is passed, so the tag of the
        // removed part is what tells the cases apart.
        fx->OnLimbDeath(0, nullptr, removed, Vec3(0.0f), Vec3(0.0f));
        for (auto blood : all) {
            if (!(fx->*blood)) continue;
            const bool expected = std::find(c.shown.begin(), c.shown.end(), blood) != c.shown.end();
            EXPECT_EQ((fx->*blood)->activeSelf(), expected) << c.reason;
        }
    }
}

}  // namespace
}  // namespace qf
