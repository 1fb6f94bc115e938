#pragma once
// What the catalogue store's selected entry costs, said so a player can read it: "150 gold"
// for one to unlock, "Owned" once bought (the store keeps a bought entry's price at 0) and
// "Free" for an unbought entry priced 0. The store itself still writes the bare number into
// its price label; this writes the labelled form beside it every frame while shown.
#include <string>

#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

class WeaponData;
struct Weapons;

class StorePriceTag : public Component {
public:
    Ref<WeaponData> store;  ///< the catalogue store whose selection it labels
    Ref<Text> label;        ///< the text written; empty: the Text on its object
    std::string pricePrefix;  ///< written before a price ("Buy · "), not before "Owned" or "Free"; default none

    /// Writes the selected entry's tag (empty while nothing is selected).
    void update() override;
    static void reflect(TypeBuilder<StorePriceTag>& t);

    /// "Owned", "Free" or `pricePrefix` + "PRICE gold".
    static std::string tagFor(const Weapons& entry, const std::string& pricePrefix = {});
};

}  // namespace qf
