// Reading the story runtime's configuration asset strictly, naming what is wrong.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"
#include "engine/story/StoryConfiguration.h"

namespace {

using nlohmann::json;

// Checks that the configuration is read strictly from JSON. The text is parsed first and then
// converted by get, which either fills a StoryConfiguration or throws DataFormatError with the
// path of the faulty member. One test covers the values and defaults, the other the refusals.
TEST(StoryConfigurationTest, ReadsEveryMemberAndDefaultsWhatIsLeftOut) {
    const auto full = json::parse(R"({"format": 1, "uiCamera": "S/Camera", "printer": "S/Printer",
        "continueMarker": null, "choicePanel": "S/Choices", "customUI": ["S/Pointer", "S/Skip"], "actors": {"Rowan": "S/Rowan"},
        "spawns": {"Sparkles": "S/Sparkles"}, "backgroundDepthOffset": -20.5, "musicVolume": 0.25,
        "effectVolume": 0})")
                          .get<engine::StoryConfiguration>();
    EXPECT_EQ(full.uiCamera, "S/Camera");
    EXPECT_EQ(full.printer, "S/Printer");
    // An explicit null reads as an empty path, meaning the same as leaving the member out.
    EXPECT_EQ(full.continueMarker, "");
    EXPECT_EQ(full.choicePanel, "S/Choices");
    EXPECT_EQ(full.customUI, (std::vector<std::string>{"S/Pointer", "S/Skip"}));
    EXPECT_EQ(full.actors.at("Rowan"), "S/Rowan");
    EXPECT_EQ(full.spawns.at("Sparkles"), "S/Sparkles");
    // -20.5 and 0.25 are exact in binary, so they can be compared for equality as floats.
    EXPECT_EQ(full.backgroundDepthOffset, -20.5f);
    EXPECT_EQ(full.musicVolume, 0.25f);
    EXPECT_EQ(full.effectVolume, 0.0f);

    // Only "format" is required. A missing volume means full volume, 1, and not silence.
    const auto bare = json::parse(R"({"format": 1})").get<engine::StoryConfiguration>();
    EXPECT_TRUE(bare.printer.empty());
    EXPECT_TRUE(bare.actors.empty());
    EXPECT_EQ(bare.backgroundDepthOffset, 100.0f);
    EXPECT_EQ(bare.musicVolume, 1.0f);
}

TEST(StoryConfigurationTest, RefusesWhatIsNotOfTheFormNamingTheMember) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Paths use a dot for object members and an index from 0 for lists, so the second "customUI"
    // entry is "customUI[1]". An empty text is refused where a path is expected, and a fault of
    // the document itself has the empty path.
    const Case cases[] = {
        {R"({})", "format"},
        {R"({"format": 2})", "format"},
        {R"({"format": 1, "printers": "x"})", "printers"},
        {R"({"format": 1, "printer": ""})", "printer"},
        {R"({"format": 1, "printer": 3})", "printer"},
        {R"({"format": 1, "customUI": "S/One"})", "customUI"},
        {R"({"format": 1, "customUI": ["S/One", ""]})", "customUI[1]"},
        {R"({"format": 1, "actors": {"Ro wan": "S/Rowan"}})", "actors.Ro wan"},
        {R"({"format": 1, "spawns": {"Sparkles": null}})", "spawns.Sparkles"},
        {R"({"format": 1, "musicVolume": 1.5})", "musicVolume"},
        {R"({"format": 1, "effectVolume": true})", "effectVolume"},
        {R"({"format": 1, "backgroundDepthOffset": "far"})", "backgroundDepthOffset"},
        {R"([])", ""},
    };
    for (const Case& c : cases) {
        try {
            (void)json::parse(c.text).get<engine::StoryConfiguration>();
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::DataFormatError& error) {
            // The whole path must match, so naming only the parent, such as "customUI" for
            // "customUI[1]", fails.
            EXPECT_EQ(error.Path(), c.path) << c.text << ": " << error.what();
        }
    }
}

}  // namespace
