/*
 * Binds each setting to the name scene data uses for it; there is no start or update behaviour
 * here.
 */
#include "menu/game_settings.hpp"

namespace qf {

void GameSettings::reflect(TypeBuilder<GameSettings>& t) {
    t.field("timeScale", &GameSettings::timeScale)
        .field("framerate", &GameSettings::framerate)
        .field("showFPSCounter", &GameSettings::showFPSCounter)
        .field("MusicVolume", &GameSettings::MusicVolume)
        .field("SFXVolume", &GameSettings::SFXVolume);
}

}  // namespace qf
