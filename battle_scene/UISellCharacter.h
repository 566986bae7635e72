// UISellCharacter: the sell button, which refunds a piece's deploy price at its rank.
#pragma once

#include "battle_view/SceneLookup.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

class IBoardPiece;
class InGameCharacterManager;
class UserCostManager;

/// Its object carries the tag "SellButton". Closed when created; open only while a drag runs.
/// Main thread only.
class UISellCharacter : public engine::Copyable<UISellCharacter, CanvasGroupControl> {
public:
    static constexpr const char* kTag = "SellButton";

    engine::Ref<engine::Image> Image;
    engine::Color FocusColor = engine::Color::White();
    engine::SoundClip sfx_sell;

    /// Takes the piece off the hand or the board (its tile released) and destroys it (at the end
    /// of the frame), then adds the deploy price of its character at its rank to the currency and
    /// plays the sale sound. Id and rank are read before anything is taken away.
    void SellCharacter(IBoardPiece& piece);
    /// The pointer enters or leaves the button: `FocusColor`, or white again.
    void OnFocus();
    void UnFocus();

    SceneLookup<UserCostManager> costManager;
    SceneLookup<InGameCharacterManager> characterManager;

protected:
    void Awake() override;
};

}  // namespace plumvale
