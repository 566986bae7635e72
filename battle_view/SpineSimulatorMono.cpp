// The skill-shape preview: which sub-targets a shape shows, and the caster's height.
#include "battle_view/SpineSimulatorMono.h"

#include <initializer_list>

#include "battle_view/InGameCharacter.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"

namespace plumvale {

// Previews skill target shapes with the pieces of a scene. Choosing a shape disables the
// sub-targets and then puts those at the shape's fixed indices back on the board, so the order of
// SubTargets decides which places light up. Choosing a height is independent of that and only
// moves the caster.
const char* SpineSimulatorMono::Name(eSkillType type) {
    switch (type) {
        case eSkillType::SingleTarget:
            return "SingleTarget";
        case eSkillType::MultiTarget:
            return "MultiTarget";
        case eSkillType::Cross:
            return "Cross";
        case eSkillType::X:
            return "X";
    }
    return "";
}

void SpineSimulatorMono::OnSkillTypeChanged(eSkillType type) {
    skilltype = type;
    // Everything is disabled first, so going from X to Cross does not leave 0, 2, 5 and 7 showing.
    for (const auto& target : SubTargets) {
        if (InGameCharacter* piece = target.Get()) piece->SetCurState(eCharacterState::Disable);
    }
    auto show = [this](std::initializer_list<std::size_t> indices) {
        for (std::size_t i : indices) {
            // Tolerates a short list: with six pieces, X shows 0, 2 and 5 and skips 7.
            if (i >= SubTargets.size()) continue;
            if (InGameCharacter* piece = SubTargets[i].Get()) piece->SetCurState(eCharacterState::OnChess);
        }
    };
    switch (type) {
        case eSkillType::X:
            show({0, 2, 5, 7});
            break;
        case eSkillType::Cross:
            show({1, 3, 4, 6});
            break;
        case eSkillType::MultiTarget:
            for (const auto& target : SubTargets) {
                if (InGameCharacter* piece = target.Get()) piece->SetCurState(eCharacterState::OnChess);
            }
            break;
        case eSkillType::SingleTarget:
            break;
    }
    PrintLog::Log(Name(type));
}

void SpineSimulatorMono::OnYPosChanged(eYPos type) {
    YPos = type;
    auto* caster = engine::Engine::Current().FindObjectOfType<UserCharacter>();
    const auto index = static_cast<std::size_t>(type);
    // The choice is already stored in YPos, so it is kept even when no caster is found. The index
    // test stops a value outside the enum from reading past the three heights.
    if (caster == nullptr || index >= yPos.size()) return;
    caster->GetTransform().SetPosition({kCasterX, yPos[index], 0.0f});
}

}  // namespace plumvale
