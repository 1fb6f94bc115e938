/*
 * Turns the store's current selection into a price text: each update looks the entry up afresh and
 * overwrites the label, so no entry pointer is kept between updates.
 */
#include "armory/store_price_tag.hpp"

#include "armory/shop_label.hpp"
#include "platform/object.hpp"
#include "state/weapon_data.hpp"

namespace qf {

namespace {

// The entry the store has selected, or nullptr before the first selection.
const Weapons* selectedEntry(const WeaponData& store) {
    const WeaponsType& lists = store.catalogue().weapons;
    const std::vector<Weapons>* list = store.weaponType == 1   ? &lists.rifleWeapons
                                       : store.weaponType == 2 ? &lists.shotWeapons
                                                               : nullptr;
    // Weapon numbers start at 1: number 1 reads element 0, while 0 gives -1, which the range check
    // turns into nullptr.
    const int index = store.weaponNumber - 1;
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

}  // namespace

std::string StorePriceTag::tagFor(const Weapons& entry, const std::string& pricePrefix) {
    // Tested before the price, since a bought entry is priced 0 and would otherwise read "Free".
    if (entry.buy) return "Owned";
    if (entry.price <= 0) return "Free";
    return pricePrefix + ShopLabel::priceText(Price{Currency::Gold, entry.price});
}

void StorePriceTag::update() {
    Text* text = label ? label.get() : gameObject().getComponent<Text>();
    const WeaponData* weapons = store.get();
    if (text == nullptr || weapons == nullptr) return;
    const Weapons* entry = selectedEntry(*weapons);
    // Without an entry the text is cleared, so the previous selection's tag does not linger.
    text->text = entry != nullptr ? tagFor(*entry, pricePrefix) : std::string();
}

void StorePriceTag::reflect(TypeBuilder<StorePriceTag>& t) {
    t.field("store", &StorePriceTag::store).field("label", &StorePriceTag::label);
    t.field("pricePrefix", &StorePriceTag::pricePrefix);
}

}  // namespace qf
