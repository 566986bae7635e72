// UIPopup_SweepConfirm: the question before a sweep: the tickets and the stamina it takes against
// what the player holds.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A fading popup of the stage detail. Main thread only.
class UIPopup_SweepConfirm : public engine::Copyable<UIPopup_SweepConfirm, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_SweepConfirm";

    engine::Ref<engine::Text> text_ticketCount;
    engine::Ref<engine::Text> text_requireSPCount;
    /// Told the answer once.
    std::function<void(bool)> action;

    /// "held/needed" of the sweep tickets and of the stamina, then fades in.
    void Set(int ticketQty, std::int64_t spQty, std::function<void(bool)> onResult);
    /// Its two buttons: the answer, once; then fades out.
    void OnClickResult(bool result);

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
