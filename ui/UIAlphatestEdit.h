// Lets touches pass through the more transparent pixels of an image.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace plumvale {

/// When it starts, `image_target`'s minimum alpha for hit testing becomes `alpha`.
class UIAlphatestEdit : public engine::Component {
public:
    float alpha = 0.0f;
    engine::Ref<engine::Image> image_target;

protected:
    void Start() override;
};

}  // namespace plumvale
