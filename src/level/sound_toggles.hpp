#pragma once
// The level's sound and music toggles and the rules that apply the stored "Sound" and
// "Music": 1 is on, 0 is off, and any other value changes nothing. "Sound" sets the overall
// volume and its two icons; "Music" shows or hides the music object and its two icons.
#include "platform/component.hpp"

namespace qf {

class World;

struct SoundToggles {
    Ref<GameObject> soundOn, soundOff;  ///< icons: shown while the sound is on / off
    Ref<GameObject> musicOn, musicOff;  ///< icons: shown while the music is on / off
    Ref<GameObject> music;              ///< the background music (shown = playing)

    /// Applies the stored "Sound" and "Music".
    void apply(World& world) const;
    /// Stores "Sound" := value (1 on, 0 off), then applies.
    void setSound(World& world, int value) const;
    /// Stores "Music" := value (1 on, 0 off), then applies.
    void setMusic(World& world, int value) const;
};

}  // namespace qf
