#pragma once
// A label that shows one stored count (the main menu's cash beside its gold), redrawn after
// every frame's updates so a change by any screen shows within the same frame.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Writes the stored int `key` in decimal into the Text on its object after every update.
class StoredCountText : public Component {
public:
    std::string key;  ///< the stored key shown ("cash")

    /// Warns once when the object has no Text or the key is empty.
    void start() override;
    void lateUpdate() override;
    static void reflect(TypeBuilder<StoredCountText>& t);
};

}  // namespace qf
