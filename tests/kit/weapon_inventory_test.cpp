// The weapon inventory: slots counted from 0, only the weapon in hand shown, the game's
// inventory-start hook before the first weapon is chosen.
#include <gtest/gtest.h>

#include "kit/kit_world.hpp"

namespace qf {
namespace {

// Builds a player with an inventory and numbered weapon slots, then compares the inventory's
// chosen slot with the weapons that are actually shown. Ownership and the preferred first weapon
// must be set before a frame runs, because the choice is made when the inventory starts. After
// that, the tests switch weapons by direct calls.
class WeaponInventoryTest : public testing::KitTest {
protected:
    /// Four slots; `owned` lists which are carried.
    void build(std::vector<bool> owned, int firstWeapon) {
        GameObject* playerObject = world.object("Player");
        inventory = playerObject->addComponent<WeaponInventory>();
        for (std::size_t s = 0; s < owned.size(); ++s) {
            auto* weapon = world.object("Weapon" + std::to_string(s), playerObject)->addComponent<FpsWeapon>();
            weapon->owned = owned[s];
            inventory->slots.emplace_back(weapon);
        }
        inventory->firstWeapon = firstWeapon;
    }
    /// The slots whose weapon is shown.
    std::vector<int> shownSlots() const {
        std::vector<int> out;
        for (std::size_t s = 0; s < inventory->slots.size(); ++s) {
            // Looks at the objects themselves and not at the inventory's current index, so a
            // weapon left visible by mistake shows up as an extra entry.
            if (inventory->slots[s]->gameObject().shown()) out.push_back(static_cast<int>(s));
        }
        return out;
    }
    testing::KitWorld world;
    WeaponInventory* inventory = nullptr;
};

TEST_F(WeaponInventoryTest, StartShowsTheFirstWeaponOrElseTheFirstOwnedSlot) {
    struct Case {
        std::vector<bool> owned;
        int firstWeapon, inHand;
        const char* reason;
    };
    // The fallback searches from slot 0 upward: with only slots 2 and 3 owned it gives 2, and a
    // first weapon of 9 among four slots gives 0.
    const Case cases[] = {
        {{true, true, true, true}, 2, 2, "the first weapon is owned"},
        {{true, false, false, false}, 0, 0, "slot 0 is the first slot"},
        {{false, false, true, true}, 0, 2, "slot 0 is not owned: the first owned slot"},
        {{true, true, false, false}, 9, 0, "a first weapon past the last slot falls back too"},
        {{false, false, false, false}, 0, -1, "nothing owned: nothing in hand"},
    };
    for (const Case& c : cases) {
        // A capture for each case keeps one case's warning from counting in the next.
        testing::LogCapture log;
        build(c.owned, c.firstWeapon);
        world.frames(1);
        EXPECT_EQ(inventory->current, c.inHand) << c.reason;
        EXPECT_EQ(shownSlots(), c.inHand < 0 ? std::vector<int>{} : std::vector<int>{c.inHand}) << c.reason;
        // The test for a negative slot comes first, since -1 must not be used as an index.
        EXPECT_EQ(inventory->currentWeapon(), c.inHand < 0 ? nullptr : inventory->slots[c.inHand].get()) << c.reason;
        EXPECT_EQ(log.has(LogLevel::Warning, "no owned weapon"), c.inHand < 0) << c.reason;
        // The world is shared, so the old player is removed and a frame run before build() makes
        // another and points the fixture at its inventory.
        world.runtime.destroy(inventory->gameObject());
        world.frames(1);
    }
}

TEST_F(WeaponInventoryTest, TheStartEventChoosesBeforeTheKitShowsAWeapon) {
    build({false, false, false, false}, 0);
    world.listen(world.events().inventoryStarting, [&](WeaponInventory& inv) {
        EXPECT_EQ(inv.current, -1) << "nothing chosen yet";
        inv.slots[1]->owned = true;
        inv.slots[3]->owned = true;
        // Slot 1 is owned as well, so ending on 3 proves that this value is read after the event;
        // the fallback alone would give 1.
        inv.firstWeapon = 3;
    });
    world.frames(1);
    EXPECT_EQ(inventory->current, 3);
    EXPECT_EQ(shownSlots(), std::vector<int>{3});
}

TEST_F(WeaponInventoryTest, SwitchingShowsOnlyOwnedSlotsAndNextWeaponCycles) {
    build({true, false, true, true}, 0);
    // The start must happen before any switching, as it puts slot 0 in hand.
    world.frames(1);
    inventory->switchTo(1);
    EXPECT_EQ(inventory->current, 0) << "slot 1 is not owned: the weapon in hand stays";
    inventory->switchTo(7);
    EXPECT_EQ(inventory->current, 0) << "no slot 7";
    inventory->switchTo(2);
    EXPECT_EQ(shownSlots(), std::vector<int>{2});
    // From slot 2 the next is 3, and from 3 the search wraps round to 0.
    inventory->OnNextWeapon();
    EXPECT_EQ(inventory->current, 3);
    inventory->OnNextWeapon();
    EXPECT_EQ(inventory->current, 0) << "past the last slot it starts again, skipping unowned slots";
    EXPECT_EQ(shownSlots(), std::vector<int>{0});
}

}  // namespace
}  // namespace qf
