// The shop: pages, cards with their stock and owned texts, the quantity box's limits, purchases
// against the loopback server, draw products and the recovery of a pending draw.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "protocol/OrderedMap.h"
#include "shop/IGachaDirecting.h"
#include "shop/ShopContent.h"
#include "shop/ShopItem.h"
#include "shop/ShopJumpTargets.h"
#include "shop/UIPanel_Shop.h"
#include "tests/shop/ShopFixture.h"
#include "ui/ButtonDirecting.h"
#include "ui/UIJumpProc.h"

namespace plumvale::test {
namespace {

/// A draw presentation that keeps what it was asked to play.
class RecordingDirecting final : public engine::Component, public IGachaDirecting {
public:
    // Set appends here but replaces owned and completed, so the ids add up over several draws and
    // the other two describe the last one.
    std::vector<std::string> played;
    std::vector<bool> owned;
    // Kept rather than run, so a test can look at the state while the presentation is still
    // playing and then end it by calling this.
    std::function<void()> completed;
    // Starts as true so that a false can only come from a call that hid the button.
    bool oneMoreShown = true;

    // The third parameter, the first of the two callbacks, is ignored; no test here asks for
    // another draw.
    void Set(std::vector<const CharacterDatas::CharacterInfo*> infos, std::vector<bool> own, std::function<void()>,
             std::function<void()> onCompleted) override {
        for (const auto* info : infos) played.push_back(info->id);
        owned = std::move(own);
        completed = std::move(onCompleted);
    }
    void SetActiveOneMoreButton(bool on) override { oneMoreShown = on; }
    void SetOnMoreQty(std::int64_t) override {}
};

/// The lobby's jump targets, counting the jumps passed on to them.
class CountingJumps final : public IUIJumpTargets {
public:
    int shop = 0, theme = 0, gacha = 0;
    // The comma operator counts the call and then returns true, which reports the jump as handled.
    bool OpenShopCategory(int) override { return ++shop, true; }
    bool OpenGachaDefault() override { return ++gacha, true; }
    int GachaPageCount(std::string_view) override { return 3; }
    bool OpenGacha(std::string_view, int) override { return ++gacha, true; }
    bool OpenTheme() override { return ++theme, true; }
};

class ShopPanelTest : public ShopServerTest {
protected:
    // The base set-up has to come first, as it registers the component types and makes the canvas
    // that the template is placed on.
    void SetUp() override {
        ShopServerTest::SetUp();
        shop = &Make<UIPanel_Shop>("GUI/Prefabs/Shop/UIPanel_Shop.prefab");
    }

    // Replaces the whole set of counters instead of adding to it, so nothing carries over from an
    // earlier call. Only what fill writes is set.
    void Counters(const std::function<void(pt::PtShopMeta&)>& fill) {
        User().bizmeta = std::make_shared<pt::PtUserBizMeta>();
        fill(*User().bizmeta->mutable_shop());
    }
    // Closing the shop drops its body and the next opening makes another, so fetch it again after
    // a reopen instead of keeping the reference.
    ShopContent& Body() {
        if (shop->content.Get() == nullptr) throw std::runtime_error("the shop has no body");
        return *shop->content;
    }
    /// The card shown for product `id`, or none.
    ShopItem* Card(const std::string& id) {
        // The grid has items only for the indices it currently shows, so a product of another
        // page, or one outside the visible rows, gives null. The card is matched by the product it
        // holds now, not by its position.
        engine::RecyclingGridView& grid = *Body().loopgridview;
        for (int index : grid.ShownIndices()) {
            engine::GameObject* item = grid.ShownItem(index);
            auto* card = item != nullptr ? item->GetComponent<ShopItem>() : nullptr;
            if (card != nullptr && card->curProduct != nullptr && card->curProduct->Id() == id) return card;
        }
        return nullptr;
    }
    // Throws instead of returning null, which lets callers use the card unchecked. The step after
    // opening gives the grid a frame before it is searched.
    ShopItem& OpenCard(const std::string& page, const std::string& id) {
        shop->Open(page);
        Step();
        ShopItem* card = Card(id);
        if (card == nullptr) throw std::runtime_error("no card shows " + id);
        return *card;
    }
    static bool Buyable(ShopItem& card) { return card.btn_buy->btn()->interactable; }
    static engine::Slider& BoxSlider() { return *MessageBox::Instance()->slider->MySlider; }

    /// Buys `qty` of the card's product through its button, the slider and accept; the buy, state
    /// and reset replies are scripted with `state` as the shop counters after the purchase.
    void Buy(ShopItem& card, int qty, const pt::PtGachaCharacterResult& bought = {}, const pt::PtShopMeta& state = {}) {
        // Every reply is scripted before the click. Replies on one path are meant to be used in
        // order, so the counters have to be queued ahead of the empty roster replies on the same
        // path. The wallet must cover the quantity, or an alert appears in place of the quantity
        // box.
        Answer(kBuy, bought);
        pt::PtUserResp info;
        info.set_contain(pt::BizMeta);
        *info.mutable_bizmeta()->mutable_shop() = state;
        Answer(kUserInfo, info);
        // Drawn characters refresh the roster, on the draw and on the credit.
        if (bought.characters_size() > 0) {
            Answer(kUserInfo, pt::PtUserResp());
            Answer(kUserInfo, pt::PtUserResp());
        }
        // A draw with a presentation asks for the reset only once that presentation has completed,
        // so this reply can still be unused when Buy returns.
        Answer(kReset, pt::PtResponse());
        card.OnClickBtn_Buy();
        Step();
        ASSERT_TRUE(DialogReader::IsShowing());
        // The slider works in floats, and its value is the quantity that accepting the dialog
        // buys.
        BoxSlider().SetValue(static_cast<float>(qty));
        ASSERT_TRUE(DialogReader::Answer(true));
        Settle();
        Step();
    }

    UIPanel_Shop* shop = nullptr;
};

TEST_F(ShopPanelTest, StockTextsAndButtonsFollowTheCountersOfEachRefillType) {
    // The text shows the maximum less the count kept for the product's own refill type. With 2 of
    // 3 daily purchases used it reads Left 1/3. The third row puts a count of 3 under weekly for a
    // daily product, and since that map isn't the one read, the text stays at Left 3/3.
    const struct {
        const char* page;
        const char* id;
        std::function<void(pt::PtShopMeta&)> fill;
        const char* stock;
        bool buyable;
    } cases[] = {
        {"WealthShop", "shop_wealth_stamina",
         [](pt::PtShopMeta& m) { OrderedMap(m.mutable_daily()).Set("shop_wealth_stamina", 2); }, "Left 1/3", true},
        {"WealthShop", "shop_wealth_stamina",
         [](pt::PtShopMeta& m) { OrderedMap(m.mutable_daily()).Set("shop_wealth_stamina", 3); }, "Left 0/3", false},
        {"WealthShop", "shop_wealth_stamina",
         [](pt::PtShopMeta& m) { OrderedMap(m.mutable_weekly()).Set("shop_wealth_stamina", 3); }, "Left 3/3", true},
        {"GrowthShop", "shop_growth_seal",
         [](pt::PtShopMeta& m) { OrderedMap(m.mutable_onetime()).Set("shop_growth_seal", 1); }, "Left 0/1", false},
        {"GrowthShop", "shop_growth_highstone",
         [](pt::PtShopMeta& m) { OrderedMap(m.mutable_weekly()).Set("shop_growth_highstone", 1); }, "Left 2/3", true},
    };
    for (const auto& c : cases) {
        Counters(c.fill);
        ShopItem& card = OpenCard(c.page, c.id);
        EXPECT_EQ(Shown(card.txt_stock), c.stock) << c.id;
        EXPECT_EQ(Buyable(card), c.buyable) << c.id;
        // Closing makes the next case build its cards anew, so they are filled from that case's
        // counters.
        shop->Close();
    }
}

TEST_F(ShopPanelTest, AnInfiniteProductClearsItsStockTextOnlyWithAStock) {
    ShopItem& card = OpenCard("WealthShop", "shop_wealth_gold");
    // The two rows differ only in maxstock, so any difference in the card comes from that.
    auto row = [](int maxstock) {
        nlohmann::json j = {{"id", "shop_test"},    {"name", "ShopName/shop_wealth_gold"},
                            {"desc", ""},           {"icon", "GUI/Shop/shop_wealth_gold.png"},
                            {"pricetype", 1},       {"price", "100"},
                            {"category", 1},        {"contenttype", 0},
                            {"maxstock", maxstock}, {"refilltype", 4},
                            {"goods", nullptr},     {"gachaid", ""}};
        return j.get<SD_ShopItemInfo::RowData>();
    };
    const auto stocked = row(3);
    const auto unstocked = row(0);
    // A marker text tells a label that was left alone from one that was cleared. The product
    // without stock has to be set first, since the other one empties the label.
    card.txt_stock->text = "before";
    card.Set(&unstocked);
    EXPECT_EQ(Shown(card.txt_stock), "before");
    card.Set(&stocked);
    EXPECT_EQ(Shown(card.txt_stock), "");
    EXPECT_TRUE(Buyable(card));
}

TEST_F(ShopPanelTest, AProductWithABadPriceOrNoGoodsIsRefusedAndLogged) {
    ShopItem& card = OpenCard("GrowthShop", "shop_growth_stone");
    // Builds a product that is sound except for the price, category or goods a case passes in.
    auto row = [](const char* price, int category, nlohmann::json goods) {
        nlohmann::json j = {{"id", "shop_odd"},     {"name", "ShopName/shop_wealth_gold"},
                            {"desc", ""},           {"icon", "GUI/Shop/shop_wealth_gold.png"},
                            {"pricetype", 1},       {"price", price},
                            {"category", category}, {"contenttype", 0},
                            {"maxstock", 0},        {"refilltype", 4},
                            {"goods", goods},       {"gachaid", ""}};
        return j.get<SD_ShopItemInfo::RowData>();
    };
    User().diamond.value(1000);
    // Goods borrowed from a real product leave the price as the only thing wrong in the first
    // cases.
    const nlohmann::json gold = nlohmann::json(*Data().Get_ShopItemInfo("shop_wealth_gold"))["goods"];
    ExpectError("not a whole number of at least 0");
    // A negative number, a fraction, an empty text and a word: each one turns the button off and
    // leaves the price label blank.
    for (const char* price : {"-100", "1.5", "", "ten"}) {
        const auto odd = row(price, 0, gold);
        card.Set(&odd);
        EXPECT_FALSE(Buyable(card)) << price;
        EXPECT_EQ(Shown(card.txt_price), "") << price;
    }
    // Free: the box allows one, the wallet sets no limit.
    const auto free = row("0", 0, gold);
    card.Set(&free);
    EXPECT_TRUE(Buyable(card));
    shop->OnClickBuyProduct(&free, "free", nullptr);
    Step();
    EXPECT_EQ(BoxSlider().MaxValue(), 1.0f);
    ASSERT_TRUE(DialogReader::Answer(false));

    ExpectError("sells no goods");
    const auto empty = row("100", 2, nullptr);
    card.Set(&empty);
    EXPECT_FALSE(card.txt_own->GetGameObject().ActiveSelf());
    Answer(kReset, pt::PtResponse());
    // Calls the crediting step directly, past the button, with a quantity of 2. The reset still
    // goes out, but the popup lists nothing and the diamonds stay at 1000.
    shop->ShowBuyItems(&empty, {}, 0, true, 2);
    Settle();
    EXPECT_TRUE(reward->items.empty());
    EXPECT_EQ(User().diamond.value(), 1000);
}

TEST_F(ShopPanelTest, TheQuantityBoxAllowsWhatTheWalletAndTheStockAllow) {
    // At 100 diamonds each, 950 pays for nine whole items, so the slider runs from 1 to 9. The
    // label shows the total for the starting quantity of 1.
    User().diamond.value(950);
    shop->Open("WealthShop");
    Step();
    Card("shop_wealth_gold")->OnClickBtn_Buy();
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(BoxSlider().MinValue(), 1.0f);
    EXPECT_EQ(BoxSlider().MaxValue(), 9.0f);
    EXPECT_EQ(MessageBox::Instance()->Get_Text_Qty()->text, "100");
    ASSERT_TRUE(DialogReader::Answer(false));
    Step();

    // The counters change while the shop is open, and the box still uses them: 2 of 3 are used, so
    // one is left to buy.
    Counters([](pt::PtShopMeta& m) { OrderedMap(m.mutable_daily()).Set("shop_wealth_stamina", 2); });
    Card("shop_wealth_stamina")->OnClickBtn_Buy();
    Step();
    EXPECT_EQ(BoxSlider().MaxValue(), 1.0f);
    ASSERT_TRUE(DialogReader::Answer(false));
    Step();

    // One diamond short of a single item, so an alert replaces the quantity box and the slider
    // stays hidden.
    User().diamond.value(99);
    Card("shop_wealth_gold")->OnClickBtn_Buy();
    Step();
    EXPECT_EQ(DialogText(), Text("SystemAlert/NotEnoughWealth"));
    EXPECT_EQ(MessageBox::Instance()->slider->GetGameObject().ActiveInHierarchy(), false);
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    // Covers the whole test: neither cancelled boxes nor the alert may reach the server.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(ShopPanelTest, AMileageHeroIsOffWhileTheRosterHoldsIt) {
    // The error belongs to another product on the same page, which is filled in when the page
    // opens.
    ExpectError("shop_mileage_gold sells no character");
    EXPECT_TRUE(Buyable(OpenCard("MileageShop", "shop_mileage_hero")));
    EXPECT_TRUE(Card("shop_mileage_hero")->img_job->GetGameObject().ActiveSelf());
    shop->Close();
    // The roster changes while the shop is closed, and reopening the page rebuilds the card
    // against it.
    User().characters.push_back(std::make_shared<CharacterSettingData>("hero_willow"));
    EXPECT_FALSE(Buyable(OpenCard("MileageShop", "shop_mileage_hero")));
}

TEST_F(ShopPanelTest, PagesOpenByIndexAndFollowTheirWallet) {
    ExpectError("shop_mileage_gold sells no character");
    // An index past the last page falls back to the first one, GrowthShop, which shows no wallet
    // frame.
    shop->OpenCatogoryIndex(9);
    EXPECT_EQ(Body().curkey, "GrowthShop");
    EXPECT_FALSE(Body().obj_wealthframe->ActiveSelf());
    shop->OpenCatogoryIndex(2);
    EXPECT_EQ(Body().curkey, "MazeCoinShop");

    const struct {
        const char* page;
        // A pointer to member lets one loop read and set a different wallet for each page.
        BV_ObscuredLong UserDataManager::*wallet;
    } pages[] = {{"MazeCoinShop", &UserDataManager::mazecoin},
                 {"StarCandyShop", &UserDataManager::starcandy},
                 {"MileageShop", &UserDataManager::mileage}};
    for (const auto& page : pages) {
        (User().*page.wallet).value(1200);
        shop->Open(page.page);
        EXPECT_TRUE(Body().obj_wealthframe->ActiveSelf()) << page.page;
        EXPECT_EQ(Shown(Body().txt_wealthqty), "1,200") << page.page;
        (User().*page.wallet).value(34567);
        // The label follows the wallet at once, without a step or a reopen.
        EXPECT_EQ(Shown(Body().txt_wealthqty), "34,567") << page.page;
    }
    // The page left stops following its wallet.
    shop->Open("GrowthShop");
    // MileageShop was the last page with a wallet. If it were still being followed, the label
    // would now read 5.
    User().mileage.value(5);
    EXPECT_EQ(Shown(Body().txt_wealthqty), "34,567");

    // A close destroys the body; the next opening starts a fresh one with no page.
    engine::Ref<ShopContent> before = &Body();
    shop->Close();
    EXPECT_EQ(shop->content.Get(), nullptr);
    Step();
    // The Ref can tell that its object is gone, which a plain pointer could not. It is asked only
    // after a step, while the shop's own field is already empty right after the close.
    EXPECT_FALSE(before.IsAlive());
    shop->Open();
    EXPECT_EQ(Body().curkey, "");
    EXPECT_EQ(Body().loopgridview->ItemCount(), 0);
}

TEST_F(ShopPanelTest, ShopJumpsOpenACategoryAndTheOthersGoOnToTheLobby) {
    auto lobby = std::make_shared<CountingJumps>();
    // The lobby's targets have to be in place before Register, which puts the shop's in front of
    // them and passes on what it doesn't handle. Registering twice must not disturb that: each
    // passed jump below is counted once.
    UIJumpProc::SetTargets(lobby);
    ShopJumpTargets::Register();
    ShopJumpTargets::Register();
    UIJumpProc::Process("UIJump://Shop/2");
    Step();
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(Body().curkey, "MazeCoinShop");
    // A category that isn't a number opens the first page instead of failing.
    UIJumpProc::Process("UIJump://Shop/x");
    EXPECT_EQ(Body().curkey, "GrowthShop");
    UIJumpProc::Process("UIJump://Theme");
    UIJumpProc::Process("UIJump://Gacha/Character/1");
    EXPECT_EQ(lobby->shop, 0);
    EXPECT_EQ(lobby->theme, 1);
    EXPECT_EQ(lobby->gacha, 1);
}

TEST_F(ShopPanelTest, ABuyCreditsItsGoodsTimesTheQuantityInRequestOrder) {
    User().gold.value(20000);
    User().enhancestone.value(0);
    ShopItem& card = OpenCard("GrowthShop", "shop_growth_stone");
    pt::PtShopMeta after;
    // These are the counters the server reports after the purchase; the card's text must come from
    // them, 5 less 3 leaving 2.
    OrderedMap(after.mutable_daily()).Set("shop_growth_stone", 3);
    Buy(card, 3, {}, after);

    // The purchase comes first, then the fresh counters, and the reset last.
    EXPECT_EQ(Paths(), (std::vector<std::string>{kBuy, kUserInfo, kReset}));
    const auto sent = Sent<pt::PtShopReq>(kBuy);
    EXPECT_EQ(sent.itemid(), "shop_growth_stone");
    EXPECT_EQ(sent.quantity(), 3);
    EXPECT_EQ(Sent<pt::PtUserReq>(kUserInfo).contain(), pt::BizMeta);
    // Each purchase gives 10 stones for 5000 gold, so three give 30 and leave 20000 - 15000 =
    // 5000.
    EXPECT_EQ(User().enhancestone.value(), 30);
    EXPECT_EQ(User().gold.value(), 5000);
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"EnhanceStone::30"}));
    EXPECT_EQ(Shown(card.txt_stock), "Left 2/5");
}

TEST_F(ShopPanelTest, ARefusedBuyChangesNothing) {
    User().gold.value(20000);
    ShopItem& card = OpenCard("GrowthShop", "shop_growth_stone");
    // Empties the server's record so that the path check below sees the buy alone.
    server.ClearRequests();
    // A reply with only an error code must end the purchase there: an alert appears, and neither
    // the counters nor a reset is requested.
    Refuse(kBuy, pt::LimitOver);
    ExpectError("LimitOver");
    card.OnClickBtn_Buy();
    Step();
    BoxSlider().SetValue(2.0f);
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    EXPECT_EQ(DialogText(), Text("SystemAlert/LimitOver"));
    EXPECT_EQ(Paths(), (std::vector<std::string>{kBuy}));
    EXPECT_EQ(User().gold.value(), 20000);
    EXPECT_EQ(User().enhancestone.value(), 0);
    EXPECT_TRUE(reward->items.empty());
}

TEST_F(ShopPanelTest, ADrawProductCountsItsCardsOnceWhateverTheQuantity) {
    // The presentation has to be in the scene before the purchase, or the draw would go straight
    // to the reward popup.
    auto& directing = engine::GameObject::Create("Directing").AddComponent<RecordingDirecting>();
    User().diamond.value(1000);
    ShopItem& card = OpenCard("WealthShop", "shop_wealth_draw");
    pt::PtGachaCharacterResult drawn;
    drawn.add_characters("hero_cinder");
    drawn.set_starcandy(5);
    // The hero is in the roster before the purchase, so the presentation must be told that it was
    // already owned.
    User().characters.push_back(std::make_shared<CharacterSettingData>("hero_cinder"));
    Buy(card, 1, drawn);
    ASSERT_EQ(directing.played, (std::vector<std::string>{"hero_cinder"}));
    EXPECT_EQ(directing.owned, (std::vector<bool>{true}));
    EXPECT_FALSE(directing.oneMoreShown);
    EXPECT_TRUE(reward->items.empty());
    // While the cards are playing, the popup stays empty and the reset is held back.
    EXPECT_EQ(server.RequestCount(kReset), 0u);

    directing.completed();
    Settle();
    // Ending the presentation settles the purchase: 1000 - 100 diamonds, the product's 1000 gold
    // and the draw's 5 star candies.
    EXPECT_EQ(User().diamond.value(), 900);
    EXPECT_EQ(User().gold.value(), 1000);
    EXPECT_EQ(User().starcandy.value(), 5);
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"Gold::1000", "StarCandy::5", "Character:hero_cinder:0"}));
    // Every icon of the popup shows, the drawn hero's among them.
    StepFor(1.0);
    EXPECT_EQ(server.RequestCount(kReset), 1u);
}

TEST_F(ShopPanelTest, ADrawBoughtTwiceMultipliesOnlyTheProductsGoods) {
    const auto* product = Data().Get_ShopItemInfo("shop_wealth_draw");
    ASSERT_NE(product, nullptr);
    // A drawn hero refreshes the roster twice, on the draw and on the credit, so two replies are
    // queued.
    Answer(kUserInfo, pt::PtUserResp());
    Answer(kUserInfo, pt::PtUserResp());
    Answer(kReset, pt::PtResponse());
    // No presentation in the scene: the cards are logged and the popup follows at once.
    shop->ShowBuyItems(product, {"hero_willow"}, 7, true, 2);
    Settle();
    EXPECT_TRUE(Logs().Contains("drawn: hero_willow"));
    // The product's 1000 gold is doubled by the quantity of 2, while the 7 star candies and the
    // hero come from the draw's result and count once.
    EXPECT_EQ(User().gold.value(), 2000);
    EXPECT_EQ(User().starcandy.value(), 7);
    EXPECT_NE(User().Get_CharacterData("hero_willow"), nullptr);
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"Gold::2000", "StarCandy::7", "Character:hero_willow:0"}));
    // Every icon of the popup shows, the drawn hero's among them.
    StepFor(1.0);
}

TEST_F(ShopPanelTest, APendingDrawIsShownAgainWithoutCreditAndThenCleared) {
    auto& directing = engine::GameObject::Create("Directing").AddComponent<RecordingDirecting>();
    // Plays the part of a draw that was paid for earlier but never finished: the server's counters
    // still carry its result.
    Counters([](pt::PtShopMeta& m) {
        m.mutable_gacharesult()->set_pkgid("shop_wealth_draw");
        m.mutable_gacharesult()->add_ids("hero_fennel");
        m.mutable_gacharesult()->set_starcandy(0);
    });
    User().diamond.value(300);
    User().gold.value(10);
    shop->Open();
    Step();
    EXPECT_EQ(DialogText(), Text("MessageBox/Desc_MissingProduct"));
    // One roster reply is enough here, because a recovered draw skips the credit and the refresh
    // that goes with it.
    Answer(kUserInfo, pt::PtUserResp());
    Answer(kReset, pt::PtResponse());
    ASSERT_TRUE(DialogReader::Answer(true));
    Step();
    ASSERT_EQ(directing.played, (std::vector<std::string>{"hero_fennel"}));
    directing.completed();
    Settle();
    // The popup lists the goods although the wallets stay as they were. The star candy amount of 0
    // gets no entry.
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"Gold::1000", "Character:hero_fennel:0"}));
    // Every icon of the popup shows, the drawn hero's among them.
    StepFor(1.0);
    EXPECT_EQ(User().diamond.value(), 300);
    EXPECT_EQ(User().gold.value(), 10);
    // The result has to leave the local counters as well as the server's, or the next opening
    // would offer it again.
    EXPECT_FALSE(User().bizmeta->shop().has_gacharesult());
    EXPECT_EQ(server.RequestCount(kReset), 1u);
}

TEST_F(ShopPanelTest, APendingDrawOfAnUnknownProductIsNeitherShownNorCleared) {
    // Names a product the tables don't have, so there is nothing to build the popup from.
    Counters([](pt::PtShopMeta& m) { m.mutable_gacharesult()->set_pkgid("shop_gone"); });
    ExpectError("shop_gone");
    shop->Open();
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    EXPECT_TRUE(reward->items.empty());
    // Without a reset request the result stays pending on both sides, which is why the reopened
    // shop asks about it again.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(User().bizmeta->shop().has_gacharesult());
    shop->Close();
    shop->Open();
    Step();
    EXPECT_EQ(DialogText(), Text("MessageBox/Desc_MissingProduct"));
}

}  // namespace
}  // namespace plumvale::test
