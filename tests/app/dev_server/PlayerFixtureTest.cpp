// The player fixture reader: the sample files, what they hold of the tables, and the forms it
// refuses.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerFixture.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

// Reads player fixtures from JSON and checks them at three levels: values in the sample file,
// agreement of the sample players with the game tables, and refusal of malformed input. The reader
// returns an empty result on failure and explains itself through an error string, so tests assert
// the result before they use it. The table checks go through this helper, which looks a row up by
// its id in the table chosen by the template argument. A change to the sample data or the tables
// has to keep these tests in agreement.
template <class Table>
bool HasRow(const DevServerTables& tables, const std::string& id) {
    return tables.Find<Table>([](const auto& row) { return row.Id(); }, id) != nullptr;
}

TEST(PlayerFixtureTest, SampleFileReadsAsAWholePlayer) {
    std::string error;
    auto player = ReadPlayerFixtureFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/dev_server/player.json", &error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->info().nick(), "Wanderer");
    EXPECT_EQ(player->wealth().gold(), 15000);
    // The count is asserted, not just expected, because indexing the list below needs at least one
    // character.
    ASSERT_EQ(player->characters().list_size(), 9);
    EXPECT_EQ(player->characters().list(0).id(), "hero_bramble");
    EXPECT_EQ(player->characters().list(0).artifacts_size(), 2);
    // Maps are written as JSON objects and arrive as the wire's entries.
    ASSERT_EQ(player->characters().presets_size(), 3);
    EXPECT_EQ(player->characters().presets(0).key(), 0);
    EXPECT_EQ(player->inventory().characterpieces_size(), 1);
}

// Every id a sample player holds names a row, and the screens find what they offer: the owned
// characters' basic costumes, a chosen picture among owned ones with rows, both artifact entries.
TEST(PlayerFixtureTest, TheSamplePlayersHoldRowsOfTheTables) {
    const std::string data = std::string(PLUMVALE_SOURCE_DIR) + "/data";
    // Loaded once and shared by the three players, as the checks just look rows up.
    const auto tables = DevServerTables::Load(data);
    ASSERT_TRUE(tables);
    for (const char* name : {"player.json", "story_player.json", "new_player.json"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto player = ReadPlayerFixtureFile(data + "/dev_server/" + name, &error);
        ASSERT_TRUE(player) << error;
        const pt::PtUserInventory& inventory = player->inventory();
        // A linear search over a repeated field of ids, used for both pictures and costumes.
        auto owned = [](const auto& list, const std::string& id) {
            return std::find(list.begin(), list.end(), id) != list.end();
        };
        for (const auto& id : inventory.profiles()) EXPECT_TRUE(HasRow<SD_ProfilePictureInfo>(*tables, id)) << id;
        for (const auto& id : inventory.costumes()) EXPECT_TRUE(HasRow<SD_CostumeInfo>(*tables, id)) << id;
        for (const auto& id : inventory.backgrounds()) EXPECT_TRUE(HasRow<SD_BackgroundInfo>(*tables, id)) << id;
        EXPECT_TRUE(owned(inventory.profiles(), player->info().profilepicture()));
        // Turns true once a roster entry matches the represented character, and is checked after
        // the loop. A player with no characters would therefore fail.
        bool representOwned = false;
        for (const auto& character : player->characters().list()) {
            EXPECT_TRUE(HasRow<SD_CharacterInfo>(*tables, character.id())) << character.id();
            representOwned = representOwned || character.id() == player->info().representcharacter();
            // Costumes are searched by character and skin name joined with a slash, since the
            // costume's own id is not known yet. For hero_bramble the key is "hero_bramble/Basic",
            // and the row found supplies the id that the inventory must hold.
            const auto* basic = tables->Find<SD_CostumeInfo>(
                [](const auto& row) { return row.Cid() + "/" + row.SkinName(); }, character.id() + "/Basic");
            // Fatal, because the row is dereferenced on the next line.
            ASSERT_NE(basic, nullptr) << character.id();
            EXPECT_TRUE(owned(inventory.costumes(), basic->Id())) << character.id();
            ASSERT_EQ(character.artifacts_size(), 2) << character.id();
            for (std::int32_t level : character.artifacts()) EXPECT_GE(level, 0) << "0 is not made";
        }
        EXPECT_TRUE(representOwned);
    }
}

TEST(PlayerFixtureTest, TheStoryAndNewPlayersAreTheirOwnRuns) {
    const std::string folder = std::string(PLUMVALE_SOURCE_DIR) + "/data/dev_server/";
    auto sample = ReadPlayerFixtureFile(folder + "player.json");
    auto story = ReadPlayerFixtureFile(folder + "story_player.json");
    auto fresh = ReadPlayerFixtureFile(folder + "new_player.json");
    // The three results are dereferenced below, so one unreadable file ends the test here.
    ASSERT_TRUE(sample && story && fresh);
    // The story player is the sample player with the normal stages cleared up to 1005.
    EXPECT_EQ(OrderedMap(story->gamemeta().adv()).Find(1), 1005);
    // The cleared stages are the one permitted difference. They are removed before the comparison,
    // so the remaining fields must match exactly, and an edit to player.json has to be repeated in
    // story_player.json.
    story->mutable_gamemeta()->clear_adv();
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*sample, *story))
        << "story_player.json has drifted from player.json";
    EXPECT_TRUE(sample->gamemeta().donetutorial());
    EXPECT_FALSE(fresh->gamemeta().donetutorial());
    EXPECT_TRUE(fresh->info().nick().empty()) << "the tutorial asks for the nickname";
    EXPECT_EQ(fresh->info().level(), 1);
}

TEST(PlayerFixtureTest, RefusesWhatIsNotAPlayerRecord) {
    struct Case {
        const char* name;
        const char* json;
    };
    // Each input holds a single fault. The unknown member stands beside a valid info record, which
    // shows that one bad member refuses the whole text, and 99999999999 does not fit in 32 bits.
    const Case cases[] = {
        {"not JSON", "{\"info\": "},
        {"not an object", "[1, 2]"},
        {"unknown member", R"({"info": {"nick": "a"}, "wallet": {}})"},
        {"text for a number", R"({"wealth": {"gold": "lots"}})"},
        {"number out of range", R"({"info": {"level": 99999999999}})"},
        {"list for a record", R"({"info": [1]})"},
        {"unknown enumeration name", R"({"code": "NoSuchCode"})"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the previous one cannot pass the check
        // below.
        std::string error;
        EXPECT_FALSE(ReadPlayerFixture(c.json, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PlayerFixtureTest, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(ReadPlayerFixtureFile("/nonexistent/player.json", &error));
    // The path has to appear in the message so that whoever starts the server with a wrong file
    // name can see which file was meant.
    EXPECT_NE(error.find("/nonexistent/player.json"), std::string::npos);
}

}  // namespace
}  // namespace plumvale::devserver
