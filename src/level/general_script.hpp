#pragma once
// Two small level-start components. `GeneralScript` is an early level-start panel that
// only knows level 1: it shows the level-1 start entry with its objective and, once the
// player starts (or the cut-scene ends), the level-1 environment, the player and the play
// canvas. `GeneralController` sets the render-resolution scaling factor to 0.5.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class GeneralScript : public Component {
public:
    std::vector<Ref<GameObject>> gamePlayStart;  ///< start panels; entry 0 is level 1's
    Ref<Text> objective;                         ///< level 1's objective line
    std::vector<Ref<GameObject>> envs;           ///< environments; entry 0 is level 1's
    std::vector<Ref<GameObject>> playerMain;     ///< players; entry 0 is level 1's
    Ref<GameObject> gameplayCanvas, canvasStart, canvasCam;
    int levelNumber = 0;                         ///< from "LevelCount"

    /// Level 1: its start entry shown with "Kill 1 Deer"; then StartGame.
    void start() override;
    /// Level 1: its environment shown; other levels nothing.
    void StartGame();
    /// Player and play canvas shown, start and cut-scene canvases hidden, time scale 1.
    void OnStartClick();
    static void reflect(TypeBuilder<GeneralScript>& t);
};

class GeneralController : public Component {
public:
    static constexpr float kRenderScale = 0.5f;
    void start() override;
    static void reflect(TypeBuilder<GeneralController>& t);
};

}  // namespace qf
