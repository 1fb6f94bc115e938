#pragma once
// Level scenery switched at the start of a mission level. `CutSceneControl` opens level 1
// with its cut-scene (gameplay hidden, the cut-scene and its environment shown) and every
// other level with gameplay. `TurnOffEnv` hides a list of objects. `LaterDelay` shows a
// button 3 s of real time after its start, so it appears on a frozen panel too.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class CutSceneControl : public Component {
public:
    Ref<GameObject> cutscene;  ///< the cut-scene of level 1
    Ref<GameObject> gameplay;  ///< the play view and its controls
    Ref<GameObject> env;       ///< the cut-scene's environment
    void start() override;
    static void reflect(TypeBuilder<CutSceneControl>& t);
};

/// A cut-scene's camera move: the object travels by `travel` (in its parent's axes) over
/// `seconds` of scaled time from where it stands when shown, then the `onEnd` bindings run
/// once (the cut-scene hands over to play).
class CutSceneShot : public Component {
public:
    Vec3 travel{0.0f};          ///< metres moved over the whole shot
    float seconds = 5.0f;       ///< scaled seconds the shot lasts
    std::vector<Binding> onEnd; ///< run once when the shot is over
    float elapsed = 0.0f;       ///< scaled seconds into the shot
    void start() override;
    void update() override;
    static void reflect(TypeBuilder<CutSceneShot>& t);

private:
    Vec3 from_{0.0f};
    bool ended_ = false;
};

class TurnOffEnv : public Component {
public:
    std::vector<Ref<GameObject>> env;  ///< hidden in list order at start
    void start() override;
    static void reflect(TypeBuilder<TurnOffEnv>& t);
};

class LaterDelay : public Component {
public:
    Ref<GameObject> laterButton;           ///< shown after the delay
    static constexpr double kDelay = 3.0;  ///< real seconds
    void start() override;
    /// Waits 3 s of real time, then shows laterButton.
    Routine showLater();
    static void reflect(TypeBuilder<LaterDelay>& t);
};

}  // namespace qf
