#pragma once
// The game's settings asset: default time scale, frame rate, frame counter and the two
// volumes, held by an object of scene data. Nothing reads it; the player's own settings
// are stored keys ("Sound", "Music", "MouseSensitivity").
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class GameSettings : public Component {
public:
    float timeScale = 1.0f;       ///< default time scale
    int framerate = 60;           ///< default frame rate, frames per second
    bool showFPSCounter = false;  ///< whether a frame counter is drawn
    float MusicVolume = 0.7f;     ///< music volume, 0..1
    float SFXVolume = 0.9f;       ///< sound-effect volume, 0..1

    static void reflect(TypeBuilder<GameSettings>& t);
};

}  // namespace qf
