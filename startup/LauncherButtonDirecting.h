// LauncherButtonDirecting: the pop-in of the launcher's login buttons.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale {

/// Its sequences are paused and kept when they end; `PlayDirecting` rewinds and plays them all
/// again, so every opening of the buttons replays its pop-in. Sequences run on the tween
/// defaults' clock. An empty `ease` pops linearly. Main thread only.
class LauncherButtonDirecting : public engine::Copyable<LauncherButtonDirecting, PanelButtonDirecting> {
public:
    /// Rectangles popped in by `Set`, in list order (set in the scene).
    std::vector<engine::Ref<engine::RectTransform>> btns;

    /// Run once when the login panel is created: every rectangle of `btns` at scale 0 and one
    /// kept sequence that pops them in after 0.15 s, `delay` apart; then the base `Set`.
    void Set() override;
    /// Sets the three buttons to scale 0 and keeps one more sequence: 0.15 s, the first pops in
    /// over `speed` seconds, then after `delay` the second, then after `delay` the third.
    void SetLoginButtonSequence(engine::GameObject& first, engine::GameObject& second, engine::GameObject& third);

private:
    engine::Sequence NewPopSequence();
    void AppendPop(engine::Sequence& sequence, engine::GameObject& button, float interval);
};

}  // namespace plumvale
