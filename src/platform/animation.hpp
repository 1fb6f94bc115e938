#pragma once
// Animation as the game sees it: named states to play and named parameters to set. The
// headless host records them; the desktop host blends the clips.
#include <map>
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Animator : public Component {
public:
    std::string state;  ///< the state playing now ("" before the first play)
    int plays = 0;      ///< how many times a state was started (a replay of the same state counts)

    /// Plays the named state from its start.
    void play(const std::string& stateName);
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    float getFloat(const std::string& name) const;
    bool getBool(const std::string& name) const;
    static void reflect(TypeBuilder<Animator>& t);

private:
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
};

}  // namespace qf
