// HeadlessPiece: a battle piece without a presentation: it keeps the board state (tile, hand
// slot, state, logic character) and times its rank-up fade, but draws nothing.
#pragma once

#include <memory>
#include <string>

#include "battle_scene/IBoardPiece.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace plumvale {

// Stands in for a drawn piece by storing what the board sets and giving it back through the same
// interface. SetData has to come first for the id, rank and server data to mean anything; tile,
// hand slot and state change independently of it afterwards. Calls that need a presentation either
// do nothing or return an empty visual, so callers have to cope with a piece that has none.
class HeadlessPiece final : public engine::Component, public IBoardPiece {
public:
    // The side is fixed for the piece's life and decides whether ReleaseTile disables it.
    explicit HeadlessPiece(bool enemy) : enemy_(enemy) {}

    void SetData(std::shared_ptr<const CharacterSettingData> settingData, std::shared_ptr<const CharacterSpotSO> spotSO,
                 int rank) override;
    const std::string& CharacterId() const override { return characterId_; }
    int Rank() const override { return rank_; }
    const std::shared_ptr<const CharacterSettingData>& ServerData() const override { return serverData_; }
    CharacterTile* GetTile() const override;
    void SetTile(CharacterTile& tile) override;
    void ReleaseTile() override;
    int HandIndex() const override { return handIndex_; }
    void SetHand(int index) override;
    // Clears only the index. The state stays as it was, so a benched piece remains OnHand until
    // another call changes it.
    void ReleaseHand() override { handIndex_ = -1; }
    eCharacterState CurState() const override { return state_; }
    void SetCurState(eCharacterState state) override;
    const std::shared_ptr<BattleMode_Character>& CoreData() const override { return core_; }
    // Shares ownership of the logic character; passing null gives up this piece's share.
    void SetCoreData(std::shared_ptr<BattleMode_Character> core) override { core_ = std::move(core); }
    VisualRef<IBattleModeVisual> AsVisual() override { return nullptr; }
    void ReturnToPreAni() override {}
    void DoRankUpFade(std::function<void()> done) override;
    bool BodyShown() const override;
    engine::GameObject& PieceObject() override { return GetGameObject(); }

    bool IsEnemy() const { return enemy_; }
    eCharacterState PreState() const { return preState_; }
    float BodyAlpha() const { return alpha_; }

private:
    // Takes `done` by value so that the routine owns the callback throughout its wait; a reference
    // could outlive the caller's function object.
    engine::Routine RankUpFade(std::function<void()> done);

    bool enemy_ = false;
    std::string characterId_;
    int rank_ = 1;
    std::shared_ptr<const CharacterSettingData> serverData_;
    std::shared_ptr<const CharacterSpotSO> spot_;
    // Does not own the tile. GetTile returns null after a release or once the tile is gone.
    engine::Ref<CharacterTile> tile_;
    int handIndex_ = -1;
    // A new piece starts as OnHand although its index is -1, so BodyShown is false until a board
    // state is set.
    eCharacterState state_ = eCharacterState::OnHand;
    eCharacterState preState_ = eCharacterState::OnHand;
    std::shared_ptr<BattleMode_Character> core_;
    // Has no setter: it is 1 until the rank-up fade ends and 0 from then on.
    float alpha_ = 1.0f;
};

}  // namespace plumvale
