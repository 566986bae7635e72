// Start-up loading of the static data from the sample catalogue, once, and its failure paths.
#include "gamedata/tables/GameDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "gamedata/tables/BattleModePriority.h"
#include "gamedata/tables/StaticDataFatalBox.h"
#include "tests/gamedata/tables/StaticDataFiles.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using namespace plumvale;
namespace fs = std::filesystem;

// Runs `GameDataManager::LoadAllDatas` against the sample catalogue and checks both what it loads
// and how it fails. `SetUp` registers a box that records fatal messages in a list, then points
// `AddressablesManager` at the built catalogue. The failure tests first call `CopyCatalogue`,
// which redirects the loader to an altered private copy. That has to happen before the first load,
// because a later `LoadAllDatas` keeps the earlier result, even a failed one. Each test then reads
// the outcome from `Sheetdata()` and from the recorded messages.
class CountingBox : public StaticDataFatalBox {
public:
    void AddMessage(StaticDataFatalMessage message) override { messages.push_back(std::move(message)); }
    std::vector<StaticDataFatalMessage> messages;
};

class GameDataManagerTest : public engine::test::EngineTest {
protected:
    // The box is registered before a test can load anything, so a failure during loading lands in
    // `box->messages`. The fixture keeps its own shared pointer to read them afterwards.
    void SetUp() override {
        EngineTest::SetUp();
        box = std::make_shared<CountingBox>();
        StaticDataFatalBox::Register(box);
        AddressablesManager::SetCatalogueFolder(test::BuildCatalogue());
    }

    /// A copy of the sample catalogue whose manifest `edit` may change.
    fs::path CopyCatalogue(const std::function<void(nlohmann::json&)>& edit) {
        fs::path folder = DataDir() / "catalogue";
        fs::copy(test::BuildCatalogue(), folder, fs::copy_options::recursive);
        auto manifest = nlohmann::json::parse(test::ReadFileBytes(folder / "catalogue.json"));
        edit(manifest);
        // The unnamed stream is destroyed at the end of this statement, so the manifest is flushed
        // and closed before the folder is handed to the loader.
        std::ofstream(folder / "catalogue.json") << manifest.dump();
        AddressablesManager::SetCatalogueFolder(folder);
        return folder;
    }

    static void DropEntry(nlohmann::json& manifest, const std::string& address) {
        auto& entries = manifest["entries"];
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)["address"] == address) {
                // Erasing invalidates the iterator, so the function returns at once instead of
                // continuing the loop.
                entries.erase(it);
                return;
            }
        }
        // `FAIL` needs a function returning void. It leaves only this helper, so the calling test
        // is marked failed but runs on.
        FAIL() << "no entry " << address;
    }

    std::shared_ptr<CountingBox> box;
};

TEST_F(GameDataManagerTest, LoadsTheConfigurationAssetsAndAllTablesOnce) {
    GameDataManager* manager = GameDataManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Sheetdata(), nullptr);
    manager->LoadAllDatas();

    const AllSheetData* data = manager->Sheetdata();
    ASSERT_NE(data, nullptr);
    ASSERT_FALSE(data->Failed()) << data->FailureText();
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        EXPECT_EQ(data->TableAtIndex(i)->RowCount(), test::SampleRows(i).size()) << AllSheetData::kFieldNames[i];
    }
    EXPECT_NE(CharacterOverallCalculator::Get_ConstValue(), nullptr);
    ASSERT_NE(BattleModePriority::priority(), nullptr);
    EXPECT_EQ(BattleModePriority::priority()->jobpriority.size(), 6u);
    EXPECT_EQ(engine::Localization::GetTranslation("SystemAlert/SDDataError"),
              "The game data could not be read. The game will close.");
    engine::Localization::SetCurrentLanguage("Korean");
    EXPECT_EQ(engine::Localization::GetTranslation("Job_Tribe/Knight"), "기사");
    EXPECT_TRUE(box->messages.empty());

    // The log length shows whether the second call did any work: it must add no record and leave
    // the same table object in place.
    const std::size_t lines = Logs().Records().size();
    manager->LoadAllDatas();
    EXPECT_EQ(manager->Sheetdata(), data);
    EXPECT_EQ(Logs().Records().size(), lines);
}

TEST_F(GameDataManagerTest, ADamagedFileShowsTheFatalBoxOnceAndIsNotRetried) {
    ExpectError("cannot be read");
    // The empty edit still makes the copy, so the damage below never reaches the shared build
    // output.
    fs::path folder = CopyCatalogue([](nlohmann::json&) {});
    std::string bytes = test::ReadFileBytes(folder / "GameDatas" / "SDData.txt");
    // Flipping one bit in the middle keeps the file size unchanged, so the loader has to notice
    // the content itself.
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(folder / "GameDatas" / "SDData.txt", std::ios::binary | std::ios::trunc) << bytes;

    GameDataManager::Instance()->LoadAllDatas();
    const AllSheetData* data = GameDataManager::Instance()->Sheetdata();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->Failed());
    ASSERT_EQ(box->messages.size(), 1u);
    EXPECT_EQ(box->messages[0].msg, "The game data could not be read. The game will close.");
    EXPECT_EQ(box->messages[0].title, "Notice");
    EXPECT_EQ(box->messages[0].confirm_name, "OK");
    // Answering the box by hand stands in for the player's confirmation, which must lead to a quit
    // request.
    box->messages[0].onResult(true);
    EXPECT_TRUE(engine::Application::IsQuitRequested());

    GameDataManager::Instance()->LoadAllDatas();
    EXPECT_EQ(GameDataManager::Instance()->Sheetdata(), data);
    EXPECT_EQ(box->messages.size(), 1u);
}

TEST_F(GameDataManagerTest, AMissingDataFileLeavesNoTable) {
    ExpectError("SDData.txt");
    // Only the manifest entry goes; the file itself stays in the copied folder. The lookup by
    // address is what fails.
    CopyCatalogue([](nlohmann::json& manifest) { DropEntry(manifest, "GameDatas/SDData.txt"); });
    GameDataManager::Instance()->LoadAllDatas();
    const AllSheetData* data = GameDataManager::Instance()->Sheetdata();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->FailedEntry(), -1);
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) EXPECT_EQ(data->TableAtIndex(i), nullptr);
    EXPECT_EQ(box->messages.size(), 1u);
}

TEST_F(GameDataManagerTest, AMissingConfigurationAssetStopsBeforeTheTables) {
    ExpectError("BattleModePriority.asset");
    CopyCatalogue([](nlohmann::json& manifest) { DropEntry(manifest, "GameDatas/BattleModePriority.asset"); });
    GameDataManager::Instance()->LoadAllDatas();
    // Null here means no table object was ever made, unlike a missing data file, which leaves an
    // object without tables.
    EXPECT_EQ(GameDataManager::Instance()->Sheetdata(), nullptr);
    ASSERT_EQ(box->messages.size(), 1u);
    ASSERT_TRUE(box->messages[0].onResult);
}

}  // namespace
