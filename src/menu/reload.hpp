#pragma once
// A button that reloads the current scene.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class Reload : public Component {
public:
    /// Reloads the loaded scene (at the end of the frame).
    void ReloadLevel();

    static void reflect(TypeBuilder<Reload>& t);
};

}  // namespace qf
