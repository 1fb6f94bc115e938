// The character damage model: what a hit costs through the limb table, when a part is
// severed, the order of events, the death routine and removal, explosions, the advanced
// and pooled modes, and pose copies by bone names.
#include "damage/damage_world.hpp"

namespace qf {
namespace {

using testing::DamageTest;
using C = CharacterSetup;

// Builds a character, hits its parts by tag and checks the way of the damage: the limb table
// scales a hit, total health and the part's own health drop, the part may be severed, a hit event
// is sent, and at zero health the death routine starts after a wait. The fixture shares the world,
// the parts by tag and the recorded events. Tests set switches on the new character and run a
// frame before the first hit; those that loop over characters empty the world first. A frame lasts
// 0.02 s here, which the timing checks rely on.
class CharacterSetupTest : public DamageTest {};

// Each tag has its multiplier: 5 for the head, so 50 costs 250, and 0.3 for a hand, so 50 takes 15
// from the hand's 25 and from the total of 100. Part health stops at 0 while total health may go
// below, as the -150 of the head row shows.
TEST_F(CharacterSetupTest, AHitCostsWhatTheLimbTableSays) {
    struct Case {
        const char* tag;
        float damage;
        // A pointer to member lets each row name the health field it expects to change; nullptr
        // marks tags that lower only the total.
        float C::*part;  // the part health it lowers, or nullptr
        float partAfter;
        float healthAfter;
        int limbID;
        bool dies;
        const char* reason;
    };
    const Case cases[] = {
        {"UpperBody", 50, nullptr, 0, 50, 9, false, "a body hit of 50 costs 50"},
        {"Head", 50, &C::headHealth, 0, -150, 0, true, "a head hit of 50 costs 250 and kills"},
        {"RightHand", 50, &C::rightHandHealth, 10, 85, 1, false, "a hand hit of 50 costs 15 of both"},
        {"LeftLeg", 10, &C::leftLegHealth, 95, 95, 4, false, "a leg hit of 10 costs 5 of the leg"},
        {"RightForeArm", 200, &C::rightForArmHealth, 0, 0, 7, true, "a part below 0 stays at exactly 0"},
        {"Extra3", 30, &C::extra3Health, 70, 70, 13, false, "an extra part at its own multiplier"},
        {"LowerBody", 10, nullptr, 0, 90, 10, false, "the lower body has no health of its own"},
        {"Critical", 10, nullptr, 0, 0, 15, true, "a critical hit of 10 costs 100"},
        {"Untagged", 10, nullptr, 0, 90, 20, false, "an untagged part is a body hit, limb id 20"},
    };
    for (const Case& c : cases) {
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        // A frame runs between emptying the world and building the next character, so that neither
        // the old parts nor a death still waiting from the last case can reach this one.
        world.frames(1);
        events.clear();
        CharacterSetup& dummy = makeCharacter();
        // Both switches are on so that parts driven to 0 take the severing path too, and the
        // checks below must hold either way.
        dummy.useHeadDismember = dummy.useBodyDismember = true;
        world.frames(1);
        hit(c.tag, c.damage);
        if (c.part != nullptr) {
            EXPECT_FLOAT_EQ(dummy.*c.part, c.partAfter) << c.reason;
        }
        EXPECT_FLOAT_EQ(dummy.health, c.healthAfter) << c.reason;
        EXPECT_EQ(dummy.limbID, c.limbID) << c.reason;
        // damageAMT holds the scaled cost and not the raw damage: 10 on Critical gives 100.
        EXPECT_FLOAT_EQ(dummy.damageAMT, 100.0f - c.healthAfter) << c.reason;
        EXPECT_EQ(dummy.canSpawn, !c.dies) << c.reason << ": the death routine starts once health is 0";
        // Only the last event is compared, because a part that reaches 0, like the head in its
        // row, sends its cut event before the hit.
        EXPECT_EQ(events.back(), "hit " + std::to_string(c.limbID)) << c.reason;
    }
}

// Severing needs all of these at once: the part at 0, the switch for head or body, a weapon type
// that reaches the threshold, and objects to cut. In the LeftUpper rows the first hit of type 1
// drains the arm but stays below threshold 2; a following hit of type 2 then cuts it.
TEST_F(CharacterSetupTest, APartIsSeveredOnlyWithItsSwitchItsThresholdAndItsObjects) {
    struct Case {
        const char* tag;
        bool head, body;
        int limbThreshold;
        std::vector<int> weaponTypes;  // one hit of 100 each
        bool emptyObjects;
        bool severed;
        const char* reason;
    };
    const Case cases[] = {
        {"RightHand", true, true, 0, {0}, false, true, "a hand at 0 with the body switch comes off"},
        {"RightHand", true, false, 0, {0}, false, false, "without the body switch no limb comes off"},
        {"Extra2", true, false, 0, {0}, false, false, "nor an extra part"},
        {"Head", true, false, 0, {0}, false, true, "the head follows its own switch alone"},
        {"Head", false, true, 0, {0}, false, false, "and stays on without it"},
        {"LeftUpper", true, true, 2, {1, 1}, false, false, "a weapon type below the threshold drains only"},
        {"LeftUpper", true, true, 2, {1, 2}, false, true, "the next hit at the threshold severs at once"},
        {"LeftLeg", true, true, 0, {0, 0}, true, false, "a part without objects is never severed"},
        {"LowerBody", true, true, 0, {0}, false, false, "the lower body is never severed by damage"},
    };
    for (const Case& c : cases) {
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        world.frames(1);
        CharacterSetup& dummy = makeCharacter();
        dummy.useHeadDismember = c.head;
        dummy.useBodyDismember = c.body;
        dummy.weaponTypeForLimbs = c.limbThreshold;
        // Even a head hit of 100 costs only 500 of this total, so no death routine interferes with
        // the counts of objects.
        dummy.maxHealth = dummy.health = 10000;  // alive throughout
        // The table row supplies the members for this tag, so one loop body serves every part. The
        // severed pointer can be null in a row, and it is dereferenced below without a test, so a
        // tag used here needs a row that has one.
        const limb_table::Row& row = limb_table::lookup(c.tag);
        if (c.emptyObjects) (dummy.*row.objects).clear();
        world.frames(1);
        for (int type : c.weaponTypes) hit(c.tag, 100, type);
        EXPECT_EQ(dummy.*row.severed, c.severed) << c.reason;
        EXPECT_EQ(parts.at(c.tag)->activeSelf(), !c.severed || c.emptyObjects) << c.reason << ": hidden when cut";
        EXPECT_EQ(parts.at(c.tag)->getComponent<BoxCollider>()->enabled(), !c.severed) << c.reason;
        EXPECT_EQ(objectsNamed(std::string("Limb") + c.tag), c.severed ? 1 : 0) << c.reason << ": a loose copy";
    }
}

// The upper body has no health of its own: 100 - 60 = 40 keeps it on, and 40 - 40 = 0 cuts it and
// starts the death with the same hit.
TEST_F(CharacterSetupTest, TheUpperBodyIsTestedAgainstTheTotalHealthEvenWhenDead) {
    CharacterSetup& dummy = makeCharacter();
    dummy.useBodyDismember = true;
    world.frames(1);
    hit("UpperBody", 60);
    EXPECT_FALSE(dummy.upperBodyOff) << "100 - 60 is above 0";
    hit("UpperBody", 40);
    EXPECT_TRUE(dummy.upperBodyOff) << "0 or below severs, and kills";
    EXPECT_FALSE(dummy.canSpawn);
    // Clearing the flag by hand lets the next hit cut once more. The total is already 0 and falls
    // to -1, so the cut repeats and a second loose copy appears.
    dummy.upperBodyOff = false;
    hit("UpperBody", 1);
    EXPECT_TRUE(dummy.upperBodyOff) << "a dead character's upper body is severed again";
    EXPECT_EQ(objectsNamed("LimbUpperBody"), 2);
}

TEST_F(CharacterSetupTest, ASeveringTellsOfTheCutBeforeTheHitAndTheLooseCopyTakesThePose) {
    // The character stands away from the origin and its head is turned by 30 degrees, so a copy
    // left at its default pose would fail the checks below.
    CharacterSetup& dummy = makeCharacter({3, 0, 2});
    dummy.useHeadDismember = true;
    parts.at("Head")->transform().localRotation = eulerDegrees({0, 0, 30});
    world.frames(1);
    hit("Head", 50);
    // The whole list is compared, so order counts. The hit also kills, but no death event is due
    // yet, since the ragdoll waits.
    EXPECT_EQ(events, (std::vector<std::string>{"severed 0 LimbHead Head", "hit 0"}));
    GameObject* copy = firstNamed("LimbHead");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<RagdollLogic>()->parent.get(), &dummy) << "the copy knows its character";
    GameObject* head = copy->child("Armature")->child("Head");
    EXPECT_LT(glm::length(head->worldPosition() - parts.at("Head")->worldPosition()), 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::fabs(glm::dot(head->worldRotation(), parts.at("Head")->worldRotation())), 0.99999f);
}

// The frames bracket the wait: no ragdoll at 0.08 s, one at 0.12 s. After that the character goes
// at about 10 s and the ragdoll at about 15 s, each on a timer of its own.
TEST_F(CharacterSetupTest, DeathSwapsInTheRagdollAfterItsWaitAndRemovesTheCharacterAfterItsTimer) {
    CharacterSetup& dummy = makeCharacter();
    GameObject& self = dummy.gameObject();
    world.frames(1);
    hit("Critical", 10);
    world.frames(4);  // 0.08 s: before ragdollWaitTime
    EXPECT_EQ(objectsNamed("Ragdoll"), 0);
    world.frames(2);
    EXPECT_EQ(objectsNamed("Ragdoll"), 1);
    EXPECT_EQ(events.back(), "died Ragdoll");
    EXPECT_FALSE(dummy.skeleton->activeSelf()) << "the living character is hidden";
    EXPECT_FALSE(self.getComponent<Rigidbody>()->enabled()) << "its body has left the physics world";
    // Health keeps falling after death, 0 - 100 = -100, but this second fatal hit must not start
    // another death.
    hit("Critical", 10);
    EXPECT_FLOAT_EQ(dummy.health, -100.0f);
    world.frames(5);
    EXPECT_EQ(objectsNamed("Ragdoll"), 1) << "a dead character dies once";
    // A Ref can still be tested once its object has been destroyed, whereas the plain reference
    // self would dangle.
    const Ref<GameObject> alive(&self);
    // The five frames above already used 0.1 s, so this ends 10.0 s after the ragdoll was first
    // seen.
    world.seconds(10.0 - 0.1);
    EXPECT_TRUE(alive) << "destroyTimer + 0.1 s after the swap";
    world.seconds(0.2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(objectsNamed("Ragdoll"), 1) << "the ragdoll stays its own bodyStayTime";
    world.seconds(15.0 - 10.2 + 0.1);
    EXPECT_EQ(objectsNamed("Ragdoll"), 0) << "then it goes too";
}

// Events go to one receiver. The listener writes to its own list, so the test can tell the
// target's events from those of the character, which land in the fixture's list.
TEST_F(CharacterSetupTest, EventsGoToTheTargetOrTheCharacterItselfAndDeathWaitsForTheAutomaticRagdoll) {
    CharacterSetup& dummy = makeCharacter();
    GameObject* listener = world.runtime.createObject("Listener");
    std::vector<std::string> heard;
    listener->addComponent<testing::DamageRecorder>()->log = &heard;
    dummy.target = listener;
    dummy.useAutomaticRagdoll = false;
    world.frames(1);
    hit("Critical", 10);
    EXPECT_EQ(heard, std::vector<std::string>{"hit 15"}) << "the target hears the character's events";
    EXPECT_TRUE(events.empty()) << "the character's own handlers do not";
    // Ten frames are 0.2 s, longer than the wait after which an automatic ragdoll appears, so its
    // absence is not just a delay.
    world.frames(10);
    EXPECT_EQ(objectsNamed("Ragdoll"), 0) << "no automatic ragdoll: zero health starts nothing";
    EXPECT_TRUE(dummy.canSpawn);
    // With the target gone, the next hit falls back to the character's own object and stores it in
    // target as well.
    world.runtime.destroy(*listener);
    world.frames(1);
    hit("Head", 1);
    EXPECT_EQ(events, std::vector<std::string>{"hit 0"}) << "a destroyed target is replaced by the character";
    EXPECT_EQ(dummy.target.get(), &dummy.gameObject());
}

TEST_F(CharacterSetupTest, WithoutARagdollTemplateDeathOnlyHidesTheCharacter) {
    // The false argument builds the character without a ragdoll template. The 12 s that follow
    // exceed the 10 s or so after which a character with one is removed, so a live Ref shows that
    // removal is skipped, not late.
    CharacterSetup& dummy = makeCharacter({0, 0, 0}, false);
    const Ref<GameObject> self(&dummy.gameObject());
    world.frames(1);
    hit("Critical", 10);
    world.seconds(12);
    EXPECT_TRUE(self) << "not destroyed";
    EXPECT_FALSE(dummy.renderers->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"hit 15"}) << "no death event without a copy";
}

// ExplodeBody sets the severed flags directly instead of passing damage through the table, so the
// part healths stay as they were and the pieces come from explosionParts.
TEST_F(CharacterSetupTest, AnExplosionCutsTheTenPartsThrowsThePiecesAndStillAllowsADeath) {
    CharacterSetup& dummy = makeCharacter();
    // The piece is assembled dormant and made a template only when its components are attached.
    // Both list entries refer to this one template, so two copies are expected.
    GameObject* piece = world.runtime.createDormant("LimbPiece", nullptr);
    world.runtime.addDormantComponent(*piece, *TypeRegistry::global().find("RagdollLogic"));
    world.runtime.addDormantComponent(*piece, *TypeRegistry::global().find("SphereCollider"));
    auto* pieceBody = static_cast<Rigidbody*>(
        world.runtime.addDormantComponent(*piece, *TypeRegistry::global().find("Rigidbody")));
    // Gravity is off so that the velocity read later is that of the throw alone.
    pieceBody->useGravity = false;
    world.runtime.makeTemplate(*piece);
    dummy.explosionParts = {Ref<GameObject>(piece), Ref<GameObject>(piece)};
    world.frames(1);
    dummy.ExplodeBody(dummy.gameObject().worldPosition(), {0, 0, 1});
    EXPECT_EQ(events.front(), "exploded (0, 0, 1)");
    for (const limb_table::Row& row : limb_table::rows()) {
        if (row.severed == nullptr) continue;
        // Ids 0 to 9, from the head to the upper body, are cut; the lower body with id 10 and the
        // extra parts above it keep a false flag.
        EXPECT_EQ(dummy.*row.severed, row.id <= limb_ids::kUpperBody) << row.tag;
    }
    EXPECT_EQ(dummy.headHealth, 25.0f) << "no part health changes";
    EXPECT_TRUE(parts.at("Head")->activeSelf()) << "no part object is hidden itself";
    EXPECT_FALSE(dummy.skeleton->activeSelf());
    EXPECT_EQ(dummy.gameObject().getComponent<Rigidbody>()->constraints, 63) << "every axis frozen";
    ASSERT_EQ(objectsNamed("LimbPiece"), 2);
    const Rigidbody* thrown = firstNamed("LimbPiece")->getComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(thrown->velocity - Vec3(0, 10, 10)), 0.0f, 1e-3f) << "10 up and 10 along, on 1 kg";
    EXPECT_TRUE(dummy.canSpawn) << "an explosion neither tests nor clears it";
    world.frames(10);
    EXPECT_EQ(objectsNamed("Ragdoll"), 1);
    // canSpawn is still true after the explosion, so this hit, which takes health from 100 to 0,
    // starts a death of its own and a second ragdoll.
    hit("Critical", 10);
    world.frames(10);
    EXPECT_EQ(objectsNamed("Ragdoll"), 2) << "a second death through the hits";
}

// This mode releases the bodies of the parts themselves, so no ragdoll template is given. The
// bodies start kinematic with trigger shapes, the state that death has to undo.
TEST_F(CharacterSetupTest, AdvancedModeSetsTheCharactersOwnPartBodiesFree) {
    CharacterSetup& dummy = makeCharacter({0, 0, 0}, false);
    dummy.advancedRagdoll = true;
    for (auto& [name, part] : parts) {
        auto* body = part->addComponent<Rigidbody>();
        body->isKinematic = true;
        part->getComponent<BoxCollider>()->isTrigger = true;
    }
    // A part whose shape is disabled before death takes the other branch: it gets no gravity and
    // its shape stays a trigger.
    parts.at("LeftHand")->getComponent<BoxCollider>()->setEnabled(false);
    world.frames(1);
    hit("Critical", 10);
    world.frames(6);
    const Rigidbody* head = parts.at("Head")->getComponent<Rigidbody>();
    EXPECT_FALSE(head->isKinematic);
    EXPECT_TRUE(head->useGravity);
    EXPECT_FALSE(parts.at("Head")->getComponent<BoxCollider>()->isTrigger) << "an enabled shape turns solid";
    EXPECT_FALSE(parts.at("LeftHand")->getComponent<Rigidbody>()->useGravity) << "a disabled one loses gravity";
    EXPECT_TRUE(parts.at("LeftHand")->getComponent<BoxCollider>()->isTrigger);
    EXPECT_TRUE(dummy.gameObject().getComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(dummy.gameObject().getComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(dummy.skeleton->activeSelf()) << "the meshes stay visible";
    // Measured after the release, so the drop is the parts' own fall; the character's root is
    // kinematic by now and does not carry them down.
    const float y = parts.at("Head")->worldPosition().y;
    world.frames(10);
    EXPECT_LT(parts.at("Head")->worldPosition().y, y) << "the freed parts fall";
    const Ref<GameObject> self(&dummy.gameObject());
    world.seconds(10.2);
    EXPECT_FALSE(self) << "removed after destroyTimer";
}

// A cut here moves an object that already exists instead of making a copy. The character stands at
// x = 5, so the pooled hand has to arrive there, and the only event is the hit.
TEST_F(CharacterSetupTest, PooledModePosesThePooledObjectsAndEnablingRestoresTheCharacter) {
    struct Case {
        bool loadPrevious;
        const char* reason;
    };
    for (const Case c : {Case{false, "re-enabled: full healths, no cuts"}, Case{true, "loadPrevious keeps both"}}) {
        world.runtime.forEachObject([&](GameObject& o) { world.runtime.destroy(o); });
        world.frames(1);
        events.clear();
        CharacterSetup& dummy = makeCharacter({5, 0, 0}, false);
        GameObject* pooledHand = world.runtime.createObject("PooledHand");
        dummy.rightHandModel = pooledHand;
        dummy.usePooling = true;
        dummy.loadPrevious = c.loadPrevious;
        dummy.useBodyDismember = true;
        world.frames(1);
        hit("RightHand", 100);
        EXPECT_TRUE(dummy.rightHandOff);
        EXPECT_EQ(pooledHand->worldPosition(), Vec3(5, 0, 0)) << "posed like the character";
        EXPECT_EQ(events, std::vector<std::string>{"hit 1"}) << "no copy, no cut event";
        // Hiding and showing the object re-enables the character. The hit of 100 cost 30, which
        // took the hand from 25 to 0 and the total from 100 to 70; re-enabling restores 25 and 100
        // unless loadPrevious keeps the lowered values.
        dummy.gameObject().hide();
        dummy.gameObject().show();
        EXPECT_EQ(dummy.rightHandOff, c.loadPrevious) << c.reason;
        EXPECT_EQ(dummy.rightHandHealth, c.loadPrevious ? 0.0f : 25.0f) << c.reason;
        EXPECT_EQ(dummy.health, c.loadPrevious ? 70.0f : 100.0f) << c.reason;
    }
}

TEST_F(CharacterSetupTest, APoseIsCopiedByBoneNames) {
    auto make = [&](const std::string& name, std::initializer_list<const char*> children) {
        GameObject* root = world.runtime.createObject(name);
        for (const char* child : children) world.runtime.createObject(child, root);
        return root;
    };
    GameObject* source = make("Source", {"Hips", "Head", "Head"});
    source->setWorldPosition({1, 2, 3});
    source->child("Hips")->transform().localPosition = Vec3(0, 1, 0);
    // Reached by index in creation order, because a lookup by name cannot tell the two heads
    // apart.
    source->children()[1]->transform().localPosition = Vec3(0, 2, 0);  // the first "Head"
    source->children()[2]->transform().localPosition = Vec3(0, 9, 0);
    GameObject* copy = make("Copy", {"Hips", "Head", "Tail"});
    copy->child("Tail")->transform().localPosition = Vec3(0, 0, -1);
    CharacterSetup::CopyPose(*source, *copy);
    struct Case {
        const char* child;
        Vec3 world;
        const char* reason;
    };
    // Expected values are world positions, the root at (1, 2, 3) plus the local offset. The first
    // head's offset of 2 gives y = 4; taking the second one's 9 would give 11.
    const Case cases[] = {
        {"Hips", {1, 3, 3}, "a namesake's pose"},
        {"Head", {1, 4, 3}, "the first namesake's"},
        {"Tail", {1, 2, 2}, "no namesake: its own local pose, under the moved root"},
    };
    EXPECT_EQ(copy->worldPosition(), Vec3(1, 2, 3));
    for (const Case& c : cases) EXPECT_EQ(copy->child(c.child)->worldPosition(), c.world) << c.reason;
}

}  // namespace
}  // namespace qf
