// engine::Layers: the names of the object layers (GameObject::Layer).
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The project's named layers: 0 "Default" and 5 "UI"; the other numbers have no name.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kUi = 5;

    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name) {
        if (name == "Default") return kDefault;
        if (name == "UI") return kUi;
        return -1;
    }
    /// The name of a layer, empty for one without a name.
    static std::string LayerToName(int layer) {
        if (layer == kDefault) return "Default";
        if (layer == kUi) return "UI";
        return {};
    }
};

}  // namespace engine
