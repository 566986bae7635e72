// The shop's purchase rules apart from its screens: price texts, bought counts per refill period,
// remaining stock and the largest quantity a purchase may ask for.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/SD_ShopItemInfo.h"
#include "protocol/Messages.h"

namespace plumvale::shop_rules {

using Product = SD_ShopItemInfo::RowData;

/// The largest quantity a purchase or a sale sends (the wire's 32-bit quantity).
inline constexpr std::int64_t kMaxQuantity = std::numeric_limits<std::int32_t>::max();

/// A price text read as a whole decimal number of at least 0; none for anything else (a sign
/// other than a leading "-", blanks, a fraction, a number past 64 bits, or below 0).
std::optional<std::int64_t> ParsePrice(std::string_view text);

/// The currency a product is paid in.
GoodsInfo::GoodsType PriceCurrency(const Product& product);

/// How many of `product` the counters of its refill type hold for the current period: `daily`,
/// `weekly`, `monthly` or `oneTime`; 0 without counters, without an entry, or for a refill type
/// that keeps none (Infinity, None).
std::int64_t BoughtCount(const pt::PtShopMeta* counters, const Product& product);

/// How many more may be bought in the current period: `maxstock` minus the bought count for the
/// refill types Daily, Weekly, Monthly and OneTime; -1 (no limit) for Infinity and None, and for a
/// `maxstock` of 0 or less, which the card and the server treat as no stock either.
std::int64_t RemainingStock(const pt::PtShopMeta* counters, const Product& product);

/// The quantity slider's maximum: `wallet` / `price` (a price of 0 sets no limit), reduced to the
/// remaining stock when there is one (`remaining` not -1), at least 0 and at most kMaxQuantity. A
/// free product without a stock limit allows 1.
std::int64_t MaxBuyQuantity(std::int64_t wallet, std::int64_t price, std::int64_t remaining);

/// `count` clamped to 0..kMaxQuantity, for a slider over a held amount.
std::int64_t QuantityLimit(std::int64_t count);

}  // namespace plumvale::shop_rules
