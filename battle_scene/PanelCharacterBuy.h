// PanelCharacterBuy: the recruiting shop's side panel: six offers drawn from the party, the
// reroll with its price, the lock that keeps the offers for one round, and the tutorial's
// scripted offers.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "battle_view/eDirectingType.h"
#include "core/ScopedSubscription.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/UiEvent.h"
#include "ui/CanvasGroupControl.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace plumvale {

class CharacterBuyNode;
class IBattleParty;
class IBattleTutorial;
class SidePanelTweener;
class TweenButton;
class UserCostManager;

/// On the panel object: the nodes are the first child of "NodePos1" to "NodePos6", the lock
/// images the children "Unlock" and "Lock". The party comes from the scene's IBattleParty, the
/// currency from its UserCostManager. Main thread only.
class PanelCharacterBuy final : public CanvasGroupControl {
public:
    /// Built in code, not copied from a template.
    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

    static constexpr int kNodeCount = 6;
    static constexpr const char* kTutorialGridError = "듀토리얼 캐릭터구매창세팅 오류 : {0}가 유저데이터에 없습니다.";

    std::array<engine::Ref<CharacterBuyNode>, kNodeCount> NodeRects;
    /// "Unlock" (0) and "Lock" (1); exactly one is shown.
    std::array<engine::Ref<engine::GameObject>, 2> lockImage;
    /// The reroll price label (set in the scene); shows "x{0}".
    engine::Ref<engine::Text> text_cost;
    engine::SoundClip sFx_refresh;
    /// The reroll button (set in the scene); its first bound listener is the normal reroll.
    engine::Ref<TweenButton> button_refresh;
    /// The slide in and out: the SidePanelTweener on the same object, taken when the panel
    /// wakes; none opens and closes in place.
    engine::Ref<SidePanelTweener> panelTweener;
    /// The reroll price: `rerollcost` of the player's level row once the panel wakes.
    int refreshCost = 2;
    /// Fills the offers when the round flow asks: `SetCharacterNodes`, or the tutorial's grid.
    std::function<void()> action_refresh;
    /// The tutorial's two scripted rows of offers (set in the scene).
    std::array<std::array<std::string, kNodeCount>, 2> custombuylist;
    int count_refresh_tutotrial = 0;

    /// The number of offers for a party size: 1, 2, 3, 3, 4, 4, 5, 6 for 1 to 8; 0 otherwise.
    static int GetMaxNodeCount(int partySize);

    /// The draws' source (the engine's when none is set).
    void SetRandom(std::shared_ptr<engine::RandomSource> random) { random_ = std::move(random); }

    /// The base open and the skeletons' fade-in, then the slide in; when it ends every node with
    /// an offer shows its grade effect (at once without a slide).
    void Open() override;
    /// The base close, the skeletons' fade-out, the grade effects hidden, the slide out.
    void Close() override;
    /// New offers, free: the first `GetMaxNodeCount` nodes each draw a party member uniformly
    /// (repeats allowed) at rank 1, the rest are emptied.
    void SetCharacterNodes();
    /// Charges `refreshCost` unless free (nothing happens when short), then draws new offers.
    void RefreshCharacterNodes(bool isFree, bool playSound);
    /// The reroll button; the lock is not consulted.
    void OnClickedRefreshButton() { RefreshCharacterNodes(false, true); }
    void OnClickedLockBtn() { SetLock(!isLocked_); }
    bool Lock() const { return isLocked_; }
    void SetLock(bool locked);
    /// Every node re-evaluates its button against the currency.
    void RefreshNodesBtn();
    /// Opens a closed panel for `StageInit` and `SetNextRound`.
    void PlayDirecting(eDirectingType type);
    /// What the round flow does with the offers after a won round: a set lock is released and
    /// the offers kept; otherwise `action_refresh` draws new ones free of charge.
    void KeepOrRefreshForNextRound();
    /// The party of the battle (empty without one).
    const std::vector<std::string>& PartySetting();

    /// The tutorial battle: the reroll button goes to the tutorial's handler and the first fills
    /// come from `custombuylist`.
    void SetTutorialMethodes(IBattleTutorial* tutorial);
    void OnClickedRefreshButton_Tutorial() { CheckAndRefresh(false, true); }
    /// Acts only while the tutorial's current step is "Step_Refresh1".
    void CheckAndRefresh(bool isFree, bool playSound);
    /// With the grid used up a normal reroll; else charges (nothing when short), fills the next
    /// row, plays the sound and completes the tutorial's step.
    void RefreshCharacterNodes_Tutorial(bool isFree, bool playSound);
    /// Offers row `count_refresh_tutotrial` of the grid (an id the player does not own is logged
    /// and replaced by a drawn party member), then moves to the next row; after the last row the
    /// normal draw and reroll button come back.
    void SetCharacterNodes_Tutorial();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowGradeEffects();
    void PlayRefreshSound();
    void DrawInto(CharacterBuyNode& node);
    engine::RandomSource& Random();

    SceneLookup<IBattleParty> party_;
    SceneLookup<UserCostManager> costManager_;
    engine::Ref<IBattleTutorial> tutorial_;
    std::shared_ptr<engine::RandomSource> random_;
    ScopedSubscription costChanged_;
    engine::ListenerId tutorialListener_ = 0;
    bool isLocked_ = false;
};

}  // namespace plumvale
