// GameDataManager's lookups over the sample data: hits, misses and the calls before loading.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/tables/GameDataManager.h"
#include "protocol/Messages.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale {
namespace {

using CharacterDatas::CharacterInfo;
using GoodsInfo::GoodsType;

// Checks GameDataManager's answers as a table of calls, each paired with the text it should give.
// Every case is a lambda that runs one lookup and reduces the result to a string, using Text for
// numbers and Id or Ids for rows, so that hits and misses of different types can be compared in
// one loop. A second test looks at what strings cannot show: that returned pointers lead into the
// tables themselves, and that a missing character is logged. The last test uses a fixture without
// the sample tables and records the results before loading, which are not always the same as an
// ordinary miss.
std::string Text(std::int64_t value) { return std::to_string(value); }
// Serves row types whose Id() returns text. A row with a numeric id cannot use it, because the two
// branches of the conditional would have no common type; the attendance cases therefore pass Id()
// to Text and compare misses with nullptr.
template <typename Row>
std::string Id(const Row* row) {
    // A null row becomes the word none, so a miss is an ordinary value to compare and is never
    // dereferenced.
    return row == nullptr ? "none" : row->Id();
}
// CharacterInfo keeps its id in a field instead of behind an Id() method, so it needs its own
// overload. For this pointer type the plain function is chosen over the template.
std::string Id(const CharacterInfo* info) { return info == nullptr ? "none" : info->id; }
// Joins the ids in the order the lookup returned them, so an expected string such as
// shop_maze_pieces,shop_maze_ticket checks order as well as content. An empty list gives an empty
// string, as for the costumes of mon_slime.
template <typename Row>
std::string Ids(const std::vector<const Row*>& rows) {
    std::string out;
    // The parentheses matter: without them the + would belong to the second branch only, the first
    // id would be dropped, and the result would stay empty for any number of rows. With them, one
    // row gives theme_01 and no comma.
    for (const Row* row : rows) out += (out.empty() ? "" : ",") + Id(row);
    return out;
}

// Holds one lookup and its answer as text, so a new case needs only a new row in the table and no
// new test.
struct LookupCase {
    // Only a label printed when the case fails; nothing derives the call from it, so it has to be
    // kept in step with the lambda by hand.
    const char* call;
    // Gives lambdas of different types, with and without captures, one storable type. The manager
    // is passed as const, so only const or static lookups can be called, and whatever the lambda
    // returns must convert to std::string.
    std::function<std::string(const GameDataManager&)> run;
    // An empty string stands for an empty list as well as for empty text. Comparisons with nullptr
    // are expected as 1 for true and 0 for false.
    std::string expected;
};

// The base class supplies Data(), the manager with the sample tables, and Logs(), which the second
// test reads.
class GameDataLookupTest : public test::SampleDataTest {};

// The expected strings also record how misses differ: rows come back null, numeric answers as -1
// and lists empty. Index arguments do not share one base. Get_DiaValueForStamina counts prices
// from 0: the recharge count for 4 is 3, so index 2 is the last price, 150, and index 3 gives -1.
// Get_AdCenterRewardByCount counts from 1: 1 and 7 give rewards, while 0 and 8 give null.
TEST_F(GameDataLookupTest, AnswersFromTheSampleTablesWithTheDocumentedMisses) {
    using Cat = SD_StoryModeInfo::StoryInfo_Category;
    // This value and the next are copied into the lambdas that capture them, so a stored case
    // holds no reference to this scope.
    const pt::PtStageType adv = pt::Adv;
    const pt::PtStageType theme = pt::Theme;
    // VillageDifficulty::None depends on the lookup: a search for stage 2008 finds village_03 with
    // it and nothing with Normal, but asking for a first stage with it gives -1. Text ids must
    // match exactly, so Hero_Quill and 01003 miss although hero_quill and 1003 exist. A case that
    // reads through a returned pointer needs its row in the sample data; an expected miss goes
    // through Id or a comparison with nullptr instead.
    const std::vector<LookupCase> cases = {
        // Player level and stamina.
        {"Get_LevelInfo(3)", [](auto& d) { return Text(d.Get_LevelInfo(3)->MaxSp()); }, "70"},
        {"Get_LevelInfo(11)", [](auto& d) { return Text(d.Get_LevelInfo(11) == nullptr); }, "1"},
        {"Get_UserLevelExp(3)", [](auto& d) { return Text(d.Get_UserLevelExp(3)); }, "900"},
        {"Get_UserLevelExp(0)", [](auto& d) { return Text(d.Get_UserLevelExp(0)); }, "-1"},
        {"Get_MaxStaminaValue(10)", [](auto& d) { return Text(d.Get_MaxStaminaValue(10)); }, "105"},
        {"Get_MaxStaminaValue(99)", [](auto& d) { return Text(d.Get_MaxStaminaValue(99)); }, "-1"},
        {"GetMaxUserLevel", [](auto& d) { return Text(d.GetMaxUserLevel()); }, "10"},
        {"Get_StaminaRechargeCount(4)", [](auto& d) { return Text(d.Get_StaminaRechargeCount(4)); }, "3"},
        {"Get_StaminaRechargeCount(0)", [](auto& d) { return Text(d.Get_StaminaRechargeCount(0)); }, "-1"},
        {"Get_DiaValueForStamina(4, 2)", [](auto& d) { return Text(d.Get_DiaValueForStamina(4, 2)); }, "150"},
        {"Get_DiaValueForStamina(4, 3) past the prices", [](auto& d) { return Text(d.Get_DiaValueForStamina(4, 3)); },
         "-1"},
        {"Get_DiaValueForStamina(0, 0)", [](auto& d) { return Text(d.Get_DiaValueForStamina(0, 0)); }, "-1"},
        // Characters.
        {"Get_CharacterAllCount", [](auto& d) { return Text(d.Get_CharacterAllCount()); }, "16"},
        {"Get_AllCharacterInfo",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_AllCharacterInfo().size())); }, "16"},
        {"Get_HeroCharacterCount", [](auto& d) { return Text(d.Get_HeroCharacterCount()); }, "13"},
        {"Get_HeroCharacterInfos first", [](auto& d) { return Id(d.Get_HeroCharacterInfos().front()); },
         "hero_bramble"},
        {"Get_CharacterInfo(hero_quill)", [](auto& d) { return Id(d.Get_CharacterInfo("hero_quill")); }, "hero_quill"},
        {"Get_CharacterInfo(Hero_Quill) is case-sensitive",
         [](auto& d) { return Id(d.Get_CharacterInfo("Hero_Quill")); }, "none"},
        {"GetCharacterStoryModeSpineKey(nobody)", [](auto& d) { return d.GetCharacterStoryModeSpineKey("nobody"); },
         ""},
        // Story.
        {"Get_ChapterList(Main)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_ChapterList(Cat::Main).size())); }, "2"},
        {"Get_EpisodeList(Sub, 2)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_EpisodeList(Cat::Sub, 2).size())); }, "2"},
        {"Get_EpisodeList(Main, 9)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_EpisodeList(Cat::Main, 9).size())); }, "0"},
        {"Get_IsEpisodeStage(1003)", [](auto& d) { return Text(d.Get_IsEpisodeStage("1003")->Episode()); }, "2"},
        {"Get_IsEpisodeStage(01003) compares text",
         [](auto& d) { return Text(d.Get_IsEpisodeStage("01003") == nullptr); }, "1"},
        // Villages.
        {"Get_VillageInfo(Adv, 2)", [](auto& d) { return Id(d.Get_VillageInfo(pt::Adv, 2)); }, "village_02"},
        {"Get_VillageInfo(Theme, 2)", [](auto& d) { return Id(d.Get_VillageInfo(pt::Theme, 2)); }, "none"},
        {"Get_VillageInfoById(theme_01)", [](auto& d) { return Text(d.Get_VillageInfoById("theme_01")->Number()); },
         "1"},
        {"Get_VillageInfoByStageId(1008, Normal)",
         [](auto& d) { return Id(d.Get_VillageInfoByStageId(1008, VillageDifficulty::Normal)); }, "village_02"},
        {"Get_VillageInfoByStageId(2008, None) searches hard lists",
         [](auto& d) { return Id(d.Get_VillageInfoByStageId(2008, VillageDifficulty::None)); }, "village_03"},
        {"Get_VillageInfoByStageId(2008, Normal)",
         [](auto& d) { return Id(d.Get_VillageInfoByStageId(2008, VillageDifficulty::Normal)); }, "none"},
        {"Get_VillageFirstStageId(Adv, Normal)",
         [adv](auto& d) { return Text(d.Get_VillageFirstStageId(adv, VillageDifficulty::Normal)); }, "1001"},
        {"Get_VillageFirstStageId(Adv, Hard)",
         [adv](auto& d) { return Text(d.Get_VillageFirstStageId(adv, VillageDifficulty::Hard)); }, "2001"},
        {"Get_VillageFirstStageId(Adv, None)",
         [adv](auto& d) { return Text(d.Get_VillageFirstStageId(adv, VillageDifficulty::None)); }, "-1"},
        {"Get_VillageFirstStageId(Theme, Hard) on an empty list",
         [theme](auto& d) { return Text(d.Get_VillageFirstStageId(theme, VillageDifficulty::Hard)); }, "-1"},
        {"Get_VillageCount(Adv)", [adv](auto& d) { return Text(d.Get_VillageCount(adv)); }, "4"},
        {"Get_AllVillageInfosByType(Theme)", [theme](auto& d) { return Ids(d.Get_AllVillageInfosByType(theme)); },
         "theme_01"},
        // Achievements.
        {"Get_AllAchievemnetList",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_AllAchievemnetList()->size())); }, "18"},
        {"Get_AchievementListWithCategory(Daily)",
         [](auto& d) { return Ids(d.Get_AchievementListWithCategory(SD_AchievementInfo::Category::Daily)); },
         "ach_daily_sp,ach_daily_ads,ach_daily_login"},
        {"Get_AchievementInfo(ach_level_10)",
         [](auto& d) { return d.Get_AchievementInfo("ach_level_10")->Precedence(); }, "ach_level_5"},
        {"Get_AchievementInfo(none)", [](auto& d) { return Id(d.Get_AchievementInfo("ach_none")); }, "none"},
        // Character growth.
        {"Get_GiftInfo(gift_cake)", [](auto& d) { return Id(d.Get_GiftInfo("gift_cake")); }, "gift_cake"},
        {"Get_ArtifactData(art_quill_2)", [](auto& d) { return Id(d.Get_ArtifactData("art_quill_2")); }, "art_quill_2"},
        {"Get_ArtifactIndex(art_quill_2)", [](auto& d) { return Text(d.Get_ArtifactIndex("art_quill_2")); }, "7"},
        {"Get_ArtifactIndex(art_none)", [](auto& d) { return Text(d.Get_ArtifactIndex("art_none")); }, "-1"},
        {"Get_ArtifactNameWithGrade(-1, Seal)",
         [](auto&) { return GameDataManager::Get_ArtifactNameWithGrade(-1, "Seal"); }, "Seal"},
        {"Get_ArtifactNameWithGrade(0, Seal)",
         [](auto&) { return GameDataManager::Get_ArtifactNameWithGrade(0, "Seal"); }, "<color=#4A9BFF>+0</color> Seal"},
        {"Get_CharacterCostumes(hero_willow)", [](auto& d) { return Ids(d.Get_CharacterCostumes("hero_willow")); },
         "cos_willow_basic,cos_willow_summer"},
        {"Get_CharacterCostumes(mon_slime)", [](auto& d) { return Ids(d.Get_CharacterCostumes("mon_slime")); }, ""},
        {"Get_CostumeInfoById(cos_quill_winter)",
         [](auto& d) { return d.Get_CostumeInfoById("cos_quill_winter")->SkinName(); }, "Winter"},
        {"Get_CostumeInfo(hero_bramble, Summer)",
         [](auto& d) { return Id(d.Get_CostumeInfo("hero_bramble", "Summer")); }, "cos_bramble_summer"},
        {"Get_CostumeInfo(hero_quill, Summer)", [](auto& d) { return Id(d.Get_CostumeInfo("hero_quill", "Summer")); },
         "none"},
        {"Get_CharacterByCostumeId(cos_cinder_festival)",
         [](auto& d) { return d.Get_CharacterByCostumeId("cos_cinder_festival").value_or("no text"); }, "hero_cinder"},
        {"Get_CharacterByCostumeId(cos_none)",
         [](auto& d) { return d.Get_CharacterByCostumeId("cos_none").value_or("no text"); }, "no text"},
        {"Get_CharacterPieceInfo(hero_hazel)", [](auto& d) { return Id(d.Get_CharacterPieceInfo("hero_hazel")); },
         "hero_hazel"},
        {"Get_CharacterPieceLevelInfo(9)", [](auto& d) { return Text(d.Get_CharacterPieceLevelInfo(9)->Grade3()); },
         "165"},
        {"Get_CharacterPieceLevelInfo(10)", [](auto& d) { return Text(d.Get_CharacterPieceLevelInfo(10) == nullptr); },
         "1"},
        {"Get_CountByGrade(2, 3)", [](auto& d) { return Text(d.Get_CountByGrade(2, 3)); }, "50"},
        {"Get_CountByGrade(4, 0)", [](auto& d) { return Text(d.Get_CountByGrade(4, 0)); }, "-1"},
        {"Get_CountByGrade(1, 10) past the table", [](auto& d) { return Text(d.Get_CountByGrade(1, 10)); }, "-1"},
        {"Get_CountByGrade(1, -1)", [](auto& d) { return Text(d.Get_CountByGrade(1, -1)); }, "-1"},
        {"GetSynergyStat(Healer)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.GetSynergyStat("Healer")->at(1))); }, "2"},
        {"GetSynergyStat(Bard)", [](auto& d) { return Text(d.GetSynergyStat("Bard") == nullptr); }, "1"},
        // Collection.
        {"Get_ProfilePictureInfos",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_ProfilePictureInfos()->size())); }, "7"},
        {"Get_ProfilePictureInfo(pf_ember)", [](auto& d) { return Id(d.Get_ProfilePictureInfo("pf_ember")); },
         "pf_ember"},
        {"Get_ProfilePictureInfo(missing id)", [](auto& d) { return Id(d.Get_ProfilePictureInfo("")); }, "none"},
        {"Get_BackgroundInfos",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_BackgroundInfos()->size())); }, "5"},
        {"Get_BackgroundInfoByID(bg_tower)", [](auto& d) { return Id(d.Get_BackgroundInfoByID("bg_tower")); },
         "bg_tower"},
        {"Get_EncyclopediaInfo(hero_juniper)", [](auto& d) { return Id(d.Get_EncyclopediaInfo("hero_juniper")); },
         "none"},
        {"Get_PathCharacterItemCard(x)", [](auto&) { return GameDataManager::Get_PathCharacterItemCard("x"); },
         "GUI/Icons/ProfilePicture/Item/x.png"},
        // Goods.
        {"Get_MaterialItemInfo(mat_gear)", [](auto& d) { return Id(d.Get_MaterialItemInfo("mat_gear")); }, "mat_gear"},
        {"Get_WealthInfo(StaminaPoint)",
         [](auto& d) { return Text(d.Get_WealthInfo(GoodsType::StaminaPoint) != nullptr); }, "1"},
        {"Get_WealthInfo(Material)", [](auto& d) { return Text(d.Get_WealthInfo(GoodsType::Material) != nullptr); },
         "0"},
        {"Get_ShopWealthIcon(Gold)", [](auto&) { return GameDataManager::Get_ShopWealthIcon(GoodsType::Gold); },
         "GUI/Icons/Shop/Gold.png"},
        // Shop and gacha.
        {"Get_ShopItemListByType(MazeCoin)",
         [](auto& d) { return Ids(d.Get_ShopItemListByType(SD_ShopItemInfo::PriceType::MazeCoin)); },
         "shop_maze_pieces,shop_maze_ticket"},
        {"Get_ShopItemListByCategory(MileageShop)",
         [](auto& d) { return Ids(d.Get_ShopItemListByCategory(SD_ShopItemInfo::Category::MileageShop)); },
         "shop_mileage_hero,shop_mileage_gold"},
        {"Get_ShopItemInfo(shop_none)", [](auto& d) { return Id(d.Get_ShopItemInfo("shop_none")); }, "none"},
        {"Get_GachaPageDatas(Character)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_GachaPageDatas(GachaType::Character).size())); },
         "3"},
        {"Get_GachaPageData(Character, 2)", [](auto& d) { return Id(d.Get_GachaPageData(GachaType::Character, 2)); },
         "HighGacha"},
        {"Get_GachaPageData(StarCandy, 2)", [](auto& d) { return Id(d.Get_GachaPageData(GachaType::StarCandy, 2)); },
         "none"},
        {"Get_GachaItemInfos(StarCandy)", [](auto& d) { return Ids(d.Get_GachaItemInfos(GachaType::StarCandy)); },
         "gacha_candy_1,gacha_candy_10"},
        // Attendance and advertisement centre.
        {"Get_AttendancyInfoById(2)", [](auto& d) { return Text(d.Get_AttendancyInfoById(2)->Id()); }, "2"},
        {"Get_AttendancyInfoById(3)", [](auto& d) { return Text(d.Get_AttendancyInfoById(3) == nullptr); }, "1"},
        {"Get_AttendancyInfoLastId", [](auto& d) { return Text(d.Get_AttendancyInfoLastId()); }, "2"},
        {"Get_AdCenterInfo timer", [](auto& d) { return Text(d.Get_AdCenterInfo()->Timer()); }, "300"},
        {"Get_AdCenterRewardByCount(1)", [](auto& d) { return Text(d.Get_AdCenterRewardByCount(1)->Gold); }, "500"},
        {"Get_AdCenterRewardByCount(7)", [](auto& d) { return Text(d.Get_AdCenterRewardByCount(7)->Diamond); }, "20"},
        {"Get_AdCenterRewardByCount(0)", [](auto& d) { return Text(d.Get_AdCenterRewardByCount(0) == nullptr); }, "1"},
        {"Get_AdCenterRewardByCount(8)", [](auto& d) { return Text(d.Get_AdCenterRewardByCount(8) == nullptr); }, "1"},
        // Maze.
        {"Get_MazeStageInfo(3)", [](auto& d) { return Text(d.Get_MazeStageInfo(3)->Stage()); }, "3"},
        {"Get_MazeStageInfo(4)", [](auto& d) { return Text(d.Get_MazeStageInfo(4) == nullptr); }, "1"},
        {"Get_MazeStageInfoCount", [](auto& d) { return Text(d.Get_MazeStageInfoCount()); }, "3"},
        {"Get_MazeLineUpInfo(2, 6)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_MazeLineUpInfo(2, 6).size())); }, "6"},
        {"Get_MazeLineUpInfo(2, 9)",
         [](auto& d) { return Text(static_cast<std::int64_t>(d.Get_MazeLineUpInfo(2, 9).size())); }, "0"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong answer, each
    // with its label.
    for (const auto& c : cases) EXPECT_EQ(c.run(Data()), c.expected) << c.call;
}

TEST_F(GameDataLookupTest, RowsAreTheTablesOwnAndCharacterMissesAreLogged) {
    // The same shared row object on every call, and the definition inside the character row.
    EXPECT_EQ(Data().Get_CostumeInfoById("cos_bramble_basic"), Data().Get_CharacterCostumes("hero_bramble").front());
    // Compares addresses, not contents: the lookup must return the definition stored inside the
    // table row and not a copy. It relies on hero_bramble being the first row of the sample table.
    EXPECT_EQ(Data().Get_CharacterInfo("hero_bramble"),
              &Data().Sheetdata()->sd_characterinfo()->Datas()->front().Data());
    // The whole list is handed out in the same way, as the table's own pointer.
    EXPECT_EQ(Data().Get_AllAchievemnetList(), Data().Sheetdata()->sd_achievementinfo()->Datas());

    // Has to run before the log check, since this call is what writes the message.
    EXPECT_EQ(Data().Get_CharacterInfo("hero_nobody"), nullptr);
    // The count is exact, so one miss must leave one message, with the requested id in it.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Not Exist CharacterInfo hero_nobody"), 1u);
}

// Derives from the plain engine fixture and not from the sample data one, so these tests load no
// tables.
class GameDataBeforeLoadingTest : public engine::test::EngineTest {};

TEST_F(GameDataBeforeLoadingTest, EveryLookupGivesItsMissResult) {
    // Uses the shared instance directly because this fixture has no sample data behind it. The
    // results below hold only while that instance has no tables loaded.
    const GameDataManager& d = *GameDataManager::Instance();
    EXPECT_EQ(d.Get_CharacterInfo("hero_bramble"), nullptr);
    // The text differs from the one for an unknown id after loading, so the log tells an absent
    // table from an absent character.
    EXPECT_EQ(Logs().Count(engine::LogLevel::Info, "Character Info Datas Null : hero_bramble"), 1u);
    EXPECT_EQ(d.Get_LevelInfo(1), nullptr);
    EXPECT_EQ(d.Get_UserLevelExp(1), -1);
    // Here the answer without a table is 0, while the experience lookup just above gives -1, so
    // callers cannot use one test for both.
    EXPECT_EQ(d.GetMaxUserLevel(), 0);
    EXPECT_EQ(d.Get_CharacterAllCount(), 0);
    EXPECT_EQ(d.Get_HeroCharacterCount(), 0);
    // This list comes back empty and not null, so it can be looped over even before loading.
    EXPECT_TRUE(d.Get_AllCharacterInfo().empty());
    // The same -1 that a loaded table gives for difficulty None or an empty stage list.
    EXPECT_EQ(d.Get_VillageFirstStageId(pt::Adv, VillageDifficulty::Normal), -1);
    EXPECT_EQ(d.Get_VillageCount(pt::Adv), 0);
    // Unlike an unknown id in a loaded table, which gives -1, an absent table gives 0. A check for
    // -1 therefore does not detect that nothing is loaded.
    EXPECT_EQ(d.Get_ArtifactIndex("art_bramble_1"), 0);
    // The optional holds an empty string here, whereas an unknown costume after loading gives an
    // optional with no value. Testing has_value() alone does not separate a real owner from an
    // absent table.
    EXPECT_EQ(d.Get_CharacterByCostumeId("cos_bramble_basic"), std::optional<std::string>(""));
    // Grade 1 and index 0 are passed, so the -1 comes from the absent table and not from a
    // negative index.
    EXPECT_EQ(d.Get_CountByGrade(1, 0), -1);
    EXPECT_EQ(d.GetSynergyStat("Knight"), nullptr);
    // This getter and the next return a pointer to the list, which is null before loading, so
    // callers must test it before asking for size().
    EXPECT_EQ(d.Get_ProfilePictureInfos(), nullptr);
    EXPECT_EQ(d.Get_AllAchievemnetList(), nullptr);
    EXPECT_EQ(d.Get_AttendancyInfoLastId(), -1);
    EXPECT_EQ(d.Get_AdCenterInfo(), nullptr);
    EXPECT_EQ(d.Get_AdCenterRewardByCount(1), nullptr);
    // This count is -1 without a table, unlike the character and village counts, which are 0.
    EXPECT_EQ(d.Get_MazeStageInfoCount(), -1);
    EXPECT_EQ(d.Get_IsEpisodeStage("1001"), nullptr);
    // An empty key is also the answer for an unknown character after loading, so the two
    // situations look the same to the caller.
    EXPECT_EQ(d.GetCharacterStoryModeSpineKey("hero_bramble"), "");
}

}  // namespace
}  // namespace plumvale
