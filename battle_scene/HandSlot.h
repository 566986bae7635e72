// HandSlot and UIUserHand: the hand's six slot views beside the board.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "battle_scene/BoardPresentation.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace plumvale {

class IBoardPiece;
class InGameCharacterManager;

/// One slot view; its object carries the tag "HandSlot". Main thread only.
class HandSlot final : public engine::Component {
public:
    static constexpr const char* kTag = "HandSlot";

    /// 0 to 5.
    int index = 0;
    /// The children "CharacterCard" and "CharacterName" and its own rectangle, taken when it wakes.
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> characterName;
    engine::Ref<engine::RectTransform> rectTransform;

    /// The piece on this slot, or none.
    IBoardPiece* Character() const { return SlotCharacter.Get(); }
    /// Sets the piece and refreshes the view: without one the card and the name are off; with
    /// one both are white at scale 1 again, the name shows "CharacterName/<id>" and the card
    /// "GUI/Characters/Card_Ingame/<key>_<rank>.png".
    void SetCharacter(IBoardPiece* piece);
    /// The card and the name fade to alpha 1 (`fadeIn`) or 0 and shrink to scale 0 over 0.25 s of
    /// real time; `callback` runs when the name's fade completes.
    void FadeInOut(bool fadeIn, std::function<void()> callback);

protected:
    void Awake() override;

private:
    engine::Ref<IBoardPiece> SlotCharacter;
};

/// The hand view: the six slots are its children "HandSlot_1" to "HandSlot_6" (slot i gets index
/// i - 1); it follows the board's hand. A scene component.
class UIUserHand final : public engine::Component, public IUserHandView {
public:
    std::array<engine::Ref<HandSlot>, 6> hands;

    /// Slot `index` shows the hand's piece at that index, or none.
    void UpdateHands(int index);
    void FadeOutSlot(int index, std::function<void()> done) override;

    SceneLookup<InGameCharacterManager> characterManager;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::uint64_t subscription_ = 0;
};

}  // namespace plumvale
