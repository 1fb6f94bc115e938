#pragma once
// The in-memory weapon catalogue: the records that the catalogue file holds. Plain data with
// no behaviour; field names are the game's own, element names of the file differ (see
// weapon_catalogue_xml.hpp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qf {

/// One weapon of the catalogue. Only Name, maxPower, price, buy, equiped and damage are used
/// by the game; Type, range, accuracy and ammo_Capacity are carried through unchanged.
struct Weapons {
    std::optional<std::string> Name = std::nullopt;  ///< none: the file has no "Name" element
    std::optional<std::string> Type = std::nullopt;  ///< none: the file has no "Type" element
    std::int32_t maxPower = 0;        ///< power shown in the store's lists
    float damage = 0.0f;              ///< damage of the carried weapon (truncated to an int in levels)
    float range = 0.0f;
    float accuracy = 0.0f;
    float ammo_Capacity = 0.0f;  ///< magazine size
    bool equiped = false;        ///< spelled so in the game; one per list is normal
    bool buy = false;            ///< bought
    std::int32_t price = 0;      ///< gold; 0 once bought

    bool operator==(const Weapons&) const = default;  ///< floats compare by value (-0 == 0, NaN != NaN)
};

/// The two weapon lists of the catalogue.
struct WeaponsType {
    std::vector<Weapons> rifleWeapons;  ///< the primary weapons ("Rifle" elements)
    std::vector<Weapons> shotWeapons;   ///< the secondary weapons ("ShotGun" elements)

    bool operator==(const WeaponsType&) const = default;
};

/// The root record of the catalogue.
struct WeaponAbstract {
    WeaponsType weapons;

    bool operator==(const WeaponAbstract&) const = default;
};

}  // namespace qf
