#pragma once
// The flow of one level run, as a phase the level controller stands in. The chapter
// controller goes through all six; the mission controller too (its loss is the lose panel
// it shows 3 s after the player's death, while the level stays open).
//
//   Loading --end of the set-up frame--> Ready --next frame--> Playing
//   Playing --last kill--> Won    Playing --player died--> Lost
//   any --main menu, restart, next--> Leaving
//
// The phase only records where the flow stands; each controller's one transition function
// does what entering a phase does. phaseAfter() is the rule both share for where the flow
// stands after a move, including the moves the flow allows off the straight road.
#include <string_view>

namespace qf {

enum class LevelPhase { Loading, Ready, Playing, Won, Lost, Leaving };

/// The phase's name, for logs and test messages ("Playing").
constexpr std::string_view phaseName(LevelPhase phase) {
    constexpr std::string_view kNames[] = {"Loading", "Ready", "Playing", "Won", "Lost", "Leaving"};
    return kNames[static_cast<int>(phase)];
}

/// Where the flow stands when `next` is entered from `from`:
/// - Leaving is final: the scene goes, whatever is entered meanwhile;
/// - Playing follows Ready only (a later frame of an ended level is no play);
/// - anything else is taken as it comes: a start re-enters Loading, and Won and Lost may
///   follow each other when the death and the last kill come close together.
constexpr LevelPhase phaseAfter(LevelPhase from, LevelPhase next) {
    if (from == LevelPhase::Leaving) return LevelPhase::Leaving;
    if (next == LevelPhase::Playing && from != LevelPhase::Ready) return from;
    return next;
}

}  // namespace qf
