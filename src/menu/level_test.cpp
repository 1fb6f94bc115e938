/*
 * Registers one named op per shortcut button; each stores its level number first and then has the
 * world load the menu scene.
 */
#include "menu/level_test.hpp"

#include <utility>

#include <fmt/format.h>

#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {

// Indices 0..3 become the ops "Level1" to "Level4", each tied to its own Level<N>.
template <std::size_t... I>
void addLevelButtons(TypeBuilder<LevelTest>& t, std::index_sequence<I...>) {
    (t.op(fmt::format("Level{}", I + 1), &LevelTest::Level<static_cast<int>(I) + 1>), ...);
}

}  // namespace

void LevelTest::chooseLevel(int levelNumber) {
    world().store().setInt(keys::kLevelCount, levelNumber);
    world().loadScene(scenes::kMenu);
}

void LevelTest::reflect(TypeBuilder<LevelTest>& t) { addLevelButtons(t, std::make_index_sequence<kButtons>{}); }

}  // namespace qf
