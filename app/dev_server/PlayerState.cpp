// The development server's player state: the user-info reply, the draft changes and their helpers.
#include "app/dev_server/PlayerState.h"

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "app/dev_server/DevServerReplies.h"
#include "gamedata/definitions/EnumText.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;

/// The wallet's accessors by `GoodsType` 0 to 9 (the field number is the type plus one).
struct WalletField {
    // Pointers to member functions, so one loop can read and write each currency by index instead
    // of repeating a branch per field.
    std::int64_t (pt::PtUserWealth::*get)() const;
    void (pt::PtUserWealth::*set)(std::int64_t);
};

// The order is the contract: `Wallet` uses the `GoodsType` value as the index, and `Amounts` lists
// the same ten kinds first. A swapped pair here would credit the wrong currency.
constexpr std::array<WalletField, 10> kWallet = {{
    {&pt::PtUserWealth::gold, &pt::PtUserWealth::set_gold},
    {&pt::PtUserWealth::diamond, &pt::PtUserWealth::set_diamond},
    {&pt::PtUserWealth::artifactseal, &pt::PtUserWealth::set_artifactseal},
    {&pt::PtUserWealth::enhancestone, &pt::PtUserWealth::set_enhancestone},
    {&pt::PtUserWealth::highenhancestone, &pt::PtUserWealth::set_highenhancestone},
    {&pt::PtUserWealth::costumeticket, &pt::PtUserWealth::set_costumeticket},
    {&pt::PtUserWealth::sweepticket, &pt::PtUserWealth::set_sweepticket},
    {&pt::PtUserWealth::starcandy, &pt::PtUserWealth::set_starcandy},
    {&pt::PtUserWealth::mazecoin, &pt::PtUserWealth::set_mazecoin},
    {&pt::PtUserWealth::mileage, &pt::PtUserWealth::set_mileage},
}};

// False for stamina and for the item kinds, which are held outside the wallet.
bool IsCurrency(GoodsType kind) {
    const auto value = static_cast<std::int32_t>(kind);
    return value >= 0 && value < static_cast<std::int32_t>(kWallet.size());
}

// Call it only for a kind that `IsCurrency` accepts, because the index is not checked.
const WalletField& Wallet(GoodsType kind) { return kWallet[static_cast<std::size_t>(kind)]; }

std::string Name(GoodsType kind) { return std::string(MemberName(kind)); }

/// The package's amount of each kind 0 to 10, in `GoodsType` order.
std::array<std::int64_t, 11> Amounts(const pt::PtGoodsPackage& goods) {
    // Stamina comes last, at index 10, right after the ten wallet kinds; the loops below turn an
    // index straight into a `GoodsType`.
    return {goods.gold(),         goods.diamond(),          goods.artifactseal(),
            goods.enhancestone(), goods.highenhancestone(), goods.costumeticket(),
            goods.sweepticket(),  goods.starcandy(),        goods.mazecoin(),
            goods.mileage(),      goods.staminapoint()};
}

bool Listed(const google::protobuf::RepeatedPtrField<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void AddOnce(google::protobuf::RepeatedPtrField<std::string>& list, const std::string& id) {
    if (!Listed(list, id)) list.Add()->assign(id);
}

/// Adds `delta` to item `id`'s count in `counts`, dropping a count that reaches 0.
template <class Entries>
Outcome AddCount(Entries* counts, std::string_view id, std::int64_t delta, std::string_view what) {
    auto map = OrderedMap(counts);
    // An item without an entry counts as 0 held.
    const std::int64_t held = map.Find(id).value_or(0);
    std::int64_t sum = 0;
    // The sum is tested before anything is written, so a refusal leaves the count as it was.
    if (__builtin_add_overflow(held, delta, &sum)) {
        return Outcome::Refuse(pt::LimitOver, std::string(what) + " " + std::string(id) + " would pass 64 bits");
    }
    if (sum < 0) {
        return Outcome::Refuse(pt::NotEnoughItem, std::string(what) + " " + std::string(id) + ": " +
                                                      std::to_string(held) + " held, " + std::to_string(-delta) +
                                                      " wanted");
    }
    // A delta of 0 on an item not held also ends here, so no entry with a count of 0 is written.
    if (sum == 0) {
        map.Erase(id);
    } else {
        map.Set(id, sum);
    }
    return {};
}

}  // namespace

// ---- The state ----

PlayerState::PlayerState(pt::PtUserResp player, std::uint64_t seed) {
    // `code` and `contain` belong to a single reply. `UserInfo` sets them anew for each answer, so
    // the stored player carries neither.
    player.clear_code();
    player.clear_contain();
    data_.player = std::move(player);
    // With the same seed and the same sequence of changes, the draws repeat.
    data_.random.seed(seed);
}

PlayerState::~PlayerState() = default;

pt::PtUserResp PlayerState::UserInfo(std::int32_t contain) const {
    // Held while the sections are copied, so a reply cannot mix the state before and after a
    // change.
    std::lock_guard lock(mutex_);
    const pt::PtUserResp& player = data_.player;
    // Bits outside the known sections are dropped here, so the echoed `contain` names just the
    // sections this reply was asked to fill.
    const std::int32_t sections = contain & pt::All;
    pt::PtUserResp reply;
    reply.set_code(pt::SUCCEED);
    reply.set_contain(sections);
    // The id is sent whatever sections were asked for.
    reply.set_id(player.id());
    if ((sections & pt::Info) != 0) *reply.mutable_info() = player.info();
    if ((sections & pt::Wealth) != 0) *reply.mutable_wealth() = player.wealth();
    if ((sections & pt::Stamina) != 0) *reply.mutable_stamina() = player.stamina();
    if ((sections & pt::Characters) != 0) *reply.mutable_characters() = player.characters();
    if ((sections & pt::Inventory) != 0) *reply.mutable_inventory() = player.inventory();
    if ((sections & pt::MailBox) != 0) *reply.mutable_mailbox() = player.mailbox();
    if ((sections & pt::GameMeta) != 0) *reply.mutable_gamemeta() = player.gamemeta();
    if ((sections & pt::CheckMeta) != 0) *reply.mutable_checkmeta() = player.checkmeta();
    if ((sections & pt::BizMeta) != 0) *reply.mutable_bizmeta() = player.bizmeta();
    return reply;
}

// Returns a copy, so the caller can read it after the lock is released and cannot alter the state
// through it.
pt::PtUserResp PlayerState::Player() const {
    std::lock_guard lock(mutex_);
    return data_.player;
}

// Works as a transaction: `change` edits a full copy, which replaces the state only when the
// outcome is a success. The draft's methods rely on this, since some of them refuse after having
// already written part of their work.
Outcome PlayerState::Change(const std::function<Outcome(Draft&)>& change) {
    std::lock_guard lock(mutex_);
    // The copy includes the random generator and the records, so a refused change also gives back
    // the draws it made.
    Data draft = data_;
    Draft view(draft);
    // Runs with the lock held, so changes follow one another and each sees the result of the last
    // accepted one. `change` should reach the player through the draft it is given.
    Outcome outcome = change(view);
    if (outcome) data_ = std::move(draft);
    return outcome;
}

PlayerState::Snapshot PlayerState::Save() const {
    std::lock_guard lock(mutex_);
    return Snapshot(data_);
}

bool PlayerState::Snapshot::operator==(const Snapshot& other) const {
    // The generator's state counts too: two snapshots with equal players differ if a draw was made
    // between them. The message comparison comes last and runs only when the rest is equal.
    return data_.random == other.data_.random && data_.records == other.data_.records &&
           google::protobuf::util::MessageDifferencer::Equals(data_.player, other.data_.player);
}

PlayerState::Records::Records(const Records& other) {
    // Records are held by pointer, so each is cloned. With shared records, a refused change would
    // still show in the real state.
    for (const auto& [type, record] : other.records_) records_.emplace(type, record->Clone());
}

PlayerState::Records& PlayerState::Records::operator=(const Records& other) {
    if (this != &other) {
        // Clones into a local first and then swaps: if a clone throws, this object keeps its old
        // records.
        Records copy(other);
        records_.swap(copy.records_);
    }
    return *this;
}

bool PlayerState::Records::operator==(const Records& other) const {
    // With equal sizes, finding each of our types on the other side proves that the key sets
    // match, so one pass is enough.
    if (records_.size() != other.records_.size()) return false;
    for (const auto& [type, record] : records_) {
        auto it = other.records_.find(type);
        if (it == other.records_.end() || !record->Equals(*it->second)) return false;
    }
    return true;
}

// ---- The draft ----

std::int64_t PlayerState::Draft::Held(GoodsType kind, std::string_view id) const {
    const pt::PtUserResp& player = data_.player;
    // Currencies and stamina ignore `id`; the cases for items and owned goods need it.
    if (IsCurrency(kind)) return (player.wealth().*Wallet(kind).get)();
    switch (kind) {
        case GoodsType::StaminaPoint:
            return player.stamina().amount();
        case GoodsType::Material:
            return OrderedMap(player.inventory().materials()).Find(id).value_or(0);
        case GoodsType::CharacterPiece:
            return OrderedMap(player.inventory().characterpieces()).Find(id).value_or(0);
        // Goods owned once answer 1 or 0, so callers can treat them like counts.
        case GoodsType::Character:
            return std::any_of(player.characters().list().begin(), player.characters().list().end(),
                               [id](const pt::PtUserCharacter& c) { return c.id() == id; })
                       ? 1
                       : 0;
        case GoodsType::Costume:
            return Listed(player.inventory().costumes(), id) ? 1 : 0;
        case GoodsType::Profile:
            return Listed(player.inventory().profiles(), id) ? 1 : 0;
        case GoodsType::Background:
            return Listed(player.inventory().backgrounds(), id) ? 1 : 0;
        default:
            return 0;
    }
}

// Gives a pointer into the draft, so edits through it last only if the change is accepted; null
// when the player lacks the character.
pt::PtUserCharacter* PlayerState::Draft::Character(std::string_view id) {
    for (auto& character : *data_.player.mutable_characters()->mutable_list()) {
        if (character.id() == id) return &character;
    }
    return nullptr;
}

Outcome PlayerState::Draft::Credit(const GoodsInfo::GoodsData& goods, std::int64_t times) {
    // Tested before the conversion, so amounts that already overflowed are never turned into a
    // package.
    if (!goods.Valid()) return Outcome::Refuse(pt::LimitOver, "the goods' amounts pass 64 bits");
    return Credit(PackageOf(goods), times);
}

Outcome PlayerState::Draft::Credit(const pt::PtGoodsPackage& goods, std::int64_t times) {
    // Zero times would hide a mistake as a success, and a negative count would turn the grant into
    // a charge.
    if (times < 1) return Outcome::Refuse(pt::InvalidRequest, "goods granted " + std::to_string(times) + " times");
    pt::PtUserResp& player = data_.player;
    // Answers true when the product fits 64 bits and leaves it in `out`.
    auto product = [times](std::int64_t amount, std::int64_t& out) {
        return !__builtin_mul_overflow(amount, times, &out);
    };

    const std::array<std::int64_t, 11> amounts = Amounts(goods);
    // Kinds are written as the loop goes, so a refusal at a later one leaves earlier ones credited
    // in the draft; the caller must pass the refusal on for `Change` to drop it.
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        const auto kind = static_cast<GoodsType>(i);
        std::int64_t add = 0, sum = 0;
        // Both steps are checked: with 50 held, an amount of 20 granted 3 times gives `add` 60 and
        // `sum` 110. Either step leaving 64 bits is refused.
        if (!product(amounts[i], add) || __builtin_add_overflow(Held(kind), add, &sum)) {
            return Outcome::Refuse(pt::LimitOver, Name(kind) + " would pass 64 bits");
        }
        // An amount may be negative here and then takes from what is held, but not below 0.
        if (sum < 0) {
            return Outcome::Refuse(
                kind == GoodsType::StaminaPoint ? pt::NotEnoughActionPoint : pt::NotEnoughWealth,
                Name(kind) + ": " + std::to_string(Held(kind)) + " held, " + std::to_string(-add) + " wanted");
        }
        if (kind == GoodsType::StaminaPoint) {
            player.mutable_stamina()->set_amount(sum);
        } else {
            (player.mutable_wealth()->*Wallet(kind).set)(sum);
        }
    }
    for (const auto& [id, count] : OrderedMap(goods.materials())) {
        std::int64_t add = 0;
        // The product is checked here and the new total in `AddCount`, as each can overflow on its
        // own.
        if (!product(count, add)) return Outcome::Refuse(pt::LimitOver, "material " + id + " would pass 64 bits");
        if (Outcome added = AddCount(player.mutable_inventory()->mutable_materials(), id, add, "material"); !added) {
            return added;
        }
    }
    for (const auto& [id, count] : OrderedMap(goods.characterpieces())) {
        std::int64_t add = 0;
        if (!product(count, add)) return Outcome::Refuse(pt::LimitOver, "pieces of " + id + " would pass 64 bits");
        if (Outcome added = AddCount(player.mutable_inventory()->mutable_characterpieces(), id, add, "pieces of");
            !added) {
            return added;
        }
    }
    // `times` does not apply to characters and the goods below: they are owned once, and one
    // already held is passed over without anything in its place.
    for (const std::string& id : goods.characters()) {
        if (Owns(GoodsType::Character, id)) continue;
        pt::PtUserCharacter* character = player.mutable_characters()->add_list();
        character->set_id(id);
        // A new character starts with two artifact entries, both 0.
        character->add_artifacts(0);  // 0 on the wire: not made
        character->add_artifacts(0);
    }
    pt::PtUserInventory& inventory = *player.mutable_inventory();
    for (const std::string& id : goods.costumes()) AddOnce(*inventory.mutable_costumes(), id);
    for (const std::string& id : goods.profiles()) AddOnce(*inventory.mutable_profiles(), id);
    for (const std::string& id : goods.backgrounds()) AddOnce(*inventory.mutable_backgrounds(), id);
    return {};
}

Outcome PlayerState::Draft::Take(GoodsType kind, std::int64_t amount) {
    // A negative amount would pass the held check below and add to the player instead.
    if (amount < 0) return Outcome::Refuse(pt::InvalidRequest, "a negative amount of " + Name(kind));
    if (!IsCurrency(kind) && kind != GoodsType::StaminaPoint) {
        return Outcome::Refuse(pt::InvalidRequest, Name(kind) + " is no amount to take");
    }
    const std::int64_t held = Held(kind);
    // Past this check `amount` lies between 0 and `held`, so the subtraction can neither overflow
    // nor go below 0.
    if (held < amount) {
        return Outcome::Refuse(
            kind == GoodsType::StaminaPoint ? pt::NotEnoughActionPoint : pt::NotEnoughWealth,
            Name(kind) + ": " + std::to_string(held) + " held, " + std::to_string(amount) + " wanted");
    }
    if (kind == GoodsType::StaminaPoint) {
        data_.player.mutable_stamina()->set_amount(held - amount);
    } else {
        (data_.player.mutable_wealth()->*Wallet(kind).set)(held - amount);
    }
    return {};
}

Outcome PlayerState::Draft::TakeMaterial(std::string_view id, std::int64_t count) {
    // Refused before the sign is flipped: a negative count would become a gain, and the lowest
    // 64-bit value cannot be negated.
    if (count < 0) return Outcome::Refuse(pt::InvalidRequest, "a negative count of material " + std::string(id));
    return AddCount(data_.player.mutable_inventory()->mutable_materials(), id, -count, "material");
}

Outcome PlayerState::Draft::TakePieces(std::string_view id, std::int64_t count) {
    if (count < 0) return Outcome::Refuse(pt::InvalidRequest, "a negative count of pieces of " + std::string(id));
    return AddCount(data_.player.mutable_inventory()->mutable_characterpieces(), id, -count, "pieces of");
}

// Runs in three stages: validate and multiply the cost, look for the first shortage, then take. A
// shortage is found before anything is taken.
Outcome PlayerState::Draft::Take(const GoodsInfo::GoodsData& cost, std::int64_t times) {
    if (times < 1) return Outcome::Refuse(pt::InvalidRequest, "a cost taken " + std::to_string(times) + " times");
    if (!cost.Characters.empty() || !cost.Costumes.empty() || !cost.Profiles.empty() || !cost.Backgrounds.empty()) {
        return Outcome::Refuse(pt::InvalidRequest, "a cost holds no characters, costumes, pictures or backgrounds");
    }
    if (!cost.Valid()) return Outcome::Refuse(pt::InvalidRequest, "the cost's amounts pass 64 bits");
    const pt::PtGoodsPackage package = PackageOf(cost);
    std::array<std::int64_t, 11> amounts = Amounts(package);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Multiplied in place, so from here on `amounts` is the whole price: a cost of 30 taken 10
        // times becomes 300. A negative amount would pay the player, so it is refused.
        if (amounts[i] < 0 || __builtin_mul_overflow(amounts[i], times, &amounts[i])) {
            return Outcome::Refuse(pt::InvalidRequest, "no cost of " + Name(static_cast<GoodsType>(i)));
        }
    }
    // Materials and pieces share one list with their kind, so the multiplying, checking and taking
    // below are written once for both.
    struct ItemCost {
        GoodsType kind;
        std::string id;
        std::int64_t count;
    };
    std::vector<ItemCost> items;
    for (const auto& [id, count] : OrderedMap(package.materials())) items.push_back({GoodsType::Material, id, count});
    for (const auto& [id, count] : OrderedMap(package.characterpieces())) {
        items.push_back({GoodsType::CharacterPiece, id, count});
    }
    for (ItemCost& item : items) {
        if (item.count < 0 || __builtin_mul_overflow(item.count, times, &item.count)) {
            return Outcome::Refuse(pt::InvalidRequest, "no cost of " + item.id);
        }
    }

    // Checked whole first, so that the code names the first kind that falls short.
    auto shortOf = [&](GoodsType kind) { return Held(kind) < amounts[static_cast<std::size_t>(kind)]; };
    // The order decides which shortage is reported: currencies in `GoodsType` order, then stamina,
    // then materials, then pieces.
    for (std::size_t i = 0; i < kWallet.size(); ++i) {
        const auto kind = static_cast<GoodsType>(i);
        // The kind is known to be short, so this `Take` takes nothing; it is called for its
        // refusal, which has the right code and text.
        if (shortOf(kind)) return Take(kind, amounts[i]);
    }
    if (shortOf(GoodsType::StaminaPoint)) return Take(GoodsType::StaminaPoint, amounts[10]);
    for (const ItemCost& item : items) {
        if (Held(item.kind, item.id) < item.count) {
            return item.kind == GoodsType::Material ? TakeMaterial(item.id, item.count)
                                                    : TakePieces(item.id, item.count);
        }
    }
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Taking 0 would only write the held value back.
        if (amounts[i] == 0) continue;
        if (Outcome taken = Take(static_cast<GoodsType>(i), amounts[i]); !taken) return taken;
    }
    for (const ItemCost& item : items) {
        Outcome taken =
            item.kind == GoodsType::Material ? TakeMaterial(item.id, item.count) : TakePieces(item.id, item.count);
        if (!taken) return taken;
    }
    return {};
}

void PlayerState::Draft::Count(SD_AchievementInfo::ConditionType type, std::int64_t count) {
    // Counters only grow; a count of 0 or less is ignored rather than refused.
    if (count <= 0) return;
    auto counters = OrderedMap(data_.player.mutable_gamemeta()->mutable_achievements()->mutable_acc());
    const std::string name = MemberName(type);
    const std::int64_t held = counters.Find(name).value_or(0);
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    // Stops at the largest 32-bit value. Comparing with the room left avoids adding first: with
    // 2147483640 held the room is 7, so a count of 10 stores 2147483647.
    counters.Set(name, static_cast<std::int32_t>(count >= kMost - held ? kMost : held + count));
}

std::uint64_t PlayerState::Draft::Draw(std::uint64_t bound) {
    // Without choices the answer is 0 and no draw is used; it also keeps the remainder below from
    // dividing by 0.
    if (bound == 0) return 0;
    // Rejection keeps the draw uniform; the same seed gives the same draws on every library.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    // `limit` is a multiple of `bound`. For a bound of 10 it ends in 0 and the 6 values from it up
    // to the 64-bit maximum are redrawn; kept, they would make the results 0 to 5 slightly
    // likelier.
    std::uint64_t value = data_.random();
    while (value >= limit) value = data_.random();
    return value % bound;
}

bool PlayerState::Draft::Chance(double probability) {
    // Written as a negated test so that NaN also answers false. Neither this certain answer nor
    // the next uses a draw.
    if (!(probability > 0.0)) return false;
    if (probability >= 1.0) return true;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them to at least 0 and
    // below 1.
    const double unit = static_cast<double>(data_.random() >> 11) * 0x1.0p-53;
    return unit < probability;
}

std::size_t PlayerState::Draft::DrawWeighted(std::span<const double> weights) {
    double total = 0.0;
    // Negative and NaN weights count as 0, here and in the loops below, which must agree with this
    // total.
    for (double weight : weights) total += weight > 0.0 ? weight : 0.0;
    // With no positive weight the answer is 0, also for an empty list, where 0 is no valid index;
    // callers must rule that out.
    if (!(total > 0.0)) return 0;
    const double unit = static_cast<double>(data_.random() >> 11) * 0x1.0p-53;
    // Weights 1 and 3 with a unit of 0.5 give point 2: not below 1, so it drops to 1, which is
    // below 3, and index 1 is chosen.
    double point = unit * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double weight = weights[i] > 0.0 ? weights[i] : 0.0;
        // The strict comparison keeps a weight of 0 from being chosen, even when the point is
        // exactly 0.
        if (point < weight) return i;
        point -= weight;
    }
    // Rounding can leave the point just past the last weight: the last weighted index.
    for (std::size_t i = weights.size(); i-- > 0;) {
        // Searching from the back skips trailing entries without weight, which must not win
        // through rounding.
        if (weights[i] > 0.0) return i;
    }
    return 0;
}

}  // namespace plumvale::devserver
