#pragma once
// What a shop button or popup says about a deal, written from the price table so the screen
// can never promise another price than the one charged: a weapon's price and currency on its
// Buy button, a package's price and contents on its button, and what a collected package
// unlocked on the reward popup.
#include <string>

#include "armory/weapon_model.hpp"
#include "platform/component.hpp"
#include "platform/reflect.hpp"
#include "platform/ui.hpp"

namespace qf {

/// Writes its deal into its label each time it is shown.
class ShopLabel : public Component {
public:
    Ref<Text> label;        ///< the text written (a button's "./Label"); empty: the Text on its object
    int weapon = 0;         ///< 1..10: "Buy · PRICE CURRENCY" (0: not a weapon label)
    std::string package;    ///< "Fresher" or "Luxury": the package's price and contents
    bool unlocked = false;  ///< with `package`: "unlocked: CONTENTS" instead of the price

    void onEnable() override;
    static void reflect(TypeBuilder<ShopLabel>& t);

    /// "1500 cash" or "120 gold".
    static std::string priceText(const Price& price);
    /// The text for a weapon: "Buy · 1500 cash"; empty for a weapon not for sale.
    static std::string weaponText(int weaponNumber);
    /// The contents of a package: "ak47, m24, 10 grenades, 10 health kits".
    static std::string contentsText(PackageKind package);
};

}  // namespace qf
