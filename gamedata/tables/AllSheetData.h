// The container of the 24 static tables, decoded from "GameDatas/SDData.txt".
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/SD_AchievementInfo.h"
#include "gamedata/tables/SD_AdCenterInfo.h"
#include "gamedata/tables/SD_ArtifactInfo.h"
#include "gamedata/tables/SD_AttendancyInfo.h"
#include "gamedata/tables/SD_BackgroundInfo.h"
#include "gamedata/tables/SD_CharacterInfo.h"
#include "gamedata/tables/SD_CharacterPieceInfo.h"
#include "gamedata/tables/SD_CharacterPieceLevelInfo.h"
#include "gamedata/tables/SD_CostumeInfo.h"
#include "gamedata/tables/SD_EncyclopediaInfo.h"
#include "gamedata/tables/SD_GachaItem.h"
#include "gamedata/tables/SD_GachaPage.h"
#include "gamedata/tables/SD_GiftInfo.h"
#include "gamedata/tables/SD_MaterialItemInfo.h"
#include "gamedata/tables/SD_MazeLineUpInfo.h"
#include "gamedata/tables/SD_MazeStageInfo.h"
#include "gamedata/tables/SD_ProfilePictureInfo.h"
#include "gamedata/tables/SD_ShopItemInfo.h"
#include "gamedata/tables/SD_StaminaBuyInfo.h"
#include "gamedata/tables/SD_StoryModeInfo.h"
#include "gamedata/tables/SD_SynergyInfo.h"
#include "gamedata/tables/SD_UserLevelInfo.h"
#include "gamedata/tables/SD_VillageInfo.h"
#include "gamedata/tables/SD_WealthInfo.h"
#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// Owns the 24 tables. Constructing it decodes the file at once (`DecryptData`); on any
/// failure it queues the fatal dialog (StaticDataFatalBox) whose button quits, and keeps
/// what was read before the failure: the tables of earlier entries with their rows, the
/// failing entry's table without rows, later tables absent. After a failure of the file as a
/// whole no table exists. Read-only once constructed; main thread only.
class AllSheetData {
public:
    /// The table classes in file entry order.
    using Tables =
        std::tuple<SD_AchievementInfo, SD_ArtifactInfo, SD_GachaItem, SD_GachaPage, SD_CharacterInfo, SD_CostumeInfo,
                   SD_GiftInfo, SD_MaterialItemInfo, SD_ProfilePictureInfo, SD_StaminaBuyInfo, SD_UserLevelInfo,
                   SD_StoryModeInfo, SD_ShopItemInfo, SD_VillageInfo, SD_WealthInfo, SD_EncyclopediaInfo,
                   SD_SynergyInfo, SD_AttendancyInfo, SD_AdCenterInfo, SD_MazeLineUpInfo, SD_CharacterPieceLevelInfo,
                   SD_MazeStageInfo, SD_CharacterPieceInfo, SD_BackgroundInfo>;
    static constexpr std::size_t kTableCount = std::tuple_size_v<Tables>;
    template <std::size_t I>
    using TableAt = std::tuple_element_t<I, Tables>;

    /// The field name of each entry, spelled as the fields are ("sd_gachpage",
    /// "sd_backgroundInfo"); also the file names of the packer's sources.
    static constexpr std::array<std::string_view, kTableCount> kFieldNames = {
        "sd_achievementinfo",  "sd_artifactinfo",       "sd_gachaitem",
        "sd_gachpage",         "sd_characterinfo",      "sd_costumeinfo",
        "sd_giftinfo",         "sd_materialiteminfo",   "sd_profilepictureinfo",
        "sd_staminabuyinfo",   "sd_userlevelinfo",      "sd_storymodeinfo",
        "sd_shopiteminfo",     "sd_villageinfo",        "sd_wealthinfo",
        "sd_encyclopediainfo", "sd_synergyinfo",        "sd_attendancyinfo",
        "sd_adcenterinfo",     "sd_mazelineupinfo",     "sd_characterpiecelevelinfo",
        "sd_mazestageinfo",    "sd_characterpieceinfo", "sd_backgroundInfo"};

    static constexpr const char* kAddress = "GameDatas/SDData.txt";

    /// Loads kAddress through AddressablesManager and decodes it (DecryptData).
    AllSheetData();
    /// Decodes given file bytes the same way, without the asset loader (packer checks, tests).
    static std::unique_ptr<AllSheetData> FromBytes(std::string_view bytes);

    AllSheetData(const AllSheetData&) = delete;
    AllSheetData& operator=(const AllSheetData&) = delete;

    /// The scrambling key of the file (StaticDataSettings::Key).
    static const std::string& key();

    /// Reads the file into the tables; on failure queues the fatal dialog. The constructor
    /// runs it; any later call does nothing, so the tables never change once read.
    void DecryptData();

    /// Base64-decodes `text` and deserialises the row record {"type", "rows"} as a JSON tree (the
    /// decoding itself reads the rows without one); throws when the text is not Base64 or the
    /// bytes do not deserialise. Uses no state.
    static nlohmann::json StringToData(std::string_view text);

    /// The fatal dialog's result handler: requests the application to quit, whatever `result`.
    static void ApplicationQuit(bool result);

    /// Table of entry `index`; none when it is absent.
    const SheetData* TableAtIndex(std::size_t index) const {
        return index < kTableCount ? tables_[index].get() : nullptr;
    }
    template <std::size_t I>
    const TableAt<I>* Get() const {
        return static_cast<const TableAt<I>*>(tables_[I].get());
    }

    /// True when the decoding failed; `FailedEntry` is the entry it failed at (-1 for the file
    /// as a whole) and `FailureText` why.
    bool Failed() const { return failed_; }
    int FailedEntry() const { return failedEntry_; }
    const std::string& FailureText() const { return failureText_; }

    // The tables, by their field names; none when absent.
    const SD_AchievementInfo* sd_achievementinfo() const { return Get<0>(); }
    const SD_ArtifactInfo* sd_artifactinfo() const { return Get<1>(); }
    const SD_GachaItem* sd_gachaitem() const { return Get<2>(); }
    const SD_GachaPage* sd_gachpage() const { return Get<3>(); }
    const SD_CharacterInfo* sd_characterinfo() const { return Get<4>(); }
    const SD_CostumeInfo* sd_costumeinfo() const { return Get<5>(); }
    const SD_GiftInfo* sd_giftinfo() const { return Get<6>(); }
    const SD_MaterialItemInfo* sd_materialiteminfo() const { return Get<7>(); }
    const SD_ProfilePictureInfo* sd_profilepictureinfo() const { return Get<8>(); }
    const SD_StaminaBuyInfo* sd_staminabuyinfo() const { return Get<9>(); }
    const SD_UserLevelInfo* sd_userlevelinfo() const { return Get<10>(); }
    const SD_StoryModeInfo* sd_storymodeinfo() const { return Get<11>(); }
    const SD_ShopItemInfo* sd_shopiteminfo() const { return Get<12>(); }
    const SD_VillageInfo* sd_villageinfo() const { return Get<13>(); }
    const SD_WealthInfo* sd_wealthinfo() const { return Get<14>(); }
    const SD_EncyclopediaInfo* sd_encyclopediainfo() const { return Get<15>(); }
    const SD_SynergyInfo* sd_synergyinfo() const { return Get<16>(); }
    const SD_AttendancyInfo* sd_attendancyinfo() const { return Get<17>(); }
    const SD_AdCenterInfo* sd_adcenterinfo() const { return Get<18>(); }
    const SD_MazeLineUpInfo* sd_mazelineupinfo() const { return Get<19>(); }
    const SD_CharacterPieceLevelInfo* sd_characterpiecelevelinfo() const { return Get<20>(); }
    const SD_MazeStageInfo* sd_mazestageinfo() const { return Get<21>(); }
    const SD_CharacterPieceInfo* sd_characterpieceinfo() const { return Get<22>(); }
    const SD_BackgroundInfo* sd_backgroundInfo() const { return Get<23>(); }

    /// A new, empty table of entry `index`; none past the last entry.
    static std::unique_ptr<SheetData> MakeTable(std::size_t index);

private:
    struct FromBytesTag {};
    AllSheetData(FromBytesTag, std::string_view bytes);

    void Decode(std::string_view bytes);
    void Fail(int entry, std::string why);

    std::array<std::unique_ptr<SheetData>, kTableCount> tables_;
    bool decoded_ = false;
    bool failed_ = false;
    int failedEntry_ = -1;
    std::string failureText_;
};

}  // namespace plumvale
