#pragma once
// Caps the frame rate when it starts: vertical sync off, target frame rate := `frameRate`.
// (Kept beside TargetFrame because scenes name both.)
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class FrameCap : public Component {
public:
    int frameRate = 60;  ///< frames per second asked for (scene data)

    /// Vertical sync off (count 0), then the target frame rate := frameRate.
    void start() override;

    static void reflect(TypeBuilder<FrameCap>& t);
};

}  // namespace qf
