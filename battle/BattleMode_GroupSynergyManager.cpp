// The synergy manager: routing of membership and triggers to the six synergies, and the queue.
#include "battle/BattleMode_GroupSynergyManager.h"
#include "battle/BattlePool.h"

#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_ArcherSynergy.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/BattleMode_HealerSynergy.h"
#include "battle/BattleMode_KnightSynergy.h"
#include "battle/BattleMode_SummonerSynergy.h"
#include "battle/BattleMode_ThiefSynergy.h"
#include "battle/BattleMode_WizardSynergy.h"
#include "gamedata/definitions/CharacterOverallCalculator.h"
#include "gamedata/definitions/ConstValueSO.h"

namespace plumvale {

namespace {

// Routes each join, leave, trigger and death to one of six synergies picked by job, and holds the
// casts they produce until the battle loop plays them. Synergies push casts through
// AddActionEvent, and the loop drains them with IsSynergyActionExist and ExecuteAction, which
// passes each cast to its synergy's visual. OnLoopStart, OnLoopEnd and ClearAll go to the six in
// array order, which must match the JobType values. ConstantsOr picks the tables for the
// constructor: the given set, else the loaded asset, else a default set.
std::shared_ptr<const ConstValueSO> ConstantsOr(std::shared_ptr<const ConstValueSO> given) {
    if (given) return given;
    if (auto loaded = CharacterOverallCalculator::Get_ConstValue()) return loaded;
    return std::make_shared<const ConstValueSO>();
}

}  // namespace

BattleMode_GroupSynergyManager::BattleMode_GroupSynergyManager(BattleMode_CharacterGroup& _group,
                                                               std::array<VisualRef<ISynergyVisual>, 6> _visuals,
                                                               std::shared_ptr<const ConstValueSO> constants)
    : myGroup(_group) {
    // This local may be the only owner of a default set, which then dies when the constructor
    // returns, so a synergy must copy what it needs and not keep the reference.
    const auto tables = ConstantsOr(std::move(constants));
    const GroupType side = myGroup.grouptype;
    // Slot i must hold the job whose JobType value is i, since Synergy() casts the job straight to
    // an index.
    synergies[0] = MakePooled<BattleMode_KnightSynergy>(*this, std::move(_visuals[0]), side, *tables);
    synergies[1] = MakePooled<BattleMode_WizardSynergy>(*this, std::move(_visuals[1]), side, *tables);
    synergies[2] = MakePooled<BattleMode_ArcherSynergy>(*this, std::move(_visuals[2]), side, *tables);
    synergies[3] = MakePooled<BattleMode_ThiefSynergy>(*this, std::move(_visuals[3]), side, *tables);
    synergies[4] = MakePooled<BattleMode_HealerSynergy>(*this, std::move(_visuals[4]), side, *tables);
    synergies[5] = MakePooled<BattleMode_SummonerSynergy>(*this, std::move(_visuals[5]), side, *tables);
}

BattleMode_GroupSynergyManager::~BattleMode_GroupSynergyManager() = default;

void BattleMode_GroupSynergyManager::AddJobCharacter(const UnitPtr& _character) {
    if (_character == nullptr) return;
    BattleMode_JobSynergy* synergy = Synergy(_character->Job());
    if (synergy == nullptr) return;
    synergy->AddCharacter(_character);
    // Runs for a unit of any of the six jobs, and after AddCharacter, so the knight synergy in
    // slot 0 already sees the new membership and Step.
    synergies[0]->UpdateSynergyCondition(_character, nullptr);
}

void BattleMode_GroupSynergyManager::RemoveJobCharacter(const UnitPtr& _character) {
    if (_character == nullptr) return;
    BattleMode_JobSynergy* synergy = Synergy(_character->Job());
    if (synergy == nullptr) return;
    synergy->RemoveCharacter(_character);
    synergies[0]->UpdateSynergyCondition(_character, nullptr);
}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(JobType _jobType, const UnitPtr& _main,
                                                            const UnitPtr& _target) {
    if (BattleMode_JobSynergy* synergy = Synergy(_jobType)) synergy->UpdateSynergyCondition(_main, _target);
}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(
    JobType _jobType, const std::shared_ptr<BattleMode_ActiveSkillAction>& _skillAction) {
    if (BattleMode_JobSynergy* synergy = Synergy(_jobType)) synergy->UpdateSynergyCondition(_skillAction);
}

void BattleMode_GroupSynergyManager::UpdateSynergyCondition(const UnitPtr& _main) {
    // Indexed without the null check of Synergy(), as every slot is filled by the constructor.
    synergies[static_cast<std::size_t>(JobType::Healer)]->UpdateSynergyCondition(_main, nullptr);
}

void BattleMode_GroupSynergyManager::OnGroupCharacterDead(BattleMode_Character& _character) {
    if (BattleMode_JobSynergy* synergy = Synergy(_character.Job())) synergy->OnCharacterDead(_character);
}

void BattleMode_GroupSynergyManager::AddActionEvent(ActionEvent info) { actionQueue.push_back(std::move(info)); }

float BattleMode_GroupSynergyManager::ExecuteAction() {
    if (actionQueue.empty()) return 0.0f;
    // The event is moved out and popped before the visual runs, so a cast queued or a queue
    // cleared meanwhile cannot invalidate it. It also means a cast that cannot be played is still
    // consumed, which lets the loop's drain end.
    ActionEvent event = std::move(actionQueue.front());
    actionQueue.pop_front();
    BattleMode_JobSynergy* synergy = Synergy(event.job);
    if (synergy == nullptr) return 0.0f;
    auto visual = synergy->visual.Lock();
    return visual ? visual->ShowActionEffect(event.condition, event.action) : 0.0f;
}

void BattleMode_GroupSynergyManager::OnLoopStart() {
    for (const auto& synergy : synergies) synergy->OnLoopStart();
}

// Leaves actionQueue as it is; ClearAll is what empties it.
void BattleMode_GroupSynergyManager::OnLoopEnd() {
    for (const auto& synergy : synergies) synergy->OnLoopEnd();
}

void BattleMode_GroupSynergyManager::ClearAll() {
    for (const auto& synergy : synergies) synergy->Clear();
    // Cleared after the synergies, so a cast queued while they clear is dropped too.
    actionQueue.clear();
}

int BattleMode_GroupSynergyManager::GetJobStep(JobType jobType) const {
    const BattleMode_JobSynergy* synergy = Synergy(jobType);
    return synergy ? synergy->Step : 0;
}

}  // namespace plumvale
