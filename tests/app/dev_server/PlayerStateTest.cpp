// The development server's player state: the user-info sections by `contain`, crediting and
// taking goods, draws, and changes that are refused leaving everything as it was.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/dev_server/PlayerState.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsData;
using GoodsInfo::GoodsType;

// Exercises the player state directly, without handlers or files, on a small player whose balances
// the tests count from. Changes run as callbacks on a draft, and the Outcome they return decides
// whether the draft's goods, records and draws are kept or dropped. The tests therefore pair a
// change with a later read of the player, a record or a snapshot. Balances such as 1000 gold, 50
// diamonds, 12 stamina and 5 ore set the limits used in the cases, so altering one here shifts
// expected results further down.
pt::PtUserResp SamplePlayer() {
    pt::PtUserResp player;
    player.set_code(pt::InvalidData);  // a fixture's code and mask are not the state's
    player.set_contain(3);
    player.set_id(7);
    player.mutable_info()->set_nick("Wanderer");
    player.mutable_wealth()->set_gold(1000);
    player.mutable_wealth()->set_diamond(50);
    player.mutable_stamina()->set_amount(12);
    pt::PtUserCharacter* bramble = player.mutable_characters()->add_list();
    bramble->set_id("hero_bramble");
    bramble->set_skilllevel(2);
    OrderedMap(player.mutable_inventory()->mutable_materials()).Set("mat_ore", 5);
    OrderedMap(player.mutable_inventory()->mutable_characterpieces()).Set("hero_bramble", 4);
    player.mutable_inventory()->add_costumes("cos_bramble_basic");
    player.add_mailbox()->set_id(3);
    player.mutable_gamemeta()->set_donetutorial(true);
    player.mutable_checkmeta()->mutable_attendance()->set_id(1);
    player.mutable_bizmeta()->mutable_shop()->set_timestamp(9);
    return player;
}

TEST(PlayerStateTest, UserInfoCarriesExactlyTheSectionsOfItsKnownBits) {
    PlayerState state(SamplePlayer(), 1);
    // The mask that is asked for, and the mask the reply must report after unknown bits are
    // dropped.
    struct Case {
        std::int32_t contain;
        std::int32_t replied;
    };
    // Info and Stamina are 1 and 4, so together they reply 5. All covers nine bits and gives 511.
    // Bit 1024 lies outside them, so asking for it along with Wealth replies with Wealth alone.
    for (const Case c : {Case{0, 0}, Case{pt::Info | pt::Stamina, 5}, Case{pt::All, 511},
                         Case{1024 | pt::Wealth, pt::Wealth}, Case{pt::MailBox, 32}, Case{pt::BizMeta, 256}}) {
        SCOPED_TRACE(c.contain);
        pt::PtUserResp reply = state.UserInfo(c.contain);
        // The sample was loaded with InvalidData as its code, so success here shows that the reply
        // sets its own.
        EXPECT_EQ(reply.code(), pt::SUCCEED);
        EXPECT_EQ(reply.contain(), c.replied);
        EXPECT_EQ(reply.has_info(), (c.replied & pt::Info) != 0);
        EXPECT_EQ(reply.has_wealth(), (c.replied & pt::Wealth) != 0);
        EXPECT_EQ(reply.has_stamina(), (c.replied & pt::Stamina) != 0);
        EXPECT_EQ(reply.has_characters(), (c.replied & pt::Characters) != 0);
        EXPECT_EQ(reply.has_inventory(), (c.replied & pt::Inventory) != 0);
        // The mailbox is a repeated field and has no presence flag. Its size stands in for one:
        // the sample's single mail, or none.
        EXPECT_EQ(reply.mailbox_size(), (c.replied & pt::MailBox) != 0 ? 1 : 0);
        EXPECT_EQ(reply.has_gamemeta(), (c.replied & pt::GameMeta) != 0);
        EXPECT_EQ(reply.has_checkmeta(), (c.replied & pt::CheckMeta) != 0);
        EXPECT_EQ(reply.has_bizmeta(), (c.replied & pt::BizMeta) != 0);
    }
    // The loop checks presence and the mask. This part checks that the sections also carry the
    // sample's values.
    pt::PtUserResp all = state.UserInfo(pt::All);
    EXPECT_EQ(all.info().nick(), "Wanderer");
    EXPECT_EQ(all.wealth().gold(), 1000);
    EXPECT_EQ(all.characters().list(0).skilllevel(), 2);
    EXPECT_EQ(all.bizmeta().shop().timestamp(), 9);
}

TEST(PlayerStateTest, ASectionTheFixtureLacksIsStillPresentWhenAsked) {
    // The starting player is entirely empty, so presence has to follow from the requested bits and
    // not from the data. The mailbox is left out below because an empty repeated field cannot be
    // told from an absent one.
    PlayerState state(pt::PtUserResp(), 1);
    pt::PtUserResp reply = state.UserInfo(pt::All);
    EXPECT_TRUE(reply.has_info() && reply.has_wealth() && reply.has_stamina() && reply.has_characters() &&
                reply.has_inventory() && reply.has_gamemeta() && reply.has_checkmeta() && reply.has_bizmeta());
}

TEST(PlayerStateTest, CreditGrantsEveryGoodsKindOnceOver) {
    PlayerState state(SamplePlayer(), 1);
    GoodsData goods;
    goods.Gold = 100;
    goods.Diamond = 1;
    goods.ArtifactSeal = 2;
    goods.EnhanceStone = 3;
    goods.HighEnhanceStone = 4;
    goods.CostumeTicket = 5;
    goods.SweepTicket = 6;
    goods.StarCandy = 7;
    goods.MazeCoin = 8;
    goods.Mileage = 9;
    goods.StaminaPoint = 10;
    // Ore is listed twice on purpose. The entries must add up, not overwrite: (1 + 1) times 2, on
    // top of the 5 held, gives 9.
    goods.Materials = {{"mat_ore", 1}, {"mat_book", 2}, {"mat_ore", 1}};
    goods.CharacterPieces = {{"hero_cinder", 3}};
    goods.Characters = {"hero_cinder", "hero_bramble"};  // one new, one owned
    goods.Costumes = {"cos_bramble_basic", "cos_cinder_ember"};
    goods.Profiles = {"pf_cinder", "pf_cinder"};
    goods.Backgrounds = {"bg_meadow"};
    // The second argument multiplies amounts. Ids are unaffected by it: a character, costume or
    // picture is either owned or not.
    ASSERT_TRUE(state.Change([&](PlayerState::Draft& draft) { return draft.Credit(goods, 2); }));

    const pt::PtUserResp player = state.Player();
    const pt::PtUserWealth& wealth = player.wealth();
    // 1000 held plus 100 times 2. The kinds the sample lacks start from zero, so for them the
    // expected value is simply twice the amount.
    EXPECT_EQ(wealth.gold(), 1200);
    EXPECT_EQ(wealth.diamond(), 52);
    EXPECT_EQ(wealth.artifactseal(), 4);
    EXPECT_EQ(wealth.enhancestone(), 6);
    EXPECT_EQ(wealth.highenhancestone(), 8);
    EXPECT_EQ(wealth.costumeticket(), 10);
    EXPECT_EQ(wealth.sweepticket(), 12);
    EXPECT_EQ(wealth.starcandy(), 14);
    EXPECT_EQ(wealth.mazecoin(), 16);
    EXPECT_EQ(wealth.mileage(), 18);
    // Stamina lives outside the wealth record but is credited from the same goods: 12 + 10 times
    // 2.
    EXPECT_EQ(player.stamina().amount(), 32);
    EXPECT_EQ(OrderedMap(player.inventory().materials()).Find("mat_ore"), 9);
    EXPECT_EQ(OrderedMap(player.inventory().materials()).Find("mat_book"), 4);
    EXPECT_EQ(OrderedMap(player.inventory().characterpieces()).Find("hero_cinder"), 6);
    ASSERT_EQ(player.characters().list_size(), 2) << "an owned character does not join twice";
    const pt::PtUserCharacter& cinder = player.characters().list(1);
    EXPECT_EQ(cinder.id(), "hero_cinder");
    EXPECT_EQ(cinder.skilllevel(), 0);
    EXPECT_EQ(cinder.piecelv(), 0);
    ASSERT_EQ(cinder.artifacts_size(), 2);
    EXPECT_EQ(cinder.artifacts(0), 0) << "0 on the wire: not made";
    EXPECT_EQ(cinder.artifacts(1), 0);
    EXPECT_EQ(player.characters().list(0).skilllevel(), 2) << "the owned one keeps its levels";
    // The costume already owned keeps its place and the new one is appended, so the comparison
    // covers order as well as duplicates.
    EXPECT_EQ(std::vector<std::string>(player.inventory().costumes().begin(), player.inventory().costumes().end()),
              (std::vector<std::string>{"cos_bramble_basic", "cos_cinder_ember"}));
    // The picture is named twice in the goods and the goods are credited twice over, yet it is
    // listed once.
    EXPECT_EQ(player.inventory().profiles_size(), 1);
    EXPECT_EQ(player.inventory().backgrounds(0), "bg_meadow");
}

TEST(PlayerStateTest, RefusedChangesLeaveTheWholeStateAsItWas) {
    PlayerState state(SamplePlayer(), 1);
    // The snapshot covers goods, records and draws, so one comparison is enough to show that
    // nothing of a refused change stayed.
    const PlayerState::Snapshot before = state.Save();
    struct Case {
        const char* name;
        std::function<Outcome(PlayerState::Draft&)> change;
        pt::PtResultCode code;
    };
    const Case cases[] = {
        {"wallet overflow",
         [](PlayerState::Draft& draft) {
             pt::PtGoodsPackage goods;
             // This diamond would fit on its own. It is there so that a credit applied in part
             // would show up in the snapshot.
             goods.set_diamond(1);
             // The sample already holds 1000 gold, so adding the largest 64-bit value cannot be
             // represented.
             goods.set_gold(std::numeric_limits<std::int64_t>::max());
             return draft.Credit(goods);
         },
         pt::LimitOver},
        {"count overflow times three",
         [](PlayerState::Draft& draft) {
             GoodsData goods;
             goods.Gold = 5;
             // Half of the maximum fits, but three times it does not. The multiplication has to be
             // checked as well as the addition.
             goods.Materials = {{"mat_ore", std::numeric_limits<std::int64_t>::max() / 2}};
             return draft.Credit(goods, 3);
         },
         pt::LimitOver},
        {"a debit below nothing",
         [](PlayerState::Draft& draft) {
             pt::PtGoodsPackage goods;
             // A negative amount in a package is a debit. From 1000 gold this would leave -1,
             // which is reported as missing wealth and not as an exceeded limit.
             goods.set_gold(-1001);
             return draft.Credit(goods);
         },
         pt::NotEnoughWealth},
        {"a draw, a record and a credit, then a refusal",
         [](PlayerState::Draft& draft) {
             (void)draft.Draw(100);
             // Writes a record into the draft before the refusal. The read after the loop must not
             // find this 4.
             draft.Keep<int>() = 4;
             pt::PtGoodsPackage goods;
             goods.set_gold(5);
             // The credit has to succeed for this case to mean anything, since the refusal is
             // meant to come last, after the draft has already been altered.
             if (Outcome credited = draft.Credit(goods); !credited) return credited;
             // One more than the 50 diamonds held.
             return draft.Take(GoodsType::Diamond, 51);
         },
         pt::NotEnoughWealth},
    };
    for (const Case& c : cases) {
        // The cases share one state, which works because each refusal must leave it unchanged for
        // the next.
        Outcome outcome = state.Change(c.change);
        EXPECT_EQ(outcome.Code(), c.code) << c.name;
        EXPECT_FALSE(outcome.Why().empty()) << c.name;
        EXPECT_TRUE(state.Save() == before) << c.name;
    }
    // A record that no accepted change has written reads as its default value, here 0.
    EXPECT_EQ(state.Read<int>(), 0);
}

TEST(PlayerStateTest, TakingChecksEachKindWithItsCode) {
    struct Case {
        const char* name;
        std::function<Outcome(PlayerState::Draft&)> take;
        pt::PtResultCode code;
    };
    // Builds a cost from three kinds that are refused with different codes, so a test can tell
    // which shortage was reported first.
    auto cost = [](std::int64_t gold, std::int64_t stamina, std::int64_t ore) {
        GoodsData goods;
        goods.Gold = gold;
        goods.StaminaPoint = stamina;
        goods.Materials = {{"mat_ore", ore}};
        return goods;
    };
    // Taking exactly what is held is allowed, so 1000 gold passes and 1001 does not. When a cost
    // is short in several kinds, wealth is reported before stamina and stamina before materials.
    // In the doubled cost, 800 gold and 12 stamina are covered, but 6 ore are needed and 5 are
    // held, so the item code comes back.
    const Case cases[] = {
        {"gold held", [](auto& d) { return d.Take(GoodsType::Gold, 1000); }, pt::SUCCEED},
        {"gold short", [](auto& d) { return d.Take(GoodsType::Gold, 1001); }, pt::NotEnoughWealth},
        {"stamina short", [](auto& d) { return d.Take(GoodsType::StaminaPoint, 13); }, pt::NotEnoughActionPoint},
        {"negative", [](auto& d) { return d.Take(GoodsType::Gold, -1); }, pt::InvalidRequest},
        {"not an amount", [](auto& d) { return d.Take(GoodsType::Character, 1); }, pt::InvalidRequest},
        {"ore short", [](auto& d) { return d.TakeMaterial("mat_ore", 6); }, pt::NotEnoughItem},
        {"unknown material", [](auto& d) { return d.TakeMaterial("mat_none", 1); }, pt::NotEnoughItem},
        {"pieces short", [](auto& d) { return d.TakePieces("hero_bramble", 5); }, pt::NotEnoughItem},
        {"cost short of gold and ore", [&](auto& d) { return d.Take(cost(1001, 0, 9)); }, pt::NotEnoughWealth},
        {"cost short of stamina and ore", [&](auto& d) { return d.Take(cost(1, 13, 9)); }, pt::NotEnoughActionPoint},
        {"cost short of ore only", [&](auto& d) { return d.Take(cost(1, 1, 9)); }, pt::NotEnoughItem},
        {"cost twice over", [&](auto& d) { return d.Take(cost(400, 6, 3), 2); }, pt::NotEnoughItem},
        {"cost holding an id",
         [&](auto& d) {
             GoodsData goods = cost(1, 0, 0);
             // The gold is affordable, so the refusal can come only from the character id, which
             // is not an amount that can be taken.
             goods.Characters = {"hero_cinder"};
             return d.Take(goods);
         },
         pt::InvalidRequest},
    };
    for (const Case& c : cases) {
        // A new state for each case, because a successful take spends the balance: after the first
        // one no gold would be left.
        PlayerState state(SamplePlayer(), 1);
        EXPECT_EQ(state.Change(c.take).Code(), c.code) << c.name;
    }

    PlayerState state(SamplePlayer(), 1);
    // The stamina left is 12 - 6, and the ore cost equals the whole stock, which brings in the
    // removal of an emptied entry.
    ASSERT_TRUE(state.Change([&](auto& draft) { return draft.Take(cost(400, 6, 5)); }));
    const pt::PtUserResp player = state.Player();
    EXPECT_EQ(player.wealth().gold(), 600);
    EXPECT_EQ(player.stamina().amount(), 6);
    EXPECT_FALSE(OrderedMap(player.inventory().materials()).Contains("mat_ore")) << "a count at 0 leaves";
    // Pieces follow the same rule as materials: taking 4 of 4 removes the entry.
    ASSERT_TRUE(state.Change([](auto& draft) { return draft.TakePieces("hero_bramble", 4); }));
    EXPECT_EQ(state.Player().inventory().characterpieces_size(), 0);
}

TEST(PlayerStateTest, DrawsFollowTheSeedAndRefusedOnesAreNotSpent) {
    // Returns eight values drawn from a new state with the given seed, optionally after a change
    // that draws once and is then refused.
    auto draws = [](std::uint64_t seed, bool refuseFirst) {
        PlayerState state(pt::PtUserResp(), seed);
        if (refuseFirst) {
            (void)state.Change([](PlayerState::Draft& draft) {
                (void)draft.Draw(1000);
                // The draw made before this refusal must be given back. If it were spent, the
                // eight values that follow would be shifted by one.
                return Outcome::Refuse(pt::InvalidRequest, "refused");
            });
        }
        std::vector<std::uint64_t> values;
        EXPECT_TRUE(state.Change([&](PlayerState::Draft& draft) {
            for (int i = 0; i < 8; ++i) values.push_back(draft.Draw(1000));
            return Outcome();
        }));
        return values;
    };
    EXPECT_EQ(draws(7, false), draws(7, false));
    EXPECT_EQ(draws(7, true), draws(7, false));
    EXPECT_NE(draws(7, false), draws(8, false));
    for (std::uint64_t value : draws(3, false)) EXPECT_LT(value, 1000u);

    PlayerState state(pt::PtUserResp(), 5);
    ASSERT_TRUE(state.Change([](PlayerState::Draft& draft) {
        // A bound of zero leaves nothing to choose from, and the result is 0.
        EXPECT_EQ(draft.Draw(0), 0u);
        EXPECT_FALSE(draft.Chance(0.0));
        EXPECT_TRUE(draft.Chance(1.0));
        // Zero and negative weights cannot be chosen. Index 2 holds the one positive weight, so
        // sixteen draws must all land there.
        const double weights[] = {0.0, -3.0, 2.0, 0.0};
        for (int i = 0; i < 16; ++i) EXPECT_EQ(draft.DrawWeighted(weights), 2u);
        // With no weights the result is also 0, so a caller cannot tell from the index alone that
        // there was nothing to choose.
        EXPECT_EQ(draft.DrawWeighted({}), 0u);
        // About 250 hits are expected from 1000 tries at 0.25. The bounds are wide, and the fixed
        // seed makes the count the same on each run.
        int hits = 0;
        for (int i = 0; i < 1000; ++i) hits += draft.Chance(0.25) ? 1 : 0;
        EXPECT_GT(hits, 150);
        EXPECT_LT(hits, 350);
        return Outcome();
    }));
}

TEST(PlayerStateTest, AnAreasRecordIsKeptOnlyByAnAcceptedChange) {
    // Records are found by their type, so a struct local to this test is enough to keep one.
    struct Tokens {
        std::vector<std::string> issued;
        bool operator==(const Tokens&) const = default;
    };
    PlayerState state(pt::PtUserResp(), 1);
    ASSERT_TRUE(state.Change([](PlayerState::Draft& draft) {
        draft.Keep<Tokens>().issued.push_back("a");
        return Outcome();
    }));
    (void)state.Change([](PlayerState::Draft& draft) {
        // This adds to the accepted list that already holds "a", so a leaked draft would read back
        // as two entries.
        draft.Keep<Tokens>().issued.push_back("b");
        return Outcome::Refuse(pt::InvalidData, "no");
    });
    EXPECT_EQ(state.Read<Tokens>().issued, std::vector<std::string>{"a"});
}

TEST(PlayerStateTest, AchievementCountersAddUpByNameAndStopAt32Bits) {
    PlayerState state(SamplePlayer(), 1);
    using ConditionType = SD_AchievementInfo::ConditionType;
    ASSERT_TRUE(state.Change([](PlayerState::Draft& draft) {
        // Called without an amount, Count adds 1. With the 2 on the next line the total is 3.
        draft.Count(ConditionType::MazeClearCount);
        draft.Count(ConditionType::MazeClearCount, 2);
        draft.Count(ConditionType::ShowAdsCount, 0);
        // Starts one below the 32-bit maximum, so that adding 5 would wrap around unless the
        // counter stops at the limit.
        draft.Count(ConditionType::CharacterGachaCount, std::numeric_limits<std::int32_t>::max() - 1);
        draft.Count(ConditionType::CharacterGachaCount, 5);
        return Outcome();
    }));
    const pt::PtUserResp player = state.Player();
    // Counters are keyed by the condition's name as text, not by its enumeration value.
    const auto counters = OrderedMap(player.gamemeta().achievements().acc());
    EXPECT_EQ(counters.Find("MazeClearCount"), 3);
    EXPECT_FALSE(counters.Find("ShowAdsCount")) << "nothing counted, nothing listed";
    EXPECT_EQ(counters.Find("CharacterGachaCount"), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace plumvale::devserver
