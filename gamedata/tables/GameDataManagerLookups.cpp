// GameDataManager's lookups: linear searches of the loaded tables in file order.
#include <algorithm>
#include <string>
#include <vector>

#include "core/PrintLog.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {

using CharacterDatas::CharacterInfo;
using CharacterDatas::CharacterType;

namespace {

/// The row list of a table, or none before loading (no container, no table, or a table
/// whose entry failed to load).
template <typename Table>
const std::vector<typename Table::RowData>* Rows(const AllSheetData* data,
                                                 const Table* (AllSheetData::*table)() const) {
    if (data == nullptr) return nullptr;
    const Table* sheet = (data->*table)();
    return sheet == nullptr ? nullptr : sheet->Datas();
}

// Returns a pointer into the table's own row vector, so it is good only while that vector stays in
// place. When several rows satisfy the predicate, the earliest in file order wins.
template <typename Row, typename Pred>
const Row* First(const std::vector<Row>* rows, Pred pred) {
    // Taking null here lets a lookup pass the result of Rows straight in; an unloaded table and a
    // missing row then both come back as null.
    if (rows == nullptr) return nullptr;
    auto it = std::find_if(rows->begin(), rows->end(), pred);
    // The end test has to come first, because dereferencing the end iterator is undefined. The &*
    // pair turns the iterator into a plain pointer to the row.
    return it == rows->end() ? nullptr : &*it;
}

// Collects pointers to the matching rows, in file order. An unloaded table and a table without a
// match both give an empty vector, so a caller cannot tell the two apart from the result.
template <typename Row, typename Pred>
std::vector<const Row*> All(const std::vector<Row>* rows, Pred pred) {
    std::vector<const Row*> found;
    if (rows == nullptr) return found;
    // The loop variable must stay a reference: the address pushed below has to be that of the
    // table's row, not of a copy that ends with the iteration.
    for (const Row& row : *rows) {
        if (pred(row)) found.push_back(&row);
    }
    return found;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- Player level and stamina ----

const SD_UserLevelInfo::RowData* GameDataManager::Get_LevelInfo(int level) const {
    // Matches the level column instead of using the level as a position, so gaps in the levels or
    // a different row order do not matter here.
    return First(Rows(Sheetdata(), &AllSheetData::sd_userlevelinfo),
                 [level](const auto& row) { return row.Level() == level; });
}

// -1 covers both an unloaded table and a level without a row, so test for it before using the
// result in arithmetic.
std::int64_t GameDataManager::Get_UserLevelExp(int level) const {
    const auto* row = Get_LevelInfo(level);
    return row == nullptr ? -1 : row->ReqExp();
}

std::int32_t GameDataManager::Get_MaxStaminaValue(int level) const {
    const auto* row = Get_LevelInfo(level);
    return row == nullptr ? -1 : row->MaxSp();
}

// Reads the level of the last row and does not search for the largest, so the rows must end with
// the highest level. No rows give 0, whereas the lookups above report a miss as -1.
std::int32_t GameDataManager::GetMaxUserLevel() const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_userlevelinfo);
    // back() is undefined on an empty vector, so the empty test has to come before it.
    return rows == nullptr || rows->empty() ? 0 : rows->back().Level();
}

// Uses the stamina purchase table, not the user level table that Get_MaxStaminaValue reads, so a
// level can be known to one and give -1 from the other.
std::int32_t GameDataManager::Get_StaminaRechargeCount(int level) const {
    const auto* row = First(Rows(Sheetdata(), &AllSheetData::sd_staminabuyinfo),
                            [level](const auto& r) { return r.Level() == level; });
    return row == nullptr ? -1 : row->Count();
}

// The count is a zero-based position in the level's price list. With three prices, counts 0, 1 and
// 2 give a price and count 3 gives -1, as does a negative count or a level with no row.
std::int32_t GameDataManager::Get_DiaValueForStamina(int level, int count) const {
    const auto* row = First(Rows(Sheetdata(), &AllSheetData::sd_staminabuyinfo),
                            [level](const auto& r) { return r.Level() == level; });
    // The null test must stay first, since the size test reads the row. The cast follows the
    // negative test, so the comparison with the unsigned size sees just non-negative counts.
    if (row == nullptr || count < 0 || static_cast<std::size_t>(count) >= row->Price().size()) return -1;
    return row->Price()[static_cast<std::size_t>(count)];
}

// ---- Characters ----

std::vector<const CharacterInfo*> GameDataManager::Get_AllCharacterInfo() const {
    std::vector<const CharacterInfo*> list;
    // With no rows the branch is skipped and the empty list is returned, so callers can loop over
    // the result without a null check.
    if (const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_characterinfo)) {
        list.reserve(rows->size());
        // Stores the address of the definition each row exposes, not of the row itself; nothing is
        // copied, so the list must not be used after the table is gone.
        for (const auto& row : *rows) list.push_back(&row.Data());
    }
    return list;
}

// Filters the list built by Get_AllCharacterInfo, so file order is kept and an unloaded table
// gives an empty list.
std::vector<const CharacterInfo*> GameDataManager::Get_HeroCharacterInfos() const {
    std::vector<const CharacterInfo*> list;
    for (const CharacterInfo* info : Get_AllCharacterInfo()) {
        if (info->CharacterType() == CharacterType::Hero) list.push_back(info);
    }
    return list;
}

// Builds the whole hero list to take its size, so a caller that also needs the heroes does better
// to fetch the list once and count that.
int GameDataManager::Get_HeroCharacterCount() const { return static_cast<int>(Get_HeroCharacterInfos().size()); }

// Counts rows of every character type without building a list; an unloaded table counts as 0.
int GameDataManager::Get_CharacterAllCount() const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_characterinfo);
    return rows == nullptr ? 0 : static_cast<int>(rows->size());
}

// Both failures return null, but they log different messages: one for a table that is not loaded,
// the other for an id that no definition carries.
const CharacterInfo* GameDataManager::Get_CharacterInfo(std::string_view id) const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_characterinfo);
    if (rows == nullptr) {
        PrintLog::Log("Character Info Datas Null : " + std::string(id));
        return nullptr;
    }
    // Matched on the definition's own id, not the row's.
    if (const auto* row = First(rows, [id](const auto& r) { return r.Data().id == id; })) return &row->Data();
    PrintLog::Log("Not Exist CharacterInfo " + std::string(id));
    return nullptr;
}

// Matches the row's own id, while Get_CharacterInfo matches the id inside the definition. An empty
// result can mean no table, no such row, or a row whose story spine is itself empty.
std::string GameDataManager::GetCharacterStoryModeSpineKey(std::string_view id) const {
    const auto* row =
        First(Rows(Sheetdata(), &AllSheetData::sd_characterinfo), [id](const auto& r) { return r.Id() == id; });
    return row == nullptr ? std::string() : row->StorySpine();
}

// ---- Story ----

std::vector<const SD_StoryModeInfo::RowData*> GameDataManager::Get_ChapterList(
    SD_StoryModeInfo::StoryInfo_Category category) const {
    // Chapters and episodes are rows of the same table, so the type test is what keeps episode
    // rows out of the chapter list.
    return All(Rows(Sheetdata(), &AllSheetData::sd_storymodeinfo), [category](const auto& row) {
        return row.Category() == category && row.Type() == SD_StoryModeInfo::StoryInfo_Type::Chapter;
    });
}

std::vector<const SD_StoryModeInfo::RowData*> GameDataManager::Get_EpisodeList(
    SD_StoryModeInfo::StoryInfo_Category category, int chapter) const {
    // Category and chapter must both match, because the chapter number alone does not say which
    // category a row belongs to.
    return All(Rows(Sheetdata(), &AllSheetData::sd_storymodeinfo), [category, chapter](const auto& row) {
        return row.Category() == category && row.Type() == SD_StoryModeInfo::StoryInfo_Type::Episode &&
               row.Chapter() == chapter;
    });
}

// Finds the first story row that is locked behind the given stage. The lock value is compared as
// text, so a stage id written with a leading zero would not match one without; further rows locked
// behind the same stage are not reported.
const SD_StoryModeInfo::RowData* GameDataManager::Get_IsEpisodeStage(std::string_view stageID) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_storymodeinfo), [stageID](const auto& row) {
        return row.LockType() == SD_StoryModeInfo::LockType::Stage && row.LockValue() == stageID;
    });
}

// ---- Villages ----

const SD_VillageInfo::RowData* GameDataManager::Get_VillageInfo(pt::PtStageType type, int number) const {
    // The number is looked up within a stage type, so both columns have to agree.
    return First(Rows(Sheetdata(), &AllSheetData::sd_villageinfo),
                 [type, number](const auto& row) { return row.Type() == type && row.Number() == number; });
}

const SD_VillageInfo::RowData* GameDataManager::Get_VillageInfoById(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_villageinfo), [id](const auto& row) { return row.Id() == id; });
}

// Finds the village whose stage list for the difficulty holds the id. The village's type is not
// checked, so if two villages list the same id the earlier row wins.
const SD_VillageInfo::RowData* GameDataManager::Get_VillageInfoByStageId(int stageid,
                                                                         VillageDifficulty difficulty) const {
    // Anything other than Normal searches the hard lists. Place picks its list by the same test,
    // and the two must stay in step.
    const bool normal = difficulty == VillageDifficulty::Normal;
    return First(Rows(Sheetdata(), &AllSheetData::sd_villageinfo), [stageid, normal](const auto& row) {
        return Contains(normal ? row.NormalStage() : row.HardStage(), stageid);
    });
}

// Starts from village number 1 of the type and takes the front of its list. The result is -1 when
// there is no such village or its list is empty.
int GameDataManager::Get_VillageFirstStageId(pt::PtStageType type, VillageDifficulty difficulty) const {
    const auto* village = Get_VillageInfo(type, 1);
    if (village == nullptr) return -1;
    // The pointer stays null for a difficulty that is neither Hard nor Normal, which ends in -1
    // instead of falling back to the hard list.
    const std::vector<std::int32_t>* list = nullptr;
    if (difficulty == VillageDifficulty::Hard) list = &village->HardStage();
    if (difficulty == VillageDifficulty::Normal) list = &village->NormalStage();
    return list == nullptr || list->empty() ? -1 : list->front();
}

// Counts rows of the type, which equals the highest village number only if the numbers run from 1
// without gaps.
int GameDataManager::Get_VillageCount(pt::PtStageType type) const {
    return static_cast<int>(Get_AllVillageInfosByType(type).size());
}

std::vector<const SD_VillageInfo::RowData*> GameDataManager::Get_AllVillageInfosByType(pt::PtStageType type) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_villageinfo),
               [type](const auto& row) { return row.Type() == type; });
}

// ---- Achievements ----

const std::vector<SD_AchievementInfo::RowData>* GameDataManager::Get_AllAchievemnetList() const {
    // Hands out the table's own vector without a copy. Null means not loaded; a loaded table
    // without rows gives a valid pointer to an empty vector.
    return Rows(Sheetdata(), &AllSheetData::sd_achievementinfo);
}

std::vector<const SD_AchievementInfo::RowData*> GameDataManager::Get_AchievementListWithCategory(
    SD_AchievementInfo::Category category) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_achievementinfo),
               [category](const auto& row) { return row.Category() == category; });
}

// Ids are compared exactly, including case, as in the other lookups by id here.
const SD_AchievementInfo::RowData* GameDataManager::Get_AchievementInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_achievementinfo),
                 [id](const auto& row) { return row.Id() == id; });
}

// ---- Character growth ----

const SD_GiftInfo::RowData* GameDataManager::Get_GiftInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_giftinfo), [id](const auto& row) { return row.Id() == id; });
}

const SD_ArtifactInfo::RowData* GameDataManager::Get_ArtifactData(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_artifactinfo), [id](const auto& row) { return row.Id() == id; });
}

// Gives the zero-based position of the artifact in file order, so reordering the table changes the
// result. An id that a loaded table does not hold gives -1.
int GameDataManager::Get_ArtifactIndex(std::string_view id) const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_artifactinfo);
    if (rows == nullptr) return 0;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        if ((*rows)[i].Id() == id) return static_cast<int>(i);
    }
    return -1;
}

// Only a negative grade returns the bare name; grade 0 still gets a prefix. Grade 3 with the name
// Ring gives a coloured +3, a space, then Ring.
std::string GameDataManager::Get_ArtifactNameWithGrade(int grade, std::string_view name) {
    if (grade < 0) return std::string(name);
    return engine::Format("<color=#4A9BFF>+{0}</color> {1}", grade, name);
}

std::vector<const SD_CostumeInfo::RowData*> GameDataManager::Get_CharacterCostumes(std::string_view cid) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_costumeinfo), [cid](const auto& row) { return row.Cid() == cid; });
}

const SD_CostumeInfo::RowData* GameDataManager::Get_CostumeInfoById(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_costumeinfo), [id](const auto& row) { return row.Id() == id; });
}

// One character can have several costumes, so the skin name narrows the match to one of them;
// Get_CostumeInfoById needs only the costume's own id.
const SD_CostumeInfo::RowData* GameDataManager::Get_CostumeInfo(std::string_view cid, std::string_view skinname) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_costumeinfo),
                 [cid, skinname](const auto& row) { return row.Cid() == cid && row.SkinName() == skinname; });
}

// There are three outcomes to keep apart: an empty string when the table is not loaded, no value
// when the costume id is unknown, and the character id when it is found.
std::optional<std::string> GameDataManager::Get_CharacterByCostumeId(std::string_view id) const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_costumeinfo);
    if (rows == nullptr) return std::string();
    const auto* row = First(rows, [id](const auto& r) { return r.Id() == id; });
    if (row == nullptr) return std::nullopt;
    return row->Cid();
}

const SD_CharacterPieceInfo::RowData* GameDataManager::Get_CharacterPieceInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_characterpieceinfo),
                 [id](const auto& row) { return row.Id() == id; });
}

// The level is used directly as a row position and is not compared with any column, so the file
// must list the levels in order from 0. Ten rows serve levels 0 to 9; level 10 gives null.
const SD_CharacterPieceLevelInfo::RowData* GameDataManager::Get_CharacterPieceLevelInfo(int level) const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_characterpiecelevelinfo);
    if (rows == nullptr || level < 0 || static_cast<std::size_t>(level) >= rows->size()) return nullptr;
    return &(*rows)[static_cast<std::size_t>(level)];
}

// The level picks the row by position, as in Get_CharacterPieceLevelInfo, and the grade picks the
// column. Level 2 with grade 3 reads the Grade3 column of the third row; a grade outside 1 to 3
// gives -1.
int GameDataManager::Get_CountByGrade(int grade, int level) const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_characterpiecelevelinfo);
    if (rows == nullptr || level < 0 || static_cast<std::size_t>(level) >= rows->size()) return -1;
    const auto& row = (*rows)[static_cast<std::size_t>(level)];
    switch (grade) {
        case 3:
            return row.Grade3();
        case 2:
            return row.Grade2();
        case 1:
            return row.Grade1();
        default:
            return -1;
    }
}

// The result points at the list belonging to the row, not at a copy, so it must not outlive the
// table. Null means no table or no such id.
const std::vector<CharacterDatas::Stats>* GameDataManager::GetSynergyStat(std::string_view _id) const {
    const auto* row =
        First(Rows(Sheetdata(), &AllSheetData::sd_synergyinfo), [_id](const auto& r) { return r.Id() == _id; });
    return row == nullptr ? nullptr : &row->Types();
}

// ---- Collection ----

const std::vector<SD_ProfilePictureInfo::RowData>* GameDataManager::Get_ProfilePictureInfos() const {
    return Rows(Sheetdata(), &AllSheetData::sd_profilepictureinfo);
}

const SD_ProfilePictureInfo::RowData* GameDataManager::Get_ProfilePictureInfo(std::string_view id) const {
    // An empty id is refused before the search, so it cannot match a row whose id column is blank.
    if (id.empty()) return nullptr;
    return First(Rows(Sheetdata(), &AllSheetData::sd_profilepictureinfo),
                 [id](const auto& row) { return row.Id() == id; });
}

// Null when the table is not loaded, so callers have to check before looping, unlike with the
// lookups that return a vector by value.
const std::vector<SD_BackgroundInfo::RowData>* GameDataManager::Get_BackgroundInfos() const {
    return Rows(Sheetdata(), &AllSheetData::sd_backgroundInfo);
}

const SD_BackgroundInfo::RowData* GameDataManager::Get_BackgroundInfoByID(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_backgroundInfo), [id](const auto& row) { return row.Id() == id; });
}

const SD_EncyclopediaInfo::RowData* GameDataManager::Get_EncyclopediaInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_encyclopediainfo),
                 [id](const auto& row) { return row.Id() == id; });
}

// Builds the path from the id as given, without consulting a table, so an unknown id still yields
// a path. The id hero01 gives a path ending in Item/hero01.png.
std::string GameDataManager::Get_PathCharacterItemCard(std::string_view id) {
    return engine::Format("GUI/Icons/ProfilePicture/Item/{0}.png", id);
}

// ---- Goods ----

const SD_MaterialItemInfo::RowData* GameDataManager::Get_MaterialItemInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_materialiteminfo),
                 [id](const auto& row) { return row.Id() == id; });
}

// Expects one row for each goods type; with a duplicate, the later row is never returned.
const SD_WealthInfo::RowData* GameDataManager::Get_WealthInfo(GoodsInfo::GoodsType type) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_wealthinfo),
                 [type](const auto& row) { return row.Wealthtype() == type; });
}

// The icon's file name is whatever MemberName gives for the type, so the image files have to be
// named to match it.
std::string GameDataManager::Get_ShopWealthIcon(GoodsInfo::GoodsType type) {
    return engine::Format("GUI/Icons/Shop/{0}.png", MemberName(type));
}

// ---- Shop and gacha ----

std::vector<const SD_ShopItemInfo::RowData*> GameDataManager::Get_ShopItemListByType(
    SD_ShopItemInfo::PriceType type) const {
    // Selects by how an item is paid for, while Get_ShopItemListByCategory selects by category;
    // one item can turn up in both results.
    return All(Rows(Sheetdata(), &AllSheetData::sd_shopiteminfo),
               [type](const auto& row) { return row.PriceType() == type; });
}

std::vector<const SD_ShopItemInfo::RowData*> GameDataManager::Get_ShopItemListByCategory(
    SD_ShopItemInfo::Category category) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_shopiteminfo),
               [category](const auto& row) { return row.Category() == category; });
}

const SD_ShopItemInfo::RowData* GameDataManager::Get_ShopItemInfo(std::string_view id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_shopiteminfo), [id](const auto& row) { return row.Id() == id; });
}

std::vector<const SD_GachaPage::RowData*> GameDataManager::Get_GachaPageDatas(GachaType type) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_gachpage), [type](const auto& row) { return row.Type() == type; });
}

const SD_GachaPage::RowData* GameDataManager::Get_GachaPageData(GachaType type, int page) const {
    // Page numbers are matched together with the type, so two gacha types can use the same page
    // number.
    return First(Rows(Sheetdata(), &AllSheetData::sd_gachpage),
                 [type, page](const auto& row) { return row.Type() == type && row.Page() == page; });
}

std::vector<const SD_GachaItem::RowData*> GameDataManager::Get_GachaItemInfos(GachaType type) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_gachaitem), [type](const auto& row) { return row.Type() == type; });
}

// ---- Attendance and advertisement centre ----

const SD_AttendancyInfo::RowData* GameDataManager::Get_AttendancyInfoById(int id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_attendancyinfo), [id](const auto& row) { return row.Id() == id; });
}

// Takes the id of the last row, which is the highest id only if the file lists them in ascending
// order. No rows give -1.
int GameDataManager::Get_AttendancyInfoLastId() const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_attendancyinfo);
    return rows == nullptr || rows->empty() ? -1 : rows->back().Id();
}

// The lookup has no key: the first row serves as the settings row and any further rows are
// ignored.
const SD_AdCenterInfo::RowData* GameDataManager::Get_AdCenterInfo() const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_adcenterinfo);
    return rows == nullptr || rows->empty() ? nullptr : &rows->front();
}

// The count is one-based: with three rewards, count 1 gives the first, count 3 the last, and count
// 4 gives null.
const GoodsInfo::GoodsData* GameDataManager::Get_AdCenterRewardByCount(int count) const {
    const auto* row = Get_AdCenterInfo();
    // Zero and negative counts must be turned away here, because the index below is the count
    // minus one in unsigned arithmetic and would wrap.
    if (row == nullptr || count <= 0) return nullptr;
    const auto rewards = row->Get_RewardList();
    if (static_cast<std::size_t>(count) > rewards.size()) return nullptr;
    // The elements are themselves pointers, so the returned value does not refer to the local
    // list, which ends with this call.
    return rewards[static_cast<std::size_t>(count) - 1];
}

// ---- Maze ----

const SD_MazeStageInfo::RowData* GameDataManager::Get_MazeStageInfo(int id) const {
    return First(Rows(Sheetdata(), &AllSheetData::sd_mazestageinfo),
                 [id](const auto& row) { return row.Stage() == id; });
}

// -1 means the table is not loaded, while 0 means it loaded without rows.
int GameDataManager::Get_MazeStageInfoCount() const {
    const auto* rows = Rows(Sheetdata(), &AllSheetData::sd_mazestageinfo);
    return rows == nullptr ? -1 : static_cast<int>(rows->size());
}

// A line-up can span several rows, so each row with this stage and count is returned, in file
// order.
std::vector<const SD_MazeLineUpInfo::RowData*> GameDataManager::Get_MazeLineUpInfo(int stage, int count) const {
    return All(Rows(Sheetdata(), &AllSheetData::sd_mazelineupinfo),
               [stage, count](const auto& row) { return row.Stage() == stage && row.Count() == count; });
}

}  // namespace plumvale
