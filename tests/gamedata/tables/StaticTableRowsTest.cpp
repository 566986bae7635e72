// The rows of the static tables and the stage records: strict stored forms and row operations.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/SD_VideoList.h"
#include "gamedata/tables/StageData.h"
#include "tests/gamedata/tables/StaticDataFiles.h"

namespace {

using namespace plumvale;
using nlohmann::json;
using plumvale::test::SampleRows;

// Each sample table is read, written, read into a second table and written again. The first
// written form is the reference, not the sample text, so the check is that writing is stable: what
// RowsToJson produces must be accepted by SetCollectionFromJson and come out identical. The row
// count is compared with the sample itself, because rows dropped on the first read would be absent
// from both written forms and so go unnoticed.
TEST(StaticTableRowsTest, EverySampleTableReadsAndWritesBackUnchanged) {
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        SCOPED_TRACE(AllSheetData::kFieldNames[i]);
        auto table = AllSheetData::MakeTable(i);
        table->SetCollectionFromJson(SampleRows(i));
        json stored = table->RowsToJson();
        auto again = AllSheetData::MakeTable(i);
        again->SetCollectionFromJson(stored);
        EXPECT_EQ(again->RowsToJson(), stored);
        EXPECT_EQ(again->RowCount(), SampleRows(i).size());
    }
}

// Every case changes a single value in row 0 and expects a DataFormatError that names the field.
// The reading has to be stricter than the JSON library's own conversions, which would for instance
// turn 1.5 into the integer 1 without complaint. The cases cover text for numbers, numbers for
// text, a fraction, a boolean for an enumeration, an object for an array and a number too large
// for 32 bits.
TEST(StaticTableRowsTest, AFieldOfTheWrongTypeOrAMissingFieldIsRefused) {
    struct Case {
        std::size_t entry;
        const char* pointer;  // JSON pointer into row 0
        json value;
        // The error writes paths differently from a JSON pointer: members are joined with dots and
        // array positions go in brackets, so /group/monsters/0/rank is reported as
        // group.monsters[0].rank. The value is searched for as a substring, which leaves the rest
        // of the message free to change.
        const char* field;  // expected in the error
    } cases[] = {
        {0, "/reward", "lots", "reward"},
        {0, "/reward/Gold", 1.5, "reward.Gold"},
        {2, "/type", "Character", "type"},
        {3, "/btn_ads", 1, "btn_ads"},
        {9, "/price", json::array({1.5}), "price[0]"},
        {10, "/requireexp", "100", "requireexp"},
        {11, "/locktype", true, "locktype"},
        {13, "/normalstage", json::object(), "normalstage"},
        {14, "/wealthtype", 99999999999, "wealthtype"},
        {15, "/voice/datas", 1, "voice.datas"},
        {16, "/types/0", "HP", "types[0]"},
        {19, "/group/monsters/0/rank", "1", "group.monsters[0].rank"},
        {21, "/probability/list/0", "heavy", "probability.list[0]"},
        {4, "/data/grade", "one", "data.grade"},
        {0, "/conditionvalue", 5, "conditionvalue"},
        {11, "/lockvalue", 1005, "lockvalue"},
        {12, "/price", 1000, "price"},
        {23, "/locktype", "Shop", "locktype"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[c.entry]) + c.pointer);
        json rows = SampleRows(c.entry);
        // Indexing a mutable value through a pointer creates whatever is missing on the way. The
        // pointer must therefore name something the sample row already has, otherwise a new key is
        // added and no existing field gets the wrong type.
        rows[0][json::json_pointer(c.pointer)] = c.value;
        auto table = AllSheetData::MakeTable(c.entry);
        try {
            table->SetCollectionFromJson(rows);
            // This is reached when the bad row was read without an error. ADD_FAILURE records that
            // and lets the loop go on, so one run reports all the cases that fail. An exception of
            // another type is not caught here and ends the test as a failure.
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        // A refused load must leave a fresh table without data. Callers that ask HasDatas would
        // otherwise find a table holding the rows read before the bad one, or a half-filled row.
        EXPECT_FALSE(table->HasDatas());
    }
    // A missing key is a different case from a wrong value: nothing is there to convert, and a
    // lenient reader would keep the member's default. Erasing icon from one row must be enough to
    // refuse the whole table.
    json rows = SampleRows(1);
    rows[0].erase("icon");
    EXPECT_THROW(AllSheetData::MakeTable(1)->SetCollectionFromJson(rows), DataFormatError);
}

// A goods bundle is an exception to the strict rule above: a null and a missing key are both
// accepted, and both read as a null pointer. GetItemList then returns an empty optional, so
// callers must test it before using the list. The samples of entry 12 must keep a last row with
// null goods and a first row with a bundle that yields one EnhanceStone item.
TEST(StaticTableRowsTest, GoodsBundlesMayBeAbsent) {
    json shop = SampleRows(12).back();
    ASSERT_TRUE(shop["goods"].is_null());
    auto row = shop.get<SD_ShopItemInfo::RowData>();
    EXPECT_EQ(row.Goods(), nullptr);
    EXPECT_FALSE(row.GetItemList().has_value());
    // Erasing the key makes the second form of absence. Until here the key was present with a null
    // value, since indexing a mutable object also inserts a null under a key it lacks.
    shop.erase("goods");
    EXPECT_EQ(shop.get<SD_ShopItemInfo::RowData>().Goods(), nullptr);

    auto withGoods = SampleRows(12)[0].get<SD_ShopItemInfo::RowData>();
    ASSERT_TRUE(withGoods.GetItemList().has_value());
    ASSERT_EQ(withGoods.GetItemList()->itemlist.size(), 1u);
    EXPECT_EQ(withGoods.GetItemList()->itemlist[0].type, GoodsInfo::GoodsType::EnhanceStone);
}

// Get_RewardList puts the reward of day n at position n - 1 and keeps a null for a day without
// one. With reward3 set to null the list still has 15 entries, position 2 is null and position 14
// is still day 15. Skipping the null would move every later reward one day forward.
TEST(StaticTableRowsTest, RewardListsKeepDayOrderAndAbsentDays) {
    json attendance = SampleRows(17)[0];
    attendance["reward3"] = nullptr;
    auto row = attendance.get<SD_AttendancyInfo::RowData>();
    auto days = row.Get_RewardList();
    ASSERT_EQ(days.size(), 15u);
    EXPECT_EQ(days[0], row.Reward1());
    EXPECT_EQ(days[2], nullptr);
    EXPECT_EQ(days[14], row.Reward15());

    // The advertisement list follows the same rule with seven places, here with the gap at the
    // front, so reward6 must stay at position 5. The last place is checked by its content, a
    // Diamond amount of 20 that the sample row has to keep.
    json ad = SampleRows(18)[0];
    ad["reward1"] = nullptr;
    auto adRow = ad.get<SD_AdCenterInfo::RowData>();
    auto views = adRow.Get_RewardList();
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views[0], nullptr);
    EXPECT_EQ(views[5], adRow.Reward6());
    ASSERT_NE(views[6], nullptr);
    EXPECT_EQ(views[6]->Diamond, 20);
    EXPECT_EQ(adRow.Timer(), 300);
}

// GetCharacter must cope with three states: a table never loaded, a loaded one and one replaced by
// an empty collection. It returns null in the first and last, and for an id that differs only in
// letter case. Callers therefore need a null check and the exact spelling.
TEST(StaticTableRowsTest, CharacterTableFindsExactIdsOnly) {
    SD_CharacterInfo empty;
    EXPECT_EQ(empty.GetCharacter("hero_bramble"), nullptr);

    // The capture has to exist before the load, since the message is logged while the rows are
    // being set. Exactly one Info message is expected, so a load that reported itself twice would
    // fail here.
    engine::LogCapture log;
    SD_CharacterInfo table;
    table.SetCollectionFromJson(SampleRows(4));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, " Load Complete"), 1u);
    ASSERT_NE(table.GetCharacter("hero_bramble"), nullptr);
    EXPECT_EQ(table.GetCharacter("hero_bramble")->Data().job, "Knight");
    EXPECT_EQ(table.GetCharacter("Hero_Bramble"), nullptr);
    EXPECT_EQ(table.GetCharacter("hero_bramble")->StorySpine(), "Story_hero_bramble");

    // Loading an empty collection is not the same as never loading: Datas gives a valid but empty
    // collection instead of null. The lookup must follow the new rows too, so an id found a moment
    // ago is no longer found. An index kept from the previous collection would still return the
    // old character.
    table.SetCollection({});
    ASSERT_NE(table.Datas(), nullptr);
    EXPECT_TRUE(table.Datas()->empty());
    EXPECT_EQ(table.GetCharacter("hero_bramble"), nullptr);
}

// The path methods hand back the stored text as it is, with no folder or extension added. The rows
// must therefore hold complete paths, unlike the stage resources, where the path is built around a
// bare name.
TEST(StaticTableRowsTest, ProfilePicturePathsAreTheStoredAddresses) {
    auto row = SampleRows(8)[1].get<SD_ProfilePictureInfo::RowData>();
    EXPECT_EQ(row.GetPath_HexagonImage(), row.ImgHexagon());
    EXPECT_EQ(row.GetPath_ItemImage(), "GUI/Icons/ProfilePicture/Item/pf_bramble.png");
}

// GetBossIndex answers -1 for a negative round, for a round past the end and for a round whose
// bossindex was never set. With two rounds, 0 and 1 are valid and 2 is already outside. A caller
// can't tell a round without a boss from a round that doesn't exist, and doesn't need to check the
// range first.
TEST(StageRecordsTest, BossIndexByRound) {
    StageDatas::BattleInfo info;
    EXPECT_EQ(info.GetBossIndex(0), -1);
    info.rounds.resize(2);
    info.rounds[1].bossindex = 10;
    EXPECT_EQ(info.rounds[0].bossindex, -1);
    EXPECT_EQ(info.GetBossIndex(-1), -1);
    EXPECT_EQ(info.GetBossIndex(0), -1);
    EXPECT_EQ(info.GetBossIndex(1), 10);
    EXPECT_EQ(info.GetBossIndex(2), -1);
}

// The path methods put a fixed folder before the name and a fixed extension after it, without
// looking at the name. An empty name gives a path ending in /.wav, not an empty string, so callers
// must check for an empty id themselves. Spaces are kept, as in Boss Intro.mp4.
TEST(StageRecordsTest, RoundResourceAddressesAndDefaults) {
    using StageDatas::RoundResources;
    EXPECT_EQ(RoundResources().Level, RoundResources::eDirectLevel::None);
    EXPECT_EQ(RoundResources::GetMapPath("WorldTree_Day"), "Ingame_Resources/Map/WorldTree_Day.prefab");
    EXPECT_EQ(RoundResources::GetBGMPath(""), "Ingame_Resources/Sound/BGM/.wav");
    EXPECT_EQ(RoundResources::GetVideoPath("Boss Intro"), "Ingame_Resources/Video/Boss Intro.mp4");
}

TEST(StageRecordsTest, StageAssetsReadStrictly) {
    // The asset is read from the source tree, so the test depends on PLUMVALE_SOURCE_DIR being
    // defined by the build and on this stage keeping id 1005, three rounds and boss index 10 in
    // its last round.
    json stage = json::parse(test::ReadFileBytes(std::filesystem::path(PLUMVALE_SOURCE_DIR) /
                                                 "data/catalogue/GameDatas/Stages/Stage_1005.json"));
    auto data = stage.get<StageData>();
    EXPECT_EQ(data.info.id, 1005);
    // The written form is compared with the file's own content, which is stricter than the table
    // round trip: a field that is ignored on reading, renamed or added on writing makes the two
    // differ.
    EXPECT_EQ(json(data), stage);
    ASSERT_EQ(data.info.battleinfo.rounds.size(), 3u);
    EXPECT_EQ(data.info.battleinfo.GetBossIndex(2), 10);

    for (const char* pointer : {"/info/firstreward", "/info/battleinfo/rounds/0/characters/0/position",
                                "/info/mapinfo/RoundResources/0/Level", "/info/mapinfo/effects/0/tj"}) {
        // Damage is done to a fresh copy each time, so a refusal can be due only to the field
        // named by this pointer. The four pointers reach a goods record, a field deep inside two
        // nested arrays and two enumerations, which must be stored as numbers and not as text.
        json damaged = stage;
        damaged[json::json_pointer(pointer)] = "text";
        EXPECT_THROW(damaged.get<StageData>(), DataFormatError) << pointer;
    }
}

// ---- The stored form as the authoring tool writes it ----

TEST(StaticTableRowsTest, EachEntryHoldsItsTableUnderItsFieldName) {
    // The position in this array is the entry number used for tables throughout these tests and by
    // MakeTable, so the order matters as much as the names. The field names can't be derived from
    // the class names by lowering the case: sd_backgroundInfo keeps a capital and sd_gachpage is
    // spelled differently from its class. Stored data uses them as keys, so they must stay exactly
    // as written.
    const std::pair<const char*, const char*> entries[] = {
        {"sd_achievementinfo", "SD_AchievementInfo.RowData"},
        {"sd_artifactinfo", "SD_ArtifactInfo.RowData"},
        {"sd_gachaitem", "SD_GachaItem.RowData"},
        {"sd_gachpage", "SD_GachaPage.RowData"},
        {"sd_characterinfo", "SD_CharacterInfo.RowData"},
        {"sd_costumeinfo", "SD_CostumeInfo.RowData"},
        {"sd_giftinfo", "SD_GiftInfo.RowData"},
        {"sd_materialiteminfo", "SD_MaterialItemInfo.RowData"},
        {"sd_profilepictureinfo", "SD_ProfilePictureInfo.RowData"},
        {"sd_staminabuyinfo", "SD_StaminaBuyInfo.RowData"},
        {"sd_userlevelinfo", "SD_UserLevelInfo.RowData"},
        {"sd_storymodeinfo", "SD_StoryModeInfo.RowData"},
        {"sd_shopiteminfo", "SD_ShopItemInfo.RowData"},
        {"sd_villageinfo", "SD_VillageInfo.RowData"},
        {"sd_wealthinfo", "SD_WealthInfo.RowData"},
        {"sd_encyclopediainfo", "SD_EncyclopediaInfo.RowData"},
        {"sd_synergyinfo", "SD_SynergyInfo.RowData"},
        {"sd_attendancyinfo", "SD_AttendancyInfo.RowData"},
        {"sd_adcenterinfo", "SD_AdCenterInfo.RowData"},
        {"sd_mazelineupinfo", "SD_MazeLineUpInfo.RowData"},
        {"sd_characterpiecelevelinfo", "SD_CharacterPieceLevelInfo.RowData"},
        {"sd_mazestageinfo", "SD_MazeStageInfo.RowData"},
        {"sd_characterpieceinfo", "SD_CharacterPieceInfo.RowData"},
        {"sd_backgroundInfo", "SD_BackgroundInfo.RowData"},
    };
    // Adding or removing a table stops the build here until the list is brought up to date, which
    // also keeps the loop below within the array.
    static_assert(std::size(entries) == AllSheetData::kTableCount);
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        EXPECT_EQ(AllSheetData::kFieldNames[i], entries[i].first) << i;
        EXPECT_EQ(AllSheetData::MakeTable(i)->RowTypeName(), entries[i].second) << i;
    }
    // The index one past the last table gives null instead of an error, so code that takes an
    // entry number from outside has to check the pointer.
    EXPECT_EQ(AllSheetData::MakeTable(AllSheetData::kTableCount), nullptr);
}

// Collecting the keys in a set makes the comparison independent of their order, and equality of
// two sets shows missing keys as well as extra ones. The record is expected to be an object; for
// an array the keys would be the positions.
std::set<std::string> KeysOf(const json& record) {
    std::set<std::string> keys;
    for (const auto& item : record.items()) keys.insert(item.key());
    return keys;
}

// The keys are taken from what RowsToJson writes, not from the sample, so the expected names are
// those the writing code produces. Nested cases point at the first element of a list, so row 0 of
// those samples must hold at least one element in each such list.
TEST(StaticTableRowsTest, RowsAreStoredUnderTheirExactFieldNames) {
    struct Case {
        std::size_t entry;
        const char* pointer;  // into the stored row 0
        std::set<std::string> keys;
    } cases[] = {
        {0,
         "",
         {"id", "category", "tag", "desc", "conditiontype", "conditiontarget", "conditionvalue", "reward",
          "precedence"}},
        {1, "", {"id", "name", "desc", "icon"}},
        {2, "", {"id", "type", "pricetype", "price"}},
        {3, "", {"page", "type", "banner", "title", "desc", "btn_ads", "btn_one", "btn_ten", "id", "speech"}},
        {4, "", {"id", "storyspine", "data"}},
        {5, "", {"id", "name", "desc", "icon", "pricetype", "price", "cid", "skinname", "exchange", "grade"}},
        {6, "", {"id", "icon", "name", "desc"}},
        {7, "", {"id", "name", "desc", "icon", "pricetype", "price", "grade"}},
        {8, "", {"id", "name", "subname", "desc", "imghexagon", "imgitem", "rank"}},
        {9, "", {"level", "count", "price"}},
        {10, "", {"level", "requireexp", "maxsp", "cost", "rerollcost"}},
        {11,
         "",
         {"type", "category", "chapter", "episode", "thumbnail", "naniscript", "reward", "title", "locktype",
          "lockvalue"}},
        {12,
         "",
         {"id", "name", "desc", "icon", "pricetype", "price", "category", "contenttype", "maxstock", "refilltype",
          "goods", "gachaid"}},
        {13, "", {"id", "type", "number", "name", "prefab", "normalstage", "hardstage"}},
        {14, "", {"wealthtype", "name", "desc", "icon", "pricetype", "price", "grade"}},
        {15, "", {"id", "voice", "story", "album"}},
        {15, "/voice", {"datas"}},
        {15, "/voice/datas/0", {"speech", "narration"}},
        {15, "/story", {"datas"}},
        {15, "/story/datas/0", {"step", "story", "picture"}},
        {15, "/album", {"datas"}},
        {15, "/album/datas/0", {"type", "costume", "level", "smallpicture", "bigpicture"}},
        {16, "", {"id", "types"}},
        {17,
         "",
         {"id", "reward1", "reward2", "reward3", "reward4", "reward5", "reward6", "reward7", "reward8", "reward9",
          "reward10", "reward11", "reward12", "reward13", "reward14", "reward15"}},
        {18, "", {"reward1", "reward2", "reward3", "reward4", "reward5", "reward6", "reward7", "timer"}},
        {19, "", {"stage", "count", "index", "group"}},
        {19, "/group", {"monsters"}},
        {19, "/group/monsters/0", {"id", "rank"}},
        {20, "", {"grade1", "grade2", "grade3"}},
        {21, "", {"stage", "combat", "reward", "specialreward", "probability"}},
        {21, "/probability", {"list"}},
        {22, "", {"id", "name", "desc", "icon", "itemicon", "grade"}},
        {23, "", {"id", "name", "desc", "icon", "thumbnail", "background", "locktype", "grade"}},
    };
    std::set<std::size_t> tablesCovered;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[c.entry]) + c.pointer);
        auto table = AllSheetData::MakeTable(c.entry);
        table->SetCollectionFromJson(SampleRows(c.entry));
        json stored = table->RowsToJson();
        ASSERT_FALSE(stored.empty());
        // The path is checked first because at throws when it is missing, which would end the test
        // without the clearer failure. An empty pointer names the row itself and passes.
        ASSERT_TRUE(stored[0].contains(json::json_pointer(c.pointer)));
        EXPECT_EQ(KeysOf(stored[0].at(json::json_pointer(c.pointer))), c.keys);
        // Only a case for the whole row counts a table as covered. Entry 15 has seven cases, but
        // just the one with the empty pointer adds it to the set. The count after the loop
        // therefore fails when a new table has no case for its own keys.
        if (std::string_view(c.pointer).empty()) tablesCovered.insert(c.entry);
    }
    EXPECT_EQ(tablesCovered.size(), AllSheetData::kTableCount);

    // The video list is not one of the tables of AllSheetData, so it is tried directly through its
    // JSON conversions. The innermost braces form one object with two keys, and the pair around
    // them makes datas an array holding that object.
    SD_VideoList videos;
    json asset = {{"datas", {{{"path", "Video/Intro.mp4"}, {"url", "https://cdn.example/intro.json"}}}}};
    asset.get_to(videos);
    EXPECT_EQ(KeysOf(json(videos)), std::set<std::string>{"datas"});
    // The extra parentheses keep the comma between the two keys from being taken as a separator of
    // the macro's arguments. The line above has a single key and doesn't need them.
    EXPECT_EQ(KeysOf(json(videos)["datas"][0]), (std::set<std::string>{"path", "url"}));
    EXPECT_EQ(videos.Datas()->front().URL(), "https://cdn.example/intro.json");
}

// A value past the 32-bit range must either survive reading and writing or be refused, never cut
// down. The number is 2 to the power of 40, that is 1099511627776, whose low 32 bits are all zero.
// A silent narrowing would thus store 0, a value that looks valid, which is why the narrow fields
// must throw.
TEST(StaticTableRowsTest, OnlyTheSixtyFourBitFieldsHoldValuesPastThirtyTwoBits) {
    const json wide = std::int64_t{1} << 40;
    struct Case {
        std::size_t entry;
        const char* pointer;  // into row 0
        bool sixtyFourBit;
    } cases[] = {
        {7, "/price", true},
        {10, "/requireexp", true},
        {14, "/price", true},
        {21, "/combat", true},
        {2, "/price", false},
        {3, "/page", false},
        {5, "/price", false},
        {5, "/exchange", false},
        {8, "/rank", false},
        {9, "/count", false},
        {9, "/price/0", false},
        {10, "/level", false},
        {10, "/maxsp", false},
        {10, "/cost", false},
        {10, "/rerollcost", false},
        {11, "/reward", false},
        {12, "/maxstock", false},
        {13, "/normalstage/0", false},
        {15, "/story/datas/0/step", false},
        {15, "/album/datas/0/level", false},
        {17, "/id", false},
        {18, "/timer", false},
        {19, "/index", false},
        {19, "/group/monsters/0/rank", false},
        {20, "/grade3", false},
        {21, "/stage", false},
        {22, "/grade", false},
        // enumerations are stored as their 32-bit values
        {0, "/conditiontype", false},
        {12, "/refilltype", false},
        {13, "/type", false},
        {16, "/types/0", false},
        {15, "/album/datas/0/type", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[c.entry]) + c.pointer);
        json rows = SampleRows(c.entry);
        // A mistyped pointer would otherwise make the assignment below add a new key, leaving the
        // field that was meant untouched and the result of the case misleading.
        ASSERT_TRUE(rows[0].contains(json::json_pointer(c.pointer)));
        rows[0][json::json_pointer(c.pointer)] = wide;
        auto table = AllSheetData::MakeTable(c.entry);
        if (c.sixtyFourBit) {
            table->SetCollectionFromJson(rows);
            EXPECT_EQ(table->RowsToJson()[0][json::json_pointer(c.pointer)], wide);
        } else {
            EXPECT_THROW(table->SetCollectionFromJson(rows), DataFormatError);
        }
    }
}

/// A property's value in stored form: enumerations as their numbers, absent bundles as null.
template <typename T>
json Stored(const T& value) {
    // The cast gives a plain number whatever JSON conversion the enumeration has, and a signed
    // type keeps negative members such as the story LockType None, which is -1.
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else {
        return json(value);
    }
}
// A property returning a pointer to const picks this overload, since it is more specialised than
// the one above. The record behind the pointer is then written, so it can be compared with the
// stored object.
template <typename T>
json Stored(const T* value) {
    return value != nullptr ? json(*value) : json(nullptr);
}

/// Row 0 of the sample of `entry` with every plain field and goods bundle given a value that no
/// other field has, so that a property reading a neighbouring field shows. Other sub-records
/// keep their sample values.
json DistinctRow(std::size_t entry) {
    json row = SampleRows(entry)[0];
    const json goods = SampleRows(0)[0]["reward"];
    // The counter grows for every field, also for those left alone, and the library visits keys in
    // alphabetical order. Row 0 of entry 10 becomes cost 1001, level 1002, maxsp 1003, requireexp
    // 1004 and rerollcost 1005. Enumeration fields get such numbers as well, so reading must
    // accept a 32-bit number that matches no member.
    std::int64_t next = 1000;
    for (auto& [key, value] : row.items()) {
        ++next;
        if (value.is_string()) {
            value = key + "-" + std::to_string(next);
        } else if (value.is_number()) {
            // An empty array is taken to be one of numbers, and the test for empty must come first
            // because value[0] needs an element. The second number is 500 higher: with at most 16
            // fields in a row the counter ends at 1016, so values from 1501 up can't coincide with
            // another field's. Arrays of records fail the number test and stay as they are.
            value = next;
        } else if (value.is_array() && (value.empty() || value[0].is_number())) {
            value = json::array({next, next + 500});
        } else if (value.is_null() || (value.is_object() && value.contains("Gold"))) {
            value = goods;
            value["Gold"] = next;
        }
    }
    return row;
}

template <std::size_t I>
using RowOf = typename AllSheetData::TableAt<I>::RowData;
// The std::function fixes the row type, which lets the lambdas for one table share a vector. The
// table number can't be deduced from this type, as it appears only inside RowOf, so callers write
// it in angle brackets.
template <std::size_t I>
using Property = std::pair<const char*, std::function<json(const RowOf<I>&)>>;

/// Each property reads the stored field at its pointer, and every field of the row but
/// `withoutProperty` has a property.
template <std::size_t I>
void ExpectPropertiesReadTheirFields(const std::vector<Property<I>>& properties,
                                     const std::set<std::string>& withoutProperty = {}) {
    SCOPED_TRACE(AllSheetData::kFieldNames[I]);
    json row = DistinctRow(I);
    AllSheetData::TableAt<I> table;
    table.SetCollectionFromJson(json::array({row}));
    // A failed assertion returns from this helper only. The calling test goes on with the next
    // table, and the trace set above tells which table failed.
    ASSERT_NE(table.Datas(), nullptr);
    ASSERT_EQ(table.Datas()->size(), 1u);
    const json stored = table.RowsToJson()[0];
    std::set<std::string> covered = withoutProperty;
    for (const auto& [pointer, property] : properties) {
        // The check has two halves: here each property is compared with the written row, and the
        // loop below compares the written row with the input. Together they tie a property to the
        // field it was given, since the values differ between fields.
        EXPECT_EQ(property(table.Datas()->front()), stored.at(json::json_pointer(pointer))) << pointer;
        // Dropping the leading slash and cutting at the next one gives the top-level field:
        // /voice/datas counts as voice. For /price there is no second slash, find returns npos and
        // substr keeps the whole name.
        std::string_view field(pointer + 1);
        covered.insert(std::string(field.substr(0, field.find('/'))));
    }
    for (const auto& [key, value] : row.items()) {
        // A field added to a row fails here until it has a property in the list or is named in
        // withoutProperty, so a new stored field can't be forgotten.
        EXPECT_EQ(covered.count(key), 1u) << key << " has no property";
        // Plain fields and goods bundles must be written exactly as they were read. Other
        // sub-records are left out of this comparison, but their properties have already been
        // matched with the written row above.
        if (!value.is_object() || value.contains("Gold")) {
            EXPECT_EQ(stored[key], value) << key;
        }
    }
}

// The lambda is generic, so one macro serves all the row types. It is given its real parameter
// type when it is converted to the std::function of Property. Stored brings enumerations, pointers
// and plain values to the same JSON form as the written row.
#define PROPERTY(pointer, name)                                     \
    {                                                               \
        pointer, [](const auto& row) { return Stored(row.name()); } \
    }

// Every table needs a call of its own, because its number is a template argument and can't come
// from a loop at run time. The pointers name stored fields and the second arguments the methods,
// and the two may differ by more than case, as requireexp and ReqExp do.
TEST(StaticTableRowsTest, EveryPropertyReadsItsOwnField) {
    ExpectPropertiesReadTheirFields<0>({PROPERTY("/id", Id), PROPERTY("/category", Category), PROPERTY("/tag", Tag),
                                        PROPERTY("/desc", Desc), PROPERTY("/conditiontype", ConditionType),
                                        PROPERTY("/conditiontarget", ConditionTarget),
                                        PROPERTY("/conditionvalue", ConditionValue), PROPERTY("/reward", Reward),
                                        PROPERTY("/precedence", Precedence)});
    ExpectPropertiesReadTheirFields<1>(
        {PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc), PROPERTY("/icon", Icon)});
    ExpectPropertiesReadTheirFields<2>(
        {PROPERTY("/id", Id), PROPERTY("/type", Type), PROPERTY("/pricetype", PriceType), PROPERTY("/price", Price)});
    ExpectPropertiesReadTheirFields<3>(
        {PROPERTY("/page", Page), PROPERTY("/type", Type), PROPERTY("/banner", Banner), PROPERTY("/title", Title),
         PROPERTY("/desc", Desc), PROPERTY("/btn_ads", Btn_Ads), PROPERTY("/btn_one", Btn_One),
         PROPERTY("/btn_ten", Btn_Ten), PROPERTY("/id", Id), PROPERTY("/speech", Speech)});
    // Data returns a whole sub-record that DistinctRow doesn't alter, so it is compared as one
    // object with its sample content.
    ExpectPropertiesReadTheirFields<4>(
        {PROPERTY("/id", Id), PROPERTY("/storyspine", StorySpine), PROPERTY("/data", Data)});
    ExpectPropertiesReadTheirFields<5>(
        {PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc), PROPERTY("/icon", Icon),
         PROPERTY("/pricetype", PriceType), PROPERTY("/price", Price), PROPERTY("/cid", Cid),
         PROPERTY("/skinname", SkinName), PROPERTY("/exchange", Exchange), PROPERTY("/grade", Grade)});
    ExpectPropertiesReadTheirFields<6>(
        {PROPERTY("/id", Id), PROPERTY("/icon", Icon), PROPERTY("/name", Name), PROPERTY("/desc", Desc)});
    ExpectPropertiesReadTheirFields<7>({PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc),
                                        PROPERTY("/icon", Icon), PROPERTY("/pricetype", PriceType),
                                        PROPERTY("/price", Price), PROPERTY("/grade", Grade)});
    ExpectPropertiesReadTheirFields<8>({PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/subname", SubName),
                                        PROPERTY("/desc", Desc), PROPERTY("/imghexagon", ImgHexagon),
                                        PROPERTY("/imgitem", ImgItem), PROPERTY("/rank", Rank)});
    ExpectPropertiesReadTheirFields<9>(
        {PROPERTY("/level", Level), PROPERTY("/count", Count), PROPERTY("/price", Price)});
    ExpectPropertiesReadTheirFields<10>({PROPERTY("/level", Level), PROPERTY("/requireexp", ReqExp),
                                         PROPERTY("/maxsp", MaxSp), PROPERTY("/cost", Cost),
                                         PROPERTY("/rerollcost", ReRollCost)});
    ExpectPropertiesReadTheirFields<11>({PROPERTY("/type", Type), PROPERTY("/category", Category),
                                         PROPERTY("/chapter", Chapter), PROPERTY("/episode", Episode),
                                         PROPERTY("/thumbnail", Thumbnail), PROPERTY("/naniscript", NaniScript),
                                         PROPERTY("/reward", Reward), PROPERTY("/title", Title),
                                         PROPERTY("/locktype", LockType), PROPERTY("/lockvalue", LockValue)});
    ExpectPropertiesReadTheirFields<12>(
        {PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc), PROPERTY("/icon", Icon),
         PROPERTY("/pricetype", PriceType), PROPERTY("/price", Price), PROPERTY("/category", Category),
         PROPERTY("/contenttype", ContentType), PROPERTY("/maxstock", MaxStock), PROPERTY("/refilltype", RefillType),
         PROPERTY("/goods", Goods), PROPERTY("/gachaid", GachaId)});
    ExpectPropertiesReadTheirFields<13>({PROPERTY("/id", Id), PROPERTY("/type", Type), PROPERTY("/number", Number),
                                         PROPERTY("/name", Name), PROPERTY("/prefab", Prefab),
                                         PROPERTY("/normalstage", NormalStage), PROPERTY("/hardstage", HardStage)});
    ExpectPropertiesReadTheirFields<14>(
        {PROPERTY("/wealthtype", Wealthtype), PROPERTY("/name", Name), PROPERTY("/desc", Desc), PROPERTY("/icon", Icon),
         PROPERTY("/pricetype", PriceType), PROPERTY("/price", Price), PROPERTY("/grade", Grade)});
    // These three properties return the list inside the voice, story and album records, not the
    // records themselves, so their pointers go one level deeper than the field name.
    ExpectPropertiesReadTheirFields<15>({PROPERTY("/id", Id), PROPERTY("/voice/datas", Voice),
                                         PROPERTY("/story/datas", Story), PROPERTY("/album/datas", Album)});
    ExpectPropertiesReadTheirFields<16>({PROPERTY("/id", Id), PROPERTY("/types", Types)});
    ExpectPropertiesReadTheirFields<17>(
        {PROPERTY("/id", Id), PROPERTY("/reward1", Reward1), PROPERTY("/reward2", Reward2),
         PROPERTY("/reward3", Reward3), PROPERTY("/reward4", Reward4), PROPERTY("/reward5", Reward5),
         PROPERTY("/reward6", Reward6), PROPERTY("/reward7", Reward7), PROPERTY("/reward8", Reward8),
         PROPERTY("/reward9", Reward9), PROPERTY("/reward10", Reward10), PROPERTY("/reward11", Reward11),
         PROPERTY("/reward12", Reward12), PROPERTY("/reward13", Reward13), PROPERTY("/reward14", Reward14),
         PROPERTY("/reward15", Reward15)});
    // The seventh advertisement reward is reached only through Get_RewardList.
    ExpectPropertiesReadTheirFields<18>(
        {PROPERTY("/reward1", Reward1), PROPERTY("/reward2", Reward2), PROPERTY("/reward3", Reward3),
         PROPERTY("/reward4", Reward4), PROPERTY("/reward5", Reward5), PROPERTY("/reward6", Reward6),
         PROPERTY("/timer", Timer)},
        {"reward7"});
    ExpectPropertiesReadTheirFields<19>(
        {PROPERTY("/stage", Stage), PROPERTY("/count", Count), PROPERTY("/index", Index), PROPERTY("/group", Group)});
    ExpectPropertiesReadTheirFields<20>(
        {PROPERTY("/grade1", Grade1), PROPERTY("/grade2", Grade2), PROPERTY("/grade3", Grade3)});
    ExpectPropertiesReadTheirFields<21>({PROPERTY("/stage", Stage), PROPERTY("/combat", Combat),
                                         PROPERTY("/reward", Reward), PROPERTY("/specialreward", Specialreward),
                                         PROPERTY("/probability", Probability)});
    ExpectPropertiesReadTheirFields<22>({PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc),
                                         PROPERTY("/icon", Icon), PROPERTY("/itemicon", Itemicon),
                                         PROPERTY("/grade", Grade)});
    ExpectPropertiesReadTheirFields<23>({PROPERTY("/id", Id), PROPERTY("/name", Name), PROPERTY("/desc", Desc),
                                         PROPERTY("/icon", Icon), PROPERTY("/thumbnail", Thumbnail),
                                         PROPERTY("/background", Background), PROPERTY("/locktype", LockType),
                                         PROPERTY("/grade", Grade)});
}

#undef PROPERTY

// Rows hold enumerations as bare numbers, so inserting or reordering a member would give existing
// data another meaning without any error on reading. New members must take unused numbers, and the
// ones listed here must stay as they are.
TEST(StaticTableRowsTest, EnumerationsKeepTheNumbersTheRowsAreStoredWith) {
    struct Case {
        const char* member;
        std::int64_t value;
        std::int64_t stored;
    };
// The macro keeps the member's full name as text for the failure message. The cast to a common
// integer type lets members of unrelated enumerations share one array.
#define MEMBER(e, n) \
    Case { #e, static_cast < std::int64_t>(e), n }
    // The numbers are not always consecutive, nor alike between enumerations of the same name.
    // ConditionType goes from 14 to 16, and None is -1 for the story LockType but 0 for the
    // background one. A stored locktype of 1 therefore means Achievement in a story row and Event
    // in a background row.
    const Case cases[] = {
        MEMBER(SD_AchievementInfo::Category::General, 0),
        MEMBER(SD_AchievementInfo::Category::Daily, 1),
        MEMBER(SD_AchievementInfo::Category::Profile, 2),
        MEMBER(SD_AchievementInfo::Category::Story, 3),
        MEMBER(SD_AchievementInfo::Category::None, 4),
        MEMBER(SD_AchievementInfo::ConditionType::PlayerLevel, 0),
        MEMBER(SD_AchievementInfo::ConditionType::NormalAdventureClear, 1),
        MEMBER(SD_AchievementInfo::ConditionType::HardAdventureClear, 2),
        MEMBER(SD_AchievementInfo::ConditionType::ThemeAdventureClear, 3),
        MEMBER(SD_AchievementInfo::ConditionType::GeneralAdventureClearCount, 4),
        MEMBER(SD_AchievementInfo::ConditionType::ThemeAdventureClearCount, 5),
        MEMBER(SD_AchievementInfo::ConditionType::MazeClearCount, 6),
        MEMBER(SD_AchievementInfo::ConditionType::CharacterCollect, 7),
        MEMBER(SD_AchievementInfo::ConditionType::CharacterCollectCount, 8),
        MEMBER(SD_AchievementInfo::ConditionType::CharacterGachaCount, 9),
        MEMBER(SD_AchievementInfo::ConditionType::CostumeGachaCount, 10),
        MEMBER(SD_AchievementInfo::ConditionType::SPRechargeCount, 11),
        MEMBER(SD_AchievementInfo::ConditionType::AffinityLevel, 12),
        MEMBER(SD_AchievementInfo::ConditionType::CostumeCollect, 13),
        MEMBER(SD_AchievementInfo::ConditionType::ShowAdsCount, 14),
        MEMBER(SD_AchievementInfo::ConditionType::None, 16),
        MEMBER(GachaType::Character, 0),
        MEMBER(GachaType::StarCandy, 1),
        MEMBER(SD_StoryModeInfo::StoryInfo_Type::Chapter, 0),
        MEMBER(SD_StoryModeInfo::StoryInfo_Type::Episode, 1),
        MEMBER(SD_StoryModeInfo::StoryInfo_Category::Main, 0),
        MEMBER(SD_StoryModeInfo::StoryInfo_Category::Sub, 1),
        MEMBER(SD_StoryModeInfo::LockType::None, -1),
        MEMBER(SD_StoryModeInfo::LockType::Stage, 0),
        MEMBER(SD_StoryModeInfo::LockType::Achievement, 1),
        MEMBER(SD_ShopItemInfo::Category::GrowthShop, 0),
        MEMBER(SD_ShopItemInfo::Category::WealthShop, 1),
        MEMBER(SD_ShopItemInfo::Category::MazeCoinShop, 2),
        MEMBER(SD_ShopItemInfo::Category::StarCandyShop, 3),
        MEMBER(SD_ShopItemInfo::Category::MileageShop, 4),
        MEMBER(SD_ShopItemInfo::Category::None, 5),
        MEMBER(SD_ShopItemInfo::Content_Type::Normal, 0),
        MEMBER(SD_ShopItemInfo::Refill_Type::Daily, 0),
        MEMBER(SD_ShopItemInfo::Refill_Type::Weekly, 1),
        MEMBER(SD_ShopItemInfo::Refill_Type::Monthly, 2),
        MEMBER(SD_ShopItemInfo::Refill_Type::OneTime, 3),
        MEMBER(SD_ShopItemInfo::Refill_Type::Infinity, 4),
        MEMBER(SD_ShopItemInfo::Refill_Type::None, 5),
        MEMBER(SD_BackgroundInfo::LockType::None, 0),
        MEMBER(SD_BackgroundInfo::LockType::Event, 1),
        MEMBER(SD_BackgroundInfo::LockType::Achievement, 2),
        MEMBER(SD_BackgroundInfo::LockType::Shop, 3),
        MEMBER(SD_EncyclopediaInfo::Album::Data::Type::Friendship, 0),
        MEMBER(SD_EncyclopediaInfo::Album::Data::Type::Costume, 1),
        MEMBER(StageDatas::MapEffect::TJ::Tribe, 0),
        MEMBER(StageDatas::MapEffect::TJ::Job, 1),
        MEMBER(StageDatas::MapEffect::TJ::None, 2),
        MEMBER(StageDatas::RoundResources::eDirectLevel::Transition, 0),
        MEMBER(StageDatas::RoundResources::eDirectLevel::VideoClip, 1),
        MEMBER(StageDatas::RoundResources::eDirectLevel::None, 2),
    };
#undef MEMBER
    for (const auto& c : cases) EXPECT_EQ(c.value, c.stored) << c.member;
}

// Equal numbers are what makes it possible to cast a shop price type to a goods type and get the
// same currency. Renumbering one enumeration alone would charge or show another currency, so the
// five listed pairs have to move together.
TEST(StaticTableRowsTest, ShopPriceTypesAreTheSameCurrenciesAsTheGoodsTypes) {
    using GoodsInfo::GoodsType;
    using PriceType = SD_ShopItemInfo::PriceType;
    const std::tuple<PriceType, GoodsType, const char*> cases[] = {
        {PriceType::Gold, GoodsType::Gold, "Gold"},
        {PriceType::Diamond, GoodsType::Diamond, "Diamond"},
        {PriceType::StarCandy, GoodsType::StarCandy, "StarCandy"},
        {PriceType::MazeCoin, GoodsType::MazeCoin, "MazeCoin"},
        {PriceType::Mileage, GoodsType::Mileage, "Mileage"},
    };
    for (const auto& [price, goods, name] : cases) {
        EXPECT_EQ(static_cast<std::int32_t>(price), static_cast<std::int32_t>(goods)) << name;
        // The cast price is also looked up by name, which checks that the text for the goods type
        // is the currency's own name, so a price can be named through the goods enumeration.
        EXPECT_EQ(MemberName(static_cast<GoodsType>(price)), name);
    }
}

TEST(StageRecordsTest, StoredUnderTheirExactFieldNames) {
    // A default record with one element in each list is enough here, since only keys and defaults
    // are checked. Without those elements the pointers ending in /0 or passing through it would
    // not exist, and at would throw.
    StageData data;
    data.info.mapinfo.RoundResources.emplace_back();
    data.info.mapinfo.effects.emplace_back();
    // emplace_back returns the new round, so its first character can be added in the same
    // statement.
    data.info.battleinfo.rounds.emplace_back().characters.emplace_back();
    const json stored = data;
    const std::pair<const char*, std::set<std::string>> cases[] = {
        {"", {"info"}},
        {"/info", {"id", "combat", "requiresp", "popupbg", "mapinfo", "firstreward", "reward", "battleinfo"}},
        {"/info/mapinfo", {"namekey", "RoundResources", "effects"}},
        {"/info/mapinfo/RoundResources/0",
         {"Round", "Level", "VideoId", "naniscript_pre", "naniscript_post", "MapId", "BGMId"}},
        {"/info/mapinfo/effects/0", {"tj", "type", "requiredQty", "addValue"}},
        {"/info/battleinfo", {"rounds"}},
        {"/info/battleinfo/rounds/0", {"bossindex", "characters", "bgm"}},
        {"/info/battleinfo/rounds/0/characters/0", {"rank", "position", "id"}},
    };
    for (const auto& [pointer, keys] : cases) {
        EXPECT_EQ(KeysOf(stored.at(json::json_pointer(pointer))), keys) << pointer;
    }
    // The written defaults matter too: -1 marks a round without a boss, and 2 is the number of
    // eDirectLevel None. A zero in their place would mean boss index 0 and a Transition.
    EXPECT_EQ(stored.at(json::json_pointer("/info/battleinfo/rounds/0/bossindex")), -1);
    EXPECT_EQ(stored.at(json::json_pointer("/info/mapinfo/RoundResources/0/Level")), 2);

    // Combat power and stamina cost are 64-bit; the stage id is not.
    const json wide = std::int64_t{1} << 40;
    for (const char* pointer : {"/info/combat", "/info/requiresp"}) {
        // Each wide value goes into a new copy of the defaults, so a refusal or a changed number
        // can be traced to the one field under test.
        json large = stored;
        large[json::json_pointer(pointer)] = wide;
        EXPECT_EQ(json(large.get<StageData>())[json::json_pointer(pointer)], wide) << pointer;
    }
    json large = stored;
    large["info"]["id"] = wide;
    EXPECT_THROW(large.get<StageData>(), DataFormatError);
}

}  // namespace
