// The data packer: the sample sources pack, load back unchanged, and bad sources are refused.
#include "app/data_packer/DataPacker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "gamedata/tables/StaticDataSettings.h"
#include "tests/support/main/TestRules.h"

namespace {

using namespace plumvale;
using nlohmann::json;
namespace fs = std::filesystem;

// Packs the JSON tables of the source tree with DataPacker, loads the bytes back through
// AllSheetData and compares the rows, then damages sources, keys and manifests to see them refused
// with DataPackError. The samples are only read: damage is done to copies in memory, and the
// manifest is written to a temporary folder.
const fs::path kTables = fs::path(PLUMVALE_SOURCE_DIR) / "data" / "tables";

// A file that cannot be opened gives an empty text, which the parser refuses by throwing, so a
// wrong path fails the test.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The stderr level is shared by the whole process, so it is set back to Info after each test.
class DataPackerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderrMinLevel(engine::LogLevel::Warning); }
    void TearDown() override { engine::Log::SetStderrMinLevel(engine::LogLevel::Info); }
};

TEST_F(DataPackerTest, PackedSamplesLoadBackWithTheirRows) {
    // Once, and with a repeat count every table's rows that many times over.
    for (std::size_t repeat : {1u, 3u}) {
        SCOPED_TRACE(repeat);
        auto result = DataPacker::PackFolder(kTables, StaticDataSettings::Key(), repeat);
        EXPECT_NO_THROW(DataPacker::Verify(result.bytes, result.rowCounts));

        auto loaded = AllSheetData::FromBytes(result.bytes);
        ASSERT_FALSE(loaded->Failed()) << loaded->FailureText();
        for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
            SCOPED_TRACE(AllSheetData::kFieldNames[i]);
            json source = ReadJson(kTables / (std::string(AllSheetData::kFieldNames[i]) + ".json"));
            EXPECT_EQ(result.rowCounts[i], repeat * source.size());
            // The source read through the row type, compared with what came back out of the file.
            auto expected = AllSheetData::MakeTable(i);
            // Reading the source through the same row type puts both sides in the same form, so
            // differences in how the JSON is written do not count.
            expected->SetCollectionFromJson(source);
            json rows = json::array();
            for (std::size_t copy = 0; copy < repeat; ++copy) {
                // Whole copies follow each other: rows a, b with a repeat of 3 are expected as a,
                // b, a, b, a, b.
                for (const auto& row : expected->RowsToJson()) rows.push_back(row);
            }
            EXPECT_EQ(loaded->TableAtIndex(i)->RowsToJson(), rows);
        }
    }
    EXPECT_THROW(DataPacker::PackFolder(kTables, StaticDataSettings::Key(), 0), DataPackError);
}

// Packing with another key succeeds, and the mismatch shows only on loading. The key "short" is
// already refused when packing.
TEST_F(DataPackerTest, AFileWrittenWithAnotherKeyDoesNotLoad) {
    auto result = DataPacker::PackFolder(kTables, "AnotherKey000000");
    // The loader reports the unreadable entry, then its headless fatal box (no terms loaded).
    engine::test::ExpectError("[AllSheetData] entry 0 (sd_achievementinfo) cannot be read");
    engine::test::ExpectError("[] ");
    EXPECT_THROW(DataPacker::Verify(result.bytes, result.rowCounts), DataPackError);
    EXPECT_THROW(DataPacker::PackFolder(kTables, "short"), DataPackError);
}

TEST_F(DataPackerTest, BadSourcesAreRefusedWithTheirPlace) {
    json rows = ReadJson(kTables / "sd_villageinfo.json");
    struct Case {
        std::function<void(json&)> damage;
        const char* expected;
    } cases[] = {
        {[](json& r) { r[1]["normalstages"] = json::array(); }, "sd_villageinfo.json[1].normalstages: unknown field"},
        {[](json& r) { r[0]["number"] = "1"; }, "number"},
        {[](json& r) { r[0].erase("prefab"); }, "prefab"},
        {[](json& r) { r = json::object(); }, "expected a list of rows"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so one case's damage does not carry into the next.
        json damaged = rows;
        c.damage(damaged);
        std::size_t count = 0;
        try {
            DataPacker::PackEntry(13, damaged, StaticDataSettings::Key(), "sd_villageinfo.json", count);
            // Reached only when PackEntry does not throw. It records the failure and lets the
            // other cases run.
            ADD_FAILURE() << "accepted: " << c.expected;
        } catch (const DataPackError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
    // A misspelt key inside a goods bundle is found too.
    json shop = ReadJson(kTables / "sd_shopiteminfo.json");
    shop[0]["goods"]["Golds"] = 5;
    std::size_t count = 0;
    EXPECT_THROW(DataPacker::PackEntry(12, shop, StaticDataSettings::Key(), "shop", count), DataPackError);
}

TEST_F(DataPackerTest, ManifestCopyCarriesTheNewSize) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("plumvale-packer-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path out = folder / "catalogue.json";
    DataPacker::WriteManifest(fs::path(PLUMVALE_SOURCE_DIR) / "data/catalogue/catalogue.json", out,
                              "GameDatas/SDData.txt", 1234);
    json manifest = ReadJson(out);
    EXPECT_EQ(manifest["entries"][0]["address"], "GameDatas/SDData.txt");
    EXPECT_EQ(manifest["entries"][0]["size"], 1234);
    // An address that is not in the manifest is refused, not added as a new entry.
    EXPECT_THROW(DataPacker::WriteManifest(out, out, "GameDatas/Missing.txt", 1), DataPackError);
    fs::remove_all(folder);
}

}  // namespace
