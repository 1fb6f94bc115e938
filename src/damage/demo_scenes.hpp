#pragma once
// Names the demonstration scenes of the damage system share.

namespace qf::demo_scenes {

/// The hub of the demonstration scenes, loaded by name (the game's own scenes load by index).
inline constexpr const char* kHub = "MainMenu";
/// The tag of the object that carries the mine field's MineLevelManager.
inline constexpr const char* kLevelManagerTag = "LevelManager";
/// The layer of the mover that wins the mine field.
inline constexpr int kGoalMoverLayer = 13;

}  // namespace qf::demo_scenes
