// The shop's purchase rules.
#include "shop/ShopRules.h"

#include <algorithm>
#include <charconv>

#include "protocol/OrderedMap.h"

namespace plumvale::shop_rules {
namespace {

using RefillType = SD_ShopItemInfo::Refill_Type;

/// The bought count of `id` in the counters of `refill`; none for a refill type without counters.
std::optional<std::int64_t> CountIn(const pt::PtShopMeta& counters, RefillType refill, std::string_view id) {
    switch (refill) {
        case RefillType::Daily:
            // An id without an entry was not bought yet and counts as 0; an empty result is kept
            // for refill types that have no counters at all.
            return OrderedMap(counters.daily()).Find(id).value_or(0);
        case RefillType::Weekly:
            return OrderedMap(counters.weekly()).Find(id).value_or(0);
        case RefillType::Monthly:
            return OrderedMap(counters.monthly()).Find(id).value_or(0);
        case RefillType::OneTime:
            return OrderedMap(counters.onetime()).Find(id).value_or(0);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::int64_t> ParsePrice(std::string_view text) {
    std::int64_t price = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // `from_chars` stops at the first character that does not fit, so "12.5" parses as 12 but ends
    // at the point and is refused by the end check. "-3" parses whole and fails only the last
    // test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || price < 0) return std::nullopt;
    return price;
}

GoodsInfo::GoodsType PriceCurrency(const Product& product) {
    // The cast relies on the table's price type and `GoodsType` using the same numbers.
    return static_cast<GoodsInfo::GoodsType>(product.PriceType());
}

std::int64_t BoughtCount(const pt::PtShopMeta* counters, const Product& product) {
    if (counters == nullptr) return 0;
    return CountIn(*counters, product.RefillType(), product.Id()).value_or(0);
}

std::int64_t RemainingStock(const pt::PtShopMeta* counters, const Product& product) {
    // Tested before the refill type, so a daily product with a `maxstock` of 0 is unlimited
    // whatever its counter holds.
    if (product.MaxStock() <= 0) return -1;
    switch (product.RefillType()) {
        case RefillType::Daily:
        case RefillType::Weekly:
        case RefillType::Monthly:
        case RefillType::OneTime:
            return product.MaxStock() - BoughtCount(counters, product);
        default:
            return -1;
    }
}

std::int64_t MaxBuyQuantity(std::int64_t wallet, std::int64_t price, std::int64_t remaining) {
    // The price test also prevents a division by zero. With a wallet of 1000, a price of 300 and 2
    // remaining, 1000 / 300 gives 3 and the stock lowers it to 2. A free product with 5 remaining
    // allows 5.
    std::int64_t most = price > 0 ? wallet / price : kMaxQuantity;
    if (remaining != -1)
        most = std::min(most, remaining);
    else if (price <= 0)
        most = 1;
    // The lower bound turns a negative result into 0, the upper one keeps it within the 32-bit
    // quantity.
    return std::clamp<std::int64_t>(most, 0, kMaxQuantity);
}

std::int64_t QuantityLimit(std::int64_t count) { return std::clamp<std::int64_t>(count, 0, kMaxQuantity); }

}  // namespace plumvale::shop_rules
