// The per-character anchor asset, found through the definition's effect path.
#include "gamedata/definitions/CharacterSpotSO.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "core/StrictJson.h"
#include "engine/core/Log.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/definitions/DefinitionAssetTypes.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using namespace plumvale;

// Set-up runs before each test: the base fixture first, which an override has to call itself, then
// the definition asset types and the folder that addresses are resolved in. The tests then load
// the anchor asset by address and check its values and its json form.
class CharacterSpotTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterDefinitionAssetTypes();
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/gamedata/definitions/data");
    }
};

TEST_F(CharacterSpotTest, LoadsAtTheEffectPathOfTheWornCostume) {
    CharacterDatas::CharacterInfo info;
    info.id = "C001";
    info.dic_effectpath["Basic"] = "Rose_Basic";
    auto spot = AddressablesManager::Instance()->LoadAsset<CharacterSpotSO>(info.Get_PathSpotSOData("Basic"));
    ASSERT_NE(spot, nullptr);
    // The size is asserted before the list is indexed by an anchor name, since a short list would
    // be read past its end.
    ASSERT_EQ(spot->localpos_spots.size(), CharacterSpotSO::kAnchorCount);
    EXPECT_EQ(spot->localpos_spots[CharacterSpotSO::Top], engine::Vector3(0.0f, 2.1f, 0.0f));
    EXPECT_EQ(spot->SpawnType, eSpawnType::Sliding);
    ASSERT_EQ(spot->SpawnSpots.size(), 2u);
    EXPECT_EQ(spot->SpawnSpots[1].localScale, engine::Vector3(0.8f, 0.8f, 1.0f));
    EXPECT_EQ(nlohmann::json(*spot).get<CharacterSpotSO>(), *spot);
}

TEST_F(CharacterSpotTest, RefusesTooFewAnchorsAndWrongTypes) {
    auto spot = AddressablesManager::Instance()->LoadAsset<CharacterSpotSO>(
        "Ingame_Resources/Characters/Rose_Basic/SpotSO.asset");
    ASSERT_NE(spot, nullptr);
    const nlohmann::json stored = *spot;
    struct Case {
        nlohmann::json::json_pointer at;
        nlohmann::json value;
        const char* path;
    };
    // A single well-formed anchor is refused for the count, so the path names the whole list; a
    // bad component is named down to its y. SpawnType is stored as a number, so even the valid
    // member name Sliding is refused, and a vector must be an object with x, y and z, not a list.
    const Case cases[] = {
        {nlohmann::json::json_pointer("/localpos_spots"), nlohmann::json::array({{{"x", 0}, {"y", 0}, {"z", 0}}}),
         "localpos_spots"},
        {nlohmann::json::json_pointer("/localpos_spots/2/y"), "2.1", "localpos_spots[2].y"},
        {nlohmann::json::json_pointer("/SpawnType"), "Sliding", "SpawnType"},
        {nlohmann::json::json_pointer("/SpawnSpots/0/localScale"), nlohmann::json::array({1, 1, 1}),
         "SpawnSpots[0].localScale"},
    };
    for (const auto& c : cases) {
        nlohmann::json changed = stored;
        changed[c.at] = c.value;
        try {
            changed.get<CharacterSpotSO>();
            ADD_FAILURE() << c.path << " accepted";
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
}

}  // namespace
