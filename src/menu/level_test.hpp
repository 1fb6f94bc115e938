#pragma once
// A developer's shortcut for trying levels: button N (1..4) writes "LevelCount" := N and
// loads the menu scene. It plays no sound and checks no unlock key.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class LevelTest : public Component {
public:
    /// Highest level these shortcut buttons reach.
    static constexpr int kButtons = 4;

    /// "LevelCount" := N, then the menu scene loads.
    template <int N>
    void Level() {
        chooseLevel(N);
    }

    static void reflect(TypeBuilder<LevelTest>& t);

private:
    void chooseLevel(int levelNumber);
};

}  // namespace qf
