#pragma once
// Loads a scene a fixed time after it starts. A stand-in for the boot screen, so that the
// boot scene moves on to the menu after 2 s; the real boot screen (first-run gift and
// loading) replaces it in a later issue.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LoadSceneAfter : public Component {
public:
    float delay = 2.0f;  ///< seconds of scaled time from start to the load
    int sceneIndex = 1;  ///< build index of the scene to load (default: the menu)

    /// Starts `loadAfterDelay`.
    void start() override;
    /// Waits `delay`, then loads `sceneIndex`.
    Routine loadAfterDelay();

    static void reflect(TypeBuilder<LoadSceneAfter>& t);
};

}  // namespace qf
