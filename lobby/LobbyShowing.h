// Whether a lobby block takes input: from the start of its opening fade to the end of its closing.
#pragma once

#include "engine/core/GameObject.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale::lobby {

/// A block's lists fill while it opens: its alpha is still 0 on the frame of `Open`.
inline bool Showing(CanvasGroupControl& block) {
    engine::CanvasGroup* group = block.canvasGroup();
    return group != nullptr && group->blocksRaycasts && block.GetGameObject().ActiveInHierarchy();
}

}  // namespace plumvale::lobby
