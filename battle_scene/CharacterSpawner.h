// CharacterSpawner: makes every battle piece: recruits into the hand or, when a purchase
// completes three equal copies, one piece of a higher rank (the rank-up merge); the merge pass
// after a won round; and each round's enemies.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle_scene/BoardPresentation.h"
#include "battle_scene/CharacterCheckList.h"
#include "battle_scene/IBoardTiles.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace plumvale {

class CharacterSettingData;
class IBattleTutorial;
class IBoardPiece;
class InGameCharacterManager;
namespace StageDatas {
struct BattleInfo;
}  // namespace StageDatas

/// A component of the battle scene; keeps only its scene references and the tutorial hook.
/// A merge is decided and its piece made within one call; consumed copies leave the board model
/// at once and only their visuals fade. Main thread only.
class CharacterSpawner final : public engine::Component {
public:
    /// Logged when more than two copies of a rank exist where a merge is decided.
    static constexpr const char* kMergeError = "뭔가...뭔가 잘못됐음";
    static constexpr float kSkeletonScale = 0.85f;
    static constexpr float kBossScale = 1.5f;

    /// Run after every merge bought in the shop (the tutorial's rank-up step); may be empty.
    std::function<void()> action_progress_step;

    /// What a purchase of (id, rank) would do, decided before anything is charged.
    struct MergePlan {
        enum class Outcome { ToHand, Merge, Refused };
        Outcome outcome = Outcome::ToHand;
        /// Every copy the merge consumes, rank by rank (board copies first in each rank).
        CharacterCheckList copies;
        /// The rank of the merged piece.
        int newRank = 0;
    };

    /// The highest rank the data gives the character a price for (at least 1); merges stop
    /// there.
    static int MaxRank(const std::string& id);

    /// Replaces the maker of pieces (fighter pieces from the piece templates by default).
    void SetPieceFactory(std::unique_ptr<IPieceFactory> factory);
    /// The scene's rank-up effect; when there is none, an object "EffectSpawner" with the
    /// headless effect is made and kept.
    IRankUpEffect& EffectSpawner();

    /// The copies of (id, rank): board copies (only while preparing) then hand copies, three at
    /// most.
    CharacterCheckList CheckUserCharacters(const std::string& id, int rank);
    /// Decides a purchase: two copies merge (chaining while each next rank has two copies, up
    /// to `MaxRank`); three copies at a rank that could merge refuse it with `kMergeError`.
    MergePlan PlanPurchase(const std::string& id, int rank);
    /// Whether a purchase fits: it merges, or it goes to the hand and a slot is free.
    bool CanAddCharacter(const std::string& id, int rank);
    /// Makes the bought piece in the hand, or merges it. False (nothing made) when the purchase
    /// does not fit. `tfBuyNode`: where the rank-up trail starts (may be null).
    bool AddUserCharacter(const std::string& id, int rank, engine::RectTransform* tfBuyNode);
    /// Chooses the merged piece's place and takes the copy standing there off the model and
    /// destroys it at once: the first board copy's tile; without one, the lowest hand slot that
    /// is free or holds a copy. Returns (id, rank, the tile or none).
    CharacterCheckData CreateRankUpChar(CharacterCheckList& copies, const std::string& id, int rank);
    /// Makes one piece and passes it to `callback` before returning; null when it could not be
    /// made. Missing data, template or spot asset are logged and the piece made with what there
    /// is (a character without a record gets a base one).
    IBoardPiece* CreateNewCharacter(const std::string& id, int rank, bool isEnemy,
                                    std::shared_ptr<CharacterSettingData> data,
                                    const std::function<void(IBoardPiece&)>& callback, bool isBoss);
    /// Fades out and destroys the consumed copies: a board copy's body fades (0.5 s) and it is
    /// then released and destroyed; a hand copy's slot view fades, then the slot is announced
    /// and the copy destroyed.
    void RemovePreRankCharacters(const CharacterCheckList& copies);
    /// The pass after a won round: for each distinct (id, rank) of the hand, in slot order,
    /// merges a triple one rank up.
    void CheckRankUpOnRoundEnd();
    void CheckRankUpOnRoundEnd(const std::string& id, int rank);
    /// Every enemy of round `round` (from 0): on its tile, hidden, the boss tile's one as boss.
    void AddRoundEnemies(const StageDatas::BattleInfo& battleInfo, int round);
    /// One enemy from a base record, on the enemy tile at `position`: `OnChess` with
    /// `activeSpawn`, else `Disable`.
    void AddEnemyCharacter(TilePos position, const std::string& id, int rank, bool isBoss, bool activeSpawn);

    /// Hooks the tutorial step "Step_RankUp1" on the next bought merge.
    void SetTutorialMethod(IBattleTutorial* tutorial);
    /// Completes the rank-up step when it is current, then unhooks itself.
    void ClearStep();

protected:
    /// Registers the battle presentation's component types, which the piece templates hold.
    void Awake() override;

private:
    InGameCharacterManager* Manager();
    eGameState GameState();
    void MergeInto(CharacterCheckList copies, const std::string& id, int newRank, engine::RectTransform* tfBuyNode,
                   bool progressStep);
    void TakeOutOfModel(const CharacterCheckList& copies);

    SceneLookup<InGameCharacterManager> characterManager_;
    SceneLookup<IInGameFlow> inGameFlowManager_;
    SceneLookup<IRankUpEffect> effectSpawner_;
    SceneLookup<IUserHandView> handUI_;
    std::unique_ptr<IPieceFactory> factory_;
    engine::Ref<IBattleTutorial> tutorial_;
};

}  // namespace plumvale
