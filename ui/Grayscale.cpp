// The grey-scale amount of a sprite renderer's material.
#include "ui/Grayscale.h"

namespace plumvale {

engine::SpriteRenderer* Grayscale::sRenderer() {
    if (spriteRenderer.Get() == nullptr) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    return spriteRenderer.Get();
}

void Grayscale::SetGrayscale(float amount) {
    if (engine::SpriteRenderer* renderer = sRenderer()) renderer->SetMaterialFloat(kAmountProperty, amount);
}

}  // namespace plumvale
