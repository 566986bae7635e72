// PanelBottomRun: the bottom strip during a round: one portrait card per piece of the player's
// side with its bars, and a focus arrow over the piece whose card is pressed.
#pragma once

#include <vector>

#include "battle_scene/StatusProfileCard.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/ui/SpriteRenderer.h"
#include "ui/ParticleController.h"

namespace plumvale {

class IBoardPiece;
class SkillEventSubject;

/// A scene component; the round flow calls `OnRoundStart` with the player's board pieces at round
/// start and `Close` at round end. It needs at least as many cards as the board has places.
/// Main thread only.
class PanelBottomRun final : public engine::Copyable<PanelBottomRun>, public ISkillEventSubscriber {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> arroweffect;
    engine::Ref<engine::GameObject> cardeffect;
    /// The hidden anchored y.
    float yValue = -250.0f;
    engine::Curve curve_showup;
    /// Seconds of the slides, and of game time before the slide up at round start.
    float duration = 0.25f;

    void Open() { ShowUpAnimation(); }
    void Close();
    /// Fills the cards with `user` (board order), hides the arrow and, after `duration` seconds
    /// of game time, slides up; registers for skill cut-ins.
    void OnRoundStart(const std::vector<IBoardPiece*>& user);
    /// Shows or hides the bars of every active card; a show is ignored while the panel is not
    /// open.
    void SetAllProfileVisible(bool on);
    /// Piece i gets card i; cards beyond the pieces are deactivated.
    void SetProfileItems(const std::vector<IBoardPiece*>& user);
    void SetFocusCard(StatusProfileCard& card) { ShowArrow(card); }
    void SetUnFocusCard() { HideArrow(); }
    /// Only for a living piece: the card particle under the card, the arrow at the piece's
    /// third anchor with the piece's sorting, both shown.
    void ShowArrow(StatusProfileCard& card);
    void HideArrow();
    void ShowUpAnimation();
    void ShowDownAnimation();
    void ClearProfiles() {}

    /// The portrait cards among the children in child order, gathered on first use.
    const std::vector<engine::Ref<StatusProfileCard>>& profileCards();
    bool isopen() const { return isopen_; }
    bool ArrowShown() const;

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::SpriteRenderer* arrowrender();
    ParticleController* controller_card();
    void StopCardEffect();

    std::vector<engine::Ref<StatusProfileCard>> cards_;
    bool cardsGathered_ = false;
    bool isopen_ = false;
    engine::Ref<engine::SpriteRenderer> arrowrender_;
    engine::Ref<ParticleController> controller_card_;
    SceneLookup<SkillEventSubject> skillSubject;
};

}  // namespace plumvale
