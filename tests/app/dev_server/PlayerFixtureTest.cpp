// The player fixture reader: the sample file, and the forms it refuses.
#include <gtest/gtest.h>

#include <string>

#include "app/dev_server/PlayerFixture.h"

namespace plumvale::devserver {
namespace {

TEST(PlayerFixtureTest, SampleFileReadsAsAWholePlayer) {
    std::string error;
    auto player = ReadPlayerFixtureFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/dev_server/player.json", &error);
    ASSERT_TRUE(player) << error;
    EXPECT_EQ(player->info().nick(), "Wanderer");
    EXPECT_EQ(player->wealth().gold(), 15000);
    ASSERT_EQ(player->characters().list_size(), 9);
    EXPECT_EQ(player->characters().list(0).id(), "hero_bramble");
    EXPECT_EQ(player->characters().list(0).artifacts_size(), 2);
    // Maps are written as JSON objects and arrive as the wire's entries.
    ASSERT_EQ(player->characters().presets_size(), 3);
    EXPECT_EQ(player->characters().presets(0).key(), 0);
    EXPECT_EQ(player->inventory().characterpieces_size(), 1);
}

TEST(PlayerFixtureTest, RefusesWhatIsNotAPlayerRecord) {
    struct Case {
        const char* name;
        const char* json;
    };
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
        std::string error;
        EXPECT_FALSE(ReadPlayerFixture(c.json, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PlayerFixtureTest, MissingFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(ReadPlayerFixtureFile("/nonexistent/player.json", &error));
    EXPECT_NE(error.find("/nonexistent/player.json"), std::string::npos);
}

}  // namespace
}  // namespace plumvale::devserver
