// engine::Layers: the names of the object layers (GameObject::Layer) and the masks built of them.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The engine's five built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
/// 4 "Water" and 5 "UI"; the other numbers (3, 6 to 31) have no name. A layer mask has bit n
/// set for layer n.
class Layers {
public:
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFx = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUi = 5;

    /// Every layer.
    static constexpr int kEverything = -1;
    /// The five built-in layers and no other.
    static constexpr int kBuiltinMask =
        (1 << kDefault) | (1 << kTransparentFx) | (1 << kIgnoreRaycast) | (1 << kWater) | (1 << kUi);

    /// The mask of one layer; 0 for a number outside 0 to 31.
    static constexpr int MaskOf(int layer) {
        return layer >= 0 && layer < 32 ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    /// Whether `mask` holds `layer`.
    static constexpr bool Contains(int mask, int layer) { return (mask & MaskOf(layer)) != 0; }

    /// The layer of that name, or -1.
    static int NameToLayer(std::string_view name) {
        for (int layer = 0; layer < 32; ++layer) {
            if (std::string_view own = NameOf(layer); !own.empty() && own == name) return layer;
        }
        return -1;
    }
    /// The name of a layer, empty for one without a name.
    static std::string LayerToName(int layer) { return std::string(NameOf(layer)); }

private:
    static constexpr std::string_view NameOf(int layer) {
        switch (layer) {
            case kDefault:
                return "Default";
            case kTransparentFx:
                return "TransparentFX";
            case kIgnoreRaycast:
                return "Ignore Raycast";
            case kWater:
                return "Water";
            case kUi:
                return "UI";
            default:
                return {};
        }
    }
};

}  // namespace engine
