/*
 * Writes a changed switch to the store first and then sets everything from the store, so volume,
 * icons and music object follow the saved value. Sound and music are handled independently, and
 * applying twice gives the same result.
 */
#include "level/sound_toggles.hpp"

#include "menu/screen_glue.hpp"
#include "platform/audio.hpp"
#include "platform/settings_store.hpp"
#include "platform/world.hpp"
#include "state/stored_keys.hpp"

namespace qf {
namespace {
constexpr int kOn = 1;
constexpr int kOff = 0;
}  // namespace

void SoundToggles::apply(World& world) const {
    const int sound = world.store().getInt(keys::kSound);
    // A stored 2 skips this block, leaving the volume and both icons as they were.
    if (sound == kOn || sound == kOff) {
        world.audio().setVolume(sound == kOn ? 1.0f : 0.0f);
        setShown(soundOn, sound == kOn);
        setShown(soundOff, sound == kOff);
    }
    const int stored = world.store().getInt(keys::kMusic);
    if (stored == kOn || stored == kOff) {
        setShown(music, stored == kOn);
        setShown(musicOn, stored == kOn);
        setShown(musicOff, stored == kOff);
    }
}

void SoundToggles::setSound(World& world, int value) const {
    world.store().setInt(keys::kSound, value);
    apply(world);
}

void SoundToggles::setMusic(World& world, int value) const {
    world.store().setInt(keys::kMusic, value);
    apply(world);
}

}  // namespace qf
