// A fresh engine whose asset loader reads the build's sample catalogue, with the game UI
// plugged into it.
#pragma once

#include <filesystem>

#include "assets/AddressablesManager.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/GameUiAssetHooks.h"

namespace plumvale::test {

class SampleCatalogueUiTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
        GameUiAssetHooks::Install();
    }
    void TearDown() override {
        AssetLoaderHooks::Reset();
        EngineTest::TearDown();
    }
};

}  // namespace plumvale::test
