#pragma once
// The hub of the demonstration scenes: buttons that open a demonstration scene by name and
// one that goes back to the game's boot scene.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class DemoHub : public Component {
public:
    /// Loads the scene of that name (a demonstration scene outside the build order).
    void OpenScene(const std::string& name);
    /// Loads the game's boot scene (build index 0).
    void BackToGame();
    static void reflect(TypeBuilder<DemoHub>& t);
};

}  // namespace qf
