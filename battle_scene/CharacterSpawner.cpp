// CharacterSpawner: purchases, merges, the round-end pass and the round's enemies.
#include "battle_scene/CharacterSpawner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/FighterBoardPiece.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_view/BattleViewComponentTypes.h"
#include "core/PrintLog.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/StageBattleInfo.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"

namespace plumvale {

namespace {

// Decides what a purchase turns into, makes the pieces and places them. A purchase goes through
// PlanPurchase, which counts equal copies on the board and in the hand, and ends either as one new
// hand piece or in MergeInto. MergeInto frees a place, takes the other copies out of the model,
// makes the higher piece and lets the effect hand the consumed copies back to
// RemovePreRankCharacters. The round-end pass enters the same merge with three existing copies.
// Recruits, merged pieces and enemies all come from CreateNewCharacter, whose callback puts the
// piece on its side of the model.
bool Matches(const IBoardPiece& piece, const std::string& id, int rank) {
    return piece.CharacterId() == id && piece.Rank() == rank;
}

// Turns the raw pointers into engine refs, so that the removal code and its delayed callbacks can
// test whether a piece still exists before touching it.
std::vector<engine::Ref<IBoardPiece>> Refs(const std::vector<IBoardPiece*>& pieces) {
    std::vector<engine::Ref<IBoardPiece>> refs;
    refs.reserve(pieces.size());
    for (IBoardPiece* piece : pieces) refs.push_back(RefTo(*piece));
    return refs;
}

}  // namespace

// The rank limit is the number of entries in spawncost. With three prices it is 3, so rank 2
// copies can still merge and rank 3 copies cannot. An unknown id, missing data or an empty price
// list gives 1.
int CharacterSpawner::MaxRank(const std::string& id) {
    const GameDataManager* data = GameDataManager::Instance();
    const auto* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
    return info != nullptr ? std::max(1, static_cast<int>(info->spawncost.size())) : 1;
}

void CharacterSpawner::Awake() { RegisterBattleViewComponentTypes(); }

InGameCharacterManager* CharacterSpawner::Manager() { return characterManager_.Get(); }

// A null factory is ignored and the current one stays. Pieces already made are not affected.
void CharacterSpawner::SetPieceFactory(std::unique_ptr<IPieceFactory> factory) {
    if (factory != nullptr) factory_ = std::move(factory);
}

// The created effect is stored in the lookup, so later calls find it instead of making another
// object.
IRankUpEffect& CharacterSpawner::EffectSpawner() {
    if (IRankUpEffect* found = effectSpawner_.Get()) return *found;
    auto& created = engine::GameObject::Create("EffectSpawner").AddComponent<HeadlessRankUpEffect>();
    effectSpawner_.Set(&created);
    return created;
}

// Without a flow object the state counts as preparing, so board copies take part in merges.
eGameState CharacterSpawner::GameState() {
    IInGameFlow* flow = inGameFlowManager_.Get();
    return flow != nullptr ? flow->GetGameState() : eGameState::PrePareRound;
}

// Board pieces fill the list first and the total stops at three, which is enough for callers to
// tell two copies from too many. With two matches on the board and two in the hand, the result is
// two board copies and one hand copy.
CharacterCheckList CharacterSpawner::CheckUserCharacters(const std::string& id, int rank) {
    CharacterCheckList copies;
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return copies;
    const std::vector<IBoardPiece*> hands = manager->hand().GetUserHands();
    const std::vector<IBoardPiece*> board = manager->userChess().GetAllChess();
    if (GameState() == eGameState::PrePareRound) {
        for (IBoardPiece* piece : board) {
            if (copies.Count() == 3) return copies;
            if (Matches(*piece, id, rank)) copies.OnChess.push_back(piece);
        }
    }
    for (IBoardPiece* piece : hands) {
        if (!Matches(*piece, id, rank)) continue;
        if (copies.Count() == 3) break;
        copies.OnHand.push_back(piece);
    }
    return copies;
}

// The bought piece is itself the third copy, so two existing ones are enough. This only reads the
// model, so it can be asked without buying. Example with a limit of 3: buying rank 1 with two rank
// 1 and two rank 2 copies present consumes all four and gives newRank 3.
CharacterSpawner::MergePlan CharacterSpawner::PlanPurchase(const std::string& id, int rank) {
    MergePlan plan;
    const int maxRank = MaxRank(id);
    // At the limit the default plan stands: the piece goes to the hand, however many copies exist.
    if (rank >= maxRank) return plan;
    plan.copies = CheckUserCharacters(id, rank);
    if (plan.copies.Count() > 2) {
        PrintLog::LogError(kMergeError);
        plan.outcome = MergePlan::Outcome::Refused;
        return plan;
    }
    if (plan.copies.Count() < 2) return plan;
    plan.outcome = MergePlan::Outcome::Merge;
    plan.newRank = rank + 1;
    // Each round treats the piece just gained at newRank as the third copy of that rank. The loop
    // ends at the limit or at the first rank with fewer than two copies.
    while (plan.newRank < maxRank) {
        const CharacterCheckList next = CheckUserCharacters(id, plan.newRank);
        if (next.Count() > 2) {
            PrintLog::LogError(kMergeError);
            plan.outcome = MergePlan::Outcome::Refused;
            return plan;
        }
        if (next.Count() < 2) break;
        plan.copies.AddRange(next);
        ++plan.newRank;
    }
    return plan;
}

// A merge needs no free slot, because one of the consumed copies gives up its tile or hand slot. A
// full hand therefore blocks only a purchase that would not merge.
bool CharacterSpawner::CanAddCharacter(const std::string& id, int rank) {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return false;
    switch (PlanPurchase(id, rank).outcome) {
        case MergePlan::Outcome::Merge:
            return true;
        case MergePlan::Outcome::Refused:
            return false;
        case MergePlan::Outcome::ToHand:
            break;
    }
    return manager->hand().GetHandCount() < InGameCharacterManager::MaxHand;
}

bool CharacterSpawner::AddUserCharacter(const std::string& id, int rank, engine::RectTransform* tfBuyNode) {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return false;
    // The plan is worked out again here, so the result follows the model as it is now and not an
    // earlier CanAddCharacter answer.
    MergePlan plan = PlanPurchase(id, rank);
    if (plan.outcome == MergePlan::Outcome::Refused) return false;
    if (plan.outcome == MergePlan::Outcome::Merge) {
        MergeInto(std::move(plan.copies), id, plan.newRank, tfBuyNode, true);
        return true;
    }
    // Checked before anything is made, so no piece is created without a slot to hold it.
    if (manager->hand().FirstFreeSlot() < 0) return false;
    IBoardPiece* made = CreateNewCharacter(
        id, rank, false, UserDataManager::Instance().Get_CharacterData(id),
        [manager](IBoardPiece& piece) { manager->hand().AddHand(piece); }, false);
    return made != nullptr;
}

// The chosen copy is also erased from the caller's list. What remains there is exactly what
// MergeInto must still take out of the model and fade. A null tile in the result sends the merged
// piece to the hand.
CharacterCheckData CharacterSpawner::CreateRankUpChar(CharacterCheckList& copies, const std::string& id, int rank) {
    CharacterCheckData data{id, rank, nullptr};
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return data;
    if (!copies.OnChess.empty()) {
        IBoardPiece* first = copies.OnChess.front();
        // The tile must be read before RemoveChess, which destroys the piece. The removal also
        // frees the tile's entry; AddChess would ignore a tile that is still occupied.
        data.tile = first->GetTile();
        copies.OnChess.erase(copies.OnChess.begin());
        manager->userChess().RemoveChess(data.tile, false, true);
        return data;
    }
    for (int slot = 0; slot < InGameCharacterManager::MaxHand; ++slot) {
        IBoardPiece* held = nullptr;
        // Stopping at the first slot without a piece leaves all hand copies in the list. With slot
        // 0 empty and copies in slots 1 and 2, both of them fade.
        if (!manager->hand().GetHand(slot, held)) break;
        const auto copy = std::find(copies.OnHand.begin(), copies.OnHand.end(), held);
        if (copy != copies.OnHand.end()) {
            copies.OnHand.erase(copy);
            manager->hand().RemoveHand(slot, true);
            break;
        }
    }
    return data;
}

void CharacterSpawner::TakeOutOfModel(const CharacterCheckList& copies) {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return;
    for (IBoardPiece* piece : copies.OnChess) manager->userChess().TakeOut(*piece);
    for (IBoardPiece* piece : copies.OnHand) manager->hand().TakeOut(*piece);
}

// The order matters: the place is freed first, then the other copies leave the model, and only
// then is the new piece made and added. Adding it earlier would find its tile still taken.
void CharacterSpawner::MergeInto(CharacterCheckList copies, const std::string& id, int newRank,
                                 engine::RectTransform* tfBuyNode, bool progressStep) {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return;
    const CharacterCheckData target = CreateRankUpChar(copies, id, newRank);
    // The rest leave the model now, so nothing can buy against, move, sell or inspect them
    // while their visuals fade.
    TakeOutOfModel(copies);
    // The effect may call back after this component is gone, so the callback holds a ref and tests
    // it instead of using this.
    engine::Ref<CharacterSpawner> self(*this);
    CreateNewCharacter(
        id, newRank, false, UserDataManager::Instance().Get_CharacterData(id),
        [&](IBoardPiece& piece) {
            // The outer callback may capture locals by reference because CreateNewCharacter runs
            // it before returning. The inner one can outlive this call, so it captures only the
            // ref, by value.
            if (target.tile != nullptr) {
                manager->userChess().AddChess(target.tile, piece, eCharacterState::OnChess);
            } else {
                manager->hand().AddHand(piece);
            }
            piece.ReturnToPreAni();
            EffectSpawner().InitRankUpEffect(copies, piece, tfBuyNode, [self](const CharacterCheckList& consumed) {
                if (CharacterSpawner* spawner = self.Get()) spawner->RemovePreRankCharacters(consumed);
            });
        },
        false);
    if (progressStep && action_progress_step) {
        // The hook is copied before the call because ClearStep sets action_progress_step to null
        // while it runs, which would otherwise destroy the function being executed.
        auto step = action_progress_step;
        step();
    }
}

// Expects copies that have already left the model; what is left to do is visual and the final
// destruction. Board and hand copies are handled separately because a hand copy is faded through
// its slot view.
void CharacterSpawner::RemovePreRankCharacters(const CharacterCheckList& copies) {
    for (const engine::Ref<IBoardPiece>& copy : Refs(copies.OnChess)) {
        if (!copy) continue;
        copy->DoRankUpFade([copy] {
            if (IBoardPiece* piece = copy.Get()) {
                piece->ReleaseTile();
                engine::Destroy(piece->PieceObject());
            }
        });
    }
    engine::Ref<InGameCharacterManager> manager(Manager());
    for (const engine::Ref<IBoardPiece>& copy : Refs(copies.OnHand)) {
        if (!copy) continue;
        // The slot is read before the fade, since the update is announced after the copy has been
        // released, and even when the copy no longer exists by then.
        const int slot = copy->HandIndex();
        auto clear = [copy, manager, slot] {
            if (IBoardPiece* piece = copy.Get()) {
                piece->ReleaseHand();
                engine::Destroy(piece->PieceObject());
            }
            if (InGameCharacterManager* board = manager.Get()) board->hand().event_handUpdate.Invoke(slot);
        };
        // Without a hand view there is nothing to fade, so the copy is released and destroyed at
        // once.
        if (IUserHandView* view = handUI_.Get()) {
            view->FadeOutSlot(slot, std::move(clear));
        } else {
            clear();
        }
    }
}

// The pairs are collected before any merge, because merging changes the hand. A hand of A1, A1,
// B1, A1 gives the pairs A1 and B1. A rank created by a merge is checked only if the hand already
// held that pair at the start and its turn is still to come.
void CharacterSpawner::CheckRankUpOnRoundEnd() {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return;
    std::vector<CharacterCheckData> pairs;
    for (IBoardPiece* piece : manager->hand().GetUserHands()) {
        CharacterCheckData pair{piece->CharacterId(), piece->Rank(), nullptr};
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) continue;
        PrintLog::Log(pair.id + " " + std::to_string(pair.rank));
        pairs.push_back(std::move(pair));
    }
    for (const CharacterCheckData& pair : pairs) CheckRankUpOnRoundEnd(pair.id, pair.rank);
}

// No piece is bought here, so three existing copies are needed instead of two. The count is capped
// at three, so any other value means too few. The merge has no trail start and does not advance
// the tutorial.
void CharacterSpawner::CheckRankUpOnRoundEnd(const std::string& id, int rank) {
    if (rank >= MaxRank(id)) return;
    CharacterCheckList copies = CheckUserCharacters(id, rank);
    if (copies.Count() != 3) return;
    MergeInto(std::move(copies), id, rank + 1, nullptr, false);
}

IBoardPiece* CharacterSpawner::CreateNewCharacter(const std::string& id, int rank, bool isEnemy,
                                                  std::shared_ptr<CharacterSettingData> data,
                                                  const std::function<void(IBoardPiece&)>& callback, bool isBoss) {
    if (data == nullptr) {
        PrintLog::LogError("CreateNewCharacter Data Null" + id);
        data = std::make_shared<CharacterSettingData>(id);
    }
    // The default factory is made at first need, so one set earlier through SetPieceFactory is
    // kept.
    if (factory_ == nullptr) factory_ = std::make_unique<FighterPieceFactory>();
    AddressablesManager* loader = AddressablesManager::Instance();
    const std::string address = factory_->TemplateAddress(isEnemy);
    std::shared_ptr<engine::ObjectTemplate> prefab;
    // An empty address means the factory uses no template; the load and its error message are both
    // skipped.
    if (!address.empty()) {
        prefab = loader != nullptr ? loader->LoadAsset<engine::ObjectTemplate>(address) : nullptr;
        if (prefab == nullptr) PrintLog::LogError("CreateNewCharacter characterPrefab Null");
    }
    std::shared_ptr<const CharacterSpotSO> spotSO;
    if (const auto* info = data->infodata(); info != nullptr && loader != nullptr) {
        const std::string path = info->Get_PathSpotSOData(data->GetCurrentCostumeID());
        if (!path.empty()) spotSO = loader->LoadAsset<CharacterSpotSO>(path);
    }
    if (spotSO == nullptr) PrintLog::LogError("CreateNewCharacter spotSO Null");

    engine::GameObject* object = prefab != nullptr ? &prefab->Instantiate(nullptr) : nullptr;
    // The fallback object gets a "Spine" child so that the scaling below still finds one.
    if (object == nullptr) {
        object = &engine::GameObject::Create();
        engine::GameObject::Create("Spine", object);
    }
    object->SetName(std::string(isEnemy ? "Enemy" : "User") + "_" + id + "_" + std::to_string(rank) + "Rank");
    IBoardPiece& piece = factory_->AddPiece(*object, isEnemy);
    if (engine::GameObject* skeleton = object->FindChild("Spine")) {
        // The boss factor applies only to enemies: a boss is scaled to 0.85 * 1.5 = 1.275, any
        // other piece to 0.85. User pieces get a negative x, which mirrors them against the
        // enemies.
        const float scale = isEnemy && isBoss ? kSkeletonScale * kBossScale : kSkeletonScale;
        skeleton->GetTransform().SetLocalScale({isEnemy ? scale : -scale, scale, scale});
    }
    piece.SetData(std::move(data), std::move(spotSO), rank);
    // The callback runs after SetData, because placing a piece on the board generates its battle
    // core from the piece.
    if (callback) callback(piece);
    return &piece;
}

void CharacterSpawner::AddRoundEnemies(const StageDatas::BattleInfo& battleInfo, int round) {
    if (round < 0 || round >= static_cast<int>(battleInfo.rounds.size())) {
        PrintLog::LogWarning("AddRoundEnemies: no round " + std::to_string(round));
        return;
    }
    // A negative boss index marks no enemy as boss. The comparison uses the raw position from the
    // data, before IndexToPos converts it.
    const int bossIndex = battleInfo.GetBossIndex(round);
    for (const auto& enemy : battleInfo.rounds[static_cast<std::size_t>(round)].characters) {
        AddEnemyCharacter(IndexToPos(enemy.position), enemy.id, enemy.rank,
                          bossIndex >= 0 && bossIndex == enemy.position, false);
    }
}

// The record is built from the id alone, so the user's own data for the same character plays no
// part.
void CharacterSpawner::AddEnemyCharacter(TilePos position, const std::string& id, int rank, bool isBoss,
                                         bool activeSpawn) {
    InGameCharacterManager* manager = Manager();
    if (manager == nullptr) return;
    CreateNewCharacter(
        id, rank, true, std::make_shared<CharacterSettingData>(id),
        [manager, position, activeSpawn](IBoardPiece& piece) {
            manager->enemyChess().AddChess(position, piece,
                                           activeSpawn ? eCharacterState::OnChess : eCharacterState::Disable);
        },
        isBoss);
}

// A null tutorial still installs the hook, but ClearStep then returns without doing anything.
void CharacterSpawner::SetTutorialMethod(IBattleTutorial* tutorial) {
    tutorial_ = tutorial != nullptr ? RefTo(*tutorial) : engine::Ref<IBattleTutorial>();
    engine::Ref<CharacterSpawner> self(*this);
    action_progress_step = [self] {
        if (CharacterSpawner* spawner = self.Get()) spawner->ClearStep();
    };
}

// While another step is current the hook stays in place, so a later bought merge tries again. Once
// the step is completed the hook is removed and does not fire a second time.
void CharacterSpawner::ClearStep() {
    IBattleTutorial* tutorial = tutorial_.Get();
    if (tutorial == nullptr || !tutorial->IsCurrentStep("Step_RankUp1")) return;
    tutorial->ForceCompleteCallNaniCurrentStep();
    action_progress_step = nullptr;
}

}  // namespace plumvale
