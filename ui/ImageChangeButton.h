// ImageChangeButton: the highlighted and the normal look of a toggle-like button (sprite, label
// colour and label term).
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// Missing parts are skipped. Main thread only.
class ImageChangeButton : public engine::Copyable<ImageChangeButton> {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    engine::SpritePtr sprite_change;
    engine::Color color_textchange = engine::Color::White();
    /// Label terms; empty leaves the label as it is.
    std::string localizingID_origin;
    std::string localizingID_change;
    engine::SpritePtr sprite_origin;
    engine::Color color_origin = engine::Color::White();

    /// The changed look: `sprite_change` (when set), `color_textchange`, `localizingID_change`.
    void ChangeImageNColor();
    /// The original look.
    void ChangeBackToOrigin();
    /// The button on the same object becomes interactable or not.
    void SetInteractable(bool interactable);

    void OnCloned(const engine::CloneMap& map) override;

private:
    void Apply(const engine::SpritePtr& sprite, engine::Color color, const std::string& term);
};

}  // namespace plumvale
