// Reading the development server's draw pools and drawing from them.
#include "app/dev_server/DevServerGachaPools.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <utility>

#include "app/dev_server/DevServerReplies.h"
#include "app/dev_server/PlayerFixture.h"
#include "gamedata/definitions/GoodsDataWithType.h"

namespace plumvale::devserver {
namespace {

using GoodsInfo::GoodsType;
using nlohmann::json;

/// A weight: a number of at least 0; none for anything else.
std::optional<double> WeightOf(const json& value) {
    // The type test comes first because `get<double>` throws on a value such as a string.
    if (!value.is_number()) return std::nullopt;
    const double weight = value.get<double>();
    // Written as a negated comparison because each comparison with NaN is false: `weight < 0.0`
    // would let NaN through. The upper bound also leaves room for adding up many weights without
    // reaching infinity.
    if (!(weight >= 0.0) || weight > 1e300) return std::nullopt;  // no NaN, no infinity
    return weight;
}

/// Why `package` is no package of one item of the tables' goods; empty when it is one.
std::string OneItemProblem(const pt::PtGoodsPackage& package, const DevServerTables& tables) {
    // The tables' own objection is passed on as it stands and ends up in the message `Read`
    // builds.
    if (std::string problem = tables.GrantProblem(package); !problem.empty()) return problem;
    const GoodsInfo::GoodsData goods(package);
    // Zero counts are looked for before the items are counted, so that the message can name the
    // material or piece at fault.
    for (const auto* counts : {&goods.Materials, &goods.CharacterPieces}) {
        for (const auto& item : *counts) {
            if (item.qty == 0) return "a count of 0 of " + item.id;
        }
    }
    // `DrawGoods` relies on this: it looks at the first costume only and swaps the whole package
    // for tickets, so a second item beside a held costume would be lost.
    if (GoodsInfo::GoodsDataWithType(goods).itemlist.size() != 1) return "not exactly one item";
    return {};
}

// An empty list has no weight above 0 either, so a goods pool without entries is refused by the
// same test.
bool AnyWeight(std::span<const double> weights) {
    return std::any_of(weights.begin(), weights.end(), [](double weight) { return weight > 0.0; });
}

}  // namespace

// Reads in the order of dependence: both kinds of pool first, then the items and the two free
// draws that refer to them by name. The first problem ends the reading, and a partly filled
// `pools` is never handed out.
std::optional<GachaPools> GachaPools::Read(std::string_view text, const DevServerTables& tables, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<GachaPools> {
        if (error != nullptr) *error = "dev_server/gacha.json: " + std::move(reason);
        return std::nullopt;
    };
    // With exceptions off, malformed text gives a discarded value, which is no object, so syntax
    // errors and a wrong top-level type both end at the next check.
    const json file = json::parse(text, nullptr, false);
    if (!file.is_object()) return fail("not a JSON object");
    // Since absent members are accepted below, a misspelt one would otherwise pass as left out.
    for (const auto& [key, value] : file.items()) {
        if (key != "characterPools" && key != "goodsPools" && key != "items" && key != "ad" && key != "tutorial") {
            return fail("unknown member " + key);
        }
    }
    GachaPools pools;

    // A missing member reads as an empty object and gives no pools; one that is present with
    // another type, null included, is refused.
    const json characters = file.value("characterPools", json::object());
    if (!characters.is_object()) return fail("characterPools is not an object");
    for (const auto& [name, entry] : characters.items()) {
        // The order matters: the entry must be an object holding the key before `[]` may be used
        // on this constant value. The size test refuses extra members.
        if (!entry.is_object() || !entry.contains("grades") || !entry["grades"].is_object() ||
            !entry.contains("characters") || !entry["characters"].is_array() || entry.size() != 2) {
            return fail("character pool " + name + " is not {\"grades\", \"characters\"}");
        }
        CharacterPool pool;
        for (const auto& [grade, weight] : entry["grades"].items()) {
            // Limiting the key to these three texts keeps the index below within 0 to 2: "3" gives
            // '3' - '1' = 2. A grade left out keeps the weight 0.
            if (grade != "1" && grade != "2" && grade != "3") return fail("pool " + name + " has a grade " + grade);
            std::optional<double> value = WeightOf(weight);
            if (!value) return fail("pool " + name + " has no weight for grade " + grade);
            pool.gradeWeights[static_cast<std::size_t>(grade[0] - '1')] = *value;
        }
        for (const json& id : entry["characters"]) {
            if (!id.is_string()) return fail("pool " + name + " lists a character that is no id");
            const SD_CharacterInfo::RowData* row = tables.RowOf<SD_CharacterInfo>(id.get<std::string>());
            if (row == nullptr) return fail("pool " + name + ": no character " + id.get<std::string>());
            const std::int32_t grade = row->Data().Get_Grade();
            if (grade < 1 || grade > 3)
                return fail("pool " + name + ": " + row->Id() + " has grade " + std::to_string(grade));
            // The grade comes from the character table, not from the file. An id listed twice is
            // stored twice and takes two places in the draw.
            pool.byGrade[static_cast<std::size_t>(grade - 1)].push_back(row->Id());
        }
        // Weight and characters must meet in the same grade: a weight on grade 1 alone with only
        // grade 3 characters is refused. `DrawCharacters` needs this to have something to pick.
        bool drawable = false;
        for (std::size_t g = 0; g < 3; ++g)
            drawable = drawable || (pool.gradeWeights[g] > 0.0 && !pool.byGrade[g].empty());
        if (!drawable) return fail("character pool " + name + " can draw nothing");
        pools.characters_.emplace(name, std::move(pool));
    }

    const json goods = file.value("goodsPools", json::object());
    if (!goods.is_object()) return fail("goodsPools is not an object");
    for (const auto& [name, entries] : goods.items()) {
        // The two kinds are kept in separate maps but share one set of names.
        if (pools.characters_.contains(name)) return fail("two pools are named " + name);
        if (!entries.is_array()) return fail("goods pool " + name + " is not a list");
        GoodsPool pool;
        for (const json& entry : entries) {
            if (!entry.is_object() || !entry.contains("weight") || !entry.contains("goods") || entry.size() != 2) {
                return fail("goods pool " + name + " holds an entry that is not {\"weight\", \"goods\"}");
            }
            std::optional<double> weight = WeightOf(entry["weight"]);
            if (!weight) return fail("goods pool " + name + " holds a weight that is no number of at least 0");
            std::string reason;
            std::optional<pt::PtGoodsPackage> package =
                ReadJsonMessage<pt::PtGoodsPackage>(entry["goods"].dump(), &reason);
            if (!package) return fail("goods pool " + name + ": " + reason);
            if (std::string problem = OneItemProblem(*package, tables); !problem.empty()) {
                return fail("goods pool " + name + " holds a package of " + problem);
            }
            // The two lists grow together, since the index drawn from `weights` selects from
            // `goods`.
            pool.goods.push_back(std::move(*package));
            pool.weights.push_back(*weight);
        }
        if (!AnyWeight(pool.weights)) return fail("goods pool " + name + " can draw nothing");
        pools.goods_.emplace(name, std::move(pool));
    }

    const json items = file.value("items", json::object());
    if (!items.is_object()) return fail("items is not an object");
    for (const auto& [item, pool] : items.items()) {
        const SD_GachaItem::RowData* row = tables.RowOf<SD_GachaItem>(item);
        if (row == nullptr) return fail("no gacha item " + item);
        if (!pool.is_string()) return fail("item " + item + " names no pool");
        const std::string name = pool.get<std::string>();
        // The item's type decides which map is searched, so a star-candy item naming a character
        // pool fails here.
        const bool matches =
            row->Type() == GachaType::Character ? pools.characters_.contains(name) : pools.goods_.contains(name);
        if (!matches) return fail("item " + item + " names no pool of its type: " + name);
        pools.items_.emplace(item, name);
    }

    for (const char* draw : {"ad", "tutorial"}) {
        // Skipping an absent member leaves its pool name empty, and also guards the `[]` below,
        // which needs an existing key.
        if (!file.contains(draw)) continue;
        const json& pool = file[draw];
        if (!pool.is_string() || !pools.characters_.contains(pool.get<std::string>())) {
            return fail(std::string(draw) + " names no character pool");
        }
        (std::string_view(draw) == "ad" ? pools.ad_ : pools.tutorial_) = pool.get<std::string>();
    }
    return pools;
}

std::optional<GachaPools> GachaPools::ReadFile(const std::filesystem::path& dataFolder, const DevServerTables& tables,
                                               std::string* error) {
    // The qualifier is needed: inside this member, a plain `ReadFile` would find the class's own
    // function and not the one that reads a file's text.
    std::optional<std::string> text = devserver::ReadFile(dataFolder / "dev_server" / "gacha.json");
    if (!text) {
        if (error != nullptr) *error = "dev_server/gacha.json cannot be read";
        return std::nullopt;
    }
    return Read(*text, tables, error);
}

const CharacterPool* GachaPools::Characters(std::string_view pool) const {
    // The map's `std::less<>` allows a search by `string_view` without building a string. The
    // returned pointer refers into this object, so the `GachaPools` must outlive its use.
    auto it = characters_.find(pool);
    return it == characters_.end() ? nullptr : &it->second;
}

const GoodsPool* GachaPools::Goods(std::string_view pool) const {
    auto it = goods_.find(pool);
    return it == goods_.end() ? nullptr : &it->second;
}

std::string GachaPools::PoolOf(std::string_view item) const {
    auto it = items_.find(item);
    return it == items_.end() ? std::string() : it->second;
}

// On a refusal `reply` may already hold earlier cards, so the caller must drop it, as the gacha
// area does.
Outcome DrawCharacters(PlayerState::Draft& draft, const CharacterPool& pool, std::int32_t cards,
                       pt::PtGachaCharacterResult& reply) {
    // Grades without characters cannot be drawn, whatever their weight.
    std::array<double, 3> weights{};
    // With weights 70, 25 and 5 and no grade 3 characters, this gives 70, 25 and 0, so grade 1
    // comes up 70 times in 95.
    for (std::size_t g = 0; g < 3; ++g) weights[g] = pool.byGrade[g].empty() ? 0.0 : pool.gradeWeights[g];
    // Summed in 64 bits so that the limit can be tested after the loop, before narrowing for the
    // reply.
    std::int64_t starCandy = 0;
    for (std::int32_t card = 0; card < cards; ++card) {
        const std::size_t grade = draft.DrawWeighted(weights);
        const std::vector<std::string>& ids = pool.byGrade[grade];
        const std::string& id = ids[draft.Draw(ids.size())];
        reply.add_characters(id);
        pt::PtGoodsPackage granted;
        // Ownership is asked before this card is credited, and each card is credited before the
        // next is drawn. A new grade 3 character drawn twice thus joins first and then gives 300
        // star candy.
        if (draft.Owns(GoodsType::Character, id)) {
            granted.set_starcandy(kStarCandyByGrade[grade]);
            starCandy += kStarCandyByGrade[grade];
        } else {
            granted.add_characters(id);
        }
        if (Outcome credited = draft.Credit(granted); !credited) return credited;
    }
    if (starCandy > INT32_MAX) return Outcome::Refuse(pt::LimitOver, "the draw's star candy passes 32 bits");
    reply.set_starcandy(static_cast<std::int32_t>(starCandy));
    draft.Count(SD_AchievementInfo::ConditionType::CharacterGachaCount, cards);
    return {};
}

Outcome DrawGoods(PlayerState::Draft& draft, const GoodsPool& pool, std::int32_t items, const DevServerTables& tables,
                  pt::PtGachaStarCandyResult& reply) {
    for (std::int32_t item = 0; item < items; ++item) {
        const pt::PtGoodsPackage& drawn = pool.goods[draft.DrawWeighted(pool.weights)];
        *reply.add_goodslist() = drawn;
        // A copy, because the reply keeps showing the costume even when the player is given
        // tickets for it.
        pt::PtGoodsPackage granted = drawn;
        if (drawn.costumes_size() > 0) {
            // Counted before the ownership test, so a costume turned into tickets counts too.
            draft.Count(SD_AchievementInfo::ConditionType::CostumeGachaCount);
            if (draft.Owns(GoodsType::Costume, drawn.costumes(0))) {
                const SD_CostumeInfo::RowData* row = tables.RowOf<SD_CostumeInfo>(drawn.costumes(0));
                // Starts from an empty package so that the costume itself is not granted along
                // with its tickets.
                granted = pt::PtGoodsPackage();
                granted.set_costumeticket(row == nullptr ? 0 : row->Exchange());
            }
        }
        // Crediting inside the loop lets the next round's ownership test see a costume drawn in
        // this one.
        if (Outcome credited = draft.Credit(granted); !credited) return credited;
    }
    return {};
}

}  // namespace plumvale::devserver
