#pragma once
// The game's hooks inside the shooter kit: the only places where the kit reaches the rest
// of the game. They count enemy deaths, report the player's death, drive the health bar
// and the ammunition text, start the last-bullet projectile at the final enemy, apply the
// stored look sensitivity, scale enemy damage with the level and arm the catalogue loadout.

namespace qf {

/// Installs every game hook into the kit's process-wide hook points (again: replaces them).
void installShooterKitHooks();

}  // namespace qf
