// The development server's one player state per run, and the one path by which requests change it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/SD_AchievementInfo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// What a check or a change answers: accepted, or refused with a result code and why.
class [[nodiscard]] Outcome {
public:
    /// Accepted.
    Outcome() = default;
    static Outcome Refuse(pt::PtResultCode code, std::string why) { return Outcome(code, std::move(why)); }

    bool Accepted() const { return code_ == pt::SUCCEED; }
    explicit operator bool() const { return Accepted(); }
    /// `SUCCEED` when accepted.
    pt::PtResultCode Code() const { return code_; }
    /// Empty when accepted.
    const std::string& Why() const { return why_; }

private:
    Outcome(pt::PtResultCode code, std::string why) : code_(code), why_(std::move(why)) {}
    pt::PtResultCode code_ = pt::SUCCEED;
    std::string why_;
};

/// The run's state: the player as the protocol's player sections (a `PtUserResp` whose `code`
/// and `contain` are unused), the run's random source for draws, and the records areas keep of
/// the run besides the player (issued stage tokens, stages cleared, ...).
///
/// Requests change it only through `Change`: the change works on a draft copy, checking and then
/// applying, and the draft replaces the state only when the change is accepted, so a refused
/// request changes nothing at all, draws included. Thread-safe: every operation holds the
/// state's lock, and changes run one at a time.
class PlayerState {
public:
    class Draft;

    /// The state of a run starting from `player` (the fixture; its `code` and `contain` are
    /// dropped), with draws from a source seeded with `seed`.
    PlayerState(pt::PtUserResp player, std::uint64_t seed);
    ~PlayerState();
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    /// The user-info reply to `contain`: code 0, `contain` the request's known bits (`PtUserSel`),
    /// and exactly the sections those bits name, each present even when empty.
    pt::PtUserResp UserInfo(std::int32_t contain) const;

    /// A copy of the whole player.
    pt::PtUserResp Player() const;

    /// A copy of an area's record (any copyable, equality-comparable type, one per type); a
    /// default one when no change has kept it yet.
    template <class Record>
    Record Read() const {
        std::lock_guard lock(mutex_);
        const Record* record = data_.records.Find<Record>();
        return record == nullptr ? Record{} : *record;
    }

    /// Runs `change` on a draft of the whole state under the state's lock; the draft becomes the
    /// state when `change` accepts, and is dropped otherwise. Answers what `change` answered.
    /// `change` must not call back into this state.
    Outcome Change(const std::function<Outcome(Draft&)>& change);

    /// A copy of everything a request may change, for tests and fuzz targets to check that a
    /// refused request changed nothing.
    class Snapshot;
    Snapshot Save() const;

private:
    /// Area records by type, copied whole with the state.
    class Records {
    public:
        Records() = default;
        Records(const Records& other);
        Records& operator=(const Records& other);
        bool operator==(const Records& other) const;

        template <class Record>
        const Record* Find() const {
            auto it = records_.find(typeid(Record));
            return it == records_.end() ? nullptr : &static_cast<const Holder<Record>&>(*it->second).value;
        }
        template <class Record>
        Record& Get() {
            auto& slot = records_[typeid(Record)];
            if (!slot) slot = std::make_unique<Holder<Record>>();
            return static_cast<Holder<Record>&>(*slot).value;
        }

    private:
        struct Base {
            virtual ~Base() = default;
            virtual std::unique_ptr<Base> Clone() const = 0;
            virtual bool Equals(const Base& other) const = 0;
        };
        template <class Record>
        struct Holder final : Base {
            Record value{};
            std::unique_ptr<Base> Clone() const override { return std::make_unique<Holder>(*this); }
            bool Equals(const Base& other) const override { return value == static_cast<const Holder&>(other).value; }
        };
        std::map<std::type_index, std::unique_ptr<Base>> records_;
    };

    struct Data {
        pt::PtUserResp player;
        std::mt19937_64 random;
        Records records;
    };

    mutable std::mutex mutex_;
    Data data_;
};

class PlayerState::Snapshot {
public:
    bool operator==(const Snapshot& other) const;

private:
    friend class PlayerState;
    explicit Snapshot(Data data) : data_(std::move(data)) {}
    Data data_;
};

/// The draft a change works on. Its checks and takings answer the result codes of the
/// result-code table; a change passes on the first refusal it meets. Amounts are counts of the
/// goods kind: wallet currencies, stamina points, items of a material or a character's pieces.
class PlayerState::Draft {
public:
    /// The player being changed.
    pt::PtUserResp& Player() { return data_.player; }
    const pt::PtUserResp& Player() const { return data_.player; }

    /// An area's record in this draft, made (default) on first use.
    template <class Record>
    Record& Keep() {
        return data_.records.Get<Record>();
    }

    /// What the player holds of `kind`: the amount of a wallet currency or of stamina points,
    /// the count of material `id` or of character `id`'s pieces, and 1 or 0 for an owned or
    /// missing character, costume, profile picture or background `id`.
    std::int64_t Held(GoodsInfo::GoodsType kind, std::string_view id = {}) const;
    bool Owns(GoodsInfo::GoodsType kind, std::string_view id) const { return Held(kind, id) > 0; }
    /// The roster's record of character `id`; none when the player does not own it.
    pt::PtUserCharacter* Character(std::string_view id);

    /// Grants `goods` `times` over as a server grants a reward: amounts added to the wallet and
    /// stamina, counts to the materials and pieces, characters not owned yet joining the roster
    /// (every level at its start, neither artifact made), and costumes, profile pictures and
    /// backgrounds not owned yet joining the inventory (owned ones are not listed twice).
    /// Refused with `LimitOver` when an amount would pass 64 bits, `NotEnoughWealth` or
    /// `NotEnoughItem` when a negative amount would take more than is held.
    Outcome Credit(const pt::PtGoodsPackage& goods, std::int64_t times = 1);
    Outcome Credit(const GoodsInfo::GoodsData& goods, std::int64_t times = 1);

    /// Takes `amount` of a wallet currency (`NotEnoughWealth` when less is held) or of stamina
    /// points (`NotEnoughActionPoint`). A negative amount or another kind is `InvalidRequest`.
    Outcome Take(GoodsInfo::GoodsType kind, std::int64_t amount);
    /// Takes `count` of material `id` or of character `id`'s pieces (`NotEnoughItem` when fewer
    /// are held; a count that reaches 0 leaves the inventory). A negative count is
    /// `InvalidRequest`.
    Outcome TakeMaterial(std::string_view id, std::int64_t count);
    Outcome TakePieces(std::string_view id, std::int64_t count);
    /// Takes a whole cost bundle `times` over, after checking all of it: `NotEnoughWealth` when a
    /// currency falls short, else `NotEnoughActionPoint` for stamina, else `NotEnoughItem` for a
    /// material or pieces. Ids of characters, costumes, pictures or backgrounds in a cost, and
    /// negative amounts, are `InvalidRequest`.
    Outcome Take(const GoodsInfo::GoodsData& cost, std::int64_t times = 1);

    /// Adds `count` (0 or more) to the player's achievement counter of `type`
    /// (`gameMeta.achievements.acc`, keyed by the type's name); a counter stops at the largest
    /// 32-bit count.
    void Count(SD_AchievementInfo::ConditionType type, std::int64_t count = 1);

    /// A draw from the run's random source: uniform in [0, `bound`); 0 when `bound` is 0.
    std::uint64_t Draw(std::uint64_t bound);
    /// True with probability `probability` (0 never, 1 always).
    bool Chance(double probability);
    /// An index drawn in proportion to `weights` (negative weights count as 0); 0 when every
    /// weight is 0 or there is none.
    std::size_t DrawWeighted(std::span<const double> weights);

private:
    friend class PlayerState;
    explicit Draft(Data& data) : data_(data) {}
    Data& data_;
};

}  // namespace plumvale::devserver
