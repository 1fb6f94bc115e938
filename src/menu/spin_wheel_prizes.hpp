#pragma once
// The spin wheel's prize codes: the icon each shows on the reward panel and what collecting
// it pays.
#include <optional>

namespace qf {

/// Which of the reward panel's four icons a prize shows.
enum class PrizeIcon { Energy, Gold, Cash, Gernade };

/// A prize: its icon, the stored key it pays into and how much.
struct Prize {
    PrizeIcon icon;
    const char* key;
    int amount;
};

/// The prize of a code (1..8); nothing for any other code (no icon, nothing paid).
std::optional<Prize> prizeOf(int code);

}  // namespace qf
