// The maze line-up: its draw from the maze tables (scripted and seeded random sources), the
// failures of tables the board cannot hold, and its stored form under the player's user id.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EnDeCrypt.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "lobby/MazeLineUp.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale::test {
namespace {

using StageRow = SD_MazeStageInfo::RowData;
using LineUpRow = SD_MazeLineUpInfo::RowData;

// Keeps a user signed in during each test, because the user id is the key for storing and reading
// a line-up. Drawing is tested either on the sample tables or on rows built here.
class MazeLineUpTest : public SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        SignIn("u-20931");
    }
    void TearDown() override {
        engine::PlatformSdk::ResetForTests();
        SampleDataTest::TearDown();
    }
    // Can be called again in the middle of a test to change the user, and with it the key.
    static void SignIn(const std::string& userId) {
        auto account = std::make_shared<engine::LocalPlatformAccount>();
        account->SetUserId(userId);
        engine::PlatformSdk::SetAccount(account);
    }

    /// A floor row with these monster-count weights.
    static StageRow Floor(int stage, std::vector<float> weights) {
        // The first weight stands for 4 monsters and each further one for one more, so {0, 0, 1,
        // 0, 0} can only give 6.
        return nlohmann::json{{"stage", stage}, {"combat", 1000}, {"probability", {{"list", weights}}}}.get<StageRow>();
    }
    /// `slots` line-up rows of one floor and count, each slot's group of `groupSize` monsters.
    static std::vector<LineUpRow> Slots(int stage, int count, int slots, int groupSize = 1) {
        // The monsters are all alike, so these rows test numbers and not choices. A groupSize of 0
        // builds groups without any monster.
        std::vector<LineUpRow> rows;
        for (int slot = 0; slot < slots; ++slot) {
            nlohmann::json monsters = nlohmann::json::array();
            for (int m = 0; m < groupSize; ++m) monsters.push_back({{"id", "mon_bat"}, {"rank", 1}});
            rows.push_back(
                nlohmann::json{{"stage", stage}, {"count", count}, {"index", slot}, {"group", {{"monsters", monsters}}}}
                    .get<LineUpRow>());
        }
        return rows;
    }
    // The pointers refer into `rows`, which must outlive them and must not grow while they are in
    // use.
    static std::vector<const LineUpRow*> Pointers(const std::vector<LineUpRow>& rows) {
        std::vector<const LineUpRow*> pointers;
        for (const LineUpRow& row : rows) pointers.push_back(&row);
        return pointers;
    }
    static std::string Json(const std::optional<MazeLineUp>& lineup) {
        return lineup ? MazeLineUp::ToJson(*lineup) : "(none)";
    }
};

TEST_F(MazeLineUpTest, ScriptedDrawsGiveTheRecordInItsStoredForm) {
    engine::ScriptedRandom draws;
    draws.PushInt(7);  // map
    draws.Push(0.45);  // 4.5 of the weights 4, 3, 2, 1, 0: count 5
    // The second number is an index into the cells still free, not a cell. After 11 and 0 are
    // taken, index 0 means cell 1. Index 8 of the remaining 2 to 10 is then cell 10, and index 3
    // of 2 to 9 is cell 5.
    for (auto [monster, cell] : {std::pair{1, 11}, {2, 0}, {0, 0}, {1, 8}, {1, 3}}) {
        draws.PushInt(monster);
        draws.PushInt(cell);
    }
    engine::Random::Override scripted(draws);
    EXPECT_EQ(Json(MazeLineUp::GenerateLineUp(1, false)),
              R"({"mapId":"MazeMap7","monsters":{"characters":[{"rank":1,"position":11,"id":"hero_nettle"},)"
              R"({"rank":2,"position":0,"id":"hero_thistle"},{"rank":1,"position":1,"id":"hero_fennel"},)"
              R"({"rank":2,"position":10,"id":"mon_golem"},{"rank":2,"position":5,"id":"hero_quill"}]}})");
    // Nothing left over means that exactly these draws were made. An extra or missing draw would
    // shift the later values of a seeded run.
    EXPECT_EQ(draws.Remaining(), 0u);
}

TEST_F(MazeLineUpTest, ASpecialFloorPlacesTheFirstGroupWithItsOwnRanksAndDrawsOnlyCells) {
    engine::ScriptedRandom draws;
    draws.PushInt(26);
    // The count of 4 only selects the rows here. The result has two characters because the first
    // group holds two, each taking one cell draw and no monster draw.
    draws.Push(0.1);  // 1.0 of the weights 2, 3, 3, 1, 1: count 4
    draws.PushInt(3);
    draws.PushInt(0);
    engine::Random::Override scripted(draws);
    EXPECT_EQ(Json(MazeLineUp::GenerateLineUp(2, true)),
              R"({"mapId":"MazeMap26","monsters":{"characters":[{"rank":1,"position":3,"id":"hero_nettle"},)"
              R"({"rank":1,"position":0,"id":"hero_fennel"}]}})");
    EXPECT_EQ(draws.Remaining(), 0u);
}

TEST_F(MazeLineUpTest, OverManySeedsCellsAreDistinctOnTheBoardAndMapsStayWithinTheTwentySix) {
    std::set<std::string> maps;
    for (std::uint64_t seed = 0; seed < 10000; ++seed) {
        engine::Random::Seed(seed);
        // Stage and kind repeat every six seeds, so floors 1 to 3 are each drawn both as normal
        // and as special floors.
        const int stage = static_cast<int>(seed % 3) + 1;
        const bool special = seed % 2 == 1;
        std::optional<MazeLineUp> lineup = MazeLineUp::GenerateLineUp(stage, special);
        ASSERT_TRUE(lineup) << "seed " << seed;
        maps.insert(lineup->mapId);
        std::set<int> cells;
        for (const auto& character : lineup->monsters.characters) {
            ASSERT_GE(character.position, 0) << "seed " << seed;
            ASSERT_LT(character.position, 12) << "seed " << seed;
            cells.insert(character.position);
        }
        // A set drops duplicates, so equal sizes mean that no two characters share a cell.
        ASSERT_EQ(cells.size(), lineup->monsters.characters.size()) << "seed " << seed;
        // A normal floor places one monster for each slot, hence at least 4. A special group may
        // be smaller, as the two-monster group above shows.
        if (!special) {
            ASSERT_GE(lineup->monsters.characters.size(), 4u) << "seed " << seed;
        }
    }
    // Together these four checks pin down both ends of the range: 1 and 26 are drawn, 27 is not,
    // and nothing between is left out.
    EXPECT_EQ(maps.size(), 26u);
    EXPECT_EQ(maps.count("MazeMap27"), 0u);
    EXPECT_EQ(maps.count("MazeMap1"), 1u);
    EXPECT_EQ(maps.count("MazeMap26"), 1u);
}

TEST_F(MazeLineUpTest, TheCountFollowsTheWeightsIncludingTheEndsOfTheDraw) {
    struct Case {
        std::vector<float> weights;
        double unit;  // where the draw falls between 0 and the weights' sum
        std::size_t count;
    };
    // The draw is the unit times the sum, and the first running sum above it wins. With five equal
    // weights 0.2 gives 1.0, which is not below the first sum of 1, so the count is 5. At 0.0
    // leading zero weights are skipped. At 1.0 no sum is greater, and the last count with a weight
    // is taken.
    const std::vector<Case> cases = {
        {{1, 0, 0, 0, 0}, 0.0, 4}, {{1, 0, 0, 0, 0}, 0.5, 4}, {{1, 0, 0, 0, 0}, 1.0, 4},
        {{0, 0, 1, 0, 0}, 0.0, 6}, {{1, 1, 1, 1, 1}, 0.2, 5},  // on a running sum: the next count
        {{1, 1, 1, 1, 1}, 1.0, 8}, {{0, 2, 0, 0, 0}, 1.0, 5},
    };
    for (const Case& c : cases) {
        const StageRow floor = Floor(1, c.weights);
        std::vector<LineUpRow> rows;
        // Rows exist for each possible count, so a wrong count would show as a wrong size and not
        // as missing rows. All are added before pointers to them are taken.
        for (int count = 4; count <= 8; ++count) {
            for (LineUpRow& row : Slots(1, count, count)) rows.push_back(std::move(row));
        }
        engine::ScriptedRandom draws;
        draws.PushInt(1);
        draws.Push(c.unit);
        // Two draws for each expected slot, the first monster and the first free cell. A different
        // count would use up too many or too few of them.
        for (std::size_t i = 0; i < c.count; ++i) {
            draws.PushInt(0);
            draws.PushInt(0);
        }
        engine::Random::Override scripted(draws);
        std::optional<MazeLineUp> lineup = MazeLineUp::GenerateLineUp(1, false, &floor, Pointers(rows));
        ASSERT_TRUE(lineup) << c.unit;
        EXPECT_EQ(lineup->monsters.characters.size(), c.count) << "unit " << c.unit;
        EXPECT_EQ(draws.Remaining(), 0u) << "unit " << c.unit;
    }
    // Seeded: the weights 1, 0, 0, 0, 0 always give 4.
    const StageRow floor = Floor(1, {1, 0, 0, 0, 0});
    // Only count 4 has rows, so a seed that picked a zero weight would end without a line-up.
    const std::vector<LineUpRow> rows = Slots(1, 4, 4);
    for (std::uint64_t seed = 0; seed < 500; ++seed) {
        engine::Random::Seed(seed);
        std::optional<MazeLineUp> lineup = MazeLineUp::GenerateLineUp(1, false, &floor, Pointers(rows));
        ASSERT_TRUE(lineup);
        ASSERT_EQ(lineup->monsters.characters.size(), 4u) << "seed " << seed;
    }
}

TEST_F(MazeLineUpTest, TablesTheBoardCannotHoldMakeNoLineUp) {
    struct Case {
        const char* name;
        bool hasFloor;
        std::vector<float> weights;
        std::vector<LineUpRow> rows;
        bool special;
        const char* error;
    };
    // Each case breaks one condition. The single weight {1} always selects count 4, so rows for
    // count 5 or for floor 2 do not match. The 13 monsters come once from 13 slots and once from a
    // single special group, one more than the board has cells.
    std::vector<Case> cases;
    cases.push_back({"no floor row", false, {1}, Slots(1, 4, 4), false, "no maze stage 1"});
    cases.push_back({"no rows for the count, normal", true, {1}, Slots(1, 5, 5), false, "has no line-up rows"});
    cases.push_back({"no rows for the count, special", true, {1}, Slots(1, 5, 5), true, "has no line-up rows"});
    cases.push_back({"rows of another floor only", true, {1}, Slots(2, 4, 4), false, "has no line-up rows"});
    cases.push_back({"13 rows", true, {1}, Slots(1, 4, 13), false, "13 monsters for 12 cells"});
    cases.push_back({"13 in a special group", true, {1}, Slots(1, 4, 1, 13), true, "13 monsters for 12 cells"});
    cases.push_back({"an empty group", true, {1}, Slots(1, 4, 4, 0), false, "has an empty group"});
    cases.push_back({"no weight above 0", true, {0, 0}, Slots(1, 4, 4), false, "no monster count weights"});
    std::set<std::string> declared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StageRow floor = Floor(1, c.weights);
        // Three cases share one message, so it is declared only the first time. The set holds
        // strings and therefore compares the text, not the pointers.
        if (declared.insert(c.error).second) ExpectError(c.error);
        engine::Random::Seed(7);
        EXPECT_FALSE(MazeLineUp::GenerateLineUp(1, c.special, c.hasFloor ? &floor : nullptr, Pointers(c.rows)));
    }
    // The sample tables: a floor they do not have.
    ExpectError("no maze stage 99");
    // This form takes its floor and rows from the loaded sample tables instead of arguments.
    EXPECT_FALSE(MazeLineUp::GenerateLineUp(99, false));
}

TEST_F(MazeLineUpTest, TheStoredFormReadsBackUnderTheSameUserIdOnly) {
    engine::Random::Seed(11);
    const std::optional<MazeLineUp> drawn = MazeLineUp::GenerateLineUp(3, false);
    ASSERT_TRUE(drawn);
    const std::optional<std::string> stored = MazeLineUp::Encryption(*drawn);
    ASSERT_TRUE(stored);
    EXPECT_NE(*stored, MazeLineUp::ToJson(*drawn));
    // Compared as JSON, so map, ranks, cells and ids must all survive the way there and back.
    EXPECT_EQ(Json(MazeLineUp::Decryption(*stored)), MazeLineUp::ToJson(*drawn));

    SignIn("u-77");
    EXPECT_FALSE(MazeLineUp::Decryption(*stored)) << "another user's line-up";
    SignIn("u-20931");
    // An empty text, one cut in half and two stray bytes must all give no line-up instead of a
    // partly filled one.
    for (const std::string& damaged : {std::string(), stored->substr(0, stored->size() / 2), std::string("\xff\xfe")}) {
        EXPECT_FALSE(MazeLineUp::Decryption(damaged));
    }
    EXPECT_TRUE(MazeLineUp::Decryption(*stored)) << "the key is read afresh at each call";
}

TEST_F(MazeLineUpTest, AStoredLineUpOffTheEnemySideDoesNotRead) {
    const std::string key = "u-20931";
    // Builds the stored form by hand, which allows contents that a draw would never produce. The
    // key has to match the id signed in by SetUp, or each case would fail for the wrong reason.
    auto stored = [&](const std::string& characters) {
        const std::string json = R"({"mapId":"MazeMap3","monsters":{"characters":[)" + characters + "]}}";
        return EnDeCrypt::XORConverter(std::string_view(json), std::string_view(key));
    };
    // These two sit on the first and last valid cells, 0 and 11, and show that the refusals below
    // come from the contents and not from the way the text is built.
    EXPECT_TRUE(MazeLineUp::Decryption(stored(R"({"rank":1,"position":11,"id":"mon_bat"})")));
    EXPECT_TRUE(MazeLineUp::Decryption(stored(R"({"id":"mon_bat","position":0,"rank":1})"))) << "any member order";
    // In turn: a cell past the end, a negative cell, two characters on cell 4, and a rank given as
    // text instead of a number.
    for (const char* bad : {R"({"rank":1,"position":12,"id":"mon_bat"})", R"({"rank":1,"position":-1,"id":"mon_bat"})",
                            R"({"rank":1,"position":4,"id":"a"},{"rank":2,"position":4,"id":"b"})",
                            R"({"rank":"1","position":4,"id":"a"})"}) {
        EXPECT_FALSE(MazeLineUp::Decryption(stored(bad))) << bad;
    }
}

TEST_F(MazeLineUpTest, WithoutASignedInUserNothingIsScrambled) {
    SignIn("");
    ExpectError("no user id");
    // Encryption returns no value here instead of a readable text, so a caller has to check the
    // result before saving it.
    EXPECT_FALSE(MazeLineUp::Encryption(MazeLineUp{"MazeMap1", {}}));
}

}  // namespace
}  // namespace plumvale::test
