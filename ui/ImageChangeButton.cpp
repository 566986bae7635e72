// The two looks of a toggle-like button.
#include "ui/ImageChangeButton.h"

#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"

namespace plumvale {

// Gives a button its changed or its original look by passing one set of sprite, label colour and
// term to Apply. A null sprite or an empty term keeps what is shown, while the colour is written
// whenever there is a label.
void ImageChangeButton::Apply(const engine::SpritePtr& sprite, engine::Color color, const std::string& term) {
    engine::Image* picture = image.Get();
    if (picture != nullptr && sprite != nullptr) picture->sprite = sprite;
    if (engine::Text* label = text.Get()) {
        label->SetColor(color);
        if (!term.empty()) label->text = engine::Localization::GetTranslation(term);
    }
}

void ImageChangeButton::ChangeImageNColor() { Apply(sprite_change, color_textchange, localizingID_change); }

void ImageChangeButton::ChangeBackToOrigin() { Apply(sprite_origin, color_origin, localizingID_origin); }

// Acts on the Button of this same object and leaves the look alone; callers switch that
// separately.
void ImageChangeButton::SetInteractable(bool interactable) {
    if (auto* button = GetComponent<engine::Button>()) button->interactable = interactable;
}

void ImageChangeButton::OnCloned(const engine::CloneMap& map) {
    text = map.Remap(text);
    image = map.Remap(image);
}

}  // namespace plumvale
