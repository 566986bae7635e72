// The development server's shop: buying within refilling stocks, the draw product and its
// pending result, selling, and their refusals.
#include <gtest/gtest.h>

#include <string>

#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Buys and sells through the shop endpoints and follows the effect on wealth, inventory, stock
// counts and the pending draw. Requests are orders of an item id and a quantity, and the tests
// read the results from the player or from the user info's shop section. Stocks depend on the
// server's clock, which the refill test moves by hand. Expected balances build on the run's
// starting wealth and on earlier steps in the same test, so the order of purchases and sales
// matters.
std::string Order(const std::string& id, std::int32_t quantity) {
    pt::PtShopReq order;
    order.set_itemid(id);
    order.set_quantity(quantity);
    return order.SerializeAsString();
}

class ShopEndpointsTest : public DevServerLocalDayRun {
protected:
    // Returns the reply without checking its code, so a test can keep buying until it is refused.
    pt::PtGachaCharacterResult Buy(const std::string& id, std::int32_t quantity) {
        return Answer<pt::PtGachaCharacterResult>("POST", "/api/game/shop/buy", Order(id, quantity));
    }
    pt::PtIntResp Sell(const std::string& id, std::int32_t quantity) {
        return Answer<pt::PtIntResp>("POST", "/api/game/shop/sell", Order(id, quantity));
    }
    // Sets the balances instead of adding to them, which makes the amounts the same whatever the
    // run started with.
    void Fund() {
        Change([](pt::PtUserResp& player) {
            player.mutable_wealth()->set_gold(100'000);
            player.mutable_wealth()->set_diamond(10'000);
            player.mutable_wealth()->set_starcandy(10'000);
            player.mutable_wealth()->set_mileage(10'000);
        });
    }
};

TEST_F(ShopEndpointsTest, ABuyTakesPriceTimesQuantityCreditsTheGoodsAndCountsTheStock) {
    const pt::PtGachaCharacterResult result = Buy("shop_growth_stone", 2);
    ASSERT_EQ(result.code(), pt::SUCCEED);
    EXPECT_EQ(result.characters_size(), 0);
    const pt::PtUserResp player = Player();
    // Two at 5,000 gold each. The stones credited are likewise doubled, 10 for each unit.
    EXPECT_EQ(player.wealth().gold(), 15'000 - 10'000);
    EXPECT_EQ(player.wealth().enhancestone(), 12 + 20);
    const pt::PtUserResp shop = UserInfo(pt::BizMeta);
    EXPECT_EQ(shop.contain(), pt::BizMeta);
    EXPECT_EQ(OrderedMap(shop.bizmeta().shop().daily()).Find("shop_growth_stone"), 2);
    EXPECT_EQ(shop.bizmeta().shop().timestamp(), Now());

    ASSERT_EQ(Buy("shop_wealth_gold", 1).code(), pt::SUCCEED);  // Infinity: no count
    EXPECT_EQ(Player().wealth().gold(), 5'000 + 10'000);
    // The one entry left is the growth stone's, as an unlimited product adds no count.
    EXPECT_EQ(UserInfo(pt::BizMeta).bizmeta().shop().daily_size(), 1);
}

TEST_F(ShopEndpointsTest, UnknownUnsellableShortAndSoldOutProductsAreRefused) {
    struct Case {
        const char* product;
        std::int32_t quantity;
        bool funded;
        pt::PtResultCode code;
    };
    // Cases that are not funded rely on the run's own balance. Two billion growth stones at 5,000
    // gold come to ten trillion, beyond 32 bits, and must be refused as unaffordable instead of
    // wrapping to a small price.
    for (const Case c : {
             Case{"nope", 1, true, pt::InvalidRequest},
             Case{"shop_hidden", 1, true, pt::InvalidRequest},  // category None
             Case{"shop_wealth_gold", 0, true, pt::InvalidRequest},
             Case{"shop_wealth_gold", -1, true, pt::InvalidRequest},
             Case{"shop_wealth_gold", 4, false, pt::NotEnoughWealth},  // 400 of 300 diamonds
             Case{"shop_growth_stone", 2'000'000'000, true, pt::NotEnoughWealth},
             Case{"shop_wealth_stamina", 4, false, pt::LimitOver},  // 3 a day
             Case{"shop_mileage_hero", 1, true, pt::AlreadyHaveCharacter},
         }) {
        SCOPED_TRACE(std::string(c.product) + " x" + std::to_string(c.quantity));
        Restart();
        // Makes the player own the character beforehand, which the last case needs in order to be
        // refused as already owned.
        Change([](pt::PtUserResp& player) { player.mutable_characters()->add_list()->set_id("hero_willow"); });
        if (c.funded) Fund();
        ExpectRefused("POST", "/api/game/shop/buy", Order(c.product, c.quantity), c.code);
    }
}

TEST_F(ShopEndpointsTest, APriceThatIsNoWholeNumberOfAtLeastZeroIsNotSold) {
    ScratchServerData data;
    // One gold and nothing else for each unit, so the balance after a purchase shows how many
    // units were credited.
    const std::string goods =
        R"({"Gold": 1, "Diamond": 0, "ArtifactSeal": 0, "EnhanceStone": 0, "HighEnhanceStone": 0,
            "CostumeTicket": 0, "SweepTicket": 0, "StarCandy": 0, "StaminaPoint": 0, "Characters": [],
            "Costumes": [], "Profiles": [], "Backgrounds": [], "Materials": [], "CharacterPieces": [],
            "MazeCoin": 0, "Mileage": 0})";
    std::string rows = "[";
    // The price is also part of the id: "-5" becomes p-5, and the empty price becomes plain p.
    for (const char* price : {"-5", "1.5", "", "abc", "0"}) {
        if (rows.size() > 1) rows += ",";
        rows += R"({"id": "p)" + std::string(price) +
                R"(", "name": "", "desc": "", "icon": "", "pricetype": 0, "price": ")" + price +
                R"(", "category": 1, "contenttype": 0, "maxstock": 0, "refilltype": 4, "goods": )" + goods +
                R"(, "gachaid": ""})";
    }
    data.Write("tables/sd_shopiteminfo.json", rows + "]");
    // The table must be written before this restart for the run to load the new rows.
    RestartWithTablesOf(data.path);
    for (const char* id : {"p-5", "p1.5", "p", "pabc"}) {
        SCOPED_TRACE(id);
        ExpectRefused("POST", "/api/game/shop/buy", Order(id, 1), pt::InvalidRequest);
    }
    // With no gold at all, a successful purchase shows that nothing was charged. Three units at
    // one gold each then leave exactly 3.
    Change([](pt::PtUserResp& player) { player.mutable_wealth()->set_gold(0); });
    ASSERT_EQ(Buy("p0", 3).code(), pt::SUCCEED) << "a price of 0 is free";
    EXPECT_EQ(Player().wealth().gold(), 3);
}

TEST_F(ShopEndpointsTest, StocksRefillDailyWeeklyMonthlyByTheServersClockButOneTimeNever) {
    struct Case {
        const char* product;
        const char* stillCounted;  // the last moment the count holds
        // The first moment of the next period, or empty for a stock that does not refill.
        const char* refilled;
    };
    // Bought on Wednesday 2026-03-04.
    for (const Case c : {
             // The counts hold until the last second of the day, of Sunday 8 March, and of the
             // month. They clear at the following midnight, so a week starts on Monday.
             Case{"shop_wealth_stamina", "2026-03-04T23:59:59", "2026-03-05"},
             Case{"shop_growth_highstone", "2026-03-08T23:59:59", "2026-03-09"},
             Case{"shop_candy_costume", "2026-03-31T23:59:59", "2026-04-01"},
             Case{"shop_growth_seal", "2027-12-31T23:59:59", ""},
         }) {
        SCOPED_TRACE(c.product);
        Restart();
        Fund();
        // Found by buying single units until one is refused, so the test does not depend on the
        // stock sizes in the table.
        std::int32_t stock = 0;
        while (Buy(c.product, 1).code() == pt::SUCCEED) ++stock;
        // Without this, a product that could not be bought at all would go on to the checks below
        // with a stock of zero.
        ASSERT_GT(stock, 0);
        handlers->Clock().Set(At(c.stillCounted));
        // The code also confirms why the loop stopped: the stock ran out, not the money.
        ExpectRefused("POST", "/api/game/shop/buy", Order(c.product, 1), pt::LimitOver);
        if (*c.refilled == '\0') continue;
        handlers->Clock().Set(At(c.refilled));
        // Read before the next purchase, because the refill has to show in the user info without a
        // purchase to trigger it.
        const pt::PtShopMeta shop = UserInfo(pt::BizMeta).bizmeta().shop();
        EXPECT_EQ(shop.daily_size() + shop.weekly_size() + shop.monthly_size(), 0) << "the user info shows it refilled";
        EXPECT_EQ(Buy(c.product, stock).code(), pt::SUCCEED) << "the whole stock again";
    }
}

TEST_F(ShopEndpointsTest, TheDrawProductDrawsOneCharacterAndKeepsItUntilTheReset) {
    const pt::PtUserResp before = Player();
    const pt::PtGachaCharacterResult result = Buy("shop_wealth_draw", 1);
    ASSERT_EQ(result.code(), pt::SUCCEED);
    ASSERT_EQ(result.characters_size(), 1);
    pt::PtUserResp player = Player();
    EXPECT_EQ(player.wealth().diamond(), before.wealth().diamond() - 100);
    EXPECT_EQ(player.wealth().gold(), before.wealth().gold() + 1000) << "its own goods";
    // The character is drawn at random, so the star candy is compared with the reply's own figure
    // and not with a fixed number.
    EXPECT_EQ(player.wealth().starcandy(), before.wealth().starcandy() + result.starcandy());
    // The kept result must match the reply, so a client that lost the reply can still read what
    // was drawn.
    const pt::PtShopGachaResult kept = UserInfo(pt::BizMeta).bizmeta().shop().gacharesult();
    EXPECT_EQ(kept.pkgid(), "shop_wealth_draw");
    ASSERT_EQ(kept.ids_size(), 1);
    EXPECT_EQ(kept.ids(0), result.characters(0));
    EXPECT_EQ(kept.starcandy(), result.starcandy());
    ExpectRefused("POST", "/api/game/shop/buy", Order("shop_wealth_draw", 1), pt::LimitOver);  // one only

    // Reset twice: the first clears the pending result, and the second finds nothing and still
    // succeeds.
    EXPECT_EQ(Answer("POST", "/api/game/shop/gacha/reset").code(), pt::SUCCEED);
    EXPECT_FALSE(Player().bizmeta().shop().has_gacharesult());
    EXPECT_EQ(Answer("POST", "/api/game/shop/gacha/reset").code(), pt::SUCCEED) << "nothing pending is no error";
}

TEST_F(ShopEndpointsTest, ASaleCreditsItsPriceAndTakesTheQuantity) {
    pt::PtIntResp sold = Sell("mat_ore", 3);
    ASSERT_EQ(sold.code(), pt::SUCCEED);
    // The reply's value is the gold earned, here 3 at 40 each.
    EXPECT_EQ(sold.value(), 3 * 40);
    pt::PtUserResp player = Player();
    EXPECT_EQ(player.wealth().gold(), 15'000 + 120);
    EXPECT_EQ(OrderedMap(player.inventory().materials()).Find("mat_ore"), 2);
    ASSERT_EQ(Sell("mat_ore", 2).code(), pt::SUCCEED);
    EXPECT_FALSE(OrderedMap(Player().inventory().materials()).Find("mat_ore")) << "a whole stack leaves";

    // Enhance stones are wealth and not a material, and are sold by the name of their kind: 2 at
    // 20 gold each.
    sold = Sell("EnhanceStone", 2);
    ASSERT_EQ(sold.code(), pt::SUCCEED);
    EXPECT_EQ(sold.value(), 40);
    player = Player();
    EXPECT_EQ(player.wealth().enhancestone(), 10);
    // The starting gold plus the three sales: 120 for three ore, 80 for two more and 40 for the
    // stones.
    EXPECT_EQ(player.wealth().gold(), 15'000 + 120 + 80 + 40);

    struct Case {
        const char* item;
        std::int32_t quantity;
        pt::PtResultCode code;
    };
    // These cases continue from the sales above. Ten stones remain, so 11 is one too many, and the
    // ore is gone, so even one is short. A known item that is lacking gives NotEnoughItem, while
    // an unsellable item or a quantity of zero gives InvalidRequest.
    for (const Case c : {Case{"nope", 1, pt::InvalidRequest}, Case{"ArtifactSeal", 1, pt::InvalidRequest},
                         Case{"Gold", 1, pt::InvalidRequest}, Case{"mat_gear", 1, pt::InvalidRequest},
                         Case{"Material", 1, pt::InvalidRequest}, Case{"EnhanceStone", 0, pt::InvalidRequest},
                         Case{"EnhanceStone", 11, pt::NotEnoughItem}, Case{"mat_ore", 1, pt::NotEnoughItem}}) {
        SCOPED_TRACE(std::string(c.item) + " x" + std::to_string(c.quantity));
        ExpectRefused("POST", "/api/game/shop/sell", Order(c.item, c.quantity), c.code);
    }
}

}  // namespace
}  // namespace plumvale::devserver
