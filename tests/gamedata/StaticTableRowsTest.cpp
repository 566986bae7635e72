// The rows of the static tables and the stage records: strict stored forms and row operations.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "gamedata/AllSheetData.h"
#include "gamedata/StageData.h"
#include "tests/gamedata/StaticDataFiles.h"

namespace {

using namespace plumvale;
using nlohmann::json;
using plumvale::test::SampleRows;

// Feeds sample rows and a real stage file through the JSON readers, then looks at the written form
// or at the typed rows. Tables are addressed by one index, which selects the name, the empty table
// and its sample rows alike. Damaged input is made by changing a copy of good JSON in one place,
// so a refusal can be traced to that change. The row and stage tests after that cover lookups,
// optional rewards and addresses.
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

TEST(StaticTableRowsTest, AFieldOfTheWrongTypeOrAMissingFieldIsRefused) {
    // The entry is the table index, and the field is the path the error has to contain. That path
    // uses dots and brackets where the pointer has slashes: "/group/monsters/0/rank" is reported
    // as "group.monsters[0].rank".
    struct Case {
        std::size_t entry;
        const char* pointer;  // JSON pointer into row 0
        json value;
        const char* field;    // expected in the error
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[c.entry]) + c.pointer);
        // A new copy for each case, so the damage of one doesn't carry over to the next.
        json rows = SampleRows(c.entry);
        rows[0][json::json_pointer(c.pointer)] = c.value;
        auto table = AllSheetData::MakeTable(c.entry);
        try {
            table->SetCollectionFromJson(rows);
            // Reached only if the bad row was read without an exception, which has to count as a
            // failure.
            ADD_FAILURE() << "accepted";
        } catch (const DataFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
        // A refused load leaves the table without data, not with the rows read up to the error.
        EXPECT_FALSE(table->HasDatas());
    }
    json rows = SampleRows(1);
    // Removes the key altogether: a missing field is an error and is not filled with a default.
    rows[0].erase("icon");
    EXPECT_THROW(AllSheetData::MakeTable(1)->SetCollectionFromJson(rows), DataFormatError);
}

TEST(StaticTableRowsTest, GoodsBundlesMayBeAbsent) {
    // The last sample row stores null for its goods; erasing the key further down must give the
    // same null result, unlike the missing icon in the test above.
    json shop = SampleRows(12).back();
    ASSERT_TRUE(shop["goods"].is_null());
    auto row = shop.get<SD_ShopItemInfo::RowData>();
    EXPECT_EQ(row.Goods(), nullptr);
    EXPECT_FALSE(row.GetItemList().has_value());
    shop.erase("goods");
    EXPECT_EQ(shop.get<SD_ShopItemInfo::RowData>().Goods(), nullptr);

    auto withGoods = SampleRows(12)[0].get<SD_ShopItemInfo::RowData>();
    ASSERT_TRUE(withGoods.GetItemList().has_value());
    // Asserted before the element is read, since indexing an empty list would be undefined.
    ASSERT_EQ(withGoods.GetItemList()->itemlist.size(), 1u);
    EXPECT_EQ(withGoods.GetItemList()->itemlist[0].type, GoodsInfo::GoodsType::EnhanceStone);
}

TEST(StaticTableRowsTest, RewardListsKeepDayOrderAndAbsentDays) {
    json attendance = SampleRows(17)[0];
    // A day without a reward keeps its place as a null entry, so index 2 still means day 3 and the
    // later days don't move up.
    attendance["reward3"] = nullptr;
    auto row = attendance.get<SD_AttendancyInfo::RowData>();
    auto days = row.Get_RewardList();
    ASSERT_EQ(days.size(), 15u);
    EXPECT_EQ(days[0], row.Reward1());
    EXPECT_EQ(days[2], nullptr);
    EXPECT_EQ(days[14], row.Reward15());

    json ad = SampleRows(18)[0];
    ad["reward1"] = nullptr;
    auto adRow = ad.get<SD_AdCenterInfo::RowData>();
    auto views = adRow.Get_RewardList();
    // Seven entries although the first is null, so the sixth reward is still found at index 5.
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views[0], nullptr);
    EXPECT_EQ(views[5], adRow.Reward6());
    ASSERT_NE(views[6], nullptr);
    EXPECT_EQ(views[6]->Diamond, 20);
    EXPECT_EQ(adRow.Timer(), 300);
}

TEST(StaticTableRowsTest, CharacterTableFindsExactIdsOnly) {
    SD_CharacterInfo empty;
    // A lookup before anything has been loaded gives null and doesn't fail.
    EXPECT_EQ(empty.GetCharacter("hero_bramble"), nullptr);

    // Created before the load so that it catches the message, which must appear exactly once.
    engine::LogCapture log;
    SD_CharacterInfo table;
    table.SetCollectionFromJson(SampleRows(4));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, " Load Complete"), 1u);
    ASSERT_NE(table.GetCharacter("hero_bramble"), nullptr);
    EXPECT_EQ(table.GetCharacter("hero_bramble")->Data().job, "Knight");
    // Differs from the stored id only in its capitals, so the lookup doesn't ignore case.
    EXPECT_EQ(table.GetCharacter("Hero_Bramble"), nullptr);
    EXPECT_EQ(table.GetCharacter("hero_bramble")->StorySpine(), "Story_hero_bramble");

    // Replaces the rows loaded above: the collection exists but is empty, and the id found a
    // moment ago is gone.
    table.SetCollection({});
    ASSERT_NE(table.Datas(), nullptr);
    EXPECT_TRUE(table.Datas()->empty());
    EXPECT_EQ(table.GetCharacter("hero_bramble"), nullptr);
}

TEST(StaticTableRowsTest, ProfilePicturePathsAreTheStoredAddresses) {
    auto row = SampleRows(8)[1].get<SD_ProfilePictureInfo::RowData>();
    // The stored address comes back as it is, with no folder or extension added.
    EXPECT_EQ(row.GetPath_HexagonImage(), row.ImgHexagon());
    EXPECT_EQ(row.GetPath_ItemImage(), "GUI/Icons/ProfilePicture/Item/pf_bramble.png");
}

TEST(StageRecordsTest, BossIndexByRound) {
    StageDatas::BattleInfo info;
    // -1 stands for no boss, and the same value answers for a round that doesn't exist. Callers
    // can't tell the two apart from the result alone.
    EXPECT_EQ(info.GetBossIndex(0), -1);
    info.rounds.resize(2);
    info.rounds[1].bossindex = 10;
    EXPECT_EQ(info.rounds[0].bossindex, -1);
    EXPECT_EQ(info.GetBossIndex(-1), -1);
    EXPECT_EQ(info.GetBossIndex(0), -1);
    EXPECT_EQ(info.GetBossIndex(1), 10);
    // Two rounds have the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(info.GetBossIndex(2), -1);
}

TEST(StageRecordsTest, RoundResourceAddressesAndDefaults) {
    using StageDatas::RoundResources;
    EXPECT_EQ(RoundResources().Level, RoundResources::eDirectLevel::None);
    EXPECT_EQ(RoundResources::GetMapPath("WorldTree_Day"), "Ingame_Resources/Map/WorldTree_Day.prefab");
    // The name is placed between folder and extension unchecked: an empty one leaves just ".wav",
    // and the space in "Boss Intro" is kept.
    EXPECT_EQ(RoundResources::GetBGMPath(""), "Ingame_Resources/Sound/BGM/.wav");
    EXPECT_EQ(RoundResources::GetVideoPath("Boss Intro"), "Ingame_Resources/Video/Boss Intro.mp4");
}

TEST(StageRecordsTest, StageAssetsReadStrictly) {
    json stage = json::parse(test::ReadFileBytes(std::filesystem::path(PLUMVALE_SOURCE_DIR) /
                                                 "data/catalogue/GameDatas/Stages/Stage_1005.json"));
    auto data = stage.get<StageData>();
    EXPECT_EQ(data.info.id, 1005);
    // Writing the record back must equal the whole file, so a key that is dropped, added or
    // altered on the way would show here.
    EXPECT_EQ(json(data), stage);
    ASSERT_EQ(data.info.battleinfo.rounds.size(), 3u);
    EXPECT_EQ(data.info.battleinfo.GetBossIndex(2), 10);

    // Each place is overwritten with a string, at depths from the stage info down to a single
    // character or effect, to show that the nested records are as strict as the outer one.
    for (const char* pointer : {"/info/firstreward", "/info/battleinfo/rounds/0/characters/0/position",
                                "/info/mapinfo/RoundResources/0/Level", "/info/mapinfo/effects/0/tj"}) {
        json damaged = stage;
        damaged[json::json_pointer(pointer)] = "text";
        EXPECT_THROW(damaged.get<StageData>(), DataFormatError) << pointer;
    }
}

}  // namespace
