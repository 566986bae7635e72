// PanelDefeat and PanelGiveup: the panels that end a battle without a win. Neither sends a
// request: every button runs a callback that the round flow binds to the result strategy.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// The defeat panel: the representative character (or the default figure) in the groggy pose,
/// Retry with the stage's stamina cost, Return and the character list. Main thread only.
class PanelDefeat : public engine::Copyable<PanelDefeat, CanvasGroupControl> {
public:
    using Action = std::function<void()>;
    static constexpr const char* kFigureSkin = "Star3";
    static constexpr const char* kFigureAnimation = "Groggy";

    engine::Ref<engine::SkeletonGraphic> spine_char;
    engine::Ref<engine::SkeletonGraphic> spine_curtain;
    Action onRetry;
    Action onReturn;
    Action OnGoCharacterManagement;
    /// The cost text on Retry; its parent object is the cost badge.
    engine::Ref<engine::Text> text_SP;
    engine::Ref<engine::GameObject> btnGoCM;
    engine::Ref<engine::GameObject> btnRetry;

    /// The stamina cost of the stage; the round flow's stage when not set here.
    std::function<std::int64_t()> stageCost;

    /// The base open, the curtain's "close", the figure's "Groggy"; the cost written "N0", or
    /// the badge hidden for a cost of 0.
    void Open() override;
    void OnClickedRetry();
    void OnClickReturnLobby();
    void OnClickOpenCharacterManagementPaenl();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// The first enable finds both skeletons and loads the figure.
    void OnEnable() override;

private:
    bool prepared_ = false;
};

/// The give-up confirmation behind the battle option panel's button. Main thread only.
class PanelGiveup : public engine::Copyable<PanelGiveup, CanvasGroupControl> {
public:
    static constexpr const char* kOpenSound = "AudioFiles/UISounds/PopUpOpen.ogg";
    static constexpr const char* kCloseSound = "AudioFiles/UISounds/PopOutClose.ogg";
    static constexpr const char* kAcceptSound = "AudioFiles/UISounds/ButtonRefusal.ogg";

    std::function<void()> action_load_lobby;

    void Open() override;
    /// The cancel button: closes with nothing else changed.
    void Close() override;
    /// The accept button: the refusal sound, then `action_load_lobby`.
    void OnClickedAcceptForgive();
};

}  // namespace plumvale
