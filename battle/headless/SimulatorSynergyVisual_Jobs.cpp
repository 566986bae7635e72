// The headless archer, healer and summoner synergy visuals: what each reports besides playing.
#include <string>

#include "battle/ArcherCondition.h"
#include "battle/BattleMode_Character.h"
#include "battle/HealerCondition.h"
#include "battle/SummonerCondition.h"
#include "battle/headless/SimulatorSynergyVisual_Archer.h"
#include "battle/headless/SimulatorSynergyVisual_Healer.h"
#include "battle/headless/SimulatorSynergyVisual_Summoner.h"
#include "core/PrintLog.h"

namespace plumvale {

namespace {

// Reports what the archer, healer and summoner visuals have to say about a synergy, on top of the
// immediate playing they get from the base class. A handler casts the shared condition to its own
// job's record, and a null or foreign condition fails that cast and reports nothing. The archer
// and healer casts go through `Play` first and `SendCondition` second, so the record is read after
// the action has been applied. The summoner keeps the inherited cast and reports only its
// switching on and off. Most lines go to the debug log; the healer's hit counter goes to a battle
// log.
std::string SideName(GroupType side) {
    return side == GroupType::Left ? "Left" : side == GroupType::Right ? "Right" : "None";
}

}  // namespace

float SimulatorSynergyVisual_Archer::ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                                      const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    // The test stands before `Play`, so a null or non-archer condition costs the cast itself and
    // not just the report.
    if (dynamic_cast<const ArcherCondition*>(condition.get()) == nullptr) return 0.0f;
    Play(action);
    SendCondition(condition);
    return 0.0f;
}

void SimulatorSynergyVisual_Archer::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    // Every counted attack comes here: the text is made only when someone reads the log.
    if (!PrintLog::InfoWanted()) return;
    const auto* archer = dynamic_cast<const ArcherCondition*>(condition.get());
    if (archer == nullptr) return;
    auto member = archer->Character.lock();
    PrintLog::Log("Archer synergy " + (member ? member->uid : std::string("(gone)")) +
                  " stack : " + std::to_string(archer->Stack));
}

float SimulatorSynergyVisual_Healer::ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                                      const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    // Unlike the archer, the cast is played whatever the condition is; the record type matters
    // only to the report that follows.
    Play(action);
    SendCondition(condition);
    return 0.0f;
}

void SimulatorSynergyVisual_Healer::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    const auto* healer = dynamic_cast<const HealerCondition*>(condition.get());
    if (healer == nullptr) return;
    // Only this switched-off line depends on `InfoWanted`; the hit line below is written whether
    // or not the debug log is read.
    if (!healer->IsActive) {
        if (PrintLog::InfoWanted()) PrintLog::Log("Healer synergy off : " + SideName(healer->groupType));
        return;
    }
    // The hit unit is held weakly and may be gone by now, in which case there is no log to write
    // to.
    auto hit = healer->HitCharacter.lock();
    if (hit == nullptr || hit->Log() == nullptr) return;
    // The unit that was hit supplies both the log and the side of the entry. With HitCount 3 and
    // MaxHit 10 the text is "hit : 3/10".
    hit->Log()->AddSynergyProcLog({JobType::Healer, hit->grouptype(), EnumAbilityType::None, nullptr, hit,
                                   "hit : " + std::to_string(healer->HitCount) + "/" + std::to_string(healer->MaxHit)});
}

void SimulatorSynergyVisual_Summoner::OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) {
    auto summoner = std::dynamic_pointer_cast<SummonerCondition>(condition);
    if (summoner == nullptr || !summoner->IsActive) return;
    PrintLog::Log("Summoner synergy on : " + SideName(summoner->groupType) + ", every " +
                  SimulationLog::FormatFloat(summoner->AttackDelay) + " s");
}

void SimulatorSynergyVisual_Summoner::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    auto summoner = std::dynamic_pointer_cast<SummonerCondition>(condition);
    if (summoner == nullptr || summoner->IsActive) return;
    PrintLog::Log("Summoner synergy off : " + SideName(summoner->groupType));
}

}  // namespace plumvale
