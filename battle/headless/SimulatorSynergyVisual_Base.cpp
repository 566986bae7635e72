// The shared behaviour of the headless class-synergy visuals: casts land at once.
#include "battle/headless/SimulatorSynergyVisual_Base.h"

#include "battle/BattleMode_ActiveSynergyAction.h"

namespace plumvale {

float SimulatorSynergyVisual_Base::ShowActionEffect(const std::shared_ptr<SynergyCondition>&,
                                                    const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    Play(action);
    return 0.0f;
}

void SimulatorSynergyVisual_Base::Play(const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    if (action) action->ProcessAction();
}

}  // namespace plumvale
