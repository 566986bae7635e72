// The player-state operations: rewards, counts, roster, draws, story, achievements and the
// silent re-authorization against the loopback game server.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LocalSaveDataManager.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "gamedata/definitions/GoodsData.h"
#include "player/UserDataManager.h"
#include "protocol/OrderedMap.h"
#include "tests/player/PlayerStateFixture.h"

namespace plumvale {
namespace {

using GoodsInfo::GoodsData;
using GoodsInfo::GoodsType;
using GoodsInfo::Material;
using test::ScriptedReply;
using test::WireCharacter;

// Keeps the roster's order and its duplicates, so a comparison also catches a wrong order or a
// character listed twice.
std::vector<std::string> Ids(const UserDataManager::CharacterList& list) {
    std::vector<std::string> ids;
    for (const auto& record : list) ids.push_back(record->id);
    return ids;
}

// Pairs in iteration order, so the tests check where a new item is placed as well as its count.
std::vector<std::pair<std::string, std::int64_t>> Counts(const SerializedDictionary<std::string, std::int64_t>& d) {
    return {d.begin(), d.end()};
}

/// A roster-only reply (mask 8) holding the given characters.
pt::PtUserResp RosterReply(std::initializer_list<pt::PtUserCharacter> list) {
    pt::PtUserResp reply;
    reply.set_contain(pt::Characters);
    // Creates the roster section even for an empty list. The reply then says "no characters"
    // instead of leaving the section out.
    reply.mutable_characters();
    for (const auto& c : list) *reply.mutable_characters()->add_list() = c;
    return reply;
}

// Reads the section mask from a recorded request body. It uses EXPECT and not ASSERT because
// gtest's fatal checks work only in functions that return void.
std::int32_t RequestedMask(const test::RecordedRequest& request) {
    pt::PtUserReq body;
    EXPECT_TRUE(body.ParseFromString(request.body));
    return body.contain();
}

class UserDataOperationsTest : public test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // A player who owns bramble and juniper, with ore and gear.
        pt::PtUserResp start = RosterReply(
            {WireCharacter("hero_bramble", 2, {3, 2}, 1, 4), WireCharacter("hero_juniper", 0, {1, 0}, 2, 10)});
        // Replaces the mask set by RosterReply, so that the wallet and inventory sections filled
        // in below are announced along with the roster.
        start.set_contain(pt::Characters | pt::Inventory | pt::Wealth);
        start.mutable_wealth()->set_gold(1000);
        OrderedMap(start.mutable_inventory()->mutable_materials()).Set("mat_ore", 5);
        OrderedMap(start.mutable_inventory()->mutable_materials()).Set("mat_gear", 2);
        // Applied directly, without a request, so the server's counters still stand at zero when a
        // test begins.
        User().Set_UserData(start);
    }
};

TEST_F(UserDataOperationsTest, ARewardBundleAddsUpAndAnOwnedCharacterWaitsForTheServersRoster) {
    // The reply is scripted first because Add_Rewards itself asks for the roster when the bundle
    // holds a character.
    server.Script("/api/game/user/info",
                  ScriptedReply::Bytes(RosterReply({WireCharacter("hero_bramble", 2, {3, 2}, 1, 4),
                                                    WireCharacter("hero_juniper", 0, {1, 0}, 2, 10)})
                                           .SerializeAsString()));
    GoodsData goods;
    goods.Gold = 150;
    // The ore adds to the held 5 and makes 8; the star is new and goes to the end of the list.
    goods.Materials = {Material("mat_ore", 3), Material("mat_star", 2)};
    goods.Characters = {"hero_bramble"};
    User().Add_Rewards(goods);

    EXPECT_EQ(User().gold.value(), 1150);
    EXPECT_EQ(Counts(User().materialitems),
              (std::vector<std::pair<std::string, std::int64_t>>{{"mat_ore", 8}, {"mat_gear", 2}, {"mat_star", 2}}));
    // The owned character is appended as a new record until the roster reply replaces the
    // list; the total waits for that reply too.
    EXPECT_EQ(Ids(User().characters), (std::vector<std::string>{"hero_bramble", "hero_juniper", "hero_bramble"}));
    EXPECT_EQ(User().total_overall.value(), 2012 + 1783);

    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.RequestCount("/api/game/user/info"), 1u);
    // Only the roster section is requested, so the reply has no reason to touch the gold and
    // materials just added.
    EXPECT_EQ(RequestedMask(*server.LastRequest("/api/game/user/info")), pt::Characters);
    EXPECT_EQ(Ids(User().characters), (std::vector<std::string>{"hero_bramble", "hero_juniper"}));
    EXPECT_EQ(User().total_overall.value(), 2012 + 1783);
    EXPECT_TRUE(alerts->entries.empty());
}

TEST_F(UserDataOperationsTest, RewardsTimesAQuantityAndEmptyBundlesNotifyNobody) {
    server.Script("/api/game/user/info", ScriptedReply::Bytes(RosterReply({}).SerializeAsString()));
    GoodsData goods;
    goods.Gold = 10;
    goods.CharacterPieces = {Material("hero_quill", 2)};
    goods.Profiles = {"pf_quill"};
    goods.Characters = {"hero_quill"};
    // Amounts and counts are multiplied, 10 x 3 gold and 2 x 3 pieces, but the profile and the
    // character are granted once: two owned characters and one new make three.
    User().Add_Rewards(goods, 3);
    EXPECT_EQ(User().gold.value(), 1030);
    EXPECT_EQ(User().Get_CharacterPieceQty("hero_quill"), 6);
    EXPECT_EQ(User().owned_profilepictures, (std::vector<std::string>{"pf_quill"}));
    EXPECT_EQ(User().characters.size(), 3u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount("/api/game/user/info"), 1u);

    int notices = 0;
    // Declared after the counter, so the subscriptions are destroyed first and no handler can
    // outlive the variable it refers to.
    std::vector<ScopedSubscription> subscriptions;
    for (BV_ObscuredLong* amount : {&User().gold, &User().diamond, &User().starcandy, &User().mazecoin, &User().mileage,
                                    &User().cur_staminapoint}) {
        subscriptions.push_back(amount->Subscribe([&] { ++notices; }));
    }
    // An empty bundle must not even write unchanged amounts back, since each write could wake the
    // listeners.
    User().Add_Rewards(GoodsData(), 5);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(server.RequestCount("/api/game/user/info"), 1u);  // no characters, no request
}

TEST_F(UserDataOperationsTest, AmountsFromMissingRowsNeverCreditThePlayer) {
    ExpectError("Add_Rewards without a goods bundle");
    ExpectError("Add_Rewards with a quantity of -2");
    ExpectError("is no price");
    ExpectError("is no count");
    ExpectError("overflow an amount");

    User().Add_Rewards(GameDataManager::Instance()->Get_AdCenterRewardByCount(0));  // no bundle
    GoodsData debt;
    // A debt of 50 times a quantity of -2 would turn into a credit of 100, so the quantity is
    // refused before it is multiplied.
    debt.Gold = -50;
    User().Add_Rewards(debt, -2);  // would credit 100
    EXPECT_EQ(User().gold.value(), 1000);

    // Paying a price of -1 would add a diamond, so a negative price is refused even though the
    // wallet is empty.
    const auto price = GameDataManager::Instance()->Get_DiaValueForStamina(4, 3);  // -1: no further purchase
    EXPECT_FALSE(User().Pay_CurrencyValue(GoodsType::Diamond, price));
    EXPECT_EQ(User().diamond.value(), 0);
    EXPECT_TRUE(User().Pay_CurrencyValue(GoodsType::Gold, 300));
    EXPECT_EQ(User().gold.value(), 700);

    User().Set_CharacterPieceQty("hero_bramble", 12);
    // The table has no count for this step. The call must fail and leave all 12 pieces; the valid
    // count of 10 below leaves 2.
    EXPECT_FALSE(User().Use_CharacterPieceQty("hero_bramble", GameDataManager::Instance()->Get_CountByGrade(4, 0)));
    EXPECT_EQ(User().Get_CharacterPieceQty("hero_bramble"), 12);
    EXPECT_TRUE(User().Use_CharacterPieceQty("hero_bramble", GameDataManager::Instance()->Get_CountByGrade(1, 0)));
    EXPECT_EQ(User().Get_CharacterPieceQty("hero_bramble"), 2);

    GoodsData huge;
    huge.Gold = 1;
    // Half the largest value fits by itself, but times 3 it does not. The whole bundle has to be
    // checked before the first amount is written, or the gold would already have grown by 3.
    huge.Diamond = std::numeric_limits<std::int64_t>::max() / 2;
    User().Add_Rewards(huge, 3);  // the diamonds overflow: not even the gold is added
    EXPECT_EQ(User().gold.value(), 700);
}

TEST_F(UserDataOperationsTest, ABundleThatWouldOverflowAnyTotalChangesNothing) {
    ExpectError("would overflow a held amount or count");
    ExpectError("overflow an amount when summed");
    // Despite its name, this reads the totals at the moment it is called. Called once for the
    // snapshot and again after each bundle, it shows whether anything moved.
    const auto before = [&] {
        return std::vector<std::int64_t>{User().gold.value(), User().diamond.value(),
                                         User().Get_MaterialItemQty("mat_ore"),
                                         User().Get_CharacterPieceQty("hero_quill"), User().mileage.value()};
    };
    // Leaves room for 5 more gold and, on the next line, for 1 more piece.
    User().gold.value(std::numeric_limits<std::int64_t>::max() - 5);
    User().Set_CharacterPieceQty("hero_quill", std::numeric_limits<std::int64_t>::max() - 1);
    const auto held = before();

    // Only the gold fails, 10 where 5 fit. The diamonds and the ore would fit, so they reveal a
    // bundle that was applied in part.
    GoodsData goldOverflows;  // gold is checked last of these three in the old order
    goldOverflows.Gold = 10;
    goldOverflows.Diamond = 7;
    goldOverflows.Materials = {Material("mat_ore", 3)};
    GoodsData pieceRunsOver;  // each entry fits alone; the id's running count does not
    pieceRunsOver.Diamond = 7;
    // The first piece reaches the maximum exactly and the second goes past it, so the check must
    // carry a running count for each id and not compare each entry with the held count.
    pieceRunsOver.CharacterPieces = {Material("hero_quill", 1), Material("hero_quill", 1)};
    // The same for materials: the held 5 plus the first entry is exactly the maximum, and the 1
    // after it overflows. The mileage would show a partial change.
    GoodsData materialRunsOver;
    materialRunsOver.Mileage = 1;
    materialRunsOver.Materials = {Material("mat_ore", std::numeric_limits<std::int64_t>::max() - 5),
                                  Material("mat_ore", 1)};
    std::vector<pt::PtGoodsPackage> debits(2);  // INT64_MIN + (INT64_MIN + 1000) would wrap to +1000
    debits[0].set_diamond(std::numeric_limits<std::int64_t>::min());
    debits[1].set_diamond(std::numeric_limits<std::int64_t>::min() + 1000);
    debits[1].add_profiles("pf_quill");
    // The last bundle is summed from two packages by its constructor, so its overflow arises
    // before Add_Rewards compares anything with the held totals.
    for (const GoodsData& goods : {goldOverflows, pieceRunsOver, materialRunsOver, GoodsData(debits)}) {
        User().Add_Rewards(goods);
        EXPECT_EQ(before(), held);
    }
    // The profile came with the overflowing packages, so it must be dropped together with the
    // amounts.
    EXPECT_TRUE(User().owned_profilepictures.empty());

    // A piece count that drops to 0 is removed and the next entry starts again from nothing.
    GoodsData dropsThenFits;
    // Held is the maximum minus 1, and this entry is minus the maximum, which leaves -1. The id is
    // removed, and the next 4 count from zero. A check that kept the -1 would expect 3.
    dropsThenFits.CharacterPieces = {Material("hero_quill", std::numeric_limits<std::int64_t>::min() + 1),
                                     Material("hero_quill", 4)};
    User().Add_Rewards(dropsThenFits);
    EXPECT_EQ(User().Get_CharacterPieceQty("hero_quill"), 4);
}

TEST_F(UserDataOperationsTest, WalletAndCounts) {
    EXPECT_EQ(User().Get_CurrenyValue(GoodsType::Gold), 1000);
    User().cur_staminapoint.value(40);
    // Stamina is held outside this getter and setter pair: reading it gives 0 although 40 are
    // held, and adding to it or to Material changes nothing.
    EXPECT_EQ(User().Get_CurrenyValue(GoodsType::StaminaPoint), 0);
    User().Add_CurrencyValue(GoodsType::StaminaPoint, 5);
    User().Add_CurrencyValue(GoodsType::Material, 5);
    EXPECT_EQ(User().cur_staminapoint.value(), 40);
    User().Add_CurrencyValue(GoodsType::Mileage, -30);  // no lower bound: the server checked
    EXPECT_EQ(User().mileage.value(), -30);
    User().Add_Exp(25);
    EXPECT_EQ(User().exp.value(), 25);

    // Despite its name the call adds to the held count: 2 and -2 make 0, and an item with nothing
    // left loses its entry.
    User().Set_MaterialItemQty("mat_gear", -2);  // down to 0: removed
    EXPECT_EQ(User().materialitems.count("mat_gear"), 0u);
    User().Set_MaterialItemQty("mat_cake", 0);  // unknown id, nothing to add
    // Taking from an item that is not held must not create an entry with a negative count, so only
    // the ore remains.
    User().Set_MaterialItemQty("mat_book", -1);
    EXPECT_EQ(User().materialitems.size(), 1u);
    User().Set_MaterialItemQty("mat_cake", 4);
    EXPECT_EQ(User().Get_MaterialItemQty("mat_cake"), 4);
    EXPECT_EQ(User().Get_MaterialItemQty("mat_none"), 0);
}

TEST_F(UserDataOperationsTest, RosterLookupsSortingPresetsAndCostumes) {
    // Put into the list directly, which does not update the total combat power; that is why the
    // test recalculates it further down.
    User().characters.push_back(std::make_shared<CharacterSettingData>("hero_marigold"));
    EXPECT_EQ(User().Get_CharacterData(1)->id, "hero_juniper");
    EXPECT_EQ(User().Get_CharacterData(3), nullptr);
    EXPECT_EQ(User().Get_CharacterData(-1), nullptr);
    EXPECT_EQ(User().Get_CharacterData("hero_marigold")->overall, 1978);
    EXPECT_EQ(User().Get_CharacterData("hero_none"), nullptr);

    // Sorts the player's own list in place and returns a reference to it, so the order stays
    // changed for later readers. Combat power runs from high to low: 2012, 1978, 1783.
    auto& sorted = User().SortCharacterDatas(CharacterSortType::Overall);
    EXPECT_EQ(&sorted, &User().characters);
    EXPECT_EQ(Ids(sorted), (std::vector<std::string>{"hero_bramble", "hero_marigold", "hero_juniper"}));
    // At rank 1 the values are 124.3, 34.14 and 34, so the two close ones test that the full float
    // is compared and not a rounded number.
    EXPECT_EQ(Ids(User().SortCharacterDatas(CharacterSortType::MATK)),
              (std::vector<std::string>{"hero_juniper", "hero_bramble", "hero_marigold"}));
    EXPECT_EQ(Ids(User().SortCharacterDatas(CharacterSortType::Grade)).front(), "hero_juniper");
    // A sort type outside the enum must leave the current order alone.
    const auto before = Ids(User().characters);
    EXPECT_EQ(Ids(User().SortCharacterDatas(static_cast<CharacterSortType>(6))), before);
    User().CalculateTotalOverall();
    EXPECT_EQ(User().total_overall.value(), 2012 + 1783 + 1978);

    // A missing preset gives a null pointer, so callers have to check it before they read the
    // party.
    EXPECT_EQ(User().Get_PartyPreset(1), nullptr);
    User().partypreset.insert_or_assign(1, std::vector<std::string>{"hero_bramble"});
    EXPECT_EQ(*User().Get_PartyPreset(1), (std::vector<std::string>{"hero_bramble"}));

    EXPECT_EQ(User().FindOwnedCostumes("hero_quill"), (std::vector<std::string>{"hero_quill_Basic"}));
    // Only the costume of the character asked for is kept. The "_Basic" entry is made from the id
    // and added last, whether or not anything else is owned.
    User().ownedcharactercostumes = {"cos_willow_summer", "cos_bramble_summer"};
    EXPECT_EQ(User().FindOwnedCostumes("hero_willow"),
              (std::vector<std::string>{"cos_willow_summer", "hero_willow_Basic"}));
}

TEST_F(UserDataOperationsTest, DrawnCharactersAreNewOnceAndTheRosterIsAskedFor) {
    server.Script("/api/game/user/info", ScriptedReply::Bytes(RosterReply({}).SerializeAsString()));
    const auto* quill = GameDataManager::Instance()->Get_CharacterInfo("hero_quill");
    const auto* bramble = GameDataManager::Instance()->Get_CharacterInfo("hero_bramble");
    // Filled with five entries on purpose: the call must replace the old contents, so three draws
    // leave exactly three flags.
    std::vector<bool> owns = {true, true, true, true, true};
    // The flags tell whether a character was owned before its own draw. The first quill is new,
    // the second already counts as owned because of the first, and bramble was owned from the
    // start.
    User().Add_CharacterWithGacha({quill, quill, bramble}, owns);
    EXPECT_EQ(owns, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(User().new_characters, (std::vector<std::string>{"hero_quill"}));
    ASSERT_TRUE(Settle());
    // Three draws share a single roster request.
    EXPECT_EQ(server.RequestCount("/api/game/user/info"), 1u);
}

TEST_F(UserDataOperationsTest, StoryProgressStagesAndAchievements) {
    const auto& data = *GameDataManager::Instance();
    using Cat = SD_StoryModeInfo::StoryInfo_Category;
    // List positions start at 0 and episode numbers at 1, so entry 1 is episode 2.
    User().Set_StoryModeProgress(*data.Get_EpisodeList(Cat::Main, 1)[1]);
    EXPECT_EQ(User().mainChapter, 1);
    EXPECT_EQ(User().mainEpisode, 2);
    User().Set_StoryModeProgress(*data.Get_EpisodeList(Cat::Main, 1)[0]);  // earlier: no change
    EXPECT_EQ(User().mainEpisode, 2);
    // Episode 1 is a lower number than the stored 2 but belongs to a later chapter. The chapter
    // has to be compared first, or the progress would be stuck in chapter 1.
    User().Set_StoryModeProgress(*data.Get_EpisodeList(Cat::Main, 2)[0]);
    User().Set_StoryModeProgress(*data.Get_EpisodeList(Cat::Main, 1)[2]);  // earlier chapter
    EXPECT_EQ(User().mainChapter, 2);
    EXPECT_EQ(User().mainEpisode, 1);
    // Sub stories keep a state for each chapter and episode instead of one furthest point.
    User().Set_StoryModeProgress(*data.Get_EpisodeList(Cat::Sub, 2)[1]);
    EXPECT_EQ(User().subEpisodeOpen->at(2).at(2), EpisodeState::Read);
    // The episode rules read the copy through the registered progress.
    EXPECT_EQ(data.Get_EpisodeState(*data.Get_EpisodeList(Cat::Sub, 2)[1]), EpisodeState::Read);

    // Each save goes to the local save data as well. The story stage and the theme stage have
    // separate slots and must not overwrite each other.
    User().Save_LastStageID(1004);
    User().Save_LastThemeStageID(3002);
    EXPECT_EQ(User().lastStageId, 1004);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_LastStageId(), 1004);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_ThemeLastStageId(), 3002);

    // Achievements: the level row's successor waits for its predecessor's claim.
    User().level.value(6);
    User().achievementcount.insert_or_assign(UserDataManager::ConditionType::MazeClearCount, 3);
    const auto rows = data.Get_AchievementListWithCategory(SD_AchievementInfo::Category::Profile);
    std::vector<std::string> shown;
    // Progress is not capped at its goal, so level 6 shows as 6/5.
    for (const auto& view : User().Get_AchievemnetDataList(rows))
        shown.push_back(view.id + "=" + view.GetProgressText());
    EXPECT_EQ(shown, (std::vector<std::string>{"ach_level_5=6/5", "ach_own_cinder=0/1", "ach_collect_5=0/5",
                                               "ach_affinity_bramble=3/3"}));
    EXPECT_TRUE(UserDataManager::IsCompletedAchievementExist(User().Get_AchievemnetDataList(rows)));
    // Once claimed, the level 5 row leaves the list and its successor takes the first place.
    User().achievementcomplete.push_back("ach_level_5");
    EXPECT_EQ(User().Get_AchievemnetDataList(rows).front().id, "ach_level_10");
    EXPECT_FALSE(User().GetAchievementData("ach_costume_collect_2").has_value());
    EXPECT_FALSE(User().GetAchievementData("ach_none").has_value());

    AchievementData view("ach_maze_count_3", 3, 10, false);
    EXPECT_EQ(view.GetProgressText(), "3/10");
    EXPECT_FLOAT_EQ(view.GetProgressValue(), 0.3f);
    // A goal of 0 must give 0 instead of dividing 0 by 0, and progress beyond the goal stays above
    // 1: 12 of 10 is 1.2.
    const struct {
        std::int64_t progress, condition;
        float value;
    } ofZero[] = {{0, 0, 0.0f}, {12, 10, 1.2f}};
    for (const auto& c : ofZero) {
        EXPECT_FLOAT_EQ(AchievementData("ach_daily_login", c.progress, c.condition, false).GetProgressValue(), c.value)
            << c.progress << "/" << c.condition;
    }
    // Built without a goal, the view depends on the achievement's row. There is none for this id,
    // so the text is empty, the value 0 and the category None.
    AchievementData orphan("ach_gone", 3, false);
    EXPECT_EQ(orphan.GetProgressText(), "");
    EXPECT_EQ(orphan.GetProgressValue(), 0.0f);
    EXPECT_EQ(orphan.GetCategory(), SD_AchievementInfo::Category::None);
}

// One refused request starts a chain: the server answers TokenExpired, the client authorizes again
// with the platform account, and the new token is used to load all sections.
TEST_F(UserDataOperationsTest, AnExpiredTokenReauthorizesSilentlyAndReloadsEverything) {
    auto account = std::make_shared<engine::LocalPlatformAccount>("u-42", "tok-secret",
                                                                  std::vector<std::string>{"guest"}, "guest");
    engine::PlatformSdk::SetAccount(account);
    EXPECT_EQ(User().uid(), "u-42");
    EXPECT_EQ(User().accounttype(), "guest");
    EXPECT_EQ(User().GetMappingAccountList(), (std::vector<std::string>{"guest"}));

    // All three replies are scripted before the first request, because the later requests are sent
    // without any further call from the test.
    pt::PtResponse expired;
    expired.set_code(pt::TokenExpired);
    server.Script("/api/game/mail/open", ScriptedReply::Bytes(expired.SerializeAsString()));
    pt::PtStringResp token;
    token.set_value("server-token-2");
    server.Script("/api/auth/", ScriptedReply::Bytes(token.SerializeAsString()));
    pt::PtUserResp everything = RosterReply({WireCharacter("hero_marigold", 0, {0, 0}, 0, 0)});
    // The full mask makes the reply replace what SetUp stored. Its nickname, gold and roster all
    // differ from the start values, so old data cannot pass for a reload.
    everything.set_contain(pt::All);
    everything.mutable_info()->set_nick("Reloaded");
    everything.mutable_wealth()->set_gold(4242);
    server.Script("/api/game/user/info", ScriptedReply::Bytes(everything.SerializeAsString()));

    ExpectError("TokenExpired");
    bool answered = false;
    pt::PtInt mail;
    mail.set_value(5);
    Client().Req_MailReward(mail, [&](const pt::PtGoodsPackageResp&) { answered = true; });
    ASSERT_TRUE(Settle());
    // Each later request starts from an earlier reply, so an idle moment is no proof that the
    // chain is done. The test waits until the server has seen the reload request, then settles
    // again so that its reply is applied.
    ASSERT_TRUE(test::PumpUntil(kFrames, [&] { return server.RequestCount("/api/game/user/info") == 1; }));
    ASSERT_TRUE(Settle());

    EXPECT_FALSE(answered);  // the failed request is not repeated
    ASSERT_EQ(server.RequestCount("/api/auth/"), 1u);
    // The authorization call carries the platform account's user id and token; the reload must
    // carry the server's new token instead.
    EXPECT_EQ(server.LastRequest("/api/auth/")->headers.Get("Authorization"), "toast userId=u-42,token=tok-secret");
    ASSERT_EQ(server.RequestCount("/api/game/user/info"), 1u);
    EXPECT_EQ(RequestedMask(*server.LastRequest("/api/game/user/info")), pt::All);
    EXPECT_EQ(server.LastRequest("/api/game/user/info")->headers.Get("Authorization"), "Bearer server-token-2");
    EXPECT_EQ(User().nickname.ValueOrEmpty(), "Reloaded");
    EXPECT_EQ(User().gold.value(), 4242);
    EXPECT_EQ(Ids(User().characters), (std::vector<std::string>{"hero_marigold"}));
    EXPECT_TRUE(alerts->entries.empty());
    // The platform token is a credential and must not appear in any log message, including those
    // of the error path.
    for (const auto& record : Logs().Records()) EXPECT_EQ(record.message.find("tok-secret"), std::string::npos);
}

// Without an account there are no credentials to send, so the refresh has to stop before any
// request is made.
TEST_F(UserDataOperationsTest, WithoutASignedInAccountNothingIsSent) {
    User().RefreshAuth();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount(), 0u);

    // This reply has an error code and no token. Treating it as a success would start a full
    // reload without a valid authorization.
    pt::PtStringResp refused;
    refused.set_code(pt::TokenExpired);
    User().Resp_Authorization(refused);  // a failed authorization loads nothing
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
}  // namespace plumvale
