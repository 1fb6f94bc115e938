#pragma once
// Scene-data glue: buttons bound to Show or Hide open and close one panel, for panels that
// no controller opens itself (the chapter win panel's "rate us" button opens the rating
// panel this way).
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class PanelSwitch : public Component {
public:
    Ref<GameObject> target;  ///< the panel shown and hidden

    /// Shows `target`.
    void Show();
    /// Hides `target`.
    void Hide();

    static void reflect(TypeBuilder<PanelSwitch>& t);
};

}  // namespace qf
