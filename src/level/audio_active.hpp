#pragma once
// The ambient sound of a mission level: 2 s of scaled time after its start it shows the
// level's sound object (`sound1` .. `sound3` by the level table; `sound4` and `sound5` are
// never chosen).
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class AudioActive : public Component {
public:
    Ref<GameObject> sound1, sound2, sound3, sound4, sound5;  ///< ambient sound objects
    int levelNumber = 0;                                      ///< from "LevelCount"

    static constexpr double kDelay = 2.0;  ///< scaled seconds before the sound is shown

    void start() override;
    /// Waits 2 s, then shows the level's sound object.
    Routine showSound();
    static void reflect(TypeBuilder<AudioActive>& t);
};

}  // namespace qf
