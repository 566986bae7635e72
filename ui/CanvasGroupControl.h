// CanvasGroupControl: the base of every screen, popup and overlay block: visibility is the alpha
// of one canvas group, touch blocking its raycast flag, opened and closed with a fade or at once.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace plumvale {

/// Fades take 0.25 s on the unscaled clock, so a block opens and closes while the game's time
/// scale is 0. Opening or closing kills the running fade without completing it. Main thread only.
class CanvasGroupControl : public engine::Copyable<CanvasGroupControl> {
public:
    static constexpr float kFadeSeconds = 0.25f;

    /// Opening activates every direct child; the fading close deactivates them when its fade
    /// ends. `ImmediateltyClose` does the reverse: it deactivates the children only when clear.
    bool closewithdeactivate = false;
    /// The block's group; when left empty, the group on the same object is taken on first use.
    engine::Ref<engine::CanvasGroup> cg;
    /// Names of the opening and closing sounds; nothing here plays them.
    std::string audioclip_Open = "PopOutOpen";
    std::string audioclip_Close = "PopOutClose";
    /// While a block with this flag is open the device back key does nothing (the lobby reads it).
    bool disablebackbutton = false;

    /// The cached canvas group; none when the object has none.
    engine::CanvasGroup* canvasGroup();
    /// True exactly while the group's alpha is not 0: a block fading out still counts as open.
    bool IsOpen();

    /// At once: children activated (with `closewithdeactivate`), alpha 1, raycasts on.
    virtual void ImmediateltyOpen();
    /// At once: children deactivated (without `closewithdeactivate`), alpha 0, raycasts off.
    virtual void ImmediateltyClose();
    /// Children activated (with `closewithdeactivate`), raycasts on at once, fade in.
    virtual void Open();
    /// Fade out; at its end children deactivated (with `closewithdeactivate`), raycasts off.
    virtual void Close();

protected:
    /// Stops every running tween of the group without completing it.
    void KillFades();
    void SetChildrenActive(bool active);
};

}  // namespace plumvale
