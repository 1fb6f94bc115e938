#pragma once
// Refills energy: while "energy" is below 40 it counts one hour from the moment the
// component last started ("energyTime") and then sets energy to 40. It shows the cash, gold
// and energy balances and the time left until the refill.
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class EnergyTimer : public Component {
public:
    static constexpr int kFullEnergy = 40;
    static constexpr long long kRefillSeconds = 3600;  ///< of the wall clock

    Ref<Text> cashCount, goldCount, energyCount;  ///< balances (an empty one is skipped)
    Ref<Text> time;                               ///< the time left until the refill

    /// "energyTime" := now, at every start: the hour counts from the latest start.
    void start() override;
    /// Balances; energy 40 once a whole hour has passed; the countdown text.
    void update() override;

    static void reflect(TypeBuilder<EnergyTimer>& t);
};

}  // namespace qf
