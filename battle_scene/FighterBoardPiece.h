// FighterBoardPiece: the board's view of a fighter piece (UserCharacter or EnemyCharacter on the
// same object, with the FighterReactions that make it its combatant's visual), and the factory
// that makes fighter pieces for the spawner.
#pragma once

#include <memory>
#include <string>

#include "battle_scene/BoardPresentation.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_view/InGameCharacter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plumvale {

/// Forwards every board operation to its fighter; once the fighter is gone it reads as an empty
/// piece and changes nothing. Main thread only.
class FighterBoardPiece final : public engine::Component, public IBoardPiece {
public:
    explicit FighterBoardPiece(InGameCharacter& fighter) : fighter_(fighter) {}

    InGameCharacter* Fighter() const { return fighter_.Get(); }

    /// A missing spot asset sets the piece up with its anchors where the template has them.
    void SetData(std::shared_ptr<const CharacterSettingData> settingData, std::shared_ptr<const CharacterSpotSO> spotSO,
                 int rank) override;
    const std::string& CharacterId() const override;
    int Rank() const override;
    const std::shared_ptr<const CharacterSettingData>& ServerData() const override;
    CharacterTile* GetTile() const override;
    void SetTile(CharacterTile& tile) override;
    void ReleaseTile() override;
    int HandIndex() const override;
    void SetHand(int index) override;
    void ReleaseHand() override;
    eCharacterState CurState() const override;
    void SetCurState(eCharacterState state) override;
    const std::shared_ptr<BattleMode_Character>& CoreData() const override;
    void SetCoreData(std::shared_ptr<BattleMode_Character> core) override;
    /// The FighterReactions beside the fighter; empty without them or once the fighter is gone.
    VisualRef<IBattleModeVisual> AsVisual() override;
    void ReturnToPreAni() override;
    /// The skeleton's rank-up fade; without a skeleton `done` runs at once.
    void DoRankUpFade(std::function<void()> done) override;
    bool BodyShown() const override;
    engine::GameObject& PieceObject() override { return GetGameObject(); }

private:
    engine::Ref<InGameCharacter> fighter_;
};

/// Fighter pieces from the user and enemy piece templates: the template's UserCharacter or
/// EnemyCharacter and its FighterReactions (each added when the template has none) and the
/// board view.
class FighterPieceFactory final : public IPieceFactory {
public:
    static constexpr const char* kUserTemplate = "Ingame_Resources/Characters/Character.prefab";
    static constexpr const char* kEnemyTemplate = "Ingame_Resources/Characters/EnemyCharacter.prefab";

    std::string TemplateAddress(bool isEnemy) const override { return isEnemy ? kEnemyTemplate : kUserTemplate; }
    IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) override;
};

}  // namespace plumvale
