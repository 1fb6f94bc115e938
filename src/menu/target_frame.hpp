#pragma once
// Asks for a frame rate when it starts: vertical sync off, target frame rate := `rate`.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class TargetFrame : public Component {
public:
    int rate = 60;  ///< frames per second asked for (scene data)

    /// Vertical sync off (count 0), then the target frame rate := rate.
    void start() override;

    static void reflect(TypeBuilder<TargetFrame>& t);
};

}  // namespace qf
