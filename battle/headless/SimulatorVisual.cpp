// The headless unit visual: actions land at once with ratio 1.
#include "battle/headless/SimulatorVisual.h"

#include <stdexcept>

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "core/PrintLog.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

// Lands basic attacks and skills inside the call at full ratio and returns a 0 s wait; a null
// action is skipped with the same result.
float SimulatorVisual::Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) {
    if (action) action->ProcessingAction(1.0f);
    return 0.0f;
}

float SimulatorVisual::Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) {
    if (action) action->ProcessingAction(1.0f);
    return 0.0f;
}

void SimulatorVisual::AddSynergyDebuff(BuffStats stats) {
    // Throwing makes an unsupported debuff stop the run, where the other unit reports are silently
    // dropped.
    throw std::logic_error("SimulatorVisual::AddSynergyDebuff(" + MemberName(stats) + ") is not implemented");
}

void SimulatorVisual::SimulatorLog(const std::string& log) { PrintLog::Log(log); }

}  // namespace plumvale
