// SpineSimulatorMono: the developer preview of skill target shapes: shows the sub-target pieces
// a shape covers and moves the previewed caster to a chosen height.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plumvale {

class InGameCharacter;

/// A component of the developer preview scene; its pieces and heights are set in the scene.
/// Main thread only.
class SpineSimulatorMono final : public engine::Component {
public:
    enum class eSkillType { SingleTarget = 0, MultiTarget = 1, Cross = 2, X = 3 };
    enum class eYPos { Middle = 0, Top = 1, Bottom = 2 };
    /// The x at which the previewed caster stands.
    static constexpr float kCasterX = -7.49f;

    eSkillType skilltype = eSkillType::SingleTarget;
    eYPos YPos = eYPos::Middle;
    /// Eight or more pieces around the target.
    std::vector<engine::Ref<InGameCharacter>> SubTargets;
    std::array<float, 3> yPos{};

    /// Hides every sub-target, then shows those the shape covers (X: 0, 2, 5, 7; Cross: 1, 3, 4,
    /// 6; MultiTarget: all; SingleTarget: none) and logs the shape's name.
    void OnSkillTypeChanged(eSkillType type);
    /// Moves the scene's first player piece to (-7.49, yPos[type], 0).
    void OnYPosChanged(eYPos type);

    static const char* Name(eSkillType type);
};

}  // namespace plumvale
