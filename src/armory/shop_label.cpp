/*
 * Composes the text a shop button or popup shows for a deal and writes it when the component is
 * enabled. onEnable finds the target Text, then follows the weapon path if `package` is empty and
 * the package path otherwise. The static text builders take prices and contents from the weapon
 * model. When no deal matches, a warning is logged and the label keeps its text.
 */
#include "armory/shop_label.hpp"

#include <fmt/format.h>

#include "platform/log.hpp"
#include "platform/object.hpp"
#include "platform/ui.hpp"

namespace qf {

namespace {

// A number without weapon info still gives readable text, such as "weapon 12".
std::string weaponName(int weaponNumber) {
    const auto info = weaponInfo(weaponNumber);
    return info ? std::string(info->name) : fmt::format("weapon {}", weaponNumber);
}

}  // namespace

std::string ShopLabel::priceText(const Price& price) {
    return fmt::format("{} {}", price.amount, price.currency == Currency::Gold ? "gold" : "cash");
}

// The empty string stands for "no purchase price"; onEnable relies on it to warn instead of
// blanking the label.
std::string ShopLabel::weaponText(int weaponNumber) {
    const auto price = purchasePrice(weaponNumber);
    return price ? fmt::format("Buy \u00B7 {}", priceText(*price)) : std::string();
}

std::string ShopLabel::contentsText(PackageKind package) {
    const PackageDeal deal = packageDeal(package);
    return fmt::format("{}, {}, {} grenades, {} health kits", weaponName(deal.rifle), weaponName(deal.sniper),
                       deal.grenades, deal.healthKits);
}

void ShopLabel::onEnable() {
    Text* text = label ? label.get() : gameObject().getComponent<Text>();
    if (text == nullptr) {
        log::warning("{}: ShopLabel has no label and no Text on its object; it does nothing", gameObject().path());
        return;
    }
    if (package.empty()) {
        const std::string written = weaponText(weapon);
        if (written.empty()) log::warning("{}: ShopLabel: weapon {} is not for sale", gameObject().path(), weapon);
        else text->text = written;
        return;
    }
    // Rejecting other names first means that "not Fresher" below can only be Luxury.
    if (package != "Fresher" && package != "Luxury") {
        log::warning("{}: ShopLabel: no package named \"{}\" (Fresher or Luxury)", gameObject().path(), package);
        return;
    }
    const PackageKind kind = package == "Fresher" ? PackageKind::Fresher : PackageKind::Luxury;
    text->text = unlocked ? "unlocked: " + contentsText(kind)
                          : fmt::format("{}: {}", priceText(Price{Currency::Gold, packageDeal(kind).gold}),
                                        contentsText(kind));
}

void ShopLabel::reflect(TypeBuilder<ShopLabel>& t) {
    t.field("label", &ShopLabel::label).field("weapon", &ShopLabel::weapon).field("package", &ShopLabel::package).field("unlocked", &ShopLabel::unlocked);
}

}  // namespace qf
