// A test fixture with the sample game data loaded: the packed tables and the configuration assets.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "assets/AddressablesManager.h"
#include "gamedata/tables/GameDataManager.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {

/// Each test gets a fresh engine with the build's sample catalogue (data/catalogue with the
/// packed "GameDatas/SDData.txt") loaded through `GameDataManager::LoadAllDatas`.
class SampleDataTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
        GameDataManager::Instance()->LoadAllDatas();
        ASSERT_NE(Data().Sheetdata(), nullptr) << "the sample catalogue did not load";
    }

    static const GameDataManager& Data() { return *GameDataManager::Instance(); }
};

}  // namespace plumvale::test
