// The player-state operations: wallet, inventory, rewards, roster, story, re-authorization and
// achievement views.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/services/PlatformSdk.h"
#include "net/RestAPIRequest.h"
#include "player/StaticData.h"
#include "player/UserDataManager.h"

namespace plumvale {

using GoodsInfo::GoodsData;
using GoodsInfo::GoodsType;
using player_detail::StaticData;

namespace {

// Screens call these operations after their requests to bring the copy up to date without waiting
// for a full reply, and to read derived views of it. Changes to amounts and counts run through
// `Grow` and `AddCount`, which refuse an overflowing sum and keep the old value. Where the
// server's own state is needed, a request is sent whose reply comes back through
// `ApplyToCurrentCopy` into `Set_UserData`; re-authorization goes there in two steps, by way of
// `Resp_Authorization`. Achievement views are computed from the copy at each call and not stored.
constexpr std::int32_t kRosterMask = pt::Characters;
constexpr std::int32_t kAllMask = pt::All;

/// The server client, or none once it has been destroyed at shut-down.
RestAPIRequest* Client() {
    // Fetched at each use and not cached, since it can become null at shut-down; callers must test
    // the result.
    RestAPIRequest* client = RestAPIRequest::Instance();
    if (client == nullptr) PrintLog::LogWarning("The game-server client is gone; the request is not sent");
    return client;
}

// Looks up the copy when the reply arrives, not when the request is sent. A handler bound to the
// sending copy would be left with a dangling pointer if a logout destroyed it in between.
void ApplyToCurrentCopy(const pt::PtUserResp& reply) { UserDataManager::Instance().Set_UserData(reply); }

/// a x b, or none when it does not fit in 64 bits.
std::optional<std::int64_t> Times(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return std::nullopt;
    return out;
}

/// `held` + `delta`, or none when it does not fit in 64 bits.
std::optional<std::int64_t> Plus(std::int64_t held, std::int64_t delta) {
    std::int64_t out = 0;
    if (__builtin_add_overflow(held, delta, &out)) return std::nullopt;
    return out;
}

// Keeps the rule that an entry exists only for a positive count. Holding 5 and adding -5 gives 0
// and removes the entry; adding -3 to an id without one inserts nothing. On overflow it returns
// before any write.
void AddCount(SerializedDictionary<std::string, std::int64_t>& counts, std::string_view id, std::int64_t qty) {
    const std::string key(id);
    auto it = counts.find(key);
    std::int64_t count = qty;
    if (it != counts.end()) {
        auto sum = Plus(it->second, qty);
        if (!sum) {
            PrintLog::LogError("The count of " + key + " would overflow; it is left as it was");
            return;
        }
        count = *sum;
        it->second = count;
    } else if (count > 0) {
        counts.insert_or_assign(key, count);
    }
    // Covers both paths above: it removes an entry that has run out and does nothing for an id
    // that was never inserted.
    if (count <= 0) counts.erase(key);
}

// A missing entry reads as 0, which matches `AddCount` removing those that run out.
std::int64_t CountOf(const SerializedDictionary<std::string, std::int64_t>& counts, std::string_view id) {
    auto it = counts.find(std::string(id));
    return it == counts.end() ? 0 : it->second;
}

/// Whether adding `adds` in order to `counts` as `AddCount` does keeps every count in 64 bits;
/// an id listed twice is checked on its running count.
bool CountsFit(const SerializedDictionary<std::string, std::int64_t>& counts,
               const std::vector<std::pair<std::string, std::int64_t>>& adds) {
    std::unordered_map<std::string, std::int64_t> running;
    for (const auto& [id, qty] : adds) {
        auto it = running.find(id);
        // The first time an id appears it starts from the held count, later from the running one.
        // With room for 5 more and two entries of 3 for the same id, each would fit alone, but the
        // second fails here.
        auto sum = Plus(it == running.end() ? CountOf(counts, id) : it->second, qty);
        if (!sum) return false;
        // Without the floor at 0 the running count would drift below what `AddCount` really leaves
        // behind, and a later entry could pass that should fail.
        running[id] = std::max<std::int64_t>(*sum, 0);  // a count at 0 or below is removed
    }
    return true;
}

// A linear search with exact comparison; an id stored more than once makes no difference to the
// result.
bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// ---- Platform account ----

std::string UserDataManager::uid() const { return engine::PlatformSdk::Account().UserId(); }
std::string UserDataManager::accounttype() const { return engine::PlatformSdk::Account().LastProvider(); }
std::vector<std::string> UserDataManager::GetMappingAccountList() const {
    return engine::PlatformSdk::Account().MappedProviders();
}

// ---- Wallet, inventory and experience ----

namespace {

// The one mapping from currency type to field, used for reading and for writing so that the two
// cannot disagree. `Copy` is deduced as const or not, and the returned pointer follows it: a const
// copy yields a pointer that can only read.
template <typename Copy>
auto Wallet(Copy& u, GoodsType type) -> decltype(&u.gold) {
    switch (type) {
        case GoodsType::Gold:
            return &u.gold;
        case GoodsType::Diamond:
            return &u.diamond;
        case GoodsType::ArtifactSeal:
            return &u.artifactseal;
        case GoodsType::EnhanceStone:
            return &u.enhancestone;
        case GoodsType::HighEnhanceStone:
            return &u.highenhancestone;
        case GoodsType::CostumeTicket:
            return &u.costumeticket;
        case GoodsType::SweepTicket:
            return &u.sweepticket;
        case GoodsType::StarCandy:
            return &u.starcandy;
        case GoodsType::MazeCoin:
            return &u.mazecoin;
        case GoodsType::Mileage:
            return &u.mileage;
        // Stamina and other goods that are not wallet currencies end here; callers take null as
        // "no such currency".
        default:
            return nullptr;
    }
}

/// Adds to an observable amount; a sum that would overflow is refused with an error line.
void Grow(BV_ObscuredLong& amount, std::int64_t delta, std::string_view what) {
    // The sum is tested before the assignment, so subscribers are never shown a wrapped amount.
    if (auto sum = Plus(amount.value(), delta)) {
        amount.value(*sum);
    } else {
        PrintLog::LogError(std::string(what) + " would overflow; it is left as it was");
    }
}

}  // namespace

std::int64_t UserDataManager::Get_CurrenyValue(GoodsType goodsType) const {
    const auto* amount = Wallet(*this, goodsType);
    // An unknown type reads as 0, the same as an empty wallet field.
    return amount == nullptr ? 0 : amount->value();
}

void UserDataManager::Add_CurrencyValue(GoodsType goodsType, std::int64_t value) {
    if (auto* amount = Wallet(*this, goodsType)) Grow(*amount, value, MemberName(goodsType));
}

bool UserDataManager::Pay_CurrencyValue(GoodsType goodsType, std::int64_t price) {
    // The price is negated further down, so a -1 from a failed lookup would otherwise add 1 to the
    // wallet.
    if (price < 0) {
        PrintLog::LogError("A price of " + std::to_string(price) + " " + MemberName(goodsType) +
                           " is no price (no static row); nothing is paid or credited");
        return false;
    }
    // Negating cannot overflow, because a value of 0 or more always has a negative counterpart in
    // 64 bits. With 100 gold and a price of 30, -30 is added and 70 remain.
    Add_CurrencyValue(goodsType, -price);
    return true;
}

void UserDataManager::Add_Exp(std::int64_t value) { Grow(exp, value, "exp"); }

std::int64_t UserDataManager::Get_MaterialItemQty(std::string_view id) const { return CountOf(materialitems, id); }
std::int64_t UserDataManager::Get_CharacterPieceQty(std::string_view id) const { return CountOf(characterPieces, id); }
void UserDataManager::Set_MaterialItemQty(std::string_view id, std::int64_t qty) { AddCount(materialitems, id, qty); }
void UserDataManager::Set_CharacterPieceQty(std::string_view id, std::int64_t qty) {
    AddCount(characterPieces, id, qty);
}

bool UserDataManager::Use_CharacterPieceQty(std::string_view id, std::int64_t count) {
    // Same guard as for prices: negating a -1 would hand out a piece instead of taking one.
    if (count < 0) {
        PrintLog::LogError("A piece count of " + std::to_string(count) + " for " + std::string(id) +
                           " is no count (no static row); nothing is used or credited");
        return false;
    }
    // Using all held pieces, or more than are held, ends with the entry removed and not with a
    // negative count.
    Set_CharacterPieceQty(id, -count);
    return true;
}

bool UserDataManager::Use_MaterialItemQty(std::string_view id, std::int64_t count) {
    // A count of 0 passes and changes nothing; only a negative one is refused.
    if (count < 0) {
        PrintLog::LogError("A material count of " + std::to_string(count) + " for " + std::string(id) +
                           " is no count (no static row); nothing is used or credited");
        return false;
    }
    Set_MaterialItemQty(id, -count);
    return true;
}

void UserDataManager::Add_Rewards(const GoodsData* goods, std::int64_t qty) {
    if (goods == nullptr) {
        PrintLog::LogError("Add_Rewards without a goods bundle; nothing is added");
        return;
    }
    if (qty < 1) {
        PrintLog::LogError("Add_Rewards with a quantity of " + std::to_string(qty) + "; nothing is added");
        return;
    }
    // Asked before any multiplication, since a product of amounts that already overflowed while
    // being summed would be meaningless.
    if (!goods->Valid()) {
        PrintLog::LogError("Add_Rewards: the bundle's records overflow an amount when summed; nothing is added");
        return;
    }
    // Every product and every running total first, so that an overflowing bundle changes
    // nothing at all.
    bool fits = true;
    // Scales one amount by `qty` and remembers any failure in `fits`, which never returns to true.
    // The 0 given for a failed product is only a filler, so none of the results may be used before
    // `fits` has been tested.
    auto times = [&](std::int64_t amount) {
        auto product = Times(qty, amount);
        fits = fits && product.has_value();
        return product.value_or(0);
    };
    std::vector<std::pair<std::string, std::int64_t>> materials, pieces;
    for (const auto& m : goods->Materials) materials.emplace_back(m.id, times(m.qty));
    for (const auto& p : goods->CharacterPieces) pieces.emplace_back(p.id, times(p.qty));
    // The order is a contract with `held` below and with the indices 0 to 10 in the `Grow` calls:
    // an amount moved or inserted here must be moved in both. Stamina sits at index 8, although it
    // is no wallet currency.
    const std::int64_t amounts[] = {
        times(goods->Gold),         times(goods->Diamond),          times(goods->ArtifactSeal),
        times(goods->EnhanceStone), times(goods->HighEnhanceStone), times(goods->CostumeTicket),
        times(goods->SweepTicket),  times(goods->StarCandy),        times(goods->StaminaPoint),
        times(goods->MazeCoin),     times(goods->Mileage)};
    // Must come before the comparison with held amounts, where a filler of 0 would pass as a valid
    // addition.
    if (!fits) {
        PrintLog::LogError("Add_Rewards: " + std::to_string(qty) + " bundles overflow an amount; nothing is added");
        return;
    }
    // Same order as `amounts`, so that index i pairs each reward with the field it will be added
    // to.
    const BV_ObscuredLong* held[] = {&gold,          &diamond,     &artifactseal, &enhancestone,     &highenhancestone,
                                     &costumeticket, &sweepticket, &starcandy,    &cur_staminapoint, &mazecoin,
                                     &mileage};
    // Only tries the sums and discards them. If mileage, the last one, does not fit, gold has not
    // been touched yet.
    for (std::size_t i = 0; i < std::size(held); ++i) fits = fits && Plus(held[i]->value(), amounts[i]).has_value();
    // Lists are checked with running counts because a bundle may name the same id in several
    // records.
    fits = fits && CountsFit(materialitems, materials) && CountsFit(characterPieces, pieces);
    if (!fits) {
        PrintLog::LogError("Add_Rewards: the bundle would overflow a held amount or count; nothing is added");
        return;
    }

    // From here on the copy changes. The sums were proved above, so the refusals inside `AddCount`
    // and `Grow` serve as a second line and are not expected to act.
    for (const auto& [id, count] : materials) Set_MaterialItemQty(id, count);
    for (const auto& [id, count] : pieces) Set_CharacterPieceQty(id, count);
    if (!goods->Characters.empty()) {
        // Stand-ins until the roster reply replaces the list; total_overall waits for it too.
        for (const auto& id : goods->Characters) characters.push_back(std::make_shared<CharacterSettingData>(id));
        // One request covers all new characters of the bundle. It asks for the roster only, so its
        // reply does not overwrite the currencies added below.
        RequestRoster();
    }
    // The amounts already include `qty`; multiplying again here would grant the bundle too often.
    Grow(gold, amounts[0], "Gold");
    Grow(diamond, amounts[1], "Diamond");
    Grow(artifactseal, amounts[2], "ArtifactSeal");
    Grow(enhancestone, amounts[3], "EnhanceStone");
    Grow(highenhancestone, amounts[4], "HighEnhanceStone");
    Grow(costumeticket, amounts[5], "CostumeTicket");
    Grow(sweepticket, amounts[6], "SweepTicket");
    Grow(starcandy, amounts[7], "StarCandy");
    Grow(cur_staminapoint, amounts[8], "StaminaPoint");
    // The lists take each id once whatever `qty` is, because owning a picture, background or
    // costume has no count.
    owned_profilepictures.insert(owned_profilepictures.end(), goods->Profiles.begin(), goods->Profiles.end());
    backgrounds.insert(backgrounds.end(), goods->Backgrounds.begin(), goods->Backgrounds.end());
    ownedcharactercostumes.insert(ownedcharactercostumes.end(), goods->Costumes.begin(), goods->Costumes.end());
    Grow(mazecoin, amounts[9], "MazeCoin");
    Grow(mileage, amounts[10], "Mileage");
}

void UserDataManager::RequestRoster() {
    // Without a client the roster stays as it is, provisional records included, until some later
    // reply brings a new list.
    if (RestAPIRequest* client = Client()) client->Req_UserInfo(kRosterMask, &ApplyToCurrentCopy, true, true);
}

// ---- Roster and party ----

std::shared_ptr<CharacterSettingData> UserDataManager::Get_CharacterData(int index) const {
    // The negative test comes first because the cast to an unsigned type would turn -1 into a huge
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) return nullptr;
    return characters[static_cast<std::size_t>(index)];
}

std::shared_ptr<CharacterSettingData> UserDataManager::Get_CharacterData(std::string_view id) const {
    for (const auto& record : characters) {
        // Null records are skipped, and the first match wins when an id occurs twice.
        if (record && record->id == id) return record;
    }
    return nullptr;
}

UserDataManager::CharacterList& UserDataManager::SortCharacterDatas(CharacterSortType sort) {
    using CharacterDatas::Stats;
    // The key is computed again at each comparison, so it must give the same value throughout one
    // sort. Both records are dereferenced, which requires a roster without null entries.
    auto sortBy = [this](auto key) {
        std::sort(characters.begin(), characters.end(),
                  [&key](const auto& a, const auto& b) { return key(*a) > key(*b); });
    };
    // A stat that is not a number sorts last instead of breaking the order.
    auto stat = [](Stats s) {
        // The stat is captured by value because the returned function is used after the outer one
        // has ended.
        return [s](const CharacterSettingData& c) {
            const float v = c.Get_Stats(s, 1);
            return std::isnan(v) ? -std::numeric_limits<float>::infinity() : v;
        };
    };
    switch (sort) {
        case CharacterSortType::Grade:
            // A record without static data counts as grade 0 and so lands behind those with a
            // higher grade instead of being dereferenced through null.
            sortBy([](const CharacterSettingData& c) { return c.infodata() == nullptr ? 0 : c.infodata()->grade; });
            break;
        case CharacterSortType::Overall:
            sortBy([](const CharacterSettingData& c) { return c.overall; });
            break;
        case CharacterSortType::PATK:
            sortBy(stat(Stats::P_ATK));
            break;
        case CharacterSortType::MATK:
            sortBy(stat(Stats::M_ATK));
            break;
        case CharacterSortType::PDEF:
            sortBy(stat(Stats::P_DEF));
            break;
        case CharacterSortType::MDEF:
            sortBy(stat(Stats::M_DEF));
            break;
        // Any other value keeps the current order, which is the server's until the first sort.
        default:
            break;
    }
    return characters;
}

void UserDataManager::CalculateTotalOverall() {
    // Summed in 64 bits and assigned once at the end, so subscribers see the final total and no
    // partial ones. An empty roster gives 0.
    std::int64_t sum = 0;
    for (const auto& record : characters) sum += record->overall;
    total_overall.value(sum);
}

const std::vector<std::string>* UserDataManager::Get_PartyPreset(int index) const {
    auto it = partypreset.find(index);
    // The pointer leads into the map itself, so a caller that needs the line-up beyond the next
    // roster reply must copy it. An existing slot may still hold an empty list, which differs from
    // null.
    return it == partypreset.end() ? nullptr : &it->second;
}

std::vector<std::string> UserDataManager::FindOwnedCostumes(std::string_view characterid) const {
    std::vector<std::string> owned;
    const GameDataManager* data = StaticData();
    // Returns before the basic costume is added, so an empty result means "not loaded", whereas a
    // loaded table always gives at least one id.
    if (data == nullptr || data->Sheetdata() == nullptr) return owned;
    for (const auto* row : data->Get_CharacterCostumes(characterid)) {
        // Walking the table instead of the owned list gives the table's order and leaves out owned
        // ids that belong to other characters.
        if (Contains(ownedcharactercostumes, row->Id())) owned.push_back(row->Id());
    }
    // Added without an ownership test, so every character has at least this one: "hero_bramble"
    // gives "hero_bramble_Basic".
    owned.push_back(std::string(characterid) + "_Basic");
    return owned;
}

void UserDataManager::Add_CharacterWithGacha(const std::vector<const CharacterDatas::CharacterInfo*>& drawn,
                                             std::vector<bool>& owns) {
    owns.clear();
    for (const auto* info : drawn) {
        if (info == nullptr) {
            // A missing definition still takes a flag, which keeps `owns` aligned with `drawn`
            // index by index; true means that it is not treated as new.
            owns.push_back(true);
            continue;
        }
        // The new list is consulted too because the roster does not yet hold what this draw
        // brings. Drawing an unowned A twice gives false, then true, and A joins `new_characters`
        // once.
        const bool owned = Contains(new_characters, info->id) || Get_CharacterData(info->id) != nullptr;
        if (!owned) new_characters.push_back(info->id);
        owns.push_back(owned);
    }
    // Sent even when nothing new was drawn; the characters themselves enter the roster only with
    // the reply.
    RequestRoster();
}

// ---- Stages and story ----

void UserDataManager::Save_LastStageID(std::int32_t id) {
    // Field and setting must be written together: `Set_UserData` reads the setting back at the
    // next progress section and would undo a change made to the field alone.
    lastStageId = id;
    LocalSaveDataManager::Instance().Set_LastStageId(id);
}

void UserDataManager::Save_LastThemeStageID(std::int32_t id) {
    // The same pairing as for normal stages, with its own setting so that the two modes do not
    // overwrite each other.
    themeLastStageId = id;
    LocalSaveDataManager::Instance().Set_ThemeLastStageId(id);
}

void UserDataManager::Set_StoryModeProgress(const SD_StoryModeInfo::RowData& row) {
    using Category = SD_StoryModeInfo::StoryInfo_Category;
    if (row.Category() == Category::Sub) {
        // A side story may be finished before any progress section has arrived; the map is then
        // created here, and the episode rules stop seeing "no record".
        if (!subEpisodeOpen) subEpisodeOpen.emplace();
        (*subEpisodeOpen)[row.Chapter()][row.Episode()] = EpisodeState::Read;
    } else if (row.Category() == Category::Main) {
        // A later chapter takes the row's episode even if its number is lower: from chapter 3
        // episode 8, the row 4-1 leads to 4-1, while replaying 3-5 changes nothing. Comparing
        // episodes alone would block the step into a new chapter.
        if (row.Chapter() > mainChapter) {
            mainChapter = row.Chapter();
            mainEpisode = row.Episode();
        } else if (row.Chapter() == mainChapter && row.Episode() > mainEpisode) {
            mainEpisode = row.Episode();
        }
    }
}

// ---- Re-authorization ----

void UserDataManager::RefreshAuth() {
    const auto& account = engine::PlatformSdk::Account();
    RestAPIRequest* client = Client();
    if (client == nullptr) return;
    // The reply handler captures nothing and looks up the current copy when it runs, so it holds
    // no pointer to a copy that a logout may have dropped.
    client->Req_Authorization(
        account.UserId(), account.AccessToken(),
        [](const pt::PtStringResp& result) { UserDataManager::Instance().Resp_Authorization(result); }, true, true);
}

void UserDataManager::Resp_Authorization(const pt::PtStringResp& result) {
    // After a refused authorization nothing more is sent, and the copy keeps its last state.
    if (result.code() != pt::SUCCEED) return;
    // Asks for every section, since the copy may have fallen behind while the token was expired.
    if (RestAPIRequest* client = Client()) client->Req_UserInfo(kAllMask, &ApplyToCurrentCopy, true, true);
}

// ---- Achievements ----

std::int64_t UserDataManager::GetAchievementCount(ConditionType condtype) const {
    auto it = achievementcount.find(condtype);
    return it == achievementcount.end() ? 0 : it->second;
}

bool UserDataManager::GetAchievementCompleted(std::string_view id) const { return Contains(achievementcomplete, id); }

bool UserDataManager::CheckItemPrecedence(const SD_AchievementInfo::RowData& row) const {
    // A claimed row is out regardless of its predecessor. In a chain A, B, C with only A claimed,
    // A fails here, B passes, and C fails because B is unclaimed.
    if (GetAchievementCompleted(row.Id())) return false;
    return row.Precedence().empty() || GetAchievementCompleted(row.Precedence());
}

std::optional<AchievementData> UserDataManager::GetAchievementData(std::string_view id) const {
    const GameDataManager* data = StaticData();
    // Missing static data and an unknown id both become a null row, which the overload for rows
    // turns into none.
    return GetAchievementData(data == nullptr ? nullptr : data->Get_AchievementInfo(id));
}

std::optional<AchievementData> UserDataManager::GetAchievementData(const SD_AchievementInfo::RowData* row) const {
    if (row == nullptr) return std::nullopt;
    std::int64_t progress = 0;
    // Progress comes from the copy's own fields where they hold the value directly, and from the
    // server's counters otherwise.
    switch (row->ConditionType()) {
        case ConditionType::PlayerLevel:
            progress = level.value();
            break;
        case ConditionType::NormalAdventureClear:
            // The stage id itself serves as the progress value, not a number of cleared stages.
            progress = normalStageId;
            break;
        case ConditionType::HardAdventureClear:
            progress = hardStageId;
            break;
        case ConditionType::GeneralAdventureClearCount:
        case ConditionType::ThemeAdventureClearCount:
        case ConditionType::MazeClearCount:
        case ConditionType::CharacterCollectCount:
        case ConditionType::CharacterGachaCount:
        case ConditionType::CostumeGachaCount:
        case ConditionType::SPRechargeCount:
        case ConditionType::ShowAdsCount:
            // The eight conditions above share the server's counters; one the server has not sent
            // yet shows as 0.
            progress = GetAchievementCount(row->ConditionType());
            break;
        case ConditionType::CharacterCollect:
            // Owning the character is a yes-or-no goal, expressed as 1 or 0.
            progress = Get_CharacterData(row->ConditionTarget()) != nullptr ? 1 : 0;
            break;
        case ConditionType::AffinityLevel: {
            const auto record = Get_CharacterData(row->ConditionTarget());
            // The stored level counts from 0, so 1 is added: an owned character at level 0 shows
            // 1, while 0 is left to mean that the character is not owned.
            progress = record == nullptr ? 0 : static_cast<std::int64_t>(record->affinity_level) + 1;
            break;
        }
        default:
            // ThemeAdventureClear, CostumeCollect and None have no progress to show.
            return std::nullopt;
    }
    return AchievementData(row->Id(), progress, GetAchievementCompleted(row->Id()));
}

std::vector<AchievementData> UserDataManager::Get_AchievemnetDataList(
    const std::vector<const SD_AchievementInfo::RowData*>& rows) const {
    std::vector<AchievementData> list;
    for (const auto* row : rows) {
        if (row == nullptr) continue;
        // Compares with the views already collected, so the first row of an id wins and the table
        // order is kept.
        const bool listed =
            std::any_of(list.begin(), list.end(), [row](const AchievementData& view) { return view.id == row->Id(); });
        if (listed || !CheckItemPrecedence(*row)) continue;
        // Conditions without progress give no view and are left out rather than shown as 0.
        if (auto view = GetAchievementData(row)) list.push_back(std::move(*view));
    }
    return list;
}

bool UserDataManager::IsCompletedAchievementExist(const std::vector<AchievementData>& list) {
    // An empty list gives false. The list is expected to hold unclaimed rows, as
    // `Get_AchievemnetDataList` builds it, because only the progress value is looked at here.
    return std::any_of(list.begin(), list.end(),
                       [](const AchievementData& view) { return view.GetProgressValue() >= 1.0f; });
}

}  // namespace plumvale
