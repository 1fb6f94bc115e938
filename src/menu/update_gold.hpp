#pragma once
// The gold displays: keeps the gold balance labels of the main menu, the level selection and
// the weapon screens equal to the stored "gold". They are redrawn after every frame's updates,
// so a change of "gold" by any screen shows within the same frame, and on request (the
// catalogue store asks right after it has spent gold).
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class UpdateGold : public Component {
public:
    // Scene references; an empty one is skipped.
    Ref<Text> mainGold;    ///< gold label of the main menu
    Ref<Text> levelGold;   ///< gold label of the level selection
    Ref<Text> weaponGold;  ///< gold label of the weapon screens

    int gold = 0;  ///< the value last read from "gold"

    /// Draws the labels once at start.
    void start() override;
    /// Redraws the labels after every frame's updates.
    void lateUpdate() override;
    /// gold := "gold"; the three labels := gold in decimal.
    void UpdatingGold();

    static void reflect(TypeBuilder<UpdateGold>& t);
};

}  // namespace qf
