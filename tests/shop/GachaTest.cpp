// The gacha screen from its template against the loopback game server, with scripted fakes of
// both draw presentations: pages, arrows and prices, the jump links, the paid, advertisement and
// tutorial draws, and the star-candy draw's goods and costume tickets.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/LocalRewardedAds.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/SD_GachaItem.h"
#include "lobby/TutorialManager.h"
#include "lobby/UI_Hole.h"
#include "shop/IGachaDirecting.h"
#include "shop/IGachaDirtingCandy.h"
#include "shop/ShopComponentTypes.h"
#include "shop/ShopContent.h"
#include "shop/ShopJumpTargets.h"
#include "shop/UIPanel_Gacha.h"
#include "shop/UIPanel_Shop.h"
#include "startup/AdmobManager.h"
#include "tests/shop/PlayerServicesFixture.h"
#include "ui/UIJumpProc.h"

namespace plumvale::test {
namespace {

constexpr const char* kPanel = "GUI/Prefabs/Gacha/UIPanel_Gacha.prefab";
// The draw paths are used in both directions: Answer or Refuse scripts the server's reply for a
// path, and Sent or server.Requests reads back what the screen posted to it. A reply for kUserInfo
// is queued beside each successful character, advertisement or tutorial draw, but not for the
// star-candy draws.
constexpr const char* kUserInfo = "/api/game/user/info";
constexpr const char* kCharacterDraw = "/api/game/character/gacha";
constexpr const char* kAdDraw = "/api/game/ad/gacha";
constexpr const char* kTutorialDraw = "/api/game/user/tutorial/complete";
constexpr const char* kCandyDraw = "/api/game/star_candy/gacha";

/// The character presentation, keeping what it was asked to play.
class FakeDirecting final : public engine::Component, public IGachaDirecting {
public:
    std::vector<std::string> played;
    std::vector<bool> owned;
    // Kept so that a test can call it the way the summary's one-more button would.
    std::function<void()> oneMore;
    bool oneMoreShown = false;
    std::int64_t oneMorePrice = -1;
    // Counts the presentations started, so a test can tell that a refused draw never reached this
    // one.
    int sets = 0;

    // Each info is dereferenced for its id, so a null entry would crash the test here. The price
    // goes back to -1, so a price read after a draw must have been set after this call.
    // oneMoreShown is not reset and holds the last value given, or false before the first. The
    // completion callback is dropped.
    void Set(std::vector<const CharacterDatas::CharacterInfo*> infos, std::vector<bool> own,
             std::function<void()> onOneMore, std::function<void()>) override {
        ++sets;
        played.clear();
        for (const auto* info : infos) played.push_back(info->id);
        owned = std::move(own);
        oneMore = std::move(onOneMore);
        oneMorePrice = -1;
    }
    void SetActiveOneMoreButton(bool on) override { oneMoreShown = on; }
    void SetOnMoreQty(std::int64_t qty) override { oneMorePrice = qty; }
};

/// The star-candy presentation, the same way.
class FakeCandyDirecting final : public engine::Component, public IGachaDirtingCandy {
public:
    std::vector<GoodsInfo::Item> items;
    std::vector<std::int32_t> qtys;
    std::int64_t oneMorePrice = -1;
    int sets = 0;

    // Records the two lists and credits nothing, so a change of the ticket balance in a test with
    // this fake would have to come from the tab itself. Items and tickets belong together by
    // index.
    void Set(std::vector<GoodsInfo::Item> shown, std::vector<std::int32_t> tickets, std::function<void()>) override {
        ++sets;
        items = std::move(shown);
        qtys = std::move(tickets);
    }
    void SetOneMoreQty(std::int64_t qty) override { oneMorePrice = qty; }
};

// Builds a successful reply. The ids keep their order and their repeats, which the ownership
// checks depend on, and starcandy is one total for the whole draw, not an amount for each card.
pt::PtGachaCharacterResult Cards(std::vector<std::string> ids, std::int32_t starcandy = 0) {
    pt::PtGachaCharacterResult reply;
    reply.set_code(pt::SUCCEED);
    for (auto& id : ids) reply.add_characters(id);
    reply.set_starcandy(starcandy);
    return reply;
}

// Most tests follow one order: open the screen, step 0.5 s so that the slide-in has ended, set the
// wallet, queue the replies, draw, then compare the wallet, the requests and what the fakes
// recorded. Replies have to be queued before the draw, because Draw settles the requests before it
// returns.
class GachaTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        RegisterShopComponentTypes();
        // The unit id is set before Initialize, and three frames run before the screen is made,
        // the same wait the advertisement test gives a newly requested advertisement.
        AdmobManager::Instance().adRewardUnitId = "unit-rewarded";
        AdmobManager::Instance().Initialize();
        PumpFrames(3);
        screen = &Make<UIPanel_Gacha>(kPanel);
        // The fakes sit on an object of their own and are not handed to the screen, which has to
        // find them itself. One test destroys the star-candy fake to see the tab work without it.
        auto& stage = engine::GameObject::Create("Presentations");
        directing = &stage.AddComponent<FakeDirecting>();
        candy = &stage.AddComponent<FakeCandyDirecting>();
        // The user data is cleared to known balances, so the amounts a test reads later come from
        // its own setup and its draws.
        User().diamond.value(0);
        User().starcandy.value(0);
        User().mileage.value(0);
    }
    void TearDown() override {
        // The tutorial manager is a single shared instance, so a flag left on would make the next
        // test start inside a tutorial.
        TutorialManager::Instance().isPlaying = false;
        PlayerServicesTest::TearDown();
    }

    Gacha_Character& Character() { return *screen->gacha_character; }
    Gacha_StarCandy& Candy() { return *screen->gacha_starcandy; }
    GachaBanner& Banner(GachaPanel& tab) { return *tab.banner; }
    // Reads the button's own active flag, not that of its parents, so an arrow counts as shown
    // even under a hidden banner. A missing button counts as not shown.
    static bool Shows(const engine::Ref<engine::Button>& button) {
        return button.Get() != nullptr && button->GetGameObject().ActiveSelf();
    }
    std::string OncePrice() { return Shown(screen->btn_once->text_price); }
    std::string TenPrice() { return Shown(screen->btn_tenTime->text_price); }
    /// Presses the once or ten button, answers the confirmation and settles the requests.
    void Draw(bool ten, bool yes = true) {
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_TRUE((ten ? screen->btn_tenTime : screen->btn_once)->btn->Press());
        ASSERT_TRUE(DialogReader::IsShowing());
        ASSERT_TRUE(DialogReader::Answer(yes));
        // Runs after a "no" as well, so a request sent in spite of the refusal would have reached
        // the server by the time the test looks.
        Settle();
        Step();
    }
    bool MarkerShown() { return Character().image_adComplete->GetGameObject().ActiveSelf(); }

    UIPanel_Gacha* screen = nullptr;
    FakeDirecting* directing = nullptr;
    FakeCandyDirecting* candy = nullptr;
};

TEST_F(GachaTest, OpenShowsTheFirstCharacterPageAndThePageMovesStopAtTheEnds) {
    MovingPanel& slide = *screen->movingPanel.at(0);
    screen->Open();
    Step();
    EXPECT_NE(slide.rt->AnchoredPosition(), slide.originpos);  // sliding in
    StepFor(0.5);
    EXPECT_EQ(slide.rt->AnchoredPosition(), slide.originpos);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_TRUE(Character().IsOpen());
    EXPECT_TRUE(screen->toggle_character->IsOn());
    EXPECT_EQ(OncePrice(), "300");
    EXPECT_EQ(TenPrice(), "2,700");
    EXPECT_EQ(screen->btn_once->iamge_icon->SpriteId(), "Diamond");
    // The dots are read through the class and not through a tab, and they follow the tab that is
    // open: three here for three pages, one on the star-candy tab, none when a tab has no pages.
    EXPECT_EQ(GachaPanel::spots().size(), 3u);

    // The rows run in order on one screen, and each starts from the page the last one left: 0
    // stays 0, then 1, then 2, then 2 again. An arrow carries the title of the page it leads to,
    // so page 1 shows the titles of pages 0 and 2, while both of those name page 1, "Legend Draw".
    // Moving a row changes what the later ones must expect.
    const struct {
        int move;
        int page;
        bool left, right;
        const char* leftTitle;
        const char* rightTitle;
        const char* once;
    } cases[] = {
        {-1, 0, false, true, "", "Legend Draw", "300"},  // nothing before the first page
        {+1, 1, true, true, "Cinder Rising", "Willow's Grove", "500"},
        {+1, 2, true, false, "Legend Draw", "", "300"},
        {+1, 2, true, false, "Legend Draw", "", "300"},  // nothing past the last page
    };
    for (const auto& c : cases) {
        Character().OnItemValueChanged(c.move);
        EXPECT_EQ(Character().curIndex, c.page) << c.move;
        GachaBanner& banner = Banner(Character());
        EXPECT_EQ(Shows(banner.btn_left), c.left) << c.page;
        EXPECT_EQ(Shows(banner.btn_right), c.right) << c.page;
        if (c.left) {
            EXPECT_EQ(Shown(banner.text_left), c.leftTitle);
        }
        if (c.right) {
            EXPECT_EQ(Shown(banner.text_right), c.rightTitle);
        }
        EXPECT_EQ(OncePrice(), c.once);
        // Exactly the dot of the current page is lit, so this also catches a dot left on from the
        // page before.
        for (std::size_t i = 0; i < GachaPanel::spots().size(); ++i)
            EXPECT_EQ(GachaPanel::spots()[i]->image_highlight->Enabled(), static_cast<int>(i) == c.page)
                << c.page << " dot " << i;
    }
}

TEST_F(GachaTest, TheFeaturedCharacterAndTheSpecialPage) {
    screen->Open();
    StepFor(0.5);
    GachaSampleCharacter& sample = *Character().sampleCharacter;
    EXPECT_TRUE(sample.parent_text->ActiveSelf());
    EXPECT_EQ(Shown(sample.text_name), "Cinder");
    EXPECT_EQ(Shown(sample.text_rank), "Legend");
    EXPECT_FLOAT_EQ(sample.img_highGacha->Alpha(), 0.0f);
    // Page 1 has no featured character: its text object is switched off and the large picture
    // fades in instead. The full second of stepping lets the alpha settle at 1 before it is read.
    Character().OnItemValueChanged(+1);
    StepFor(1.0);
    EXPECT_FALSE(sample.parent_text->ActiveSelf());
    EXPECT_FLOAT_EQ(sample.img_highGacha->Alpha(), 1.0f);
}

TEST_F(GachaTest, JumpLinksOpenATabOnAPage) {
    // The targets are registered before the first link, and the test never calls Open, so the link
    // alone has to open the screen. In the link, "Character" chooses the tab and 2 is the page
    // index counted from 0, the last of the three pages.
    ShopJumpTargets::Register();
    UIJumpProc::Process("UIJump://Gacha/Character/2");
    StepFor(0.5);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(Character().curIndex, 2);
    EXPECT_EQ(OncePrice(), "300");
    EXPECT_EQ(TenPrice(), "2,700");

    // Any other category is the star-candy tab; its one page has no neighbours.
    UIJumpProc::Process("UIJump://Gacha/Other/0");
    StepFor(0.5);
    EXPECT_TRUE(screen->toggle_starcandy->IsOn());
    EXPECT_FALSE(screen->toggle_character->IsOn());
    EXPECT_TRUE(Candy().IsOpen());
    EXPECT_FALSE(Character().IsOpen());
    EXPECT_EQ(GachaPanel::spots().size(), 1u);
    EXPECT_FALSE(Shows(Banner(Candy()).btn_left));
    EXPECT_FALSE(Shows(Banner(Candy()).btn_right));
    EXPECT_EQ(OncePrice(), "10");
    EXPECT_EQ(TenPrice(), "90");
    EXPECT_EQ(screen->btn_once->iamge_icon->SpriteId(), "StarCandy");
}

TEST_F(GachaTest, TheWalletCheckAndTheConfirmationComeBeforeAnyRequest) {
    screen->Open();
    StepFor(0.5);
    // 299 is one short of the price of 300, so the shortage message takes the place of the
    // confirmation. With exactly 300 the confirmation does appear, and answering "no" leaves both
    // the server and the balance untouched.
    User().diamond.value(299);
    ASSERT_TRUE(screen->btn_once->btn->Press());
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->text, engine::Localization::GetTranslation("SystemAlert/NotEnoughWealth"));
    DialogReader::Answer(true);

    User().diamond.value(300);
    Draw(false, false);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(User().diamond.value(), 300);
}

TEST_F(GachaTest, ATenDrawIsPaidOnceAndMarksTheHeldAndTheRepeatedCards) {
    screen->Open();
    StepFor(0.5);
    User().diamond.value(3000);
    // Card 0 is new, card 1 is held from before, and card 2 repeats card 0. Ownership is therefore
    // judged card by card, with the earlier cards of the same draw counted in, which gives false,
    // true, true and then false for the rest.
    Answer(kCharacterDraw, Cards({"hero_cinder", "hero_quill", "hero_cinder", "hero_ember", "hero_fennel",
                                  "hero_sorrel", "hero_thistle", "hero_nettle", "hero_clover", "hero_willow"},
                                 18));
    Answer(kUserInfo, pt::PtUserResp());
    User().new_characters = {"hero_quill"};  // held
    ASSERT_TRUE(screen->btn_tenTime->btn->Press());
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->title, engine::Localization::GetTranslation("MessageBox/Title_Gacha"));
    DialogReader::Answer(true);
    Settle();
    Step();

    EXPECT_EQ(Sent<pt::PtString>(kCharacterDraw).value(), "gacha_normal_10");
    // 3000 less the ten-draw price of 2,700 leaves 300. Mileage grows by one for each card, and
    // the 18 star candies are taken from the reply.
    EXPECT_EQ(User().diamond.value(), 300);
    EXPECT_EQ(User().mileage.value(), 10);
    EXPECT_EQ(User().starcandy.value(), 18);
    ASSERT_EQ(directing->played.size(), 10u);
    const std::vector<bool> owned = {false, true, true, false, false, false, false, false, false, false};
    EXPECT_EQ(directing->owned, owned);
    EXPECT_TRUE(directing->oneMoreShown);
    EXPECT_EQ(directing->oneMorePrice, 2700);

    // One more repeats the same draw through the wallet check: 300 is short of 2,700.
    directing->oneMore();
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->text, engine::Localization::GetTranslation("SystemAlert/NotEnoughWealth"));
    DialogReader::Answer(true);

    // A refusal changes nothing.
    User().diamond.value(300);
    // The balance of 300 just covers a single draw, so the wallet check passes and the refusal
    // comes from the server.
    Refuse(kCharacterDraw, pt::InvalidRequest);
    ExpectError("InvalidRequest");
    Draw(false);
    // Draw has already answered the confirmation; this answers the message that follows the
    // refusal.
    DialogReader::Answer(true);
    EXPECT_EQ(User().diamond.value(), 300);
    EXPECT_EQ(User().mileage.value(), 10);
    EXPECT_EQ(directing->sets, 1);
}

TEST_F(GachaTest, DrawnIdsTheTableLacksAreLeftOutButStillCountForMileage) {
    screen->Open();
    StepFor(0.5);
    User().diamond.value(300);
    // Mileage counts the ids in the reply, not the characters found in the table, so this one
    // unknown id still earns 1 point and the 300 diamonds are still spent.
    Answer(kCharacterDraw, Cards({"hero_nobody"}));
    Answer(kUserInfo, pt::PtUserResp());
    ExpectError("hero_nobody");
    Draw(false);
    EXPECT_EQ(User().mileage.value(), 1);
    EXPECT_EQ(User().diamond.value(), 0);
    EXPECT_TRUE(directing->played.empty());
}

TEST_F(GachaTest, TheAdvertisementDrawMarksTheDayAndRetriesAFailedReply) {
    User().adcenterdata.gachatimestamp = LocalMs(2026, 3, 3, 18);  // yesterday
    // Enough for a paid draw, so the unchanged balance at the end shows that the advertisement
    // draw costs nothing.
    User().diamond.value(300);
    screen->Open();
    StepFor(0.5);
    EXPECT_FALSE(MarkerShown());

    pt::PtResponse failed;
    failed.set_code(pt::LimitOver);
    // Two replies wait on the same path and are used in order: the first request gets the
    // LimitOver failure, the retry gets the card.
    Answer(kAdDraw, failed);
    Answer(kAdDraw, Cards({"hero_cinder"}, 0));
    Answer(kUserInfo, pt::PtUserResp());
    Character().OnButtonAD();
    PumpFrames(3);
    Settle();
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());  // the retry question; nothing applied yet
    EXPECT_EQ(User().mileage.value(), 0);
    // Accepting the retry sends the request again without another press of the advertisement
    // button, so the server sees two requests but mileage is added once.
    DialogReader::Answer(true);
    Settle();
    Step();

    EXPECT_EQ(server.Requests(kAdDraw).size(), 2u);
    EXPECT_EQ(User().adcenterdata.gachatimestamp, LocalMs(2026, 3, 4));
    EXPECT_TRUE(MarkerShown());
    EXPECT_EQ(User().mileage.value(), 1);
    EXPECT_EQ(User().diamond.value(), 300);
    EXPECT_EQ(directing->played, std::vector<std::string>{"hero_cinder"});
    EXPECT_FALSE(directing->oneMoreShown);

    // The same day shows the marker again on reopening; the next day hides it.
    screen->Open();
    EXPECT_TRUE(MarkerShown());
    // One second into the next day is enough, since the marker goes by the calendar day and not by
    // 24 hours passed.
    nowMs = LocalMs(2026, 3, 5, 0, 0, 1);
    screen->Open();
    EXPECT_FALSE(MarkerShown());

    // Without an advertisement to show, or with one watched but not rewarded, nothing is sent.
    for (const bool fill : {false, true}) {
        services.ads->Configure().fill = fill;
        services.ads->Configure().earnReward = !fill;
        // A new advertisement is requested after the settings change, so that the new settings
        // apply to it. The request count then has to stay at the 2 from the earlier part of the
        // test.
        AdmobManager::Instance().CreateAndLoadRewardedAd();
        PumpFrames(3);
        Character().OnButtonAD();
        PumpFrames(3);
        Settle();
        EXPECT_EQ(server.Requests(kAdDraw).size(), 2u) << "fill " << fill;
    }
}

TEST_F(GachaTest, TheTutorialDrawRunsOnlyWhileATutorialPlaysAndItIsNotDone) {
    screen->Open();
    StepFor(0.5);
    // Each row breaks one of the two conditions: no tutorial playing, or a tutorial playing for a
    // user who has already finished it.
    const struct { bool playing, done; } idle[] = {{false, false}, {true, true}};
    for (const auto& c : idle) {
        TutorialManager::Instance().isPlaying = c.playing;
        User().tutorial = c.done;
        Character().TutorialGacha();
        Settle();
        EXPECT_TRUE(server.Requests(kTutorialDraw).empty());
    }

    TutorialManager::Instance().isPlaying = true;
    User().tutorial = false;
    // Opened first, so that finding it closed after the draw shows that the draw closed it.
    UI_Hole::Instance()->Open();
    Answer(kTutorialDraw, Cards({"hero_cinder"}, 0));
    Answer(kUserInfo, pt::PtUserResp());
    // Called directly and without a confirmation to answer. The wallet holds 0 diamonds, so the
    // draw can only succeed by being free, yet its card still earns mileage.
    Character().TutorialGacha();
    Settle();
    Step();
    EXPECT_FALSE(UI_Hole::Instance()->isOn);
    EXPECT_TRUE(User().tutorial);
    EXPECT_EQ(directing->played, std::vector<std::string>{"hero_cinder"});
    EXPECT_FALSE(directing->oneMoreShown);
    EXPECT_EQ(User().diamond.value(), 0);
    EXPECT_EQ(User().mileage.value(), 1);
}

TEST_F(GachaTest, AStarCandyDrawPaysOncePairsTicketsWithItemsAndTestsCostumesInOrder) {
    screen->Open("StarCandy", 0);
    StepFor(0.5);
    // 100 less the ten-draw price of 90 leaves the 10 checked below.
    User().starcandy.value(100);
    User().ownedcharactercostumes = {"cos_quill_winter"};
    pt::PtGachaStarCandyResult reply;
    reply.set_code(pt::SUCCEED);
    reply.add_goodslist()->add_costumes("cos_bramble_summer");  // new: 0
    reply.add_goodslist()->add_costumes("cos_bramble_summer");  // owned by now: 30
    // This package becomes two items, gold first, so three packages make four items. The gold gets
    // a 0 in the ticket list to keep both lists the same length, and the costume, owned from the
    // start, gets 30 at index 3.
    auto* mixed = reply.add_goodslist();                        // two kinds in one package
    mixed->set_gold(500);
    mixed->add_costumes("cos_quill_winter");
    Answer(kCandyDraw, reply);
    Draw(true);

    EXPECT_EQ(Sent<pt::PtString>(kCandyDraw).value(), "gacha_candy_10");
    EXPECT_EQ(User().starcandy.value(), 10);
    ASSERT_EQ(candy->items.size(), 4u);
    EXPECT_EQ(candy->items[2].type, GoodsInfo::GoodsType::Gold);
    EXPECT_EQ(candy->qtys, (std::vector<std::int32_t>{0, 30, 0, 30}));
    EXPECT_EQ(candy->oneMorePrice, 90);
    // The tickets are the presentation's to credit.
    EXPECT_EQ(User().costumeticket.value(), 0);
}

TEST_F(GachaTest, CardsBeyondThePresentationsSlotsStillJoinTheRoster) {
    screen->Open();
    StepFor(0.5);
    // Exactly the ten-draw price. The reply then holds eleven cards, and mileage follows the
    // reply, giving 11 and not 10. The roster takes each character once, so ten copies of
    // hero_bramble make one entry.
    User().diamond.value(2700);
    std::vector<std::string> ids(10, "hero_bramble");
    ids.push_back("hero_juniper");  // an eleventh card
    Answer(kCharacterDraw, Cards(ids));
    Answer(kUserInfo, pt::PtUserResp());
    Draw(true);
    EXPECT_EQ(User().mileage.value(), 11);
    EXPECT_EQ(User().new_characters, (std::vector<std::string>{"hero_bramble", "hero_juniper"}));
    EXPECT_EQ(directing->played.size(), 11u);  // the presentation leaves out what it cannot show
}

TEST_F(GachaTest, AnOwnedCostumeTheTableLacksExchangesForNothing) {
    screen->Open("StarCandy", 0);
    StepFor(0.5);
    User().starcandy.value(10);
    // Both costumes are owned, so both go through the exchange. The unknown one yields 0 and still
    // keeps its place in the list, so the 30 stays paired with the second item.
    User().ownedcharactercostumes = {"cos_nobody", "cos_quill_winter"};
    pt::PtGachaStarCandyResult reply;
    reply.set_code(pt::SUCCEED);
    reply.add_goodslist()->add_costumes("cos_nobody");
    reply.add_goodslist()->add_costumes("cos_quill_winter");
    Answer(kCandyDraw, reply);
    ExpectError("cos_nobody is not in the table");
    Draw(false);
    EXPECT_EQ(candy->qtys, (std::vector<std::int32_t>{0, 30}));
}

TEST_F(GachaTest, WithoutAPresentationTheStarCandyTabCreditsTheTicketsItself) {
    // A frame runs after the Destroy and before the screen opens, so the tab starts out with no
    // presentation to hand the draw to.
    engine::Destroy(*candy);
    Step();
    screen->Open("StarCandy", 0);
    StepFor(0.5);
    User().starcandy.value(10);
    User().costumeticket.value(0);
    User().ownedcharactercostumes = {"cos_quill_winter"};
    pt::PtGachaStarCandyResult reply;
    reply.set_code(pt::SUCCEED);
    reply.add_goodslist()->add_costumes("cos_quill_winter");
    Answer(kCandyDraw, reply);
    Draw(false);
    EXPECT_EQ(User().starcandy.value(), 0);
    EXPECT_EQ(User().costumeticket.value(), 30);
    // The tab keeps the tickets for each item here, so the amounts can be read even when no
    // presentation receives them.
    EXPECT_EQ(Candy().lastExchange, std::vector<std::int32_t>{30});
}

TEST_F(GachaTest, TheMileageButtonOpensTheShopsMileagePage) {
    screen->Open();
    StepFor(0.5);
    ASSERT_TRUE(Press(Character().GetGameObject(), "Button_Exchange"));  // no shop: logged only
    auto& shop = Make<UIPanel_Shop>("GUI/Prefabs/Shop/UIPanel_Shop.prefab");
    // Announced before the press, because opening the mileage page is what logs it.
    ExpectError("shop_mileage_gold sells no character");  // a sample mileage card
    ASSERT_TRUE(Press(Character().GetGameObject(), "Button_Exchange"));
    Step();
    EXPECT_TRUE(shop.IsOpen());
    ASSERT_NE(shop.content.Get(), nullptr);
    EXPECT_EQ(shop.content->curkey, "MileageShop");
}

TEST_F(GachaTest, PagesWithoutADrawItemDrawNothing) {
    screen->Open();
    StepFor(0.5);
    // The banner pages stay, so the page can still change, but the draw items it names can no
    // longer be found. Moving to the next page makes the buttons refresh, and they must drop the
    // old prices and icon.
    Character().iteminfos.clear();
    ExpectError("cannot be drawn");
    Character().OnItemValueChanged(+1);
    EXPECT_FALSE(Character().HasPrices());
    EXPECT_EQ(OncePrice(), "");
    EXPECT_EQ(TenPrice(), "");
    EXPECT_EQ(screen->btn_once->iamge_icon->SpriteId(), "");
    ExpectError("no draw on this page");
    // Called directly, not through the button. It has to stop before the confirmation, so neither
    // a dialog nor a request may appear.
    Character().DrawGachaOnce();
    EXPECT_FALSE(DialogReader::IsShowing());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(GachaTest, ADrawIsPaidInTheCurrencyItsItemAsksFor) {
    const struct {
        const char* tab;
        const char* path;
        GoodsInfo::GoodsType pricetype;
        const char* icon;
    } cases[] = {
        {"Character", kCharacterDraw, GoodsInfo::GoodsType::StarCandy, "StarCandy"},
        {"StarCandy", kCandyDraw, GoodsInfo::GoodsType::Diamond, "Diamond"},
    };
    // The tabs keep pointers to these rows. A deque does not move its elements on push_back, where
    // a vector could, and it is declared outside the loop so that the rows of the first case
    // outlive it.
    std::deque<SD_GachaItem::RowData> rows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        screen->Open(c.tab, 0);
        StepFor(0.5);
        GachaPanel& tab = *screen->Tab(c.tab);
        ASSERT_NE(tab.CurrentPage(), nullptr);
        // The page's own draw items, priced in another currency than the tab's usual one.
        const auto item = [&](const std::string& id, int price) {
            rows.push_back(nlohmann::json{
                {"id", id},
                {"type", std::string(c.tab) == "Character" ? 0 : 1},
                {"pricetype", static_cast<int>(c.pricetype)},
                {"price",
                 price}}.get<SD_GachaItem::RowData>());
            // Put at the front so that a search by id from the start meets this row before the
            // sample row with the same id.
            tab.iteminfos.insert(tab.iteminfos.begin(), &rows.back());
        };
        item(tab.CurrentPage()->Btn_One(), 40);
        item(tab.CurrentPage()->Btn_Ten(), 400);
        // The qualified call runs the base class version of Set even if the tab overrides it. It
        // sets up page 0 again with the rows added above, as the prices of 40 and 400 show.
        tab.GachaPanel::Set(tab.action, 0);
        EXPECT_EQ(OncePrice(), "40");
        EXPECT_EQ(TenPrice(), "400");
        EXPECT_EQ(screen->btn_once->iamge_icon->SpriteId(), c.icon);

        User().gold.value(1000);
        User().diamond.value(1000);
        User().starcandy.value(1000);
        // The wallet can only be added to by type, so the target is reached through the
        // difference: from 1000 to 39 it adds -961, and from 39 to 40 it adds 1.
        const auto wallet = [&](std::int64_t value) {
            User().Add_CurrencyValue(c.pricetype, value - User().Get_CurrenyValue(c.pricetype));
        };
        wallet(39);
        ASSERT_TRUE(screen->btn_once->btn->Press());
        ASSERT_TRUE(DialogReader::IsShowing());
        EXPECT_EQ(DialogReader::Read()->text, engine::Localization::GetTranslation("SystemAlert/NotEnoughWealth"));
        DialogReader::Answer(true);
        EXPECT_TRUE(server.Requests(c.path).empty());

        wallet(40);
        if (std::string(c.path) == kCharacterDraw) {
            // This reply carries no star candy, because star candy is the currency being spent in
            // this case and a gain would blur the final balance of 0.
            Answer(kCharacterDraw, Cards({"hero_bramble"}));
            Answer(kUserInfo, pt::PtUserResp());
        } else {
            pt::PtGachaStarCandyResult reply;
            reply.set_code(pt::SUCCEED);
            reply.add_goodslist()->add_costumes("cos_bramble_summer");
            Answer(kCandyDraw, reply);
        }
        Draw(false);
        ASSERT_EQ(server.Requests(c.path).size(), 1u);
        EXPECT_EQ(User().Get_CurrenyValue(c.pricetype), 0);
        // The other two currencies must still hold 1000, which would fail if the draw were charged
        // in the tab's usual currency.
        for (auto other :
             {GoodsInfo::GoodsType::Gold, GoodsInfo::GoodsType::Diamond, GoodsInfo::GoodsType::StarCandy}) {
            if (other != c.pricetype) {
                EXPECT_EQ(User().Get_CurrenyValue(other), 1000) << static_cast<int>(other);
            }
        }
    }
}

TEST_F(GachaTest, ATabWithoutPagesShowsNoBannerAndDrawsNothing) {
    screen->Open();
    StepFor(0.5);
    // Page 1 has a neighbour on each side, so the banner is fully shown before the pages are taken
    // away and hiding it is a real change.
    Character().OnItemValueChanged(+1);  // both arrows shown
    Character().pagedatas.clear();
    ExpectError("no banner page");
    Character().GachaPanel::Set(Character().action, 0);
    EXPECT_EQ(Character().CurrentPage(), nullptr);
    EXPECT_FALSE(Banner(Character()).GetGameObject().ActiveSelf());
    EXPECT_TRUE(GachaPanel::spots().empty());
    EXPECT_EQ(OncePrice(), "");
    EXPECT_EQ(TenPrice(), "");
    EXPECT_EQ(screen->btn_once->iamge_icon->SpriteId(), "");
    ExpectError("no draw on this page");
    // Both draws have to stop before their confirmation, as there is no page to take a draw item
    // from.
    Character().DrawGachaOnce();
    Character().DrawGachaTenth();
    EXPECT_FALSE(DialogReader::IsShowing());
    EXPECT_TRUE(server.Requests().empty());

    // Pages again bring the banner back.
    screen->Open();
    EXPECT_TRUE(Banner(Character()).GetGameObject().ActiveSelf());
    EXPECT_EQ(OncePrice(), "300");
}

}  // namespace
}  // namespace plumvale::test
