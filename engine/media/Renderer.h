// engine::Renderer and engine::SortingGroup: what draws an object, in which order, and the
// material properties overridden for that renderer alone. Nothing is drawn.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Per-renderer material overrides: floats and colours by shader property name. The shared
/// material is never changed; an override applies to this renderer only.
class MaterialOverrides {
public:
    void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
    void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
    /// None when the property is not overridden.
    std::optional<float> GetFloat(std::string_view property) const;
    std::optional<Color> GetColor(std::string_view property) const;
    bool IsEmpty() const { return floats_.empty() && colors_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
    }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

/// A renderer: the material name, its sorting layer and order, visibility and overrides.
class Renderer : public Component {
public:
    const std::string& MaterialName() const { return material_; }
    void SetMaterialName(std::string name) { material_ = std::move(name); }
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// Drawn at all; a disabled renderer or an inactive object is not.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    /// A copy of the overrides, to change and give back with SetOverrides (or edit in place
    /// through Overrides()).
    MaterialOverrides GetOverrides() const { return overrides_; }
    void SetOverrides(MaterialOverrides overrides) { overrides_ = std::move(overrides); }
    MaterialOverrides& Overrides() { return overrides_; }
    const MaterialOverrides& Overrides() const { return overrides_; }
    /// Tweens the float override `property` to `end` over `seconds` with the tween defaults,
    /// starting from its current override (0 when none is set); the tween dies with the renderer.
    Tween FadeFloat(std::string property, float end, float seconds);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Renderer>(*this); }

private:
    std::string material_;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    MaterialOverrides overrides_;
};

/// Sorts an object's renderers as one unit at its own layer and order.
class SortingGroup final : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The group `renderer` sorts in: the nearest enabled one on its object or above it, or none.
    static const SortingGroup* For(const Component& renderer);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SortingGroup>(*this); }

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

}  // namespace engine
