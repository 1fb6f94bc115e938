// The upgrade screen's model preview: only the model of the weapon in "Rifle" is shown.
#include <gtest/gtest.h>

#include "armory/weapon_selection.hpp"
#include "support/game_types.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

TEST(WeaponSelection, ShowsOnlyTheModelOfTheWeaponInRifle) {
    struct Case {
        const char* reason;
        int rifle;
        int shownModel;  // weapon number whose model is shown; 0: none
    };
    const Case cases[] = {
        {"the first rifle", 1, 1},
        {"the last rifle", 5, 5},
        {"the first sniper", 6, 6},
        {"the last sniper", 10, 10},
        {"no weapon chosen yet", 0, 0},
        {"a number past the roster", 11, 0},
    };
    registerGameTypes(TypeRegistry::global());
    testing::TestWorld world;
    GameObject* preview = world.runtime.createObject("Preview");
    auto* selection = preview->addComponent<WeaponSelection>();
    for (int n = 1; n <= 10; ++n) {
        selection->weapons.emplace_back(world.runtime.createObject("Model " + std::to_string(n), preview));
    }
    for (const Case& c : cases) {
        world.store.setInt("Rifle", c.rifle);
        world.frames(1);
        for (int n = 1; n <= 10; ++n) {
            EXPECT_EQ(selection->weapons[static_cast<std::size_t>(n - 1)]->shown(), n == c.shownModel)
                << c.reason << ": model " << n;
        }
    }
}

}  // namespace
}  // namespace qf
