// A battle scene's presentation for tests: the sample data and catalogue, the battle view's
// component types, the scene-wide managers from their template, a flow, the time control and the
// cut-in hub, and pieces made from the sample piece templates.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "assets/AddressablesManager.h"
#include "battle_view/BattleViewComponentTypes.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/NumberPopups.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/StatusEffects.h"
#include "engine/text/Localization.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/CharacterSettingData.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {

// Tests derive from this class and use the pointers that SetUp fills in. The order in SetUp
// matters: catalogue, component types and tables come first, then the scene object, then the
// managers template, since each later step may draw on the earlier ones. Pieces are made on
// request by MakeSetUpPiece.
class BattleViewSceneTest : public engine::test::EngineTest {
protected:
    static constexpr const char* kManagers = "Ingame_Resources/BattleView/BattleViewManagers.prefab";
    static constexpr const char* kUserPiece = "Ingame_Resources/Characters/Character.prefab";
    static constexpr const char* kEnemyPiece = "Ingame_Resources/Characters/EnemyCharacter.prefab";

    void SetUp() override {
        EngineTest::SetUp();
        plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                          "catalogue");
        // Registered before any template is instantiated, so that the battle view components named
        // in a template can be created and then found by GetComponent.
        plumvale::RegisterBattleViewComponentTypes();
        plumvale::GameDataManager::Instance()->LoadAllDatas();
        engine::Localization::SetCurrentLanguage("English");
        auto& scene = engine::GameObject::Create("BattleScene");
        // The time control and the hub have to exist before a Recorder follows or subscribes,
        // because it looks them up by type and uses the result without a null check.
        flow_ = &scene.AddComponent<TestFlow>();
        time_ = &scene.AddComponent<plumvale::InGameTimeController>();
        hub_ = &scene.AddComponent<plumvale::SkillEventSubject>();
        engine::GameObject* managers = Loader().Instantiate(kManagers);
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // no test runs with the manager pointers below still null.
        ASSERT_NE(managers, nullptr);
        fonts_ = managers->GetComponent<plumvale::BattleFontSpawner>();
        labels_ = managers->GetComponent<plumvale::EffectLabelManager>();
        effects_ = managers->GetComponent<plumvale::BuffEffectManager>();
        iconSprites_ = managers->GetComponent<plumvale::BuffStateIconPrefabs>();
    }

    static plumvale::AddressablesManager& Loader() { return *plumvale::AddressablesManager::Instance(); }

    /// A piece of `id` at `rank` from the side's template, set up with the character's spot asset.
    template <class Piece>
    Piece& MakeSetUpPiece(const std::string& id, int rank = 1, const std::string& costume = "Basic") {
        // The match is on the exact type: only EnemyCharacter itself selects the enemy template,
        // and any other Piece, even a class derived from it, gets the user template.
        engine::GameObject* made =
            Loader().Instantiate(std::is_same_v<Piece, plumvale::EnemyCharacter> ? kEnemyPiece : kUserPiece);
        Piece* piece = made != nullptr ? made->GetComponent<Piece>() : nullptr;
        // Covers both a template that did not load and one without a Piece component. It throws
        // because the function returns a reference, and GoogleTest's ASSERT macros work only in
        // functions returning void.
        if (piece == nullptr) throw std::logic_error("no piece template");
        auto data = std::make_shared<plumvale::CharacterSettingData>(id);
        // Set before SetData, so the piece already finds the requested costume when it receives
        // the data.
        data->cur_costume = costume;
        // The address is built from the id, so "hero_quill" leads to
        // "Ingame_Resources/Characters/hero_quill/SpotSO.asset"; an id without such an asset
        // throws below.
        auto spot =
            Loader().LoadAsset<plumvale::CharacterSpotSO>("Ingame_Resources/Characters/" + id + "/SpotSO.asset");
        if (!spot) throw std::logic_error("no spot asset of " + id);
        piece->SetData(data, *spot, rank);
        return *piece;
    }

    // Borrowed pointers: the components belong to their game objects, and the fixture never
    // deletes them.
    TestFlow* flow_ = nullptr;
    plumvale::InGameTimeController* time_ = nullptr;
    plumvale::SkillEventSubject* hub_ = nullptr;
    plumvale::BattleFontSpawner* fonts_ = nullptr;
    plumvale::EffectLabelManager* labels_ = nullptr;
    plumvale::BuffEffectManager* effects_ = nullptr;
    plumvale::BuffStateIconPrefabs* iconSprites_ = nullptr;
};

}  // namespace battle_view_test
