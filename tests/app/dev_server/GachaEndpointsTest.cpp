// The development server's gacha: paid character and star-candy draws from the pool file, the
// advertisement's and the tutorial's draws, their refusals, and the pool file's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/dev_server/DevServerGachaPools.h"
#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Runs the gacha endpoints in process on a seeded run whose clock stands on a Wednesday morning. A
// test sets the wallet, copies the player, sends a draw and compares the player afterwards with
// the copy and with the reply. Where the odds matter, a scratch pool file narrows the pool until
// the outcome is certain, while the tables stay the sample's. Refusals go through ExpectRefused,
// which also compares the whole run before and after. The last test leaves the endpoints out and
// feeds the pool reader damaged texts.
class GachaEndpointsTest : public DevServerLocalDayRun {
protected:
    // A refusal comes back as its code with no cards, so callers assert the code before they look
    // at the cards.
    pt::PtGachaCharacterResult DrawCharacters(const std::string& item) {
        return Answer<pt::PtGachaCharacterResult>("POST", "/api/game/character/gacha", Text(item));
    }

    // Grades count from 1, which is why the caller takes one off to index kStarCandyByGrade.
    std::int32_t GradeOf(const std::string& id) const {
        const auto* row = handlers->Tables().RowOf<SD_CharacterInfo>(id);
        EXPECT_NE(row, nullptr) << id;
        return row == nullptr ? 0 : row->Data().Get_Grade();
    }

    // Looks at the roster inside the given copy, so the same id can be asked of the player before
    // and after a draw.
    static bool Owns(const pt::PtUserResp& player, const std::string& id) {
        const auto& list = player.characters().list();
        return std::any_of(list.begin(), list.end(), [&](const auto& c) { return c.id() == id; });
    }
};

TEST_F(GachaEndpointsTest, ATenDrawTakesItsPriceOnceAndGrantsEachCardOrItsStarCandy) {
    // More than the 2700 the ten-draw costs, so a charge taken twice or priced per card would show
    // in the balance left, which must be 300.
    Change([](pt::PtUserResp& player) { player.mutable_wealth()->set_diamond(3000); });
    // Copied after the wallet change, so the differences below come from the draw alone.
    const pt::PtUserResp before = Player();
    const pt::PtGachaCharacterResult result = DrawCharacters("gacha_normal_10");
    ASSERT_EQ(result.code(), pt::SUCCEED);
    ASSERT_EQ(result.characters_size(), 10);

    // A card held before the draw, or drawn earlier in it, is star candy by its grade.
    std::set<std::string> held;
    std::int64_t starCandy = 0;
    for (const std::string& id : result.characters()) {
        // The order of the two tests matters: a card owned beforehand never enters `held`, which
        // ends up holding just the new cards and gives the roster's growth below. If an unowned
        // card comes twice, the first copy is inserted and the second fails the insert and counts
        // as star candy.
        if (Owns(before, id) || !held.insert(id).second) starCandy += kStarCandyByGrade[GradeOf(id) - 1];
    }
    EXPECT_EQ(result.starcandy(), starCandy);
    const pt::PtUserResp after = Player();
    EXPECT_EQ(after.wealth().diamond(), 3000 - 2700);
    EXPECT_EQ(after.wealth().starcandy(), before.wealth().starcandy() + starCandy);
    // Mileage goes by cards, one for each of the ten, duplicates included.
    EXPECT_EQ(after.wealth().mileage(), before.wealth().mileage() + 10);
    EXPECT_EQ(after.characters().list_size(), before.characters().list_size() + static_cast<int>(held.size()));
    // The achievement counts cards too, so one request moves it by ten.
    EXPECT_EQ(OrderedMap(after.gamemeta().achievements().acc()).Find("CharacterGachaCount"), 10);
    // Asks the user-info endpoint as well, so the new cards are seen through a reply and not just
    // in the stored state.
    const pt::PtUserResp roster = UserInfo(pt::Characters);
    EXPECT_EQ(roster.contain(), pt::Characters);
    for (const std::string& id : result.characters()) EXPECT_TRUE(Owns(roster, id)) << id;
}

TEST_F(GachaEndpointsTest, TheSameSeedDrawsTheSameCards) {
    const pt::PtGachaCharacterResult first = DrawCharacters("gacha_normal_1");
    // Rebuilds the player and the draws from the same default seed. Without it the second draw
    // would continue the first one's sequence.
    Restart();
    const pt::PtGachaCharacterResult again = DrawCharacters("gacha_normal_1");
    // Two equal refusals would also pass the comparison below, so the first draw has to have
    // succeeded.
    ASSERT_EQ(first.code(), pt::SUCCEED);
    EXPECT_EQ(first.SerializeAsString(), again.SerializeAsString());
}

TEST_F(GachaEndpointsTest, CardsComeByTheGradeWeightsFromThePool) {
    ScratchServerData data;
    // In "held", grade 2 has 100 of the 101 parts of the weight but no member, and hero_cinder's
    // grade 3 has no weight, which leaves hero_bramble. In "new", grade 1 weighs nothing, which
    // leaves hero_quill. A draw that picked a grade before looking at its members would come up
    // empty nearly every time.
    data.Write("dev_server/gacha.json", R"({
        "characterPools": {"held": {"grades": {"1": 1, "2": 100}, "characters": ["hero_bramble", "hero_cinder"]},
                           "new": {"grades": {"1": 0, "2": 5}, "characters": ["hero_fennel", "hero_quill"]}},
        "items": {"gacha_normal_10": "held", "gacha_high_1": "new"}})");
    Restart("dev_server/player.json", kDefaultSeed, data.path);
    Change([](pt::PtUserResp& player) { player.mutable_wealth()->set_diamond(2700); });
    const pt::PtGachaCharacterResult held = DrawCharacters("gacha_normal_10");
    ASSERT_EQ(held.code(), pt::SUCCEED);
    for (const std::string& id : held.characters()) {
        EXPECT_EQ(id, "hero_bramble") << "grade 3 weighs nothing, grade 2 holds no one";
    }
    // The sample player already has hero_bramble, so all ten cards turn into star candy at 9 each
    // for grade 1.
    EXPECT_EQ(held.starcandy(), 10 * 9);

    // Change edits the running player without a restart, so the second draw follows on from the
    // first.
    Change([](pt::PtUserResp& player) { player.mutable_wealth()->set_diamond(500); });
    const pt::PtGachaCharacterResult fresh = DrawCharacters("gacha_high_1");
    ASSERT_EQ(fresh.code(), pt::SUCCEED);
    ASSERT_EQ(fresh.characters_size(), 1);
    EXPECT_EQ(fresh.characters(0), "hero_quill");
    // hero_quill was not held before, so nothing is exchanged.
    EXPECT_EQ(fresh.starcandy(), 0);
    EXPECT_TRUE(Owns(Player(), "hero_quill"));
}

TEST_F(GachaEndpointsTest, UnknownItemsOtherTypesAndShortWalletsAreRefused) {
    struct Case {
        const char* path;
        const char* item;
        std::int64_t diamonds;
        std::int64_t starCandy;
        pt::PtResultCode code;
    };
    // The first four rows have enough of both currencies, so the item or its type is the reason:
    // gacha_candy_1 is a real item sent to the wrong endpoint. The last three are one short of
    // 300, 2700 and 90, and in the last row plenty of diamonds does not make up for missing star
    // candy.
    for (const Case c : {
             Case{"/api/game/character/gacha", "nope", 3000, 100, pt::InvalidRequest},
             Case{"/api/game/character/gacha", "", 3000, 100, pt::InvalidRequest},
             Case{"/api/game/character/gacha", "gacha_candy_1", 3000, 100, pt::InvalidRequest},
             Case{"/api/game/star_candy/gacha", "gacha_normal_1", 3000, 100, pt::InvalidRequest},
             Case{"/api/game/character/gacha", "gacha_normal_1", 299, 100, pt::NotEnoughWealth},
             Case{"/api/game/character/gacha", "gacha_normal_10", 2699, 100, pt::NotEnoughWealth},
             Case{"/api/game/star_candy/gacha", "gacha_candy_10", 3000, 89, pt::NotEnoughWealth},
         }) {
        SCOPED_TRACE(std::string(c.path) + " " + c.item);
        // Both balances are set in every round because the cases share one running player.
        Change([&](pt::PtUserResp& player) {
            player.mutable_wealth()->set_diamond(c.diamonds);
            player.mutable_wealth()->set_starcandy(c.starCandy);
        });
        ExpectRefused("POST", c.path, Text(c.item), c.code);
    }
}

TEST_F(GachaEndpointsTest, StarCandyDrawsGrantEachPackageAndHeldCostumesAsTheirExchange) {
    ScratchServerData data;
    // The gold entry weighs nothing, so every draw must be the costume. A package of gold would
    // show up as one without costumes.
    data.Write("dev_server/gacha.json", R"({
        "goodsPools": {"summer": [{"weight": 1, "goods": {"costumes": ["cos_bramble_summer"]}},
                                  {"weight": 0, "goods": {"gold": 1}}]},
        "items": {"gacha_candy_10": "summer"}})");
    Restart("dev_server/player.json", kDefaultSeed, data.path);
    Change([](pt::PtUserResp& player) { player.mutable_wealth()->set_starcandy(100); });
    const pt::PtUserResp before = Player();
    const auto result =
        Answer<pt::PtGachaStarCandyResult>("POST", "/api/game/star_candy/gacha", Text("gacha_candy_10"));
    ASSERT_EQ(result.code(), pt::SUCCEED);
    ASSERT_EQ(result.goodslist_size(), 10);
    for (const auto& package : result.goodslist()) {
        ASSERT_EQ(package.costumes_size(), 1) << "answered as drawn";
        EXPECT_EQ(package.costumes(0), "cos_bramble_summer");
    }
    const pt::PtUserResp player = Player();
    // Ten star-candy draws cost 90, so 100 leaves 10.
    EXPECT_EQ(player.wealth().starcandy(), 10);
    EXPECT_EQ(player.inventory().costumes_size(), before.inventory().costumes_size() + 1)
        << "the first copy joins the inventory";
    // One costume can be owned once, so nine of the ten copies become 30 tickets each, 270 in all.
    EXPECT_EQ(player.wealth().costumeticket(), before.wealth().costumeticket() + 9 * 30)
        << "the nine after it are their exchange";
    // Counts all ten draws, including the nine that were exchanged.
    EXPECT_EQ(OrderedMap(player.gamemeta().achievements().acc()).Find("CostumeGachaCount"), 10);
}

TEST_F(GachaEndpointsTest, TheAdvertisementsDrawIsFreeOnceAServerDay) {
    const pt::PtUserResp before = Player();
    const auto first = Answer<pt::PtGachaCharacterResult>("POST", "/api/game/ad/gacha");
    ASSERT_EQ(first.code(), pt::SUCCEED);
    EXPECT_EQ(first.characters_size(), 1);
    pt::PtUserResp player = Player();
    // The stamp equals Now() exactly because the run's clock stands still until a test moves it.
    EXPECT_EQ(player.checkmeta().ad().gachats(), Now());
    EXPECT_EQ(player.wealth().diamond(), before.wealth().diamond());
    // A free draw still earns mileage for its card.
    EXPECT_EQ(player.wealth().mileage(), before.wealth().mileage() + 1);
    EXPECT_EQ(OrderedMap(player.gamemeta().achievements().acc()).Find("ShowAdsCount"), 1);

    // The limit goes by calendar day and not by 24 hours. After the draw at 10:00, 23:59:59 the
    // same day is refused, while midnight, 14 hours after the draw, is accepted.
    handlers->Clock().Set(At("2026-03-04T23:59:59"));
    ExpectRefused("POST", "/api/game/ad/gacha", "", pt::LimitOver);
    handlers->Clock().Set(At("2026-03-05"));
    EXPECT_EQ(Answer<pt::PtGachaCharacterResult>("POST", "/api/game/ad/gacha").code(), pt::SUCCEED)
        << "the next server day";
}

TEST_F(GachaEndpointsTest, TheTutorialsDrawEndsTheTutorialOnce) {
    ExpectRefused("POST", "/api/game/user/tutorial/complete", "", pt::InvalidRequest);  // the sample player is done
    // Reopens the tutorial on the running player, since the flag alone had caused the refusal
    // above.
    Change([](pt::PtUserResp& player) { player.mutable_gamemeta()->set_donetutorial(false); });
    const auto result = Answer<pt::PtGachaCharacterResult>("POST", "/api/game/user/tutorial/complete");
    ASSERT_EQ(result.code(), pt::SUCCEED);
    ASSERT_EQ(result.characters_size(), 1);
    EXPECT_EQ(result.characters(0), "hero_ember");
    EXPECT_TRUE(Player().gamemeta().donetutorial());
    EXPECT_TRUE(Owns(Player(), "hero_ember"));
    // The draw set the flag again, so a repeat is refused and grants nothing.
    ExpectRefused("POST", "/api/game/user/tutorial/complete", "", pt::InvalidRequest);
}

TEST_F(GachaEndpointsTest, APoolFileThatDoesNotReadDrawsNothing) {
    ScratchServerData data;
    Restart("dev_server/player.json", kDefaultSeed, data.path);
    // Written after Restart and still noticed, so the pool file is read no earlier than the draw.
    // Had it been read at the start, the good copy would have been used.
    data.Write("dev_server/gacha.json", "{");
    ExpectRefused("POST", "/api/game/character/gacha", Text("gacha_normal_1"), pt::InternalServerError);
    // Readable JSON, but it gives the item no pool. The item is a known one, so the fault lies
    // with the server's data and the code is InternalServerError, not InvalidRequest.
    data.Write("dev_server/gacha.json", R"({"items": {}})");
    ExpectRefused("POST", "/api/game/character/gacha", Text("gacha_normal_1"), pt::InternalServerError);
    ExpectRefused("POST", "/api/game/ad/gacha", "", pt::InternalServerError);
}

TEST(GachaPoolsTest, TheSampleReadsAndDamagedPoolsSayWhy) {
    const std::filesystem::path sample = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";
    // The reader checks character, costume and item ids against the tables, so these must load
    // first.
    const auto tables = DevServerTables::Load(sample);
    ASSERT_TRUE(tables);
    std::string error;
    std::optional<GachaPools> pools = GachaPools::ReadFile(sample, *tables, &error);
    ASSERT_TRUE(pools) << error;
    // PoolOf gives the name of an item's pool, and the lookup by kind returns null when no pool of
    // that kind has the name. Each check thus covers both steps.
    EXPECT_NE(pools->Characters(pools->PoolOf("gacha_normal_10")), nullptr);
    EXPECT_NE(pools->Goods(pools->PoolOf("gacha_candy_1")), nullptr);
    EXPECT_NE(pools->Characters(pools->AdPool()), nullptr);
    EXPECT_NE(pools->Characters(pools->TutorialPool()), nullptr);

    struct Case {
        const char* file;
        const char* reason;
    };
    // A sound pool without its outer braces, used after the loop to show that the shape shared by
    // the damaged texts reads when nothing is wrong with it.
    const std::string pool = R"("p": {"grades": {"1": 1}, "characters": ["hero_bramble"]})";
    // Most rows spoil one thing. Weight on grade 3 with hero_bramble, grade 1, as the one member
    // leaves nothing to draw, just as a zero weight does for goods. The gacha_nothing row also
    // names a pool that does not exist, yet the reason expected is the unknown item.
    for (const Case c : {
             Case{"[]", "not a JSON object"},
             Case{R"({"pools": {}})", "unknown member pools"},
             Case{R"({"characterPools": {"p": {"grades": {"1": 1}, "characters": ["hero_nobody"]}}})",
                  "no character hero_nobody"},
             Case{R"({"characterPools": {"p": {"grades": {"4": 1}, "characters": ["hero_bramble"]}}})", "grade 4"},
             Case{R"({"characterPools": {"p": {"grades": {"1": -1}, "characters": ["hero_bramble"]}}})",
                  "no weight for grade 1"},
             Case{R"({"characterPools": {"p": {"grades": {"3": 1}, "characters": ["hero_bramble"]}}})",
                  "can draw nothing"},
             Case{R"({"goodsPools": {"g": [{"weight": 1, "goods": {"gold": 1, "diamond": 1}}]}})",
                  "not exactly one item"},
             Case{R"({"goodsPools": {"g": [{"weight": 1, "goods": {"gold": -5}}]}})", "a negative amount"},
             Case{R"({"goodsPools": {"g": [{"weight": 1, "goods": {"costumes": ["cos_none"]}}]}})",
                  "no costume cos_none"},
             Case{R"({"goodsPools": {"g": [{"weight": 0, "goods": {"gold": 1}}]}})", "can draw nothing"},
             Case{R"({"goodsPools": {"g": [{"weight": 1, "goods": {"golden": 1}}]}})", "PtGoodsPackage"},
             Case{R"({"characterPools": {)"
                  R"("p": {"grades": {"1": 1}, "characters": ["hero_bramble"]}},)"
                  R"( "items": {"gacha_candy_1": "p"}})",
                  "names no pool of its type"},
             Case{R"({"items": {"gacha_nothing": "p"}})", "no gacha item gacha_nothing"},
             Case{R"({"characterPools": {)"
                  R"("p": {"grades": {"1": 1}, "characters": ["hero_bramble"]}},)"
                  R"( "ad": "q"})",
                  "ad names no character pool"},
         }) {
        SCOPED_TRACE(c.file);
        // Cleared so that a reason left over from the previous text cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(GachaPools::Read(c.file, *tables, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(GachaPools::Read(R"({"characterPools": {)" + pool + "}}", *tables));
}

}  // namespace
}  // namespace plumvale::devserver
