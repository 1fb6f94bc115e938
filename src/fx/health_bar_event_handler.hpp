#pragma once
// Notifications on a health bar's value: decrease, death, increase, any change and a return
// to full health after hits. Each is a list of bindings, wired in scene data like a button's.
#include <vector>

#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

class HealthBar;

class HealthBarEventHandler : public Component {
public:
    std::vector<Binding> OnHealthDecrease;
    std::vector<Binding> OnDeath;
    std::vector<Binding> OnHealthIncrease;
    std::vector<Binding> OnHalthChange;  ///< after every increase and decrease
    std::vector<Binding> OnHealthRestored;  ///< back at full health after at least one hit

    /// Forgets the hits counted since the last restore.
    void ResetHitsCount() { hitsCount = 0; }

    void start() override;
    void update() override;
    static void reflect(TypeBuilder<HealthBarEventHandler>& t);

private:
    Ref<HealthBar> healthBar;
    float curHealth = 0.0f;
    float lastHealth = 0.0f;
    bool isDead = false;
    int hitsCount = 0;
};

}  // namespace qf
