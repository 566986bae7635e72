// LauncherButtonDirecting: the pop-in of the launcher's login buttons.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

namespace plumvale {

/// Keeps paused sequences that are not killed when they end; `PlayDirecting` rewinds and plays
/// them all again, so every opening of the buttons replays its pop-in. Sequences run on the
/// tween defaults' clock. Killed with the component. Main thread only.
class LauncherButtonDirecting : public engine::Component {
public:
    /// Seconds each button takes to scale up.
    float speed = 0.05f;
    /// Seconds between one button's pop and the next.
    float delay = 0.04f;
    /// The easing of each pop; linear when empty.
    engine::Curve ease;
    /// Rectangles popped in by `Set`, in list order (set in the scene).
    std::vector<engine::Ref<engine::RectTransform>> btns;
    /// The kept sequences.
    std::vector<engine::Sequence> sequences;

    /// Run once when the login panel is created: every rectangle of `btns` at scale 0 and one
    /// kept sequence that pops them in after 0.15 s, `delay` apart.
    void Set();
    /// Sets the three buttons to scale 0 and keeps one more sequence: 0.15 s, the first pops in
    /// over `speed` seconds, then after `delay` the second, then after `delay` the third.
    void SetLoginButtonSequence(engine::GameObject& first, engine::GameObject& second, engine::GameObject& third);
    /// Rewinds every kept sequence to its start, then plays each forward.
    void PlayDirecting();
    /// Kills every kept sequence without completing it and forgets them.
    void Clear();

protected:
    void OnDestroy() override;

private:
    engine::Sequence NewPopSequence();
    void AppendPop(engine::Sequence& sequence, engine::GameObject& button, float interval);
};

}  // namespace plumvale
