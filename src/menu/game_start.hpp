#pragma once
// The boot screen, the first thing the application shows (scene 0). On a first run it
// offers the one-time gift of 500 gold and goes on to the menu as soon as the player
// collects it; on every later start (and when a mission level comes back through the boot
// scene) it shows the loading text for 2 s of scaled time and then loads the menu. The wait
// runs in scaled time and the screen never sets the time scale, so it needs one above 0.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class GameStart : public Component {
public:
    Ref<GameObject> firstTimeReward;  ///< the gift panel; its collect button calls OnCollectOneTime
    Ref<GameObject> loadingText;      ///< the loading text
    Ref<GameObject> loading;          ///< the loading indicator, turned while loading towards the menu
    bool allowLoading = false;        ///< loading towards the menu has begun (false at creation)
    int count = 0;                    ///< physics steps since the screen was made

    /// Gift collected before ("startReward" -1): loading text and the 2 s wait; else the gift panel.
    void start() override;
    /// Counts the step and, once loading has begun, turns the indicator 160 degrees per
    /// second of scaled time about its own back axis.
    void fixedUpdate() override;
    /// The gift: "startReward" := -1, "gold" := 500 (not added), loading text, menu at once.
    void OnCollectOneTime();
    /// Waits 2 s of scaled time, then loads the menu scene.
    Routine bootWait();

    static void reflect(TypeBuilder<GameStart>& t);
};

}  // namespace qf
