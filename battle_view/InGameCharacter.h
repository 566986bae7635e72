// InGameCharacter: one fighter piece of the battle scene (body, bars, rank badge, anchors, voice)
// with its placement on the bench and the board; UserCharacter and EnemyCharacter are the two
// sides' forms.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "battle_view/IFighterPiece.h"
#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/MulticastCallback.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Renderer.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "gamedata/definitions/eIngameVoice.h"

namespace plumvale {

class BackgroundDirector;
class BasicAttackRoot;
class BattleFontSpawner;
class BattleMode_Character;
class BuffEffectManager;
class BuffIconManager;
class CharacterSettingData;
class ConditionStatus;
class EffectLabelManager;
class InGameTimeController;
class RankIcon;
class SkillEventSubject;
class SkillRoot;
class SpineObject;
enum class eFontType;

enum class eCharacterState { OnHand = 0, OnChess = 1, OnChessStageEnd = 2, OnBuyPanel = 3, Disable = 4 };

/// What a piece needs of a board cell (the battle scene's tiles implement it).
class ICharacterTile {
public:
    virtual ~ICharacterTile() = default;
    /// The cell number, row x 3 + lane.
    virtual int GetTileIndex() const = 0;
    /// The cell's world position.
    virtual engine::Vector3 TilePosition() const = 0;
};

/// The piece's object holds this component; its template has the children "Spine" (with the
/// seven anchors below it), "ConditionStatus" and "RankIcon". Scene-wide helpers are found by
/// type on first use and looked up again once gone. Main thread only.
class InGameCharacter : public engine::Copyable<InGameCharacter>,
                        public IFighterPiece,
                        public ISkillEventSubscriber,
                        public IInGameTimeFollower {
public:
    /// The anchors, by index.
    static constexpr std::array<const char*, 7> kSpotNames{"BasicAttack", "SkillCast",        "Top", "Middle", "Bottom",
                                                           "ZoomPoint",   "SpawnEffectPoints"};
    enum Spot { BasicAttack = 0, SkillCast, Top, Middle, Bottom, ZoomPoint, SpawnEffectPoints };
    static constexpr const char* kSortingLayer = "IngameLayer_Contents";
    static constexpr const char* kNoSpineSkinError = "Not exist spine fix skin name";
    static constexpr const char* kNullTileError = "SetTile's Parameter can't be null";
    /// Metres the piece stands below its cell's position.
    static constexpr float kBelowTile = 0.5f;
    /// How far above the Top anchor the bars sit.
    static constexpr float kBarsAboveTop = 0.1f;

    MulticastCallback<int, int, bool> callback_update_hp;
    MulticastCallback<float, int, bool> callback_update_mp;
    MulticastCallback<bool> callback_status_visible;
    std::function<void()> callback_aura_visible;
    std::function<void()> callback_aura_invisible;

    std::string characterId;
    std::shared_ptr<const CharacterSettingData> serverData;
    eSpawnType spawnType = eSpawnType::Landing;
    int handIndex = -1;
    /// The templates of the character's basic-attack and skill roots: inactive copies of the
    /// loaded templates kept under the piece, each action playing a fresh copy of one. None when
    /// the character has no such template; its actions then land at once.
    engine::Ref<BasicAttackRoot> prefab_basicAttack;
    engine::Ref<SkillRoot> prefab_skill;

    /// Full set-up of a fresh piece: anchors from `spotSO`, rank and badge, the skin and the
    /// skeleton, the effect templates of the costume worn, the render order. A template that lacks an anchor is
    /// refused: the error names the template and the anchor, and nothing is set up (false).
    bool SetData(std::shared_ptr<const CharacterSettingData> settingData, const CharacterSpotSO& spotSO, int rank);
    /// The skin a piece of this character shows at `rank`, or empty when none can be chosen (a
    /// monster without a fixed skin; `error` then says so).
    static std::string ChooseSkin(const CharacterSettingData& data, int rank, std::string& error);

    /// Throws std::invalid_argument kNullTileError for none.
    virtual void SetTile(ICharacterTile* tile);
    virtual void ReleaseTile() {}
    ICharacterTile* GetTile() const { return tile.Get(); }
    void SetHand(int index);
    void ReleaseHand() { handIndex = -1; }

    eCharacterState curState() const { return state; }
    eCharacterState PreState() const { return preState; }
    void SetCurState(eCharacterState value);

    const std::shared_ptr<BattleMode_Character>& coreData() const { return battlemodeData; }
    /// Binding a combatant sets the bars to its HP and MP at once; none only unbinds.
    void SetCoreData(std::shared_ptr<BattleMode_Character> combatant);
    bool IsAlive() const;
    int Rank() const { return rank; }

    /// The icon row of this piece's statuses, or null.
    BuffIconManager* buffIcons() const { return buffIconRow.Get(); }
    void SetBuffIconRow(BuffIconManager* row);
    virtual void SetBuffIconManager() {}
    virtual void SetPrePareRound() {}
    /// The fight starts: cut-ins and time control followed, icon row chosen, bars shown, badge
    /// faded out, HP listeners told the combatant's HP.
    void OnRoundStart();
    void ShowStatus(bool on) { callback_status_visible(on); }
    /// Plays the voice (not for monsters, nor while effects are off), cutting off the last one.
    void PlayCharacterVoice(eIngameVoice type);
    /// Removes the piece's status effects and icons.
    void ReleaseAllBuffItems();
    /// Back to the resting animation: Groggy while stunned, else Idle.
    void ReturnToPreAni();
    /// The stage map's spawn effect at spawn spot `index` (the last one for a larger index).
    void ShowSpawnEffect(int index);
    /// The spawn spot a spawn event of `index` uses (the last one for a larger index), or null
    /// when the piece has none.
    engine::Transform* SpawnSpot(int index);
    /// A number popup of `type` at this piece.
    void ShowFont(eFontType type, int value);

    /// The anchor objects, found under the skeleton object on first use; none for a missing one.
    const std::array<engine::Ref<engine::GameObject>, 7>& tfSpots();
    /// The anchor's transform, or null when the template lacks it.
    engine::Transform* SpotTransform(int index);
    SpineObject* Spine();
    ConditionStatus* conditionStatus();
    RankIcon* rankIcon();
    engine::SortingGroup& sortingGroup();
    engine::AudioSource& audioSource();

    SkillEventSubject* SkillSubject();
    InGameTimeController* TimeController();
    BattleFontSpawner* FontSpawner();
    EffectLabelManager* LabelManager();
    BuffEffectManager* buffEffectManager();
    BackgroundDirector* BackgroundDir();

    engine::Vector3 ZoomPointPosition() const override;

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;
    void Follow() override;
    void UnFollow() override;
    void SetUnScaledTime(bool value) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// The Spawn animation once, then the resting one.
    void PlaySpawnOnce();
    void FadeRankIcon(bool visible);
    void ClearTile() { tile = nullptr; }

private:
    void SetCharacterResourcesActive(bool on);
    /// The root template at `address` loaded (blocking) and kept as an inactive child of the
    /// piece; none, logged, when it does not load or holds no Root.
    template <class Root>
    Root* LoadRootTemplate(const std::string& address);
    /// The anchor names the template lacks, joined by ", ".
    std::string MissingSpots();

    SceneLookup<SkillEventSubject> skillEventSubject;
    SceneLookup<InGameTimeController> timeController;
    SceneLookup<BattleFontSpawner> fontSpawner;
    SceneLookup<EffectLabelManager> labelManager;
    SceneLookup<BuffEffectManager> buffeffect;
    SceneLookup<BackgroundDirector> stageback;
    engine::Ref<BuffIconManager> buffIconRow;
    std::shared_ptr<BattleMode_Character> battlemodeData;
    int rank = 1;
    engine::Ref<ICharacterTile> tile;
    eCharacterState state = eCharacterState::OnHand;
    eCharacterState preState = eCharacterState::OnHand;
    engine::Ref<SpineObject> spine;
    engine::Ref<ConditionStatus> status;
    engine::Ref<RankIcon> ri;
    std::array<engine::Ref<engine::GameObject>, 7> spots{};
    bool spotsFound = false;
};

/// A piece of the player's side; its statuses show on its HUD card's icon row.
class UserCharacter final : public engine::Copyable<UserCharacter, InGameCharacter> {
public:
    /// Also the Spawn voice when the piece came from the bench.
    void SetTile(ICharacterTile* tile) override;
    /// Off the board: no cell, state Disable.
    void ReleaseTile() override;
    /// Spawn, bars hidden, badge faded in.
    void SetPrePareRound() override;
};

/// A piece of the enemy side, with its own icon row in the world.
class EnemyCharacter final : public engine::Copyable<EnemyCharacter, InGameCharacter> {
public:
    void ReleaseTile() override { ClearTile(); }
    /// The BuffIconManager on the piece's own object.
    void SetBuffIconManager() override;
    /// Spawn, bars shown, badge faded in.
    void SetPrePareRound() override;
};

}  // namespace plumvale
