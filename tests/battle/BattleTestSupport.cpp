// Test support for the battle: records, the recording visual and the fixture.
#include "tests/battle/BattleTestSupport.h"

#include "assets/AddressablesManager.h"

namespace plumvale::test {

// Only the first of the four numbers in each GrowthValue is set; the other three stay 0.
Ability Row(EnumAbilityType type, RangeType range, float value, float duration) {
    Ability row;
    row.SetAbilityType(type);
    row.SetRangeType(range);
    row.value = GrowthValue{value, 0.0f, 0.0f, 0.0f};
    row.duration = GrowthValue{duration, 0.0f, 0.0f, 0.0f};
    return row;
}

void RecordingVisual::Show_HPChangeText(int value, bool critical) {
    events.push_back("HP " + std::to_string(value) + (critical ? " crit" : ""));
}

void RecordingVisual::Show_MPChangeText(int value) { events.push_back("MP " + std::to_string(value)); }

// The action is stored and the onAttack hook runs before anything lands, so a hook sees the target
// as it was before the hit. With landBasic off, a test can land lastAttack itself later.
float RecordingVisual::Show_BasicAttack(const std::shared_ptr<BattleMode_BasicAttack>& action) {
    ++attacks;
    lastAttack = action;
    if (onAttack) onAttack();
    if (landBasic) action->ProcessingAction(1.0f);
    return basicWait;
}

float RecordingVisual::Show_ActiveSkill(const std::shared_ptr<BattleMode_ActiveSkillAction>& action) {
    ++casts;
    lastCast = action;
    if (landSkill) action->ProcessingAction(1.0f);
    return skillWait;
}

void RecordingVisual::Show_Hit(bool) { ++hitCalls; }

void RecordingVisual::Show_ShiledActive() {
    ++shieldFlashes;
    events.push_back("ShieldFlash");
}

void RecordingVisual::CharacterStateChange_Shield(BattleMode_Character& character) {
    ++shieldChanges;
    events.push_back("ShieldChange");
    // The count is read during the call, so a test can tell whether the shield list had already
    // changed when the visual was told.
    shieldCountsAtChange.push_back(character.state_shield.actionlist().size());
}

void BattleTest::SetUp() {
    EngineTest::SetUp();
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/battle/data/catalogue");
}

void BattleTest::TearDown() {
    // The cores are released while the engine fixture is still up; records and visuals stay until
    // the fixture object itself is destroyed.
    cores_.clear();
    EngineTest::TearDown();
}

std::shared_ptr<Info> BattleTest::MakeInfo(const std::string& id, JobType job, AttackType type, SkillTarget target,
                                           std::vector<Ability> abilities, SkillTargetPriority priority) {
    auto info = std::make_shared<Info>();
    info->id = id;
    info->SetJob(job);
    info->SetAtkType(type);
    info->activeskillinfo.SetTarget(target);
    info->activeskillinfo.SetTargetPriority(priority);
    info->activeskillinfo.abilitylist_rank1 = std::move(abilities);
    return info;
}

// The defaults are written first, so an entry in stats overrides them, and the last of two entries
// for one stat wins. With a null info the record keeps the id "unit" and reads 0 for every stat.
std::shared_ptr<BattleMode_Character> BattleTest::MakeUnit(std::shared_ptr<Info> info, std::vector<Stat> stats,
                                                           int rank) {
    auto record = std::make_shared<TestRecord>();
    record->info = std::move(info);
    if (record->info) record->id = record->info->id;
    record->stats[static_cast<std::size_t>(Stats::HP)] = 1000.0f;
    record->stats[static_cast<std::size_t>(Stats::MP)] = 100.0f;
    record->stats[static_cast<std::size_t>(Stats::AttackDelay)] = 1.0f;
    record->stats[static_cast<std::size_t>(Stats::CDI)] = 1.0f;
    for (const Stat& s : stats) record->stats[static_cast<std::size_t>(s.stat)] = s.value;
    records_.push_back(record);
    auto unit = std::make_shared<BattleMode_Character>(record, rank);
    auto visual = std::make_shared<RecordingVisual>();
    // The link back is weak, so a visual does not keep its unit alive.
    visual->watched = unit;
    visuals_.push_back(visual);
    unit->visual = visual;
    // Units built from the same id share a uid, which is how tests make a copy of a unit.
    unit->uid = record->id;
    return unit;
}

std::shared_ptr<BattleMode_CharacterGroup> BattleTest::MakeSide(GroupType type) {
    return std::make_shared<BattleMode_CharacterGroup>(type);
}

RecordingVisual& BattleTest::VisualOf(const std::shared_ptr<BattleMode_Character>& unit) {
    // The unit must carry a RecordingVisual; a visual of another type makes the cast throw
    // std::bad_cast.
    return dynamic_cast<RecordingVisual&>(*unit->visual.Get());
}

LoopRunner& BattleTest::StartLoop(BattleMode_Core& core) {
    auto& runner = engine::GameObject::Create("BattleRunner").AddComponent<LoopRunner>();
    // The runner takes the core by reference and does not own it, so callers keep the core in
    // cores_.
    runner.Run(core);
    return runner;
}

}  // namespace plumvale::test
