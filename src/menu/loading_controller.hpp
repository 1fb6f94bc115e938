#pragma once
// The loading screen of the menu scene. The level selection shows its object once the
// player has picked an unlocked level (the choice is already in "LevelCount"); when it
// starts it waits 3 s of scaled time and loads the level scene. It never sets the time
// scale: the menu start has set it to 1 before the screen can be shown.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LoadingController : public Component {
public:
    Ref<GameObject> circle;  ///< the loading indicator; shown by scene data, not moved here

    /// Starts loadingWait.
    void start() override;
    /// Waits 3 s of scaled time, then loads the level scene.
    Routine loadingWait();

    static void reflect(TypeBuilder<LoadingController>& t);
};

}  // namespace qf
