// The skill cast: effects grouped per target, landed hit by hit under its target kind's rules.
#include "battle/BattleMode_ActiveSkillAction.h"

#include <algorithm>

#include "battle/AttackDot.h"
#include "battle/BattleMode_Character.h"

namespace plumvale {

// Effects are grouped by target in AddAction and then landed by repeated ProcessingAction calls,
// each carrying a share of the cast. Landing shrinks the cast: effects that report done leave
// their target's list, and a shielded enemy leaves with its whole entry. The log, target and
// lookup methods at the end therefore see only what is still pending.
BattleMode_ActiveSkillAction::BattleMode_ActiveSkillAction(UnitPtr castBy, UnitPtr main, SkillTarget kind)
    : targettype(kind), caster(std::move(castBy)), maintarget(std::move(main)) {}

void BattleMode_ActiveSkillAction::AddAction(std::shared_ptr<ActiveSkillAbilityAction> action) {
    if (action == nullptr) return;
    UnitPtr target = action->Target();
    if (target == nullptr) return;
    // Units are matched by pointer identity. Effects added for A, B, A give two entries: A with
    // two effects, then B with one.
    auto it = std::find_if(skilltargets.begin(), skilltargets.end(),
                           [&](const TargetEntry& entry) { return entry.first == target; });
    if (it == skilltargets.end()) {
        skilltargets.emplace_back(target, EffectList{std::move(action)});
    } else {
        it->second.push_back(std::move(action));
    }
}

namespace {

// Applies every effect in order with the hit's share; adds those that report done to `done`.
void ApplyEffects(const BattleMode_ActiveSkillAction::EffectList& effects, float ratio,
                  PoolVector<const ActiveSkillAbilityAction*>& done) {
    for (const auto& effect : effects) {
        // An effect that returns false stays for the next hit. Finished ones are only noted here,
        // because the list being walked is the caller's copy.
        if (effect->ProcessingAction(ratio)) done.push_back(effect.get());
    }
}

}  // namespace

void BattleMode_ActiveSkillAction::ProcessingAction(float ratio) {
    // Indexes and copies, not references: a landing may reach code that adds to this cast.
    PoolVector<const BattleMode_Character*> dropped;
    PoolVector<const ActiveSkillAbilityAction*> done;
    // The size is read again each turn, so a target appended during a landing is still reached by
    // this hit. An effect added to the current target waits for the next hit, as its list was
    // copied before.
    for (std::size_t i = 0; i < skilltargets.size(); ++i) {
        const UnitPtr target = skilltargets[i].first;
        const EffectList effects = skilltargets[i].second;
        done.clear();
        switch (targettype) {
            case SkillTarget::Friend:
            case SkillTarget::Self:
                // HP is tested once before the effects, so a unit that drops to 0 partway still
                // receives the remaining ones.
                if (target->Cur_HP > 0) ApplyEffects(effects, ratio, done);
                break;
            case SkillTarget::Enemy:
                // One check decides for all of this target's effects, and it is repeated at every
                // hit: a shield gained after the first hit still removes the target at the second.
                if (!target->CheckShield(true)) {
                    ApplyEffects(effects, ratio, done);
                    break;
                }
                if (SimulationLog* log = target->Log()) {
                    log->AddSkillProcLog(SimulationLog::LogType::ShieldActive, *target,
                                         {EnumAbilityType::Special_Shield, caster, "방어막 활성(스킬단위)"});
                }
                // The entry is about to leave the cast, so damage over time has to attach now or
                // it would be lost with the other effects.
                for (const auto& effect : effects) {
                    if (effect->abilitytype != EnumAbilityType::ATK_Dot) continue;
                    if (auto* dot = dynamic_cast<AttackDot::GenerateAction*>(effect.get())) dot->SkipDot();
                }
                // Only marked here: erasing inside the indexed loop would move the next target
                // into slot `i`, and it would be skipped.
                dropped.push_back(target.get());
                break;
            default:
                break;
        }
        if (!done.empty()) {
            // Erases from the live list rather than the copy, which keeps effects added during the
            // landing. The copy still owns the finished effects, so the raw pointers in `done`
            // stay valid for the comparison.
            std::erase_if(skilltargets[i].second, [&](const auto& effect) {
                return std::find(done.begin(), done.end(), effect.get()) != done.end();
            });
        }
    }
    std::erase_if(skilltargets, [&](const TargetEntry& entry) {
        return std::find(dropped.begin(), dropped.end(), entry.first.get()) != dropped.end();
    });
}

std::vector<SimulationLog::LogData> BattleMode_ActiveSkillAction::GetCastingLogData() const {
    std::vector<SimulationLog::LogData> out;
    for (const auto& [target, effects] : skilltargets) {
        for (const auto& effect : effects) {
            if (auto data = effect->GetCastingLogData()) out.push_back(std::move(*data));
        }
    }
    return out;
}

std::vector<BattleMode_ActiveSkillAction::UnitPtr> BattleMode_ActiveSkillAction::Targets() const {
    std::vector<UnitPtr> out;
    out.reserve(skilltargets.size());
    for (const auto& entry : skilltargets) out.push_back(entry.first);
    return out;
}

// The result points into `skilltargets`, so do not keep it across AddAction or ProcessingAction. A
// target whose effects are all done yields an empty list, not null.
const BattleMode_ActiveSkillAction::EffectList* BattleMode_ActiveSkillAction::FindTarget(
    const BattleMode_Character* unit) const {
    for (const auto& entry : skilltargets) {
        if (entry.first.get() == unit) return &entry.second;
    }
    return nullptr;
}

}  // namespace plumvale
