// The prize table of the spin wheel.
#include "menu/spin_wheel_prizes.hpp"

#include "state/stored_keys.hpp"

namespace qf {
namespace {

struct PrizeRow {
    int code;
    Prize prize;
};

// Two codes share each prize: 2 and 4 both pay 5 gold. Keep codes unique, because prizeOf returns
// the first match.
constexpr PrizeRow kPrizes[] = {
    {1, {PrizeIcon::Energy, keys::kEnergy, 5}},   {6, {PrizeIcon::Energy, keys::kEnergy, 5}},
    {2, {PrizeIcon::Gold, keys::kGold, 5}},       {4, {PrizeIcon::Gold, keys::kGold, 5}},
    {3, {PrizeIcon::Cash, keys::kCash, 200}},     {7, {PrizeIcon::Cash, keys::kCash, 200}},
    {5, {PrizeIcon::Gernade, keys::kGernade, 1}}, {8, {PrizeIcon::Gernade, keys::kGernade, 1}},
};

}  // namespace

std::optional<Prize> prizeOf(int code) {
    // Rows are grouped by prize, not sorted by code, so the lookup compares codes instead of
    // indexing.
    for (const PrizeRow& row : kPrizes) {
        if (row.code == code) return row.prize;
    }
    return std::nullopt;
}

}  // namespace qf
