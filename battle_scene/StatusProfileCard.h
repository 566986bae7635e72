// StatusProfileCard: the portrait card of one of the player's pieces on the bottom run panel:
// mini card, rank stars and the piece's bar pair; greyed once the piece's HP is gone.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"

namespace plumvale {

class IBoardPiece;
class UIConditionStatus;

/// A component on each card; its parts are found by name when it wakes ("CharacterProfile",
/// "RankIcon1" to "RankIcon3") and its bars among its children. Main thread only.
class StatusProfileCard final : public engine::Copyable<StatusProfileCard>, public engine::PointerReceiver {
public:
    using FocusCallback = std::function<void(StatusProfileCard&)>;

    // Set in the scene.
    engine::Ref<engine::Image> image_character;
    std::array<engine::Ref<engine::Image>, 3> image_ranks{};
    /// Where under the card the focus particle goes (its child index).
    int effectTargetIndex = 0;
    /// The grey material's id.
    std::string grayscale = "Grayscale";

    /// The card's piece is focused.
    bool isFocus = false;
    /// The card is grey: its piece's HP is gone.
    bool onGray = false;

    /// Binds the card to `character` for a round: stores the callbacks and the piece, clears
    /// `isFocus` and `onGray`, switches the card on, shows the mini card and the first `rank`
    /// stars, subscribes the bars to the piece (dropping an earlier piece's reports) and shows
    /// them. When the piece's HP reaches 0 the card greys and ends a focus.
    void SetData(IBoardPiece& character, const std::string& id, int rank, FocusCallback focus,
                 std::function<void()> unfocus);
    /// The mini card of rank `rank` (basic costume) with the loader's fade-in; the first `rank`
    /// stars enabled, the later ones disabled.
    void UpdateResources(const std::string& id, int rank);
    /// With true the picture and every active, enabled star take the grey material; with false
    /// the picture and all stars take the default one back.
    void PutGrayOnCard(bool on);
    /// Shows or hides the bars.
    void ConditionVisible(bool on);
    /// Deactivates the card.
    void SetInActive();
    /// Unless the card is grey: raises the focus callback and sets `isFocus` (the press).
    void SetFocusCharacter();
    /// When focused: raises the unfocus callback and clears `isFocus` (the end of the press).
    void SetUnFocusCharacter();
    /// Forwarded to the bars.
    void UpdateHPProgress(int cur, int max, bool showDirect);
    void UpdateMPProgress(float cur, int max, bool showDirect);

    /// The piece shown, or null once it is gone.
    IBoardPiece* targetCharacter() const { return target_.Get(); }
    bool IsGrey() const { return onGray; }
    UIConditionStatus* conditionStatus();

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    engine::Ref<IBoardPiece> target_;
    engine::Ref<UIConditionStatus> status_;
    FocusCallback focus_;
    std::function<void()> unfocus_;
};

}  // namespace plumvale
