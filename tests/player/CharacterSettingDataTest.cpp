// The owned-character record over the sample data: construction, stats, combat power, costumes.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "player/CharacterSettingData.h"
#include "player/CharacterSettingDataComparer.h"
#include "protocol/Messages.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale {
namespace {

using CharacterDatas::Stats;

// Artifact levels on the wire are one higher than in the record: 0 means not made and 3 becomes
// level 2. The expected values below depend on that shift.
pt::PtUserCharacter Wire(const char* id, int affinity, std::vector<int> artifacts, int skill, int piece,
                         const char* costume = "") {
    pt::PtUserCharacter c;
    c.set_id(id);
    c.set_affinity(affinity);
    for (int a : artifacts) c.add_artifacts(a);
    c.set_skilllevel(skill);
    c.set_piecelv(piece);
    c.set_worncostume(costume);
    return c;
}

class CharacterSettingDataTest : public test::SampleDataTest {};

struct RankRow {
    int rank;
    std::array<float, 10> stats;  // in Stats order
};
// The first entry of ranks must be rank 1, because the out-of-range check compares against
// ranks[0].
struct StatsCase {
    const char* what;
    CharacterSettingData record;
    std::int32_t overall;  // at rank 1
    std::vector<RankRow> ranks;
};

// Expected values worked out from the stat and rating formulas in 32-bit floats, with the
// sample definitions and constants:
//   bramble: HP 1400 x (1 + ((0.058 + 0.02 x 2) + 0.01 x 4)), the stat artifact at level 2
//            giving (2 x 0.14 + 0.3) x 0.1 = 0.058; rank 2 and 3 scale the base by 1.8 and 3.2.
//   marigold: no growth, the ranked base itself.
//   juniper: stat artifact level 0 (0.3 x 0.1 = 0.03) and piece level 10 (+0.1).
// Combat power: the stat part floor(M + (P + A)) of the rank-1 stats (const_atk 1.5) plus the
// floored skill part of the rank-1 abilities.
TEST_F(CharacterSettingDataTest, BaseStatsAtEachRankAndCombatPower) {
    std::vector<StatsCase> cases;
    // The three shares add up to 0.138, so HP is 1400 x 1.138 = 1593.2 at rank 1 and 1.8 times
    // that, 2867.76, at rank 2. Only HP and the fourth to seventh stats change with the rank; the
    // others repeat in each row.
    cases.push_back({"hero_bramble, affinity 2, artifacts 3 and 2, skill 1, piece 4",
                     CharacterSettingData(Wire("hero_bramble", 2, {3, 2}, 1, 4)),
                     2012,
                     {{1,
                       {1593.19995f, 100.0f, 8.0f, 79.6600037f, 34.1399994f, 68.2799988f, 45.5200005f, 0.0500000007f,
                        1.5f, 1.20000005f}},
                      {2,
                       {2867.76001f, 100.0f, 8.0f, 143.388f, 61.4519997f, 122.903999f, 81.9360046f, 0.0500000007f, 1.5f,
                        1.20000005f}},
                      {3,
                       {5098.24023f, 100.0f, 8.0f, 254.912003f, 109.248001f, 218.496002f, 145.664001f, 0.0500000007f,
                        1.5f, 1.20000005f}}}});
    // Built from the id alone, the record has no levels and no artifacts, so rank 2 HP is simply
    // 1610 x 1.8 = 2898.
    cases.push_back(
        {"hero_marigold from its id",
         CharacterSettingData("hero_marigold"),
         1978,
         {{1, {1610.0f, 100.0f, 8.0f, 80.0f, 34.0f, 69.0f, 46.0f, 0.0500000007f, 1.5f, 1.20000005f}},
          {2, {2898.0f, 100.0f, 8.0f, 144.0f, 61.1999969f, 124.199997f, 82.7999954f, 0.0500000007f, 1.5f, 1.20000005f}},
          {3,
           {5152.0f, 100.0f, 8.0f, 256.0f, 108.800003f, 220.800003f, 147.199997f, 0.0500000007f, 1.5f, 1.20000005f}}}});
    // Wire artifacts 1 and 0 mean a stat artifact at level 0 and no skill artifact. The shares
    // 0.03 and 0.1 turn a base HP of 1144 into 1292.72.
    cases.push_back({"hero_juniper, artifacts 1 and 0, skill 2, piece 10",
                     CharacterSettingData(Wire("hero_juniper", 0, {1, 0}, 2, 10)),
                     1783,
                     {{1,
                       {1292.71997f, 100.0f, 10.0f, 44.0699997f, 124.300003f, 44.0699997f, 65.5400009f, 0.100000001f,
                        1.60000002f, 1.29999995f}},
                      {2,
                       {2326.896f, 100.0f, 10.0f, 79.3259964f, 223.740005f, 79.3259964f, 117.971992f, 0.100000001f,
                        1.60000002f, 1.29999995f}},
                      {3,
                       {4136.7041f, 100.0f, 10.0f, 141.024002f, 397.76001f, 141.024002f, 209.728012f, 0.100000001f,
                        1.60000002f, 1.29999995f}}}});

    for (const auto& c : cases) {
        // The constructor stores the rank 1 combat power in the field, so the field and a fresh
        // calculation must agree.
        EXPECT_EQ(c.record.overall, c.overall) << c.what;
        EXPECT_EQ(c.record.Calc_Overall(1), c.overall) << c.what;
        for (const auto& row : c.ranks) {
            for (std::size_t s = 0; s < 10; ++s) {
                // Exact equality is intended: the literals carry enough digits to fix one 32-bit
                // float. Reordering the additions or multiplications in the stat formula can
                // change the last bit and fail here.
                EXPECT_EQ(c.record.Get_Stats(static_cast<Stats>(s), row.rank), row.stats[s])
                    << c.what << ", rank " << row.rank << ", stat " << static_cast<Stats>(s);
            }
        }
        // Ranks outside 1 to 3 read as rank 1; stats outside the ten give 0.
        EXPECT_EQ(c.record.Get_Stats(Stats::HP, 4), c.ranks[0].stats[0]) << c.what;
        EXPECT_EQ(c.record.Get_Stats(Stats::None, 1), 0.0f) << c.what;
        EXPECT_EQ(c.record.Get_Stats(static_cast<Stats>(42), 2), 0.0f) << c.what;
    }
}

// The constructor lowers each wire artifact by one, copies the other levels as they are and, when
// the worn costume is empty, takes the character's basic costume row.
TEST_F(CharacterSettingDataTest, WireRecordsLowerArtifactsAndPickTheBasicCostume) {
    CharacterSettingData owned(Wire("hero_bramble", 1, {0, 3}, 2, 5));
    EXPECT_EQ(owned.artifactinfo, (std::vector<std::int32_t>{-1, 2}));
    EXPECT_EQ(owned.affinity_level, 1);
    EXPECT_EQ(owned.activeskill_level, 2);
    EXPECT_EQ(owned.characterpiece_level, 5);
    EXPECT_EQ(owned.cur_costume, "cos_bramble_basic");  // empty worn costume
    EXPECT_EQ(owned.infodata(), Data().Get_CharacterInfo("hero_bramble"));

    CharacterSettingData summer(Wire("hero_bramble", 0, {1, 0}, 0, 0, "cos_bramble_summer"));
    EXPECT_EQ(summer.cur_costume, "cos_bramble_summer");
    EXPECT_EQ(summer.artifactinfo, (std::vector<std::int32_t>{0, -1}));
    EXPECT_EQ(summer.Get_CostumeSkinname(), "Summer");
    EXPECT_EQ(summer.GetCurrentCostumeID(), "cos_bramble_summer");
    // One line in total for this pair of ids, although the costume was read twice after
    // construction.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "hero_bramble, cos_bramble_summer"), 1u);

    // Without a wire record the costume is the plain word "Basic", not the id of a costume row.
    // The id getter passes it through, while the skin name lookup finds no row and returns empty
    // text.
    CharacterSettingData fromId("hero_quill");
    EXPECT_EQ(fromId.artifactinfo, (std::vector<std::int32_t>{-1, -1}));
    EXPECT_EQ(fromId.cur_costume, "Basic");
    EXPECT_GT(fromId.overall, 0);
    EXPECT_EQ(fromId.Get_CostumeSkinname(), "");  // "Basic" names no costume row
    EXPECT_EQ(fromId.GetCurrentCostumeID(), "Basic");
}

TEST_F(CharacterSettingDataTest, ServerDataOutsideTheContractNeverCrashes) {
    // Fewer than two artifact entries read as not made (with a warning), negative wire values
    // too.
    CharacterSettingData none(Wire("hero_bramble", 0, {}, 0, 0));
    EXPECT_EQ(none.artifactinfo, (std::vector<std::int32_t>{-1, -1}));
    // The single entry is still lowered, 4 to 3, and only the absent second one is filled with -1.
    CharacterSettingData one(Wire("hero_bramble", 0, {4}, 0, 0));
    EXPECT_EQ(one.artifactinfo, (std::vector<std::int32_t>{3, -1}));
    // The second value is the smallest int, written as a subtraction because its positive half
    // does not fit an int literal. Lowering it by one would overflow, so negative values have to
    // be caught before the shift.
    CharacterSettingData negative(Wire("hero_bramble", 0, {-5, -2147483647 - 1}, 0, 0));
    EXPECT_EQ(negative.artifactinfo, (std::vector<std::int32_t>{-1, -1}));
    // The empty list and the one-entry list warn once each. The negative record has both its
    // entries and adds no warning.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Warning, "artifact levels"), 2u);
    // Artifacts that are not made add nothing, so a wire record with all levels at zero rates the
    // same as one built from the id.
    EXPECT_EQ(none.overall, CharacterSettingData("hero_bramble").overall);

    // An unknown id: base stats 0, combat power 0, a record the battle can still hold.
    ExpectError("Not exist basic costume info : hero_nobody");
    // The levels are valid, but without a definition there is nothing to scale. The record must
    // still be built, with zeros and the "Basic" costume.
    CharacterSettingData unknown(Wire("hero_nobody", 3, {2, 2}, 1, 1));
    EXPECT_EQ(unknown.infodata(), nullptr);
    EXPECT_EQ(unknown.overall, 0);
    EXPECT_EQ(unknown.Get_Stats(Stats::HP, 1), 0.0f);
    EXPECT_EQ(unknown.cur_costume, "Basic");
    // Counted before the next unknown record is built, so the number belongs to this one alone.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "infodata is null"), 1u);
    CharacterSettingData enemy("mon_nobody");
    EXPECT_EQ(enemy.overall, 0);
    EXPECT_EQ(enemy.GetCurrentCostumeID(), "Basic");
}

TEST_F(CharacterSettingDataTest, CostumesOfMonstersAndFixedSkinsStayBasic) {
    CharacterSettingData slime("mon_slime");  // a monster with a fixed skin
    // The field is written directly, which bypasses the constructor's choice of costume. It shows
    // that the getter itself ignores the worn id for this character.
    slime.cur_costume = "cos_bramble_summer";
    EXPECT_EQ(slime.GetCurrentCostumeID(), "Basic");
    EXPECT_EQ(slime.Get_CostumeSkinname(), "Summer");  // the row of the worn id, whatever wears it

    // The worn costume has no row, so the id getter falls back to "Basic" and the name is empty.
    CharacterSettingData missing(Wire("hero_quill", 0, {0, 0}, 0, 0, "cos_gone"));
    EXPECT_EQ(missing.GetCurrentCostumeID(), "Basic");
    EXPECT_EQ(missing.Get_CostumeName(), "");
}

// The grade decides first: hero_quill comes before hero_bramble although its id is later. Inside a
// grade the id settles the order, which makes the result the same for each run even though
// std::sort is not stable.
TEST_F(CharacterSettingDataTest, ComparerOrdersByGradeThenId) {
    std::vector<CharacterSettingData> list;
    for (const char* id : {"hero_fennel", "hero_cinder", "hero_quill", "hero_bramble", "hero_ember"}) {
        list.emplace_back(id);
    }
    std::sort(list.begin(), list.end(), CharacterSettingDataComparer());
    std::vector<std::string> ids;
    for (const auto& c : list) ids.push_back(c.id);
    EXPECT_EQ(ids,
              (std::vector<std::string>{"hero_cinder", "hero_ember", "hero_quill", "hero_bramble", "hero_fennel"}));
    // An element compared with itself must give 0, since std::sort needs a strict ordering.
    EXPECT_EQ(CharacterSettingDataComparer::Compare(list[0], list[0]), 0);
}

// The id exists in the sample data, but no fixture has loaded it here, so the constructor must
// manage without any game data and leave the definition null.
TEST(CharacterSettingDataHeadlessTest, BuildsWithoutAnEngineAsAnUnknownCharacter) {
    CharacterSettingData record("hero_bramble");
    EXPECT_EQ(record.infodata(), nullptr);
    EXPECT_EQ(record.overall, 0);
    EXPECT_EQ(record.artifactinfo, (std::vector<std::int32_t>{-1, -1}));
}

// The kept base stats against a fresh read (a new record with the same inputs, nothing kept
// yet) after each input changes: the levels, the stat artifact, the definition and its rows.
TEST_F(CharacterSettingDataTest, KeptStatsFollowEveryInput) {
    // This one record lives through all the changes below, so stats kept from an earlier step
    // would show up as stale values.
    CharacterSettingData record(Wire("hero_bramble", 2, {3, 2}, 1, 4));
    // A copy, so that editing its numbers leaves the loaded tables as they are.
    CharacterDatas::CharacterInfo edited = *Data().Get_CharacterInfo("hero_bramble");
    const CharacterDatas::CharacterInfo* other = Data().Get_CharacterInfo("hero_juniper");
    ASSERT_NE(other, nullptr);

    // Builds a second record from the current inputs and compares each stat at each rank with it.
    // The expected value thus follows the change without being written down.
    auto expectFresh = [&](const char* change) {
        CharacterSettingData fresh;
        fresh.id = record.id;
        fresh.affinity_level = record.affinity_level;
        fresh.activeskill_level = record.activeskill_level;
        fresh.characterpiece_level = record.characterpiece_level;
        fresh.artifactinfo = record.artifactinfo;
        fresh.infodata(record.infodata());
        // 0 and 7 lie outside the ranks and read as rank 1, so the fallback path is checked for
        // stale values as well.
        for (int rank : {1, 2, 3, 0, 7}) {
            const std::array<float, 10> all = record.Get_AllStats(rank);
            for (std::size_t s = 0; s < 10; ++s) {
                const float want = fresh.Get_Stats(static_cast<Stats>(s), rank);
                // The bytes are compared because == treats 0.0f and -0.0f as equal, and one of the
                // changes below differs only in that sign.
                EXPECT_EQ(std::memcmp(&all[s], &want, sizeof want), 0)
                    << change << ", rank " << rank << ", stat " << static_cast<Stats>(s);
                const float one = record.Get_Stats(static_cast<Stats>(s), rank);
                EXPECT_EQ(std::memcmp(&one, &want, sizeof want), 0)
                    << change << ", rank " << rank << ", stat " << static_cast<Stats>(s);
            }
        }
        EXPECT_EQ(record.Calc_Overall(1), fresh.Calc_Overall(1)) << change;
    };

    // Reads everything once before any change, so that each later step starts with stats already
    // kept.
    expectFresh("as built");
    // The rows build on each other and must stay in this order: the value edits affect the record
    // only after the row that attaches the edited copy.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"affinity level", [&] { record.affinity_level = 7; }},
        {"piece level", [&] { record.characterpiece_level = 0; }},
        {"stat artifact made higher", [&] { record.artifactinfo[0] = 9; }},
        {"stat artifact not made", [&] { record.artifactinfo[0] = -1; }},
        {"artifact list emptied", [&] { record.artifactinfo.clear(); }},
        {"artifact list refilled",
         [&] {
             // The list was empty in the step before, so entry 0 did not exist; the new stat
             // artifact level must be picked up from the replaced list.
             record.artifactinfo = {4, 1};
         }},
        {"another definition", [&] { record.infodata(other); }},
        {"an edited copy of the definition", [&] { record.infodata(&edited); }},
        {"base value edited", [&] { edited.statsinfo.HP.value_base = 2000.0f; }},
        {"rank 2 multiplier edited", [&] { edited.statsinfo.P_ATK.value_2 = 2.5f; }},
        {"rank 3 multiplier edited", [&] { edited.statsinfo.M_DEF.value_3 = 4.0f; }},
        {"affinity growth edited", [&] { edited.statsinfo.CRIT.affinity_add = 0.5f; }},
        {"artifact growth edited", [&] { edited.statsinfo.HP.artifact1_add = 0.25f; }},
        {"piece growth edited", [&] { edited.statsinfo.AttackDelay.piece_add = -0.05f; }},
        {"base value's sign of zero", [&] { edited.statsinfo.MP.value_base = -0.0f; }},
        {"no definition",
         [&] {
             // Clearing the pointer alone is not enough, because a record without a definition
             // looks one up by its id. The id is changed too, and the next row relies on that
             // lookup to find the definition again.
             record.infodata(nullptr);
             record.id = "hero_nobody";
         }},
        {"the definition found again", [&] { record.id = "hero_bramble"; }},
    };
    for (const auto& c : changes) {
        c.change();
        expectFresh(c.what);
    }
}

}  // namespace
}  // namespace plumvale
