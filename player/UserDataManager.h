// The client's copy of the player: profile, wallet, stamina, roster, inventory, mail, progress,
// daily checks and shop state, with the operations screens use after their requests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BV_ObscuredInt.h"
#include "core/BV_ObscuredLong.h"
#include "core/BV_String.h"
#include "core/SerializedDictionary.h"
#include "core/Singleton.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/definitions/GoodsType.h"
#include "gamedata/tables/IPlayerProgress.h"
#include "gamedata/tables/SD_AchievementInfo.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "player/AchievementData.h"
#include "player/AdCenterData.h"
#include "player/AttendanceData.h"
#include "player/BV_MailData.h"
#include "player/CharacterSettingData.h"
#include "player/CharacterSortType.h"
#include "player/StaminaData.h"
#include "protocol/Messages.h"

namespace plumvale {

/// One copy per process (`Instance()`), created empty on first use and filled from the
/// server's player-state replies (`Set_UserData`); screens read the fields directly and
/// subscribe to the observables. `Destroy()` (the logout) drops the copy; the next
/// `Instance()` is a new empty one whose observables have no subscribers. Nothing here is
/// sent back to the server. Main thread only.
class UserDataManager : public Singleton<UserDataManager> {
    friend class Singleton<UserDataManager>;

public:
    using CharacterList = std::vector<std::shared_ptr<CharacterSettingData>>;
    using ConditionType = SD_AchievementInfo::ConditionType;
    using SubEpisodeMap = IPlayerProgress::SubEpisodeMap;

    /// The ids the client substitutes for an empty profile picture, representative character
    /// and lobby background.
    static constexpr std::string_view kDefaultProfilePicture = "pf_default";
    static constexpr std::string_view kDefaultCharacter = "hero_bramble";
    static constexpr std::string_view kDefaultBackground = "BackgroundLobby_Main";

    // ---- The copy, in declaration order ----

    bool tutorial = false;  ///< the main tutorial is done
    BV_String nickname;
    BV_String profile_picture;
    BV_String represent_character;
    BV_String current_background;
    std::vector<std::string> owned_profilepictures;
    std::vector<std::string> backgrounds;
    /// Characters first drawn since the copy was created and not looked at yet; screens
    /// remove an id once the player has seen that character.
    std::vector<std::string> new_characters;
    BV_ObscuredInt level;
    BV_ObscuredLong exp;  ///< experience gathered within the current level
    BV_ObscuredLong gold;
    BV_ObscuredLong diamond;
    BV_ObscuredLong artifactseal;
    BV_ObscuredLong enhancestone;
    BV_ObscuredLong highenhancestone;
    BV_ObscuredLong costumeticket;
    BV_ObscuredLong sweepticket;
    BV_ObscuredLong starcandy;
    BV_ObscuredLong mazecoin;
    BV_ObscuredLong mileage;
    /// Held count per material id, in arrival order; an id with no items has no entry.
    SerializedDictionary<std::string, std::int64_t> materialitems;
    /// Held pieces per character id, in arrival order; an id with no pieces has no entry.
    SerializedDictionary<std::string, std::int64_t> characterPieces;
    BV_ObscuredLong total_overall;  ///< sum of the roster's combat power
    BV_ObscuredLong cur_staminapoint;
    BV_ObscuredLong staminarechargetime;  ///< last stamina charge, Unix milliseconds
    StaminaData staminadata;
    /// The roster, in the server's order until sorted. A roster reply replaces the list with a
    /// new one; records are shared, so a holder of an older record keeps it.
    CharacterList characters;
    std::vector<std::string> ownedcharactercostumes;
    /// Party slot -> character ids; slot 0 is the party last used to start a battle.
    SerializedDictionary<std::int32_t, std::vector<std::string>> partypreset;
    /// Slot -> label of a named preset; slot 0 has none.
    SerializedDictionary<std::int32_t, std::string> partypresetlabel;
    BV_MailData maildata;
    /// The server's counters per achievement condition; a missing one reads as 0.
    SerializedDictionary<ConditionType, std::int64_t> achievementcount;
    /// Claimed achievement ids; used for membership tests only.
    std::vector<std::string> achievementcomplete;
    AttendanceData attendancedata;
    AdCenterData adcenterdata;
    /// The daily maze state, the wire record itself, changed in place by the maze screens;
    /// none until a progress section with a maze arrived.
    std::shared_ptr<pt::PtMazeMeta> mazedata;
    /// The shop state, the wire record itself; none until a shop section arrived (or when the
    /// last one carried none).
    std::shared_ptr<pt::PtUserBizMeta> bizmeta;
    std::int32_t normalStageId = 0;
    std::int32_t hardStageId = 0;
    std::int32_t lastStageId = 0;  ///< local setting "LastStageId"
    std::int32_t themeNormalStageId = 0;
    std::int32_t themeHardStageId = 0;
    std::int32_t themeLastStageId = 0;  ///< local setting "ThemeLastStageId"
    std::int32_t mainChapter = 0;
    std::int32_t mainEpisode = 0;
    /// Side stories: chapter -> episode -> `New` or `Read`; none until the first progress
    /// section with main-story progress.
    std::optional<SubEpisodeMap> subEpisodeOpen;

    // ---- The player-state reply ----

    /// Takes over the sections that the reply's own `contain` mask names, in ascending bit
    /// order; bits above 256, `code` and `id` are ignored. The whole reply is converted first,
    /// then applied, each observable notifying as it changes. A section whose bit is set but
    /// that the reply lacks is skipped with a warning (an absent inventory silently, an
    /// absent shop section clears `bizmeta`).
    void Set_UserData(const pt::PtUserResp& reply);

    // ---- The platform account (asked afresh each time) ----

    /// The platform user id of the signed-in account; also the maze line-up's key.
    std::string uid() const;
    /// The provider of the last login ("google", "facebook" or "guest").
    std::string accounttype() const;
    /// The login providers mapped to the account.
    std::vector<std::string> GetMappingAccountList() const;

    // ---- Wallet, inventory and experience ----

    /// The wallet amount of a currency (`GoodsType` 0 to 9); 0 for any other type.
    std::int64_t Get_CurrenyValue(GoodsInfo::GoodsType goodsType) const;
    /// Adds the signed value to a currency (a payment is negative); other types are ignored.
    /// No lower bound: the server has checked the payment.
    void Add_CurrencyValue(GoodsInfo::GoodsType goodsType, std::int64_t value);
    /// Takes a price looked up in the static data off a currency. A negative price (a lookup's
    /// -1 for "no row") is refused with an error line and false, so it can never credit.
    bool Pay_CurrencyValue(GoodsInfo::GoodsType goodsType, std::int64_t price);
    void Add_Exp(std::int64_t value);

    std::int64_t Get_MaterialItemQty(std::string_view id) const;
    std::int64_t Get_CharacterPieceQty(std::string_view id) const;
    /// Adds a signed quantity to a count (despite the name); an entry that reaches 0 or less
    /// is removed, and a new id with 0 or less gets none.
    void Set_MaterialItemQty(std::string_view id, std::int64_t qty);
    void Set_CharacterPieceQty(std::string_view id, std::int64_t qty);
    /// Takes a count looked up in the static data (the pieces of a piece level) off the held
    /// pieces; a negative count (-1 for "no row") is refused with an error line and false.
    bool Use_CharacterPieceQty(std::string_view id, std::int64_t count);
    /// The same for materials.
    bool Use_MaterialItemQty(std::string_view id, std::int64_t count);

    /// Adds a goods bundle `qty` times (1 except for a shop buy of several units): materials
    /// and pieces, then new character records (once per id) followed by one roster request,
    /// then currencies and stamina, profile pictures, backgrounds and costumes, maze coins and
    /// mileage. Nothing happens, with an error line, for a missing bundle, a `qty` below 1, a
    /// bundle that is not `Valid`, or amounts whose product or whose sum with what is held
    /// (any currency, stamina, material or piece count) would overflow: every total is checked
    /// before the first change.
    void Add_Rewards(const GoodsInfo::GoodsData* goods, std::int64_t qty = 1);
    void Add_Rewards(const GoodsInfo::GoodsData& goods, std::int64_t qty = 1) { Add_Rewards(&goods, qty); }

    // ---- Roster and party ----

    /// The record at `index` of the roster; none outside the list.
    std::shared_ptr<CharacterSettingData> Get_CharacterData(int index) const;
    /// The first record with that character id; none when the roster has none.
    std::shared_ptr<CharacterSettingData> Get_CharacterData(std::string_view id) const;
    /// Sorts the roster in place, descending by the key, and gives the same list; any other
    /// value leaves it as it is. Equal keys end in no defined order.
    CharacterList& SortCharacterDatas(CharacterSortType sort);
    /// `total_overall` = the sum of the roster's `overall`.
    void CalculateTotalOverall();
    /// The character ids of party slot `index`; none when the slot has no entry.
    const std::vector<std::string>* Get_PartyPreset(int index) const;
    /// The character's owned costume ids in table order, then "<characterid>_Basic"; empty
    /// before the static data is loaded.
    std::vector<std::string> FindOwnedCostumes(std::string_view characterid) const;
    /// Bookkeeping after a draw: `owns` gets one flag per drawn definition (true: already
    /// owned or already new), new ids join `new_characters`; then the roster is requested.
    void Add_CharacterWithGacha(const std::vector<const CharacterDatas::CharacterInfo*>& drawn,
                                std::vector<bool>& owns);

    // ---- Stages and story ----

    /// Remember the last played normal or theme stage in the copy and the local settings.
    void Save_LastStageID(std::int32_t id);
    void Save_LastThemeStageID(std::int32_t id);
    /// Records that the server confirmed the episode as completed; main-story progress never
    /// moves backwards.
    void Set_StoryModeProgress(const SD_StoryModeInfo::RowData& row);

    // ---- Re-authorization ----

    /// Silent re-authorization after an expired server token: `Req_Authorization` with the
    /// platform user id and access token, then the whole player state (511) into
    /// `Set_UserData`. Sends nothing when the account gives no id or token. Shows nothing.
    void RefreshAuth();
    /// The authorization's reply handler: on code 0 it requests the whole player state.
    void Resp_Authorization(const pt::PtStringResp& result);

    // ---- Achievements ----

    std::int64_t GetAchievementCount(ConditionType condtype) const;
    bool GetAchievementCompleted(std::string_view id) const;
    /// False for a claimed row; else true when its predecessor is empty or claimed.
    bool CheckItemPrecedence(const SD_AchievementInfo::RowData& row) const;
    /// The progress view of a row (by id: after looking it up); none without a row and for
    /// the condition types without progress (`ThemeAdventureClear`, `CostumeCollect`, `None`).
    std::optional<AchievementData> GetAchievementData(const SD_AchievementInfo::RowData* row) const;
    std::optional<AchievementData> GetAchievementData(std::string_view id) const;
    /// The views to show for rows in table order: unclaimed, predecessor claimed, one per id.
    std::vector<AchievementData> Get_AchievemnetDataList(
        const std::vector<const SD_AchievementInfo::RowData*>& rows) const;
    /// Whether any view is ready to claim (progress value 1 or more).
    static bool IsCompletedAchievementExist(const std::vector<AchievementData>& list);

protected:
    UserDataManager() = default;

private:
    void RequestRoster();
};

}  // namespace plumvale
