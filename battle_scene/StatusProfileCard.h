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
    engine::Ref<engine::Image> image_profile;
    std::array<engine::Ref<engine::Image>, 3> image_ranks{};
    /// Where under the card the focus particle goes (its child index).
    int effectTargetIndex = 0;
    /// The grey material's id.
    std::string grayscale = "Grayscale";

    /// Shows the card for `character`: mini card and stars of `rank`, bars bound to the piece,
    /// the card active and not grey; it greys when the piece's HP reaches 0. A press calls
    /// `focus` unless the card is grey, the release `unfocus`.
    void SetData(IBoardPiece& character, const std::string& id, int rank, FocusCallback focus,
                 std::function<void()> unfocus);
    /// Shows or hides the bars.
    void ConditionVisible(bool on);
    /// Deactivates the card.
    void SetInActive();
    /// The piece shown, or null once it is gone.
    IBoardPiece* targetCharacter() const { return target_.Get(); }
    bool IsGrey() const { return grey_; }
    UIConditionStatus* conditionStatus();

    /// A press on the card.
    void OnPress();
    /// The release of that press.
    void OnRelease();

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void SetGrey(bool grey);

    engine::Ref<IBoardPiece> target_;
    engine::Ref<UIConditionStatus> status_;
    FocusCallback focus_;
    std::function<void()> unfocus_;
    bool grey_ = false;
    bool pressed_ = false;
};

}  // namespace plumvale
