// The developer simulator: its loader and the battle scene's simulator entry.
#include "battle_scene/VisualSimulatorLoader.h"

#include <utility>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_Core.h"
#include "battle/CharacterSettingDataRecord.h"
#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IRoundPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/RoundPieceOf.h"
#include "battle_scene/SceneLoadScreen.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/CharacterSettingData.h"

namespace plumvale {
namespace {

// The owned-character record behind a logic character, copied for the spawner; none for a
// character built from another kind of record.
std::shared_ptr<CharacterSettingData> SettingDataOf(const BattleMode_Character& character) {
    // The pointer form of dynamic_cast gives null both for a missing record and for one of another
    // kind, so one test covers both.
    const auto* record = dynamic_cast<const CharacterSettingDataRecord*>(character.characterinfo.get());
    if (record == nullptr || record->Data() == nullptr) return nullptr;
    return std::make_shared<CharacterSettingData>(*record->Data());
}

}  // namespace

// SimulatorEntry::Run later polls this same manager for each character's definition.
void VisualSimulatorLoader::Start() { GameDataManager::Instance()->LoadAllDatas(); }

void VisualSimulatorLoader::SetDatas(std::shared_ptr<BattleMode_CharacterGroup> leftgroup,
                                     std::shared_ptr<BattleMode_CharacterGroup> rightgroup) {
    // The groups are handed over by value, so the routine owns its share of them while it is
    // suspended.
    StartRoutine(SetDatasRoutine(std::move(leftgroup), std::move(rightgroup)));
}

engine::Routine VisualSimulatorLoader::SetDatasRoutine(std::shared_ptr<BattleMode_CharacterGroup> leftgroup,
                                                       std::shared_ptr<BattleMode_CharacterGroup> rightgroup) {
    co_await engine::WaitForNextFrame();
    // Always a new loader: the developer scene has none of its own.
    auto& loader = engine::GameObject::Create(SceneLoadScreen::kObjectName).AddComponent<SceneLoadScreen>();
    loader.LoadVisualSimul(std::move(leftgroup), std::move(rightgroup));
}

void SimulatorEntry::OnStartSimulator(InGameFlowManager& flow, std::shared_ptr<BattleMode_CharacterGroup> group_left,
                                      std::shared_ptr<BattleMode_CharacterGroup> group_right) {
    flow_ = flow;
    // Until the new Run reaches its end, Core() answers none, even if an earlier fight had
    // started.
    started_ = false;
    std::vector<std::string> ids;
    for (const auto& group : {group_left, group_right}) {
        // A missing group is skipped here, in the placing and in the wait for visuals, so a side
        // may be absent.
        if (group == nullptr) continue;
        for (const auto& character : group->Get_AllCharacter(true)) ids.push_back(character->uid);
    }
    // The ids must be gathered before this line, since both group pointers are moved from here.
    StartRoutine(Run(std::move(ids), std::move(group_left), std::move(group_right)));
}

std::shared_ptr<BattleMode_Core> SimulatorEntry::Core() const {
    InGameFlowManager* flow = flow_.Get();
    return started_ && flow != nullptr ? flow->battleCore : nullptr;
}

engine::Routine SimulatorEntry::Run(std::vector<std::string> ids, std::shared_ptr<BattleMode_CharacterGroup> left,
                                    std::shared_ptr<BattleMode_CharacterGroup> right) {
    // Waits for one id at a time; an id whose definition is already there costs no frame.
    for (const std::string& id : ids) {
        while (GameDataManager::Instance()->Get_CharacterInfo(id) == nullptr) co_await engine::WaitForNextFrame();
    }
    // Also stores both groups in left_ and right_, which AllHaveVisuals reads in the wait below.
    // If the board or spawner is missing, nothing is placed, and the wait goes on for as long as a
    // living member has no visual.
    SetSimulatorCharacters(left, right);
    while (!AllHaveVisuals()) co_await engine::WaitForNextFrame();
    // Looked up again after the waits, because the flow may have gone while the routine was
    // suspended; the fight is then not started.
    InGameFlowManager* flow = flow_.Get();
    if (flow == nullptr) co_return;
    // Set before the call, so Core() already hands out the flow's core to code that runs during
    // the start.
    started_ = true;
    flow->StartSimulatorBattle();
}

void SimulatorEntry::SetSimulatorCharacters(const std::shared_ptr<BattleMode_CharacterGroup>& left,
                                            const std::shared_ptr<BattleMode_CharacterGroup>& right) {
    left_ = left;
    right_ = right;
    InGameFlowManager* flow = flow_.Get();
    InGameCharacterManager* board = flow != nullptr ? flow->cm.Get() : nullptr;
    CharacterSpawner* spawner = flow != nullptr ? flow->cs.Get() : nullptr;
    if (board == nullptr || spawner == nullptr) {
        PrintLog::LogError("[SimulatorEntry] the battle scene has no board or spawner");
        return;
    }
    // Lets one loop place both sides. The board and the group are held by reference, so a Side is
    // valid only within this call.
    struct Side {
        ChessGroup& chess;
        const std::shared_ptr<BattleMode_CharacterGroup>& group;
        bool isEnemy;
    };
    for (const Side& side : {Side{board->userChess(), left, false}, Side{board->enemyChess(), right, true}}) {
        side.chess.preMadeGroup = side.group;
        side.chess.ClearChess();
        // The skip comes after the clearing, so an absent side still loses its former pieces and
        // its former preMadeGroup.
        if (side.group == nullptr) continue;
        for (const auto& character : side.group->Get_AllCharacter(true)) {
            spawner->CreateNewCharacter(
                character->uid, character->CurRank(), side.isEnemy, SettingDataOf(*character),
                [&](IBoardPiece& piece) {
                    // This link is what AllHaveVisuals waits for; without it the fight would not
                    // start.
                    character->visual = piece.AsVisual();
                    // From here on uid holds the id reported by the piece. Run has collected its
                    // ids before this point, so its lookups are not affected.
                    character->uid = piece.CharacterId();
                    side.chess.AddChess(character->PositionIndex, piece, eCharacterState::OnChess, character);
                    // Not every piece need have a round side; one without it is placed and gets no
                    // round start call.
                    if (IRoundPiece* round = RoundPieceOf(&piece)) round->OnRoundStart();
                },
                false);
        }
    }
}

// True only when each living member of both groups has its visual. A null or empty group has
// nobody to wait for, so two such groups give true at once.
bool SimulatorEntry::AllHaveVisuals() const {
    for (const auto& group : {left_, right_}) {
        if (group == nullptr) continue;
        for (const auto& character : group->Get_AllCharacter(true)) {
            if (!character->visual) return false;
        }
    }
    return true;
}

}  // namespace plumvale
