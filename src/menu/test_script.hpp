#pragma once
// A button for checking that clicks arrive: each press writes "click work" to the log.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class TestScript : public Component {
public:
    /// Logs "click work" (information).
    void OnClicker();

    static void reflect(TypeBuilder<TestScript>& t);
};

}  // namespace qf
