// The class-synergy base: membership by character, step, average combat power, queueing.
#include "battle/BattleMode_JobSynergy.h"

#include <algorithm>
#include <cstdint>

#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_GroupSynergyManager.h"

namespace plumvale {

namespace {

// Tracks which units of one job count towards its synergy and derives the step and average power
// from them. allCharacters holds every placed unit of the job, effectedCharacters one copy per
// character, the strongest. Adding or removing a unit updates both lists, then
// AfterMembershipChange stores the new Step and passes it to the visual and the units. Derived
// synergies build their casts with LivingEnemies and hand them to the manager's queue through
// QueueAction.
constexpr std::size_t kSideCells = 12;

// Each full pair of members is worth one step, up to kMaxStep: 1 member gives 0, 2 or 3 give 1,
// and 5 give 2.
std::int32_t StepOf(std::size_t members) {
    return static_cast<std::int32_t>(std::min<std::size_t>(members / 2, BattleMode_JobSynergy::kMaxStep));
}

std::string CharacterId(const BattleMode_Character& unit) {
    return unit.characterinfo ? unit.characterinfo->Id() : unit.uid;
}

}  // namespace

BattleMode_JobSynergy::BattleMode_JobSynergy(BattleMode_GroupSynergyManager& owner, JobType _type,
                                             VisualRef<ISynergyVisual> _visual, GroupType)
    : manager(owner), visual(std::move(_visual)), jobType(_type) {}

GroupType BattleMode_JobSynergy::groupType() const { return manager.myGroup.grouptype; }

// Compares addresses, not ids, so a second copy of a counted character is not a member.
bool BattleMode_JobSynergy::IsMember(const BattleMode_Character* unit) const {
    return unit != nullptr && std::any_of(effectedCharacters->begin(), effectedCharacters->end(),
                                          [&](const UnitPtr& member) { return member.get() == unit; });
}

void BattleMode_JobSynergy::AddCharacter(const UnitPtr& _character_add) {
    if (_character_add == nullptr) return;
    UnitList& members = *effectedCharacters;
    if (allCharacters.empty()) {
        // One buffer each for as many units as a side places.
        allCharacters.reserve(kSideCells);
        members.reserve(kSideCells);
    }
    allCharacters.push_back(_character_add);

    auto same = std::find_if(members.begin(), members.end(),
                             [&](const UnitPtr& member) { return member->uid == _character_add->uid; });
    if (same != members.end()) {
        // A tie keeps the copy already counted.
        if (_character_add->Get_Overall() > (*same)->Get_Overall()) {
            // The stronger copy takes over: 150 replaces 120. The member count, and so the step,
            // stays the same, but the average changes. `same` is invalid after the erase.
            members.erase(same);
            members.push_back(_character_add);
            RecalculateAverage();
        }
    } else {
        members.push_back(_character_add);
        RecalculateAverage();
    }

    // Must be compared with the old Step before AfterMembershipChange overwrites it. A fourth
    // member moves Step from 1 to 2 and the effect covers all members; a third leaves it at 1 and
    // only the newcomer is shown.
    const std::int32_t newStep = StepOf(members.size());
    if (groupType() == GroupType::Left) {
        if (auto view = Visual()) {
            if (newStep != Step) {
                view->ShowSpawnEffects(members, newStep);
            } else if (IsMember(_character_add.get())) {
                view->ShowSpawnEffects(*_character_add, newStep);
            }
        }
    }
    AfterMembershipChange(newStep);
}

// The argument is read again after the erase from allCharacters, so callers must not pass a
// reference to an element of that list.
void BattleMode_JobSynergy::RemoveCharacter(const UnitPtr& _character_removed) {
    if (_character_removed == nullptr) return;
    auto it = std::find(allCharacters.begin(), allCharacters.end(), _character_removed);
    if (it != allCharacters.end()) allCharacters.erase(it);

    UnitList& members = *effectedCharacters;
    auto counted = std::find(members.begin(), members.end(), _character_removed);
    if (counted != members.end()) {
        members.erase(counted);
        const std::string id = CharacterId(*_character_removed);
        UnitPtr best;
        UnitPtr first;
        int bestOverall = 0;
        // The removed unit has already left allCharacters, so it cannot be picked as its own
        // replacement.
        for (const UnitPtr& unit : allCharacters) {
            if (CharacterId(*unit) != id) continue;
            if (first == nullptr) first = unit;
            // The strict comparison keeps the earliest of equal copies: of 90, 120 and 120 the
            // second wins. A copy with an overall of 0 or less never becomes `best`, which is why
            // `first` is kept as the fallback.
            if (unit->Get_Overall() > bestOverall) {
                best = unit;
                bestOverall = unit->Get_Overall();
            }
        }
        if (best == nullptr) best = first;
        // With a replacement the member count is unchanged; without one it drops, so 4 members
        // become 3 and the step falls from 2 to 1.
        if (best != nullptr) members.push_back(best);
        RecalculateAverage();
    }

    const std::int32_t newStep = StepOf(members.size());
    if (groupType() == GroupType::Left && newStep != Step) {
        if (auto view = Visual()) view->ShowSpawnEffects(members, newStep);
    }
    AfterMembershipChange(newStep);
}

void BattleMode_JobSynergy::AfterMembershipChange(std::int32_t newStep) {
    Step = newStep;
    if (auto view = Visual()) view->ShowAuraEffects(*effectedCharacters, Step);
    // Every unit is told again, because a swap can turn a counted copy into an uncounted one,
    // which must go back to 0.
    for (const UnitPtr& unit : allCharacters) unit->SetSynergy(IsMember(unit.get()) ? Step : 0);
}

void BattleMode_JobSynergy::RecalculateAverage() {
    const UnitList& members = *effectedCharacters;
    if (members.empty()) {
        avg_overall = 0;
        return;
    }
    std::int64_t sum = 0;
    for (const UnitPtr& member : members) sum += member->Get_Overall();
    // Integer division drops the fraction: 100, 101 and 101 average to 100. The sum is 64-bit so
    // that adding large values cannot overflow it.
    avg_overall = static_cast<std::int32_t>(sum / static_cast<std::int64_t>(members.size()));
}

void BattleMode_JobSynergy::OnLoopStart() {}

// Step and allCharacters keep their values here; Clear resets them as well.
void BattleMode_JobSynergy::OnLoopEnd() {
    effectedCharacters->clear();
    avg_overall = 0;
}

void BattleMode_JobSynergy::Clear() {
    allCharacters.clear();
    effectedCharacters->clear();
    Step = 0;
    avg_overall = 0;
}

// Returns a snapshot that shares ownership: a unit in it may die before the cast is played. The
// list is empty if the opposing side is gone.
PoolVector<BattleMode_JobSynergy::UnitPtr> BattleMode_JobSynergy::LivingEnemies() const {
    PoolVector<UnitPtr> living;
    if (auto side = manager.targetGroup.lock()) {
        living.reserve(side->characters.size());
        for (const UnitPtr& unit : side->characters) {
            if (unit != nullptr && unit->Cur_HP > 0) living.push_back(unit);
        }
    }
    return living;
}

// Side and caster are filled in before the cast enters the queue, where it waits for
// ExecuteAction. The caster may be null, as the healer synergy passes it; a null action queues
// nothing.
void BattleMode_JobSynergy::QueueAction(std::shared_ptr<SynergyCondition> condition,
                                        std::shared_ptr<BattleMode_ActiveSynergyAction> action, UnitPtr caster) {
    if (action == nullptr) return;
    action->castingGroupType = groupType();
    action->Caster = std::move(caster);
    manager.AddActionEvent({jobType, std::move(condition), std::move(action)});
}

}  // namespace plumvale
