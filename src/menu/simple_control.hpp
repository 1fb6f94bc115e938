#pragma once
// A button that goes back to the boot scene, which passes on to the menu. It leaves the
// time scale alone: the boot wait needs it above 0.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class SimpleControl : public Component {
public:
    /// Loads the boot scene (at the end of the frame).
    void OnPause();

    static void reflect(TypeBuilder<SimpleControl>& t);
};

}  // namespace qf
