// The only access point to the static game tables: loads them once at start-up.
#pragma once

#include <memory>

#include "core/MonoSingleton.h"
#include "gamedata/tables/AllSheetData.h"

// Lookups and progression rules (GameDataManagerLookups.cpp, GameDataManagerProgression.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/tables/EpisodeState.h"
#include "gamedata/tables/GachaType.h"
#include "gamedata/tables/IPlayerProgress.h"
#include "gamedata/tables/StageState.h"
#include "gamedata/tables/VillageDifficulty.h"

namespace plumvale {

/// The static data manager, a component singleton reached through `Instance()`.
/// `LoadAllDatas` fills `sheetdata` once; it is never replaced or cleared afterwards, and
/// every row it holds is shared and read-only. Main thread only.
class GameDataManager : public MonoSingleton<GameDataManager> {
public:
    static constexpr const char* kExternalLocalizationAddress = "GameDatas/ExternalLocalizationData.asset";

    GameDataManager() = default;

    /// Loads, in this order and blocking: the character constants, the battle priority table,
    /// the external localization source (added to engine::Localization once) and the 24
    /// tables. Does nothing when the tables are already set, also after a load that failed
    /// while decoding them (the fatal dialog was shown then). A configuration asset that does
    /// not load is logged, shows the same fatal dialog and leaves the tables unset.
    void LoadAllDatas();

    /// The decoded tables; none until `LoadAllDatas` has run.
    const AllSheetData* Sheetdata() const { return sheetdata.get(); }

    // ==== Lookups (GameDataManagerLookups.cpp) ==========================================
    // Every lookup scans its table in file order and answers with the first match; rows and
    // the tables' own lists are the shared read-only objects of the loaded tables, valid for
    // the rest of the process. A miss gives nullptr, an empty list, -1, 0 or "", as stated;
    // before loading (or for a table whose entry failed) every lookup gives its miss result.
    // Lookups that build a list give a new list of row pointers in table order.

    /// The first level row of `level`; `Get_UserLevelExp` its `requireexp` and
    /// `Get_MaxStaminaValue` its `maxsp`, -1 without a row.
    const SD_UserLevelInfo::RowData* Get_LevelInfo(int level) const;
    std::int64_t Get_UserLevelExp(int level) const;
    std::int32_t Get_MaxStaminaValue(int level) const;
    /// The `level` of the last level row (the level cap); 0 without rows.
    std::int32_t GetMaxUserLevel() const;
    /// Stamina purchases allowed at a player level; -1 without a row.
    std::int32_t Get_StaminaRechargeCount(int level) const;
    /// The Diamond price of purchase number `count` (from 0) at `level`; -1 without a row or
    /// when `count` is outside the price list.
    std::int32_t Get_DiaValueForStamina(int level, int count) const;

    /// Every character definition (`data` of every row).
    std::vector<const CharacterDatas::CharacterInfo*> Get_AllCharacterInfo() const;
    /// The definitions of type `Hero`, and their number.
    std::vector<const CharacterDatas::CharacterInfo*> Get_HeroCharacterInfos() const;
    int Get_HeroCharacterCount() const;
    /// Number of character rows.
    int Get_CharacterAllCount() const;
    /// The definition of `id`. A miss logs "Not Exist CharacterInfo <id>", a call before
    /// loading "Character Info Datas Null : <id>" (information level); both give nullptr.
    const CharacterDatas::CharacterInfo* Get_CharacterInfo(std::string_view id) const;
    /// The story-mode skeleton key of a character; "" on a miss.
    std::string GetCharacterStoryModeSpineKey(std::string_view id) const;

    /// Story rows: the chapter rows of a category; the episode rows of a chapter.
    std::vector<const SD_StoryModeInfo::RowData*> Get_ChapterList(SD_StoryModeInfo::StoryInfo_Category category) const;
    std::vector<const SD_StoryModeInfo::RowData*> Get_EpisodeList(SD_StoryModeInfo::StoryInfo_Category category,
                                                                  int chapter) const;
    /// The first row locked by the stage `stageID` (compared as text, so "01001" never
    /// matches "1001").
    const SD_StoryModeInfo::RowData* Get_IsEpisodeStage(std::string_view stageID) const;

    /// Villages by type and number, by id, and by a stage of their normal list (`Normal`) or
    /// hard list (any other difficulty).
    const SD_VillageInfo::RowData* Get_VillageInfo(pt::PtStageType type, int number) const;
    const SD_VillageInfo::RowData* Get_VillageInfoById(std::string_view id) const;
    const SD_VillageInfo::RowData* Get_VillageInfoByStageId(int stageid, VillageDifficulty difficulty) const;
    /// The first stage of village number 1 of a type in the `Normal` or `Hard` list; -1 for
    /// any other difficulty, a missing village or an empty list.
    int Get_VillageFirstStageId(pt::PtStageType type, VillageDifficulty difficulty) const;
    int Get_VillageCount(pt::PtStageType type) const;
    std::vector<const SD_VillageInfo::RowData*> Get_AllVillageInfosByType(pt::PtStageType type) const;

    /// The achievement table's own list; nullptr before loading.
    const std::vector<SD_AchievementInfo::RowData>* Get_AllAchievemnetList() const;
    std::vector<const SD_AchievementInfo::RowData*> Get_AchievementListWithCategory(
        SD_AchievementInfo::Category category) const;
    const SD_AchievementInfo::RowData* Get_AchievementInfo(std::string_view id) const;

    const SD_GiftInfo::RowData* Get_GiftInfo(std::string_view id) const;
    const SD_ArtifactInfo::RowData* Get_ArtifactData(std::string_view id) const;
    /// Position of the artifact row; -1 on a miss, 0 before loading.
    int Get_ArtifactIndex(std::string_view id) const;
    /// `name` for a negative grade, else "<color=#4A9BFF>+<grade></color> <name>".
    static std::string Get_ArtifactNameWithGrade(int grade, std::string_view name);
    /// The costume rows of a character (by `cid`).
    std::vector<const SD_CostumeInfo::RowData*> Get_CharacterCostumes(std::string_view cid) const;
    const SD_CostumeInfo::RowData* Get_CostumeInfoById(std::string_view id) const;
    const SD_CostumeInfo::RowData* Get_CostumeInfo(std::string_view cid, std::string_view skinname) const;
    /// The owning character of a costume; none on a miss, "" before loading.
    std::optional<std::string> Get_CharacterByCostumeId(std::string_view id) const;
    const SD_CharacterPieceInfo::RowData* Get_CharacterPieceInfo(std::string_view id) const;
    /// The piece-level row at position `level`; nullptr outside the table.
    const SD_CharacterPieceLevelInfo::RowData* Get_CharacterPieceLevelInfo(int level) const;
    /// Pieces needed from piece level `level` for grade 1 to 3; -1 for a negative level, a
    /// level past the last row or another grade.
    int Get_CountByGrade(int grade, int level) const;
    /// The stats of a synergy row; nullptr on a miss.
    const std::vector<CharacterDatas::Stats>* GetSynergyStat(std::string_view _id) const;

    /// The profile-picture and background tables' own lists; nullptr before loading.
    const std::vector<SD_ProfilePictureInfo::RowData>* Get_ProfilePictureInfos() const;
    /// An empty id gives nullptr without a search.
    const SD_ProfilePictureInfo::RowData* Get_ProfilePictureInfo(std::string_view id) const;
    const std::vector<SD_BackgroundInfo::RowData>* Get_BackgroundInfos() const;
    const SD_BackgroundInfo::RowData* Get_BackgroundInfoByID(std::string_view id) const;
    const SD_EncyclopediaInfo::RowData* Get_EncyclopediaInfo(std::string_view id) const;
    /// "GUI/Icons/ProfilePicture/Item/<id>.png".
    static std::string Get_PathCharacterItemCard(std::string_view id);

    const SD_MaterialItemInfo::RowData* Get_MaterialItemInfo(std::string_view id) const;
    const SD_WealthInfo::RowData* Get_WealthInfo(GoodsInfo::GoodsType type) const;
    /// "GUI/Icons/Shop/<member name>.png".
    static std::string Get_ShopWealthIcon(GoodsInfo::GoodsType type);

    std::vector<const SD_ShopItemInfo::RowData*> Get_ShopItemListByType(SD_ShopItemInfo::PriceType type) const;
    std::vector<const SD_ShopItemInfo::RowData*> Get_ShopItemListByCategory(SD_ShopItemInfo::Category category) const;
    const SD_ShopItemInfo::RowData* Get_ShopItemInfo(std::string_view id) const;
    std::vector<const SD_GachaPage::RowData*> Get_GachaPageDatas(GachaType type) const;
    const SD_GachaPage::RowData* Get_GachaPageData(GachaType type, int page) const;
    std::vector<const SD_GachaItem::RowData*> Get_GachaItemInfos(GachaType type) const;

    const SD_AttendancyInfo::RowData* Get_AttendancyInfoById(int id) const;
    /// The `id` of the last attendance row; -1 without rows.
    int Get_AttendancyInfoLastId() const;
    /// The first advertisement-centre row; nullptr without rows.
    const SD_AdCenterInfo::RowData* Get_AdCenterInfo() const;
    /// Reward bundle `count` (1 to 7) of that row; nullptr outside 1 to 7 or when the row
    /// has no such bundle.
    const GoodsInfo::GoodsData* Get_AdCenterRewardByCount(int count) const;

    const SD_MazeStageInfo::RowData* Get_MazeStageInfo(int id) const;
    /// Number of maze floors; -1 before loading.
    int Get_MazeStageInfoCount() const;
    std::vector<const SD_MazeLineUpInfo::RowData*> Get_MazeLineUpInfo(int stage, int count) const;

    // ==== Stage and episode rules (GameDataManagerProgression.cpp) ======================
    // Read-only: they read the tables and the registered player progress, and change nothing.

    /// Registers where the rules read the player's progress (the player state does at
    /// start-up); null restores the default, in which nothing is cleared or read.
    static void SetPlayerProgress(std::shared_ptr<const IPlayerProgress> progress);
    static const IPlayerProgress& PlayerProgress();

    /// The state of stage `curid` when `lastid` is the last cleared stage of that difficulty;
    /// `Lock` before loading and for a difficulty other than `Normal` and `Hard`.
    StageState CheckClearStage(VillageDifficulty diff, int lastid, int curid) const;
    /// The theme variant: positions only, village numbers not compared.
    StageState CheckClearThemeStage(int lastid, int curid) const;
    /// Position of a stage in its village's normal list (`Normal`) or hard list (any other
    /// difficulty); -1 when no village holds it.
    int Get_StageIndex(int stageid, VillageDifficulty difficulty) const;
    /// The normal position, replaced by the hard one when a hard list holds the id; -1 when
    /// neither does.
    int Get_StageIndex(int stageid) const;
    /// The village whose normal list holds the stage (difficulty `Normal`), else whose hard
    /// list does (`Hard`); nullptr and `Normal` otherwise.
    const SD_VillageInfo::RowData* Get_VillageInfoFindStage(int stageid, VillageDifficulty& difficulty) const;
    /// The same village with the stage's position in that list; nullptr and -1 otherwise.
    const SD_VillageInfo::RowData* Get_VillageInfoFindStage(int stageid, int& stageindex) const;
    /// Locked, New, Read or NeedPrev for a story row and the player's progress.
    EpisodeState Get_EpisodeState(const SD_StoryModeInfo::RowData& rowdata) const;
    /// Whether the previous main episode of the chapter is read; episode 1 always is.
    bool Get_IsPrevEpisodeRead(const SD_StoryModeInfo::RowData& curdata) const;
    /// Whether a main episode is at or before the furthest one read.
    bool Get_IsEpisodeRead(const SD_StoryModeInfo::RowData& data) const;
    // ==== End of lookups and rules ======================================================

private:
    std::unique_ptr<AllSheetData> sheetdata;
    bool externalSourceAdded = false;
};

}  // namespace plumvale
