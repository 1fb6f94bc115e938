#pragma once
// The loading screen's own look: a spinner that turns on real time (the screen must never
// look frozen, whatever the time scale) and the label naming the level about to start.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Turns its object about the view axis at a steady pace of real time, so it turns while
/// the time scale is 0 too.
class RealTimeSpinner : public Component {
public:
    float degreesPerSecond = -300.0f;  ///< about the view axis; negative turns clockwise

    /// Adds degreesPerSecond x the real frame time to its local turn about z.
    void update() override;
    static void reflect(TypeBuilder<RealTimeSpinner>& t);
};

/// Writes the level about to start into the Text on its object each time it is shown:
/// "Level N · Chapter C" in the chapter flow, "Mission N" in the mission flow, N from
/// "LevelCount". No level chosen (0 or out of 1..30) leaves the text as it is.
class LoadingLevelText : public Component {
public:
    void onEnable() override;
    static void reflect(TypeBuilder<LoadingLevelText>& t);

    /// The label for level `level` (1..30) in the mission flow or not; empty out of range.
    static std::string label(int level, bool missions);
};

}  // namespace qf
