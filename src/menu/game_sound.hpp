#pragma once
// A music object's sound switch: when it starts, a "Sound" of exactly 0 hides the music
// object; any other value (1, or an odd 2) leaves it shown.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class GameSound : public Component {
public:
    Ref<GameObject> music;  ///< plays music while shown

    /// Hides `music` when "Sound" reads exactly 0.
    void start() override;

    static void reflect(TypeBuilder<GameSound>& t);
};

}  // namespace qf
