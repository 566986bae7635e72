// Test support for the battle scene: the sample data, a headless board with its tiles, the
// spawner and the currency, a scripted flow state and a hand view that times its slot fades.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/HeadlessBoardTiles.h"
#include "battle_scene/HeadlessPiece.h"
#include "battle_scene/IBattleParty.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/UserCostManager.h"
#include "battle_view/IInGameFlow.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale::test {

/// The round flow's state and party, as a test sets them.
class ScriptedFlow final : public engine::Component, public IInGameFlow, public IBattleParty {
public:
    eGameState state = eGameState::PrePareRound;
    std::vector<std::string> party;
    const std::vector<std::string>& PartySetting() const override { return party; }
    bool IsBattleActive() const override { return state == eGameState::RoundInProgress; }
    eGameState GetGameState() const override { return state; }
};

/// Fades a slot for 0.25 s of scaled time and records which slots it faded.
class TimedHandView final : public engine::Component, public IUserHandView {
public:
    std::vector<int> faded;
    void FadeOutSlot(int index, std::function<void()> done) override {
        faded.push_back(index);
        Invoke(std::move(done), 0.25f);
    }
};

/// Sample heroes with spot assets: "hero_bramble" (prices 1, 3, 9) and "hero_cinder" (3, 9, 27).
class BattleSceneTest : public SampleDataTest {
protected:
    static constexpr const char* kBramble = "hero_bramble";
    static constexpr const char* kCinder = "hero_cinder";

    void SetUp() override {
        SampleDataTest::SetUp();
        UserDataManager::Instance().Destroy();
        User().characters.push_back(std::make_shared<CharacterSettingData>(kBramble));
        User().characters.push_back(std::make_shared<CharacterSettingData>(kCinder));
        tiles = &engine::GameObject::Create("Tiles").AddComponent<HeadlessBoardTiles>();
        flow = &engine::GameObject::Create("Flow").AddComponent<ScriptedFlow>();
        board = &engine::GameObject::Create("Board").AddComponent<InGameCharacterManager>();
        spawner = &engine::GameObject::Create("Spawner").AddComponent<CharacterSpawner>();
        spawner->SetPieceFactory(std::make_unique<HeadlessPieceFactory>());
        cost = &engine::GameObject::Create("Cost").AddComponent<UserCostManager>();
    }
    void TearDown() override {
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    static UserDataManager& User() { return UserDataManager::Instance(); }

    CharacterTile& UserTile(int index) { return *tiles->GetTile(GroupType::Left, index); }
    CharacterTile& EnemyTile(int index) { return *tiles->GetTile(GroupType::Right, index); }

    /// A user piece made by the spawner, not yet placed.
    IBoardPiece& MakePiece(const std::string& id, int rank = 1) {
        IBoardPiece* made = spawner->CreateNewCharacter(id, rank, false, User().Get_CharacterData(id), {}, false);
        return *made;
    }
    IBoardPiece& OnBoard(const std::string& id, int index, int rank = 1) {
        IBoardPiece& piece = MakePiece(id, rank);
        board->userChess().AddChess(index, piece, eCharacterState::OnChess);
        return piece;
    }
    IBoardPiece& InHand(const std::string& id, int slot, int rank = 1) {
        IBoardPiece& piece = MakePiece(id, rank);
        board->hand().AddHand(slot, piece);
        return piece;
    }

    /// "id/rank" of each live user board piece in board order, and of each hand slot ("-" empty).
    std::vector<std::string> BoardText() {
        std::vector<std::string> out;
        for (IBoardPiece* piece : board->userChess().GetAllChess()) {
            out.push_back(piece->CharacterId() + "/" + std::to_string(piece->Rank()) + "@" +
                          std::to_string(piece->GetTile()->GetTileIndex()));
        }
        return out;
    }
    std::vector<std::string> HandText() {
        std::vector<std::string> out;
        for (int slot = 0; slot < InGameCharacterManager::MaxHand; ++slot) {
            IBoardPiece* piece = nullptr;
            out.push_back(board->hand().GetHand(slot, piece)
                              ? piece->CharacterId() + "/" + std::to_string(piece->Rank())
                              : std::string("-"));
        }
        return out;
    }

    HeadlessBoardTiles* tiles = nullptr;
    ScriptedFlow* flow = nullptr;
    InGameCharacterManager* board = nullptr;
    CharacterSpawner* spawner = nullptr;
    UserCostManager* cost = nullptr;
};

}  // namespace plumvale::test
