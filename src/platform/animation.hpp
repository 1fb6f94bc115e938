#pragma once
// Animation as the game sees it: named states to play and named parameters to set. The
// headless host records them; the desktop host blends the clips.
#include <map>
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Names of the walk state machine (see Animator::walkSpeed).
namespace animation_names {
inline constexpr const char* kSpeed = "Speed";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kWalk = "Walk";
}  // namespace animation_names

class Animator : public Component {
public:
    std::string state;  ///< the state playing now ("" before the first play)
    int plays = 0;      ///< how many times a state was started (a replay of the same state counts)
    /// Metres per second the walk state carries its object along its own +Z ("movement comes
    /// from the animation"). Above 0 the animator runs a walk state machine: "Walk" while the
    /// float parameter "Speed" is above 0, else "Idle", moving the object by Speed x walkSpeed
    /// each second of scaled time. 0 [default]: states change only by play().
    float walkSpeed = 0.0f;

    /// Plays the named state from its start.
    void play(const std::string& stateName);
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    void update() override;
    static void reflect(TypeBuilder<Animator>& t);

private:
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
};

}  // namespace qf
