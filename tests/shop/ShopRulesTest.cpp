// The shop's purchase rules: price texts, bought counts per refill period, the slider's maximum.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "protocol/OrderedMap.h"
#include "shop/ShopRules.h"

namespace plumvale {
namespace {

using Refill = SD_ShopItemInfo::Refill_Type;

// The row goes through the JSON reader instead of member assignments, so the same conversion that
// reads a table row fills it. The callers vary the id, refill type and stock; the rest are fixed
// fillers.
SD_ShopItemInfo::RowData Product(const std::string& id, Refill refill, int maxstock) {
    nlohmann::json row = {{"id", id},
                          {"name", ""},
                          {"desc", ""},
                          {"icon", ""},
                          {"pricetype", 1},
                          {"price", "100"},
                          {"category", 1},
                          {"contenttype", 0},
                          {"maxstock", maxstock},
                          {"refilltype", static_cast<int>(refill)},
                          {"goods", nullptr},
                          {"gachaid", ""}};
    return row.get<SD_ShopItemInfo::RowData>();
}

// Comparing optionals keeps a refused text apart from a price of 0. The upper edge is tested on
// both sides: 9223372036854775807 parses as INT64_MAX, while one more overflows and gives nullopt.
TEST(ShopRulesTest, PriceTextsAreWholeNumbersOfAtLeastZero) {
    const struct {
        const char* text;
        std::optional<std::int64_t> price;
    } cases[] = {{"5000", 5000},
                 {"0", 0},
                 {"9223372036854775807", INT64_MAX},
                 {"-1", std::nullopt},
                 {"", std::nullopt},
                 {" 5", std::nullopt},
                 {"5 ", std::nullopt},
                 {"+5", std::nullopt},
                 {"1.5", std::nullopt},
                 {"12a", std::nullopt},
                 {"9223372036854775808", std::nullopt}};
    // The quotes in the failure message make the empty text and the cases with a space visible.
    for (const auto& c : cases) EXPECT_EQ(shop_rules::ParsePrice(c.text), c.price) << '"' << c.text << '"';
}

// All four maps hold the same id with different counts (2, 1, 4, 3), so a lookup in the wrong map
// shows up as a wrong number.
TEST(ShopRulesTest, EachRefillTypeCountsFromItsOwnMap) {
    pt::PtShopMeta counters;
    OrderedMap(counters.mutable_daily()).Set("p", 2);
    OrderedMap(counters.mutable_weekly()).Set("p", 1);
    OrderedMap(counters.mutable_monthly()).Set("p", 4);
    OrderedMap(counters.mutable_onetime()).Set("p", 3);
    const struct {
        Refill refill;
        std::int64_t bought;
        // Remaining is maxstock minus bought, so Daily gives 5 - 2 = 3. Infinity and None have no
        // map: they count 0 bought, and -1 stands for no limit despite the maxstock of 5.
        std::int64_t remaining;
    } cases[] = {{Refill::Daily, 2, 3},   {Refill::Weekly, 1, 4},    {Refill::Monthly, 4, 1},
                 {Refill::OneTime, 3, 2}, {Refill::Infinity, 0, -1}, {Refill::None, 0, -1}};
    for (const auto& c : cases) {
        const auto product = Product("p", c.refill, 5);
        EXPECT_EQ(shop_rules::BoughtCount(&counters, product), c.bought) << static_cast<int>(c.refill);
        EXPECT_EQ(shop_rules::RemainingStock(&counters, product), c.remaining) << static_cast<int>(c.refill);
    }
    // An id without an entry counts as not bought, so the full 5 remain; null counters give the
    // same answer.
    EXPECT_EQ(shop_rules::RemainingStock(&counters, Product("other", Refill::Daily, 5)), 5);
    EXPECT_EQ(shop_rules::RemainingStock(nullptr, Product("p", Refill::Daily, 5)), 5);
    // A maxstock of 0 means unlimited, not sold out: the result is -1 although two were bought.
    EXPECT_EQ(shop_rules::RemainingStock(&counters, Product("p", Refill::Daily, 0)), -1);
}

TEST(ShopRulesTest, TheSliderMaximumFollowsWalletAndStockWithinTheWireQuantity) {
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    const struct {
        // The wallet bound is whole division, 950 / 100 = 9, then cut to the stock. Only -1 means
        // unlimited, so -3 gives 0. A price of 0 sets no wallet bound: the stock decides (4), or 1
        // is offered when the stock is unlimited too.
        std::int64_t wallet, price, remaining, most;
    } cases[] = {{950, 100, -1, 9},
                 {950, 100, 1, 1},
                 {950, 100, 0, 0},
                 {99, 100, -1, 0},
                 {500, 0, -1, 1},
                 {500, 0, 4, 4},
                 {big, 1, -1, shop_rules::kMaxQuantity},
                 {big, 0, big, shop_rules::kMaxQuantity},
                 {950, 100, -3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(shop_rules::MaxBuyQuantity(c.wallet, c.price, c.remaining), c.most)
            << c.wallet << " / " << c.price << " stock " << c.remaining;
    }
    // The clamp works at both ends: too large gives kMaxQuantity, and a negative gives 0.
    EXPECT_EQ(shop_rules::QuantityLimit(big), shop_rules::kMaxQuantity);
    EXPECT_EQ(shop_rules::QuantityLimit(-2), 0);
}

}  // namespace
}  // namespace plumvale
