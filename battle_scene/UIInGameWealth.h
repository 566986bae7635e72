// UIInGameWealth: the board counter: how many of the six board places the player has filled.
#pragma once

#include "battle_view/SceneLookup.h"
#include "core/ScopedSubscription.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace plumvale {

class InGameCharacterManager;

/// A battle HUD component. Main thread only.
class UIInGameWealth final : public engine::Component {
public:
    /// The child text "TextCharacterCount", taken when it wakes.
    engine::Ref<engine::Text> TextCharacterCount;

    /// "<color=#ffbe46>{count}</color>/6".
    void UpdateCharacterCountUI();

    SceneLookup<InGameCharacterManager> characterManager;

protected:
    void Awake() override;
    void Start() override;

private:
    ScopedSubscription subscription_;
};

}  // namespace plumvale
