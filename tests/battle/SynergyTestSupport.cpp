// Test support for the class synergies: the recording visual, tables and the side builder.
#include "tests/battle/SynergyTestSupport.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "battle/ArcherCondition.h"
#include "battle/HealerCondition.h"
#include "battle/SummonerCondition.h"

namespace plumvale::test {

ConstValueSO::SynergyAbility Entry(EnumAbilityType type, StepTable base, StepTable perOverall,
                                   std::optional<StepTable> effectBase) {
    ConstValueSO::SynergyAbility entry;
    entry.AbilityType = type;
    entry.baseValue.BaseValue = base;
    entry.baseValue.ConstValue = perOverall;
    // The effect table is left unset unless one is given, so an entry without an effect share
    // differs from one whose share is zero. When given, its power part is zero and the share
    // depends on the step alone.
    if (effectBase) {
        ConstValueSO::SynergyAbility::ConstValues effect;
        effect.BaseValue = *effectBase;
        effect.ConstValue = {0, 0, 0};
        entry.effectvalue = effect;
    }
    return entry;
}

std::shared_ptr<ConstValueSO> QuietConstants() {
    auto constants = std::make_shared<ConstValueSO>();
    // Zero in both parts at each step, so knights can be placed without the synergy altering HP or
    // crit and a test's expected numbers stay simple.
    const ConstValueSO::SynergyStatIncrease zero{{0, 0, 0}, {0, 0, 0}};
    constants->KnightHPIncreaseInfo = zero;
    constants->KnightCritDecreaseInfo = zero;
    constants->HealerInfo.hitCount = 5;
    constants->SummonerInfo.attackDelay = 4.0f;
    return constants;
}

std::shared_ptr<ConstValueSO> SampleConstants() {
    // Reads the asset from the source tree, so results depend on the current game data and not on
    // fixed test values. A missing or malformed file makes the parse throw, which fails the test
    // at this point.
    std::ifstream file(std::string(PLUMVALE_SOURCE_DIR) + "/data/catalogue/GameDatas/CharacterConstValue.json");
    auto constants = std::make_shared<ConstValueSO>();
    nlohmann::json::parse(file).get_to(*constants);
    return constants;
}

void RecordingSynergyVisual::OnLoopStart(const std::shared_ptr<SynergyCondition>& condition) {
    // The plus sign records only that a condition was passed, which is enough to tell the two
    // kinds of call apart in the event list.
    events.push_back(condition ? "start+" : "start");
}

void RecordingSynergyVisual::OnLoopEnd(const std::shared_ptr<SynergyCondition>& condition) {
    events.push_back(condition ? "end+" : "end");
}

// Keeps the shared record and also copies its stack, ratio or switch. The record can change after
// the call, so `sent` shows its latest state while the copies show what held at each send. A null
// condition adds to `events` and `sent` only.
void RecordingSynergyVisual::SendCondition(const std::shared_ptr<SynergyCondition>& condition) {
    events.push_back("send");
    sent.push_back(condition);
    if (auto archer = std::dynamic_pointer_cast<ArcherCondition>(condition)) sentStacks.push_back(archer->Stack);
    if (auto healer = std::dynamic_pointer_cast<HealerCondition>(condition)) {
        sentRatios.push_back(healer->GetCurrentRatio());
        sentActive.push_back(healer->IsActive);
    }
    if (auto summoner = std::dynamic_pointer_cast<SummonerCondition>(condition)) {
        sentActive.push_back(summoner->IsActive);
    }
}

void RecordingSynergyVisual::OnCharacterDead(BattleMode_Character& character) {
    events.push_back("dead " + character.uid);
}

// Everything is recorded before the cast is played, so calls triggered by its landing appear after
// "show". With `play` off the cast stays unplayed in `shownActions` and a test can land it itself.
// The returned pause is what the battle waits for.
float RecordingSynergyVisual::ShowActionEffect(const std::shared_ptr<SynergyCondition>& condition,
                                               const std::shared_ptr<BattleMode_ActiveSynergyAction>& action) {
    events.push_back("show");
    shownConditions.push_back(condition);
    shownActions.push_back(action);
    if (journal) journal->push_back(name);
    if (play && action) action->ProcessAction();
    return pause;
}

void RecordingSynergyVisual::ShowAuraEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& members,
                                             int step) {
    events.push_back("aura " + std::to_string(members.size()) + " " + std::to_string(step));
}

void RecordingSynergyVisual::ShowSpawnEffects(const std::vector<std::shared_ptr<BattleMode_Character>>& members,
                                              int step) {
    events.push_back("spawn " + std::to_string(members.size()) + " " + std::to_string(step));
}

void RecordingSynergyVisual::ShowSpawnEffects(BattleMode_Character& character, int step) {
    // The separate word keeps a single unit's burst distinct from a group burst with one member,
    // such as "spawn 1 0".
    events.push_back("spawn1 " + character.uid + " " + std::to_string(step));
}

// Compares whole strings, so the member count and step must be part of the text; "aura" alone
// matches nothing.
int RecordingSynergyVisual::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void SynergyTest::TearDown() {
    // The sides go first, so their groups and visuals are released before the base fixture undoes
    // its own setup.
    sides_.clear();
    BattleTest::TearDown();
}

// The returned reference stays valid until TearDown, because the list holds pointers and can grow
// without moving a side.
SynergyTest::Side& SynergyTest::MakeSynergySide(GroupType type, std::shared_ptr<const ConstValueSO> constants) {
    auto side = std::make_unique<Side>();
    BattleMode_CharacterGroup::SynergyVisuals refs;
    for (std::size_t i = 0; i < side->visuals.size(); ++i) {
        side->visuals[i] = std::make_shared<RecordingSynergyVisual>();
        // The same object is stored twice: the side keeps the recording type for the checks, and
        // the group receives it through the interface. The index is the job's number, which
        // Side::Visual relies on.
        refs[i] = side->visuals[i];
    }
    side->group = std::make_shared<BattleMode_CharacterGroup>(type, refs, constants ? constants : QuietConstants());
    sides_.push_back(std::move(side));
    return *sides_.back();
}

std::shared_ptr<BattleMode_Character> SynergyTest::Powered(const std::string& id, JobType job, int power,
                                                           std::vector<Stat> stats) {
    // HP takes all of the power but the 1 that comes from attack, so power 100 means 99 HP. It
    // goes in front of the caller's own stats.
    stats.insert(stats.begin(), Stat{Stats::HP, static_cast<float>(power - 1)});
    auto unit = MakeUnit(MakeInfo(id, job), std::move(stats));
    return unit;
}

void SynergyTest::Place(const Side& side, const std::vector<std::shared_ptr<BattleMode_Character>>& units) {
    // Starts at the number of units present, so repeated calls continue the row: after three units
    // the next one gets cell 3. This relies on the cells being filled from 0 without gaps.
    int cell = static_cast<int>(side.group->characters.size());
    for (const auto& unit : units) side.group->AddCharacter(unit, cell++);
}

void SynergyTest::StartBattle(const Side& left, const Side& right) {
    // Both targets are set before either start call, so each side already knows its opponent when
    // its synergies begin.
    left.Manager().targetGroup = right.group;
    right.Manager().targetGroup = left.group;
    left.Manager().OnLoopStart();
    right.Manager().OnLoopStart();
}

}  // namespace plumvale::test
