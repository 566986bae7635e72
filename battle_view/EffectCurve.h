// EffectCurve: the scene's easing curves for panel slides, by eCurveType.
#pragma once

#include <array>

#include "engine/core/Copyable.h"
#include "engine/tween/Curve.h"

namespace plumvale {

enum class eCurveType {
    MoveIn_CharacterDetail = 0,
    MoveOut_CharacterDetail,
    MoveIn_SynergyTitle,
    MoveOut_SynergyTitle,
    End
};

/// Scene component; the curves are set in the scene.
class EffectCurve final : public engine::Copyable<EffectCurve> {
public:
    std::array<engine::Curve, static_cast<std::size_t>(eCurveType::End)> curves{};

    const engine::Curve& Get(eCurveType type) const { return curves.at(static_cast<std::size_t>(type)); }
};

}  // namespace plumvale
