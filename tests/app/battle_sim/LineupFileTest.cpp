// Line-up files: the format's defaults, a round trip and every kind of malformed input.
#include "app/battle_sim/LineupFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace plumvale {
namespace {

using nlohmann::json;

// Checks the line-up format on small literal documents, without an engine or game data. Parse
// takes a document that is already JSON plus a label for its messages, ToJson writes a line-up
// back, and Read starts from a path. Both ways in report trouble as std::runtime_error, with a
// text that starts from the file and, for a malformed document, leads to the exact key.
TEST(LineupFileTest, MissingKeysDefaultToAFreshCharacter) {
    const auto lineup = LineupFile::Parse(json::parse(R"({"units": [{"id": "hero_quill", "cell": 4}]})"), "x");
    ASSERT_EQ(lineup.size(), 1u);
    const EditCharacterInfo& c = lineup[0].character;
    EXPECT_EQ(c.Character_ID, "hero_quill");
    EXPECT_EQ(lineup[0].cell, 4);
    EXPECT_EQ(c.Character_Rank, 1);
    EXPECT_EQ(c.ActiveSkill_Level, 0);
    EXPECT_EQ(c.Affinity_Level, 0);
    EXPECT_EQ(lineup[0].pieceLevel, 0);
    EXPECT_EQ(c.Artifact_1_Level, -1);
    EXPECT_EQ(c.Artifact_2_Level, -1);
}

TEST(LineupFileTest, EveryKeyRoundTrips) {
    // Optional keys are spelled out even at their default values, because ToJson writes them all
    // and the comparison at the end covers the whole document. Key order does not matter to that
    // comparison.
    const json document = json::parse(R"({"units": [
        {"id": "hero_ember", "cell": 11, "rank": 3, "skillLevel": 4, "affinityLevel": 2, "pieceLevel": 5,
         "artifacts": [1, 0]},
        {"id": "mon_bat", "cell": 0, "rank": 2, "skillLevel": 0, "affinityLevel": 0, "pieceLevel": 0,
         "artifacts": [-1, 3]}]})");
    const auto lineup = LineupFile::Parse(document, "x");
    ASSERT_EQ(lineup.size(), 2u);
    EXPECT_EQ(lineup[0].character.Character_Rank, 3);
    EXPECT_EQ(lineup[0].character.Artifact_1_Level, 1);
    // The list's order decides which artifact gets which level, and 0 must survive as a grade
    // distinct from -1.
    EXPECT_EQ(lineup[0].character.Artifact_2_Level, 0);
    EXPECT_EQ(lineup[1].character.Artifact_2_Level, 3);
    EXPECT_EQ(LineupFile::ToJson(lineup), document);
}

TEST(LineupFileTest, MalformedDocumentsAreRejectedWithTheirReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each text is valid JSON with one fault, and the expected path counts units from 0. A
    // misspelt key such as "ranc" is refused, since ignoring it would silently leave the rank at
    // its default. The rank 99999999999 does not fit in a 32-bit int and must be caught before it
    // is narrowed.
    const Case cases[] = {
        {R"([])", "expected an object, got array"},
        {R"({"units": {}})", "units: expected a list, got object"},
        {R"({"units": [], "extra": 1})", "extra: unknown key"},
        {R"({"units": [3]})", "units[0]: expected an object, got number"},
        {R"({"units": [{"cell": 1}]})", "units[0].id: missing field"},
        {R"({"units": [{"id": "", "cell": 1}]})", "units[0].id: a character id is required"},
        {R"({"units": [{"id": 5, "cell": 1}]})", "units[0].id: expected a text, got number"},
        {R"({"units": [{"id": "hero_quill"}]})", "units[0].cell: missing field"},
        {R"({"units": [{"id": "hero_quill", "cell": "1"}]})", "units[0].cell: expected a whole number, got string"},
        {R"({"units": [{"id": "hero_quill", "cell": 1.5}]})", "units[0].cell: expected a whole number, got number"},
        {R"({"units": [{"id": "hero_quill", "cell": 1, "rank": 99999999999}]})",
         "units[0].rank: number out of range: 99999999999"},
        {R"({"units": [{"id": "hero_quill", "cell": 1, "ranc": 2}]})", "units[0].ranc: unknown key"},
        {R"({"units": [{"id": "hero_quill", "cell": 1, "skillLevel": true}]})",
         "units[0].skillLevel: expected a whole number, got boolean"},
        {R"({"units": [{"id": "hero_quill", "cell": 1, "artifacts": [1]}]})",
         "units[0].artifacts: expected a list of 2 entries, got array"},
        {R"({"units": [{"id": "hero_quill", "cell": 1, "artifacts": [1, "2"]}]})",
         "units[0].artifacts[1]: expected a whole number, got string"},
        {R"({"units": [{"id": "hero_quill", "cell": 1}, {"id": "hero_ember", "cell": 2, "pieceLevel": [0]}]})",
         "units[1].pieceLevel: expected a whole number, got array"},
    };
    for (const Case& c : cases) {
        try {
            // The JSON library's own exceptions do not derive from std::runtime_error, so one that
            // escaped from Parse would miss the handler and fail the test.
            LineupFile::Parse(json::parse(c.text), "lineup.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message, std::string("lineup.json: ") + c.reason) << c.text;
        }
    }
}

TEST(LineupFileTest, MissingFileAndBadJsonNameTheFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("plumvale-lineup-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto missing = folder / "missing.json";
    std::filesystem::remove(missing);
    // The inner handler checks the message and rethrows, so that EXPECT_THROW can check the type
    // as well.
    EXPECT_THROW(
        {
            try {
                LineupFile::Read(missing);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("missing.json: no such line-up file"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    const auto broken = folder / "broken.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Read opens it.
    std::ofstream(broken) << "{\"units\": [";
    // Read has to turn the library's parse error into a std::runtime_error that names the file.
    EXPECT_THROW(
        {
            try {
                LineupFile::Read(broken);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("broken.json: not valid JSON"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace plumvale
