// SpineChange: the skeleton graphic taken from its own object.
#include "ui/SpineChange.h"

#include "engine/core/GameObject.h"

namespace plumvale {

void SpineChange::Start() { spine = GetGameObject().GetComponent<engine::SkeletonGraphic>(); }

}  // namespace plumvale
