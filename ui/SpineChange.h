// SpineChange: keeps the UI skeleton of its object at hand for the screens that swap it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"

namespace plumvale {

/// Nothing else happens here.
class SpineChange final : public engine::Component {
public:
    /// The skeleton graphic on the same object, taken when the component starts (none without
    /// one).
    engine::Ref<engine::SkeletonGraphic> spine;

protected:
    void Start() override;
};

}  // namespace plumvale
