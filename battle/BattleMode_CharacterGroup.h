// BattleMode_CharacterGroup: one side of a battle: its units on 12 cells, taunts and targeting.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/ActiveSkillDurationAction.h"
#include "battle/BattleEnums.h"
#include "battle/BattlePool.h"
#include "battle/GroupType.h"
#include "battle/ISynergyVisual.h"
#include "battle/VisualRef.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SeededRandom.h"
#include "gamedata/tables/BattleMode_PrioritySO.h"

namespace plumvale {

class BattleMode_Character;
class BattleMode_GroupSynergyManager;
class ConstValueSO;

/// Cells are row x 3 + column, rows 0 to 3, columns 0 to 2. A side must be owned by a
/// `std::shared_ptr` (its units refer back to it weakly). It owns its units (alive or dead),
/// its synergy manager and its taunt list. Main thread only.
class BattleMode_CharacterGroup : public std::enable_shared_from_this<BattleMode_CharacterGroup> {
public:
    using UnitPtr = std::shared_ptr<BattleMode_Character>;
    using UnitList = std::vector<UnitPtr>;
    using SynergyVisuals = std::array<VisualRef<ISynergyVisual>, 6>;
    using Offsets = std::vector<std::pair<int, int>>;

    /// An empty side; loads the priority table when none is loaded yet. `synergyVisuals` are
    /// indexed by JobType. The synergies read their tables from `synergyConstants`, or from the
    /// character-constants asset when it is null.
    BattleMode_CharacterGroup(GroupType group, SynergyVisuals synergyVisuals = {},
                              std::shared_ptr<const ConstValueSO> synergyConstants = nullptr);
    ~BattleMode_CharacterGroup();
    BattleMode_CharacterGroup(const BattleMode_CharacterGroup&) = delete;
    BattleMode_CharacterGroup& operator=(const BattleMode_CharacterGroup&) = delete;

    /// Loads "GameDatas/BattleModePriority.asset" into the shared table once; later calls do
    /// nothing. A missing asset leaves it unset (no unit then finds an enemy target).
    static void LoadPriority();
    /// The shared job-priority table, or null.
    static std::shared_ptr<const BattleMode_PrioritySO> priority();
    /// The area shapes by range kind: (row offset, column offset) in visiting order.
    static const std::map<RangeType, Offsets>& Range_Coordinate();

    BattleMode_GroupSynergyManager& SynergyManager() { return *synergymanager; }
    /// The current step (0..3) of a job's synergy on this side.
    int GetJobStep(JobType jobType) const;

    /// Registers the unit with its job's synergy, appends it and places it on cell `index`.
    void AddCharacter(const UnitPtr& character, int index);
    /// Takes the unit out of its synergy and off this side.
    void RemoveCharacter(const UnitPtr& character);
    /// Empties the units, the six synergies and the taunt list.
    void ClearCharacters();
    /// All units in placement order; with `alive`, only those with HP above 0.
    UnitList Get_AllCharacter(bool alive) const;
    /// Whether a unit has HP above 0.
    bool HasLivingUnit() const;

    void AddAggroAction(const std::shared_ptr<ActiveSkillDurationAction>& entry);
    void RemoveAggroAction(const std::shared_ptr<ActiveSkillDurationAction>& entry);

    /// This side's living units in the order an attacker of job `jobtype` wants them: by the
    /// table's job order, then combat power (ties by chance); `exception` first; then every
    /// living taunter in front, the newest first (a taunter may appear twice).
    UnitList Get_EnemyPriority(JobType jobtype, const UnitPtr& exception = nullptr);
    /// The first unit of `Get_EnemyPriority(jobtype)`, with the same draws; null when none.
    /// Builds no list (valid while the unit stays on this side).
    BattleMode_Character* FirstEnemyFor(JobType jobtype);
    /// This side's living units in the order a support skill wants them: lowest HP ratio,
    /// lowest MP ratio (equal ratios in random order), or random.
    UnitList Get_FriendPriority(SkillTargetPriority priority, const UnitPtr& exception = nullptr);
    /// The same list into `out` (recycled memory, for the battle's casts).
    void Get_FriendPriority(PoolVector<UnitPtr>& out, SkillTargetPriority priority, const UnitPtr& exception = nullptr);
    /// The units a skill ability covers around cell `index` (see the range kinds).
    UnitList GetRangeCharacters(RangeType type, int index, bool alive, SkillTarget targettype,
                                SkillTargetPriority prioritytype, JobType jobtype);
    /// The same units into `out`, with the same draws.
    void GetRangeCharacters(PoolVector<UnitPtr>& out, RangeType type, int index, bool alive, SkillTarget targettype,
                            SkillTargetPriority prioritytype, JobType jobtype);

    /// Shuffles in place with `random` (Fisher-Yates from the last index down).
    static void Shuffle(UnitList& list, engine::RandomSource& random) {
        ShuffleRange(list.begin(), list.end(), random);
    }
    void Shuffle(UnitList& list) { Shuffle(list, Random()); }
    /// The same shuffle of [first, last): one draw `Range(0, k + 1)` for each k from the last
    /// index down to 1.
    template <class It>
    static void ShuffleRange(It first, It last, engine::RandomSource& random);
    /// `ShuffleRange` with a source of any type that has `Range(int, int)` (a concrete one
    /// draws without virtual calls).
    template <class It, class Source>
    static void ShuffleRangeWith(It first, It last, Source& random);
    /// Sorts stably by `less` on `key`, then shuffles each run of equal keys with `random`
    /// (first run first), so equal units come in any order with equal chance. Works in place
    /// on any list of units or unit pointers; allocates nothing.
    template <class List, class Key, class Less>
    static void SortWithRandomTies(List& list, Key key, Less less, engine::RandomSource& random);
    /// The second half of `SortWithRandomTies`, on a list already sorted by `less` on `key`.
    template <class List, class Key, class Less>
    static void ShuffleTies(List& list, Key key, Less less, engine::RandomSource& random);

    /// The random source for this side's draws: the injected one, else the engine's shared
    /// source. `BattleMode_Core` injects its source into both sides.
    void SetRandom(std::shared_ptr<engine::RandomSource> random) { random_ = std::move(random); }
    engine::RandomSource& Random() const;

    /// The unit standing on `index`, or null.
    UnitPtr CharacterAt(int index) const;

    GroupType grouptype = GroupType::None;
    UnitList characters;
    std::vector<std::shared_ptr<ActiveSkillDurationAction>> aggro_action_list;
    std::unique_ptr<BattleMode_GroupSynergyManager> synergymanager;

private:
    /// Fills `order_` with the units `Get_EnemyPriority` lists, in its order, with its draws.
    void OrderEnemies(JobType jobtype, BattleMode_Character* exception);
    template <class List>
    void FriendPriorityInto(List& list, SkillTargetPriority priority, const UnitPtr& exception);
    template <class List>
    void RangeCharactersInto(List& out, RangeType type, int index, bool alive, SkillTarget targettype,
                             SkillTargetPriority prioritytype, JobType jobtype);

    std::shared_ptr<engine::RandomSource> random_;
    /// `OrderEnemies`' buckets: one per job of the enumeration, then one for any other number.
    static constexpr std::size_t kOtherJobs = static_cast<std::size_t>(JobType::None) + 1;
    static std::size_t JobBucket(JobType job) {
        const auto index = static_cast<std::size_t>(job);
        return index < kOtherJobs ? index : kOtherJobs;
    }

    /// Scratch lists of `OrderEnemies`, kept for their capacity.
    PoolVector<BattleMode_Character*> order_;
    std::array<PoolVector<BattleMode_Character*>, kOtherJobs + 1> byJob_;
};

namespace detail {

/// `SeededRandom::Below(Bound)` with the bound known to the compiler, which turns the
/// remainders into multiplications: the same rejections, draws and results.
template <std::uint64_t Bound>
int SeededBelow(engine::SeededRandom& random) {
    for (;;) {
        const std::uint64_t bits = random.NextBits();
        if (bits >= Bound || bits >= (0 - Bound) % Bound) return static_cast<int>(bits % Bound);
    }
}

/// `random.Range(0, bound)` for a bound above 0. A power of two needs neither the source's
/// division nor its rejection (2^64 is a multiple of it): its low bits are the same draw. The
/// other bounds of short tie runs divide by constants.
inline int SeededRange(engine::SeededRandom& random, int bound) {
    const auto span = static_cast<std::uint64_t>(bound);
    if ((span & (span - 1)) == 0) return static_cast<int>(random.NextBits() & (span - 1));
    if (span == 3) return SeededBelow<3>(random);
    if (span == 5) return SeededBelow<5>(random);
    return random.Range(0, bound);
}

}  // namespace detail

template <class It, class Source>
void BattleMode_CharacterGroup::ShuffleRangeWith(It first, It last, Source& random) {
    for (auto k = static_cast<int>(last - first) - 1; k >= 1; --k) {
        int j;
        if constexpr (std::is_same_v<Source, engine::SeededRandom>) {
            j = detail::SeededRange(random, k + 1);
        } else {
            j = random.Range(0, k + 1);
        }
        std::swap(first[j], first[k]);
    }
}

template <class It>
void BattleMode_CharacterGroup::ShuffleRange(It first, It last, engine::RandomSource& random) {
    // The battle's own seeded source, drawn without a virtual call per swap.
    if (typeid(random) == typeid(engine::SeededRandom)) {
        ShuffleRangeWith(first, last, static_cast<engine::SeededRandom&>(random));
    } else {
        ShuffleRangeWith(first, last, random);
    }
}

template <class List, class Key, class Less>
void BattleMode_CharacterGroup::SortWithRandomTies(List& list, Key key, Less less, engine::RandomSource& random) {
    // Insertion sort: stable, in place, and quick for the dozen units of a side.
    for (std::size_t i = 1; i < list.size(); ++i) {
        auto moving = std::move(list[i]);
        std::size_t j = i;
        while (j > 0 && less(key(moving), key(list[j - 1]))) {
            list[j] = std::move(list[j - 1]);
            --j;
        }
        list[j] = std::move(moving);
    }
    ShuffleTies(list, key, less, random);
}

template <class List, class Key, class Less>
void BattleMode_CharacterGroup::ShuffleTies(List& list, Key key, Less less, engine::RandomSource& random) {
    std::size_t begin = 0;
    while (begin < list.size()) {
        std::size_t end = begin + 1;
        while (end < list.size() && !less(key(list[begin]), key(list[end])) &&
               !less(key(list[end]), key(list[begin]))) {
            ++end;
        }
        if (end - begin > 1) {
            ShuffleRange(list.begin() + static_cast<std::ptrdiff_t>(begin),
                         list.begin() + static_cast<std::ptrdiff_t>(end), random);
        }
        begin = end;
    }
}

}  // namespace plumvale
