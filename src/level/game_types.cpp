#include "level/game_types.hpp"

#include "level/gameplay_control.hpp"
#include "level/panel_switch.hpp"
#include "level/rate_scene.hpp"
#include "menu/load_scene_after.hpp"
#include "menu/quillfen_ad.hpp"

namespace qf {

void registerGameTypes(TypeRegistry& registry) {
    registry.add<GameplayControl>("GameplayControl");
    registry.add<RateScene>("RateScene");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<QuillfenAd>("QuillfenAd");
    registry.add<LoadSceneAfter>("LoadSceneAfter");
}

}  // namespace qf
