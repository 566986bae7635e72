// engine::MaterialOverrides look-ups and the sorting group of a renderer.
#include "engine/media/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Looks up a renderer's material overrides, tweens a float one, and finds the sorting group an
// object falls under. The tween reads and writes through the renderer's own override map, so its
// steps are ordinary overrides and the last value stays set when it ends.
Tween Renderer::FadeFloat(std::string property, float end, float seconds) {
    auto get = [property](Renderer& renderer) { return renderer.Overrides().GetFloat(property).value_or(0.0f); };
    auto set = [property](Renderer& renderer, float value) { renderer.Overrides().SetFloat(property, value); };
    return Tweens::To(*this, get, set, end, seconds);
}

std::optional<float> MaterialOverrides::GetFloat(std::string_view property) const {
    auto found = floats_.find(property);
    if (found == floats_.end()) return std::nullopt;
    return found->second;
}

std::optional<Color> MaterialOverrides::GetColor(std::string_view property) const {
    auto found = colors_.find(property);
    if (found == colors_.end()) return std::nullopt;
    return found->second;
}

const SortingGroup* SortingGroup::For(const Component& renderer) {
    // Starts at the object itself and climbs to the root; a disabled group is passed over, so an
    // enabled one higher up can still match.
    for (const GameObject* o = &renderer.GetGameObject(); o != nullptr; o = o->Parent()) {
        for (const SortingGroup* group : o->GetComponents<SortingGroup>()) {
            if (group->Enabled()) return group;
        }
    }
    return nullptr;
}

}  // namespace engine
