// One side: placement, the taunt list, the priority table and every targeting question.
#include "battle/BattleMode_CharacterGroup.h"

#include <algorithm>
#include <span>

#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_GroupSynergyManager.h"
#include "core/PrintLog.h"
#include "engine/core/Random.h"
#include "gamedata/tables/BattleModePriority.h"
#include "gamedata/tables/GameDataAssetTypes.h"

namespace plumvale {

namespace {

using UnitPtr = BattleMode_CharacterGroup::UnitPtr;
using UnitList = BattleMode_CharacterGroup::UnitList;

// A null pointer counts as not alive, so callers may pass the result of a lookup unchecked. A unit
// at exactly 0 HP is dead.
bool Alive(const UnitPtr& unit) { return unit != nullptr && unit->Cur_HP > 0; }

// The cells of a side: as many units as a line-up places.
constexpr std::size_t kSideCells = 12;

// Ascending by `key`, stable, in place (no temporary buffer).
template <class List, class Key>
void StableSortBy(List& list, Key key) {
    // Insertion sort: the strict `<` stops at an equal key, so equal units keep the order they
    // came in with. FriendPriorityInto relies on this to preserve its shuffle among ties.
    for (std::size_t i = 1; i < list.size(); ++i) {
        UnitPtr moving = std::move(list[i]);
        std::size_t j = i;
        while (j > 0 && key(moving) < key(list[j - 1])) {
            list[j] = std::move(list[j - 1]);
            --j;
        }
        list[j] = std::move(moving);
    }
}

// Inserts `unit` even when the list did not hold it, so a dead unit left out by the living filter
// still ends up first. The erase before the insert keeps it from being listed twice.
template <class List>
void MoveToFront(List& list, const UnitPtr& unit) {
    auto it = std::find(list.begin(), list.end(), unit);
    if (it != list.end()) list.erase(it);
    list.insert(list.begin(), unit);
}

}  // namespace

BattleMode_CharacterGroup::BattleMode_CharacterGroup(GroupType group, SynergyVisuals synergyVisuals,
                                                     std::shared_ptr<const ConstValueSO> synergyConstants) {
    LoadPriority();
    grouptype = group;
    // The manager gets a reference to this side while the constructor still runs. No shared_ptr
    // owns the side yet, so weak_from_this() would give nothing at this point.
    synergymanager =
        std::make_unique<BattleMode_GroupSynergyManager>(*this, std::move(synergyVisuals), std::move(synergyConstants));
}

// Defined here because the header only forward-declares the synergy manager, and unique_ptr needs
// the complete type to delete it.
BattleMode_CharacterGroup::~BattleMode_CharacterGroup() = default;

// While the table stays null, each newly built side tries the load again. The asset types are
// registered before the load.
void BattleMode_CharacterGroup::LoadPriority() {
    if (BattleModePriority::priority()) return;
    GameDataAssetTypes::Register();
    BattleModePriority::LoadPriority();
}

std::shared_ptr<const BattleMode_PrioritySO> BattleMode_CharacterGroup::priority() {
    return BattleModePriority::priority();
}

// The order of the pairs is the order of the resulting units. Range_3 around cell 4 (row 1, column
// 1) visits cells 3, 7, 4, 1 and 5.
const std::map<RangeType, BattleMode_CharacterGroup::Offsets>& BattleMode_CharacterGroup::Range_Coordinate() {
    static const std::map<RangeType, Offsets> shapes = {
        {RangeType::Range_1, {{+1, 0}, {0, 0}, {-1, 0}}},
        {RangeType::Range_2, {{0, -1}, {0, 0}, {0, +1}}},
        {RangeType::Range_3, {{0, -1}, {+1, 0}, {0, 0}, {-1, 0}, {0, +1}}},
        {RangeType::Range_4, {{+1, -1}, {-1, -1}, {0, 0}, {+1, +1}, {-1, +1}}},
        {RangeType::Range_5, {{+1, -1}, {0, -1}, {-1, -1}, {+1, 0}, {0, 0}, {-1, 0}, {+1, +1}, {0, +1}, {-1, +1}}},
    };
    return shapes;
}

int BattleMode_CharacterGroup::GetJobStep(JobType jobType) const { return synergymanager->GetJobStep(jobType); }

void BattleMode_CharacterGroup::AddCharacter(const UnitPtr& character, int index) {
    if (character == nullptr) return;
    synergymanager->AddJobCharacter(character);
    if (characters.empty()) characters.reserve(kSideCells);  // one buffer for a whole line-up
    characters.push_back(character);
    // shared_from_this() would throw on a side that no shared_ptr owns. Locking the weak pointer
    // gives null instead, so the mistake is logged and SetGroup still runs, with a null group.
    auto self = weak_from_this().lock();
    if (self == nullptr) PrintLog::LogError("BattleMode_CharacterGroup must be owned by a std::shared_ptr");
    character->SetGroup(self, index);
}

void BattleMode_CharacterGroup::RemoveCharacter(const UnitPtr& character) {
    if (character == nullptr) return;
    synergymanager->RemoveJobCharacter(character);
    auto it = std::find(characters.begin(), characters.end(), character);
    if (it != characters.end()) characters.erase(it);
    character->ClearGroup();
}

// Drops the units in bulk, without the RemoveJobCharacter and ClearGroup calls that
// RemoveCharacter makes for each unit; ClearAll resets the synergies in one go.
void BattleMode_CharacterGroup::ClearCharacters() {
    characters.clear();
    synergymanager->ClearAll();
    aggro_action_list.clear();
}

// An empty side gives false, just like a side whose units are all dead.
bool BattleMode_CharacterGroup::HasLivingUnit() const {
    return std::any_of(characters.begin(), characters.end(), [](const UnitPtr& unit) { return Alive(unit); });
}

// The result is a copy that shares ownership of the units, so a caller can add or remove units on
// this side while walking it.
UnitList BattleMode_CharacterGroup::Get_AllCharacter(bool alive) const {
    if (!alive) return characters;
    UnitList out;
    for (const UnitPtr& unit : characters) {
        if (Alive(unit)) out.push_back(unit);
    }
    return out;
}

// Entries are compared by pointer, and adding a known one again does not move it. Position
// matters: OrderEnemies puts later entries further in front. Two different entries with the same
// target both stay.
void BattleMode_CharacterGroup::AddAggroAction(const std::shared_ptr<ActiveSkillDurationAction>& entry) {
    if (entry == nullptr) return;
    if (std::find(aggro_action_list.begin(), aggro_action_list.end(), entry) == aggro_action_list.end()) {
        aggro_action_list.push_back(entry);
    }
}

void BattleMode_CharacterGroup::RemoveAggroAction(const std::shared_ptr<ActiveSkillDurationAction>& entry) {
    auto it = std::find(aggro_action_list.begin(), aggro_action_list.end(), entry);
    if (it != aggro_action_list.end()) aggro_action_list.erase(it);
}

// The result lives in the shared scratch list `order_` as raw pointers, and the next call
// overwrites it. Callers therefore read or convert it straight away.
void BattleMode_CharacterGroup::OrderEnemies(JobType jobtype, BattleMode_Character* exception) {
    order_.clear();

    // A missing table, or no record for the attacker's job, lists nobody by job.
    const BattleMode_PrioritySO::JobTypeData* record = nullptr;
    if (const BattleMode_PrioritySO* table = BattleModePriority::Peek()) {
        for (const auto& data : table->jobpriority) {
            // If several records name the same job, the first one is used.
            if (data.target == jobtype) {
                record = &data;
                break;
            }
        }
    }
    if (record != nullptr) {
        // The living units by job, each bucket in placement order, sorted out once for every
        // job of the record.
        for (auto& bucket : byJob_) bucket.clear();
        // Filling the buckets in placement order gives every sort the same starting point, so the
        // same line-up and the same random sequence lead to the same target order.
        for (const UnitPtr& unit : characters) {
            if (Alive(unit)) byJob_[JobBucket(unit->Job())].push_back(unit.get());
        }
        engine::RandomSource& random = Random();
        for (JobType job : record->priority) {
            // Each job's units from placement order (a job listed twice is sorted afresh),
            // sorted where they land in the list.
            const std::size_t index = JobBucket(job);
            const auto& bucket = byJob_[index];
            if (bucket.empty()) continue;
            const std::size_t start = order_.size();
            // The last bucket mixes units of different job numbers outside the enumeration, so
            // they are matched one by one. Any other bucket holds a single job and is copied
            // whole.
            if (index == kOtherJobs) {
                for (BattleMode_Character* unit : bucket) {
                    if (unit->Job() == job) order_.push_back(unit);
                }
            } else {
                order_.insert(order_.end(), bucket.begin(), bucket.end());
            }
            if (order_.size() - start < 2) continue;  // nothing to sort, no tie to draw for
            // Taken only after the units are appended, since growing `order_` could move its
            // buffer. Sorting just this slice keeps earlier jobs in front whatever their power.
            // Powers 900, 1200, 900 become 1200, 900, 900, and one draw settles the order of the
            // two equal units.
            std::span<BattleMode_Character*> ofJob(order_.data() + start, order_.size() - start);
            SortWithRandomTies(
                ofJob, [](const BattleMode_Character* u) { return u->overall; }, [](int a, int b) { return a > b; },
                random);
        }
    }

    // The exception goes in front even if it is dead or its job is not in the record. Removing it
    // first keeps it from appearing twice, and doing this before the taunts lets taunters land
    // ahead of it.
    if (exception != nullptr) {
        auto it = std::find(order_.begin(), order_.end(), exception);
        if (it != order_.end()) order_.erase(it);
        order_.insert(order_.begin(), exception);
    }

    // A taunter is added in front without being removed from its later place. With the order A, B,
    // C and taunt entries for B and then C, the list becomes C, B, A, B, C. This step also runs
    // when no job record was found.
    for (const auto& entry : aggro_action_list) {
        UnitPtr taunter = entry ? entry->Target() : nullptr;
        if (Alive(taunter)) order_.insert(order_.begin(), taunter.get());
    }
}

UnitList BattleMode_CharacterGroup::Get_EnemyPriority(JobType jobtype, const UnitPtr& exception) {
    OrderEnemies(jobtype, exception.get());
    UnitList result;
    result.reserve(order_.size());
    for (BattleMode_Character* unit : order_) {
        // The raw pointers become owning ones, so the returned list stays usable after `order_` is
        // refilled. The exception reuses the pointer the caller passed in.
        result.push_back(unit == exception.get() ? exception : unit->shared_from_this());
    }
    return result;
}

BattleMode_Character* BattleMode_CharacterGroup::FirstEnemyFor(JobType jobtype) {
    // The whole order is built although only its front is used. Stopping early would take fewer
    // random draws and shift every later result from the same source.
    OrderEnemies(jobtype, nullptr);
    return order_.empty() ? nullptr : order_.front();
}

// Matches the unit's own PositionIndex, not its slot in `characters`, which shifts when a unit is
// removed. Dead units are found too; if two units share a cell number, the one added earlier is
// returned.
UnitPtr BattleMode_CharacterGroup::CharacterAt(int index) const {
    for (const UnitPtr& unit : characters) {
        if (unit->PositionIndex == index) return unit;
    }
    return nullptr;
}

template <class List>
void BattleMode_CharacterGroup::FriendPriorityInto(List& list, SkillTargetPriority priorityType,
                                                   const UnitPtr& exception) {
    list.clear();
    for (const UnitPtr& unit : characters) {
        if (Alive(unit)) list.push_back(unit);
    }
    switch (priorityType) {
        case SkillTargetPriority::Low_HP:
            // The sort reads the stored ratio, so it is recalculated for each listed unit first.
            for (const UnitPtr& unit : list) unit->Calc_RemainHpRatio();
            // Shuffling before a stable sort is what randomises ties. With ratios A 0.5, B 0.2 and
            // C 0.5, B always comes first, and A and C keep the order the shuffle gave them. The
            // shuffle draws even when no ratios are equal.
            ShuffleRange(list.begin(), list.end(), Random());
            StableSortBy(list, [](const UnitPtr& unit) { return unit->remainhpratio; });
            break;
        case SkillTargetPriority::Low_MP:
            for (const UnitPtr& unit : list) unit->Calc_RemainMpRatio();
            ShuffleRange(list.begin(), list.end(), Random());
            StableSortBy(list, [](const UnitPtr& unit) { return unit->remainmpratio; });
            break;
        default:
            ShuffleRange(list.begin(), list.end(), Random());
            break;
    }
    if (exception != nullptr) MoveToFront(list, exception);
}

UnitList BattleMode_CharacterGroup::Get_FriendPriority(SkillTargetPriority priorityType, const UnitPtr& exception) {
    UnitList list;
    FriendPriorityInto(list, priorityType, exception);
    return list;
}

void BattleMode_CharacterGroup::Get_FriendPriority(PoolVector<UnitPtr>& out, SkillTargetPriority priorityType,
                                                   const UnitPtr& exception) {
    FriendPriorityInto(out, priorityType, exception);
}

// The area shapes, Target_12 and Target_1 use only the cell and `alive`. The counted kinds rank
// living units whatever `alive` says, and only they use `targettype`, `prioritytype` and
// `jobtype`. An unknown kind leaves `out` empty.
template <class List>
void BattleMode_CharacterGroup::RangeCharactersInto(List& out, RangeType type, int index, bool alive,
                                                    SkillTarget targettype, SkillTargetPriority prioritytype,
                                                    JobType jobtype) {
    out.clear();
    const auto& shapes = Range_Coordinate();
    if (auto shape = shapes.find(type); shape != shapes.end()) {
        const int row0 = index / 3;
        const int column0 = index % 3;
        for (const auto& [rowOffset, columnOffset] : shape->second) {
            const int row = row0 + rowOffset;
            const int column = column0 + columnOffset;
            // Row and column are checked separately because a cell number alone would wrap into
            // the next row. Range_2 around cell 5 (row 1, column 2) reaches column 3, which would
            // compute as cell 6, the first cell of row 2.
            if (row < 0 || row > 3 || column < 0 || column > 2) continue;
            UnitPtr unit = CharacterAt(row * 3 + column);
            if (unit != nullptr && (!alive || Alive(unit))) out.push_back(std::move(unit));
        }
        return;
    }

    if (type == RangeType::Target_12) {
        for (const UnitPtr& unit : characters) {
            if (!alive || Alive(unit)) out.push_back(unit);
        }
        return;
    }

    if (type == RangeType::Target_1) {
        UnitPtr unit = CharacterAt(index);
        if (unit != nullptr && (!alive || Alive(unit))) out.push_back(std::move(unit));
        return;
    }

    // The enumerator's value itself serves as the number of units, so renumbering RangeType would
    // change how many are hit.
    const int n = static_cast<int>(type);
    if (n < static_cast<int>(RangeType::Target_2) || n > static_cast<int>(RangeType::Target_11)) return;

    // The clamp lets a count above the list size keep the whole list.
    auto keepFirst = [](List& list, int count) {
        const auto take = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(list.size())));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(take), list.end());
    };

    switch (targettype) {
        case SkillTarget::Friend:
            FriendPriorityInto(out, prioritytype, nullptr);
            keepFirst(out, n);
            return;
        case SkillTarget::Enemy: {
            OrderEnemies(jobtype, nullptr);
            // `n` counts places in the list, not distinct units. From C, B, A, B, C with n = 4, B
            // is taken twice.
            const auto take = std::min(order_.size(), static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < take; ++i) out.push_back(order_[i]->shared_from_this());
            return;
        }
        // Any other target kind means the unit on `index` plus up to n - 1 friends. That unit is
        // taken out before the cut so it does not use up a friend's place, then appended last,
        // even if dead. For n = 3 that gives two friends, then the unit itself.
        default: {
            UnitPtr self = CharacterAt(index);
            FriendPriorityInto(out, prioritytype, nullptr);
            if (self != nullptr) {
                auto it = std::find(out.begin(), out.end(), self);
                if (it != out.end()) out.erase(it);
            }
            keepFirst(out, n - 1);
            if (self != nullptr) {
                out.push_back(std::move(self));
            } else {
                PrintLog::Log("자기 자신이 없다구요?");
            }
            return;
        }
    }
}

UnitList BattleMode_CharacterGroup::GetRangeCharacters(RangeType type, int index, bool alive, SkillTarget targettype,
                                                       SkillTargetPriority prioritytype, JobType jobtype) {
    UnitList out;
    RangeCharactersInto(out, type, index, alive, targettype, prioritytype, jobtype);
    return out;
}

void BattleMode_CharacterGroup::GetRangeCharacters(PoolVector<UnitPtr>& out, RangeType type, int index, bool alive,
                                                   SkillTarget targettype, SkillTargetPriority prioritytype,
                                                   JobType jobtype) {
    RangeCharactersInto(out, type, index, alive, targettype, prioritytype, jobtype);
}

// Drawing advances the source even though this method is const. A reference to an injected source
// should not be kept across SetRandom, which may release it.
engine::RandomSource& BattleMode_CharacterGroup::Random() const {
    return random_ ? *random_ : engine::Random::Source();
}

}  // namespace plumvale
