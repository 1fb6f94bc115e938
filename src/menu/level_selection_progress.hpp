#pragma once
// What the level selection shows of the player's progress, over the tiles scene data lays
// out: locked levels greyed, won levels marked, the level to play next highlighted (after a
// win the next one, after a loss or a restart the same one), and a short hint when a locked
// tile is tapped. It only draws: starting a level stays the level selection's own job.
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class SettingsStore;

class LevelSelectionProgress : public Component {
public:
    std::vector<Ref<GameObject>> pages;  ///< the pages of levels 1..10, 11..20, 21..30; tiles "Level N" on them
    Ref<Text> hint;                      ///< where "Win level N to unlock" is written

    /// Gives every tile's button the hint binding (once).
    void start() override;
    /// Redraws every tile from the stored progress and clears the hint, each time the
    /// selection is shown.
    void onEnable() override;
    /// A tile was tapped: on a locked level, the hint says which level opens it.
    void OnTile(int levelNumber);

    /// The level whose tile is highlighted: after the last level played ("LevelCount") was
    /// won the next one, else that same one; with none played, the first level not won.
    static int nextLevel(const SettingsStore& store);
    static void reflect(TypeBuilder<LevelSelectionProgress>& t);

private:
    GameObject* tile(int levelNumber) const;
    void refresh();
    bool bound_ = false;
};

}  // namespace qf
