// The content rules of the menu's components: the level selection's lock icons.
#include "menu/menu_content_rules.hpp"

#include <string>

#include "menu/level_controller.hpp"

namespace qf {
namespace {

void levelLocks(const ContentScene& scene, ContentFindings& out) {
    forEachWith<LevelController>(scene, [&out](GameObject& object, LevelController& controller) {
        if (controller.locks.size() != static_cast<std::size_t>(kLevelLockCount)) {
            out.add(contentPath(object), "LevelController.locks has " + std::to_string(controller.locks.size()) +
                                             " entries, needs exactly " + std::to_string(kLevelLockCount) +
                                             " (one per level after the first)");
        }
        checkLevelEntries(controller.locks, "LevelController.locks", 2, "lock", object, out);
    });
}

}  // namespace

void addMenuContentRules(ContentRules& rules) { rules.add("level-locks", levelLocks); }

}  // namespace qf
