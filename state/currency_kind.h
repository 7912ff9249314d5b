// The three currencies, numbered as the save, the pictures and the panel rows number them.
#pragma once

#include <array>
#include <cstddef>

enum class CurrencyKind {
  Coins,
  Diamonds,
  // Shown to the player as super cards.
  Coupons,
  Count,
};

inline constexpr std::size_t kCurrencyKindCount = static_cast<std::size_t>(CurrencyKind::Count);

// In their numbers' order, for the loops over every currency.
inline constexpr std::array kAllCurrencyKinds{CurrencyKind::Coins, CurrencyKind::Diamonds,
                                              CurrencyKind::Coupons};
static_assert(kAllCurrencyKinds.size() == kCurrencyKindCount);

// Currency k's number where it is saved or names a picture.
constexpr int currencyIndex(CurrencyKind k) { return static_cast<int>(k); }
