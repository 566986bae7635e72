// The rows read straight from their binary form: the same rows, the same refusals and the same
// messages as reading the JSON tree of the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/BoundedCbor.h"
#include "gamedata/tables/SDDataFormat.h"
#include "tests/gamedata/tables/StaticDataFiles.h"

namespace {

using namespace plumvale;
using nlohmann::json;
using plumvale::test::SampleRows;

/// What one way of reading gave: the rows in stored form, or the refusal's message.
struct Outcome {
    // Empty when the read was refused, which keeps a refusal distinct from an accepted list
    // without rows. Two refusals compare equal here, so the tests compare `error` as well where
    // the message matters.
    std::optional<json> rows;
    std::string error;
};

/// The previous way: a bounded JSON tree of the row bytes, then the strict JSON readers.
Outcome ThroughTheTree(std::size_t table, const std::string& rowBytes) {
    // The type name is checked before the rows are read, so a record of another table is refused
    // for its type whatever its rows hold. `Direct` keeps the same order; otherwise the two could
    // report different messages for a record with two faults.
    auto sheet = AllSheetData::MakeTable(table);
    try {
        json record = SDDataFormat::ReadRowRecord(rowBytes, StaticDataSettings::Limits());
        SDDataFormat::CheckRowType(record, sheet->RowTypeName());
        sheet->SetCollectionFromJson(record["rows"]);
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
    return {sheet->RowsToJson(), {}};
}

/// The loader's way: straight from the bytes.
Outcome Direct(std::size_t table, const std::string& rowBytes) {
    auto sheet = AllSheetData::MakeTable(table);
    try {
        auto record = SDDataFormat::OpenRowRecord(rowBytes, StaticDataSettings::Limits());
        SDDataFormat::CheckRowTypeName(record.type, sheet->RowTypeName());
        sheet->SetCollectionFromCbor(record.rows);
    } catch (const std::exception& error) {
        // A refusal may come after several good rows, so this checks that the sheet does not keep
        // a partly read list.
        EXPECT_FALSE(sheet->HasDatas());
        return {std::nullopt, error.what()};
    }
    return {sheet->RowsToJson(), {}};
}

// The type name comes from the table itself, so the type check passes and only `rows` decides the
// outcome. The bytes are neither scrambled nor digested, as both readers start behind those
// layers.
std::string RowBytes(std::size_t table, const json& rows) {
    return SDDataFormat::WriteRowBytes(AllSheetData::MakeTable(table)->RowTypeName(), rows);
}

TEST(StaticRowsCborTest, EverySampleTableGivesTheRowsOfItsJsonForm) {
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        SCOPED_TRACE(AllSheetData::kFieldNames[i]);
        const std::string bytes = RowBytes(i, SampleRows(i));
        Outcome direct = Direct(i, bytes);
        ASSERT_TRUE(direct.rows) << direct.error;
        EXPECT_EQ(*direct.rows, *ThroughTheTree(i, bytes).rows);
        // Agreement alone would not reveal rows that both readers drop, so the count is also
        // checked against the source JSON.
        EXPECT_EQ(direct.rows->size(), SampleRows(i).size());
    }
}

// Some cases turn on the width of a field: 2^40 (1099511627776) lies beyond 32 bits, so `level`
// refuses it with either sign, while `requireexp` accepts -2^40. Others turn on the kind of
// number: `Qty` refuses 1.0 although it is whole, because it is stored as floating point.
TEST(StaticRowsCborTest, DamagedRowsAreRefusedWithTheSameMessage) {
    struct Case {
        std::size_t entry;
        const char* pointer;  // JSON pointer into row 0
        json value;
        bool accepted;
    } cases[] = {
        {0, "/reward", "lots", false},
        {0, "/reward/Gold", 1.5, false},
        {0, "/reward/Characters", 5, false},
        {0, "/reward", nullptr, true},
        {2, "/type", "Character", false},
        {3, "/btn_ads", 1, false},
        {9, "/price", json::array({1.5}), false},
        {9, "/price", nullptr, true},
        {10, "/requireexp", "100", false},
        {10, "/level", std::int64_t{1} << 40, false},
        {10, "/level", -(std::int64_t{1} << 40), false},
        {10, "/requireexp", -(std::int64_t{1} << 40), true},
        {11, "/locktype", true, false},
        {13, "/normalstage", json::object(), false},
        {14, "/wealthtype", 99999999999, false},
        {15, "/voice/datas", 1, false},
        {15, "/voice/datas/0/speech", nullptr, true},
        {16, "/types/0", "HP", false},
        {19, "/group/monsters/0/rank", "1", false},
        {21, "/probability/list/0", "heavy", false},
        {21, "/probability/list/0", 2, true},
        {4, "/data/grade", "one", false},
        {4, "/data/statsinfo/HP/value_base", "1", false},
        {4, "/data/activeskillinfo/abilitylist_rank1/0/abilitytype", 3, false},
        {4, "/data/activeskillinfo/abilitylist_rank1/0/eDotType", nullptr, true},
        {4, "/data/activeskillinfo/abilitylist_rank1/0/eDotType", "Burn", false},
        {4, "/data/dic_effectpath", json::array(), false},
        {4, "/data/dic_effectpath/Keys", "Basic", false},
        {4, "/data/dic_effectpath/Keys/0", nullptr, true},
        {4, "/data/dic_effectpath/Values", json::array(), false},
        {4, "/data/dic_effectpath", {{"Keys", {"Basic", "Basic"}}, {"Values", {"a", "b"}}}, false},
        {4, "/data/giftinfo/0/materials/0/Qty", 1.0, false},
        {0, "/conditionvalue", 5, false},
        {12, "/price", 1000, false},
        {23, "/locktype", "Shop", false},
        {17, "/reward3", json::array(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[c.entry]) + c.pointer);
        json rows = SampleRows(c.entry);
        // Writing through a JSON pointer creates missing keys, so a misspelt parent would quietly
        // build a new branch and the case would not touch the field it names. For "/reward/Gold"
        // the parent "/reward" must already exist; the last part is not checked.
        ASSERT_TRUE(rows[0].contains(json::json_pointer(c.pointer).parent_pointer()));
        rows[0][json::json_pointer(c.pointer)] = c.value;
        const std::string bytes = RowBytes(c.entry, rows);
        Outcome tree = ThroughTheTree(c.entry, bytes);
        Outcome direct = Direct(c.entry, bytes);
        // The tree reader is held to the verdict in the table, and the direct reader is then held
        // to the tree reader. A mistake shared by both therefore still shows up here.
        EXPECT_EQ(tree.rows.has_value(), c.accepted) << tree.error;
        EXPECT_EQ(direct.rows, tree.rows);
        EXPECT_EQ(direct.error, tree.error);
    }

    // Missing fields, an optional one and required ones, and fields no row type has.
    const std::pair<std::size_t, const char*> removed[] = {
        {1, "/icon"},
        {0, "/reward"},
        {4, "/data/activeskillinfo/abilitylist_rank1/0/eDotType"},
        {4, "/data/dic_effectpath/Values"},
        {4, "/data/statsinfo/CDI"},
        {19, "/group/monsters/0/id"},
    };
    for (const auto& [entry, pointer] : removed) {
        SCOPED_TRACE(std::string(AllSheetData::kFieldNames[entry]) + pointer);
        json rows = SampleRows(entry);
        json::json_pointer at(pointer);
        // Splits the pointer into the enclosing object and the key to drop: "/data/statsinfo/CDI"
        // erases "CDI" from the object at "/data/statsinfo". No verdict is listed for these cases;
        // the two readers only have to agree.
        rows[0][at.parent_pointer()].erase(at.back());
        // A nested value with a list, an object and a null. A reader that works straight from the
        // bytes has to step over all of it to find the next field.
        rows[0]["unknown"] = {{"deep", {1, 2, {{"x", nullptr}}}}};
        const std::string bytes = RowBytes(entry, rows);
        Outcome tree = ThroughTheTree(entry, bytes);
        Outcome direct = Direct(entry, bytes);
        EXPECT_EQ(direct.rows, tree.rows);
        EXPECT_EQ(direct.error, tree.error);
    }
}

TEST(StaticRowsCborTest, RecordsOfTheWrongShapeAreRefusedWithTheSameMessage) {
    const json rows = SampleRows(6);
    const json records[] = {
        json::array({"SD_GiftInfo.RowData", rows}),
        {{"type", "SD_GiftInfo.RowData"}},
        {{"type", "SD_GiftInfo.RowData"}, {"rows", rows}, {"more", 1}},
        {{"type", "SD_GiftInfo.RowData"}, {"more", rows}},
        {{"type", 6}, {"rows", rows}},
        {{"type", "SD_GiftInfo.RowData"}, {"rows", {{"0", rows[0]}}}},
        {{"type", "SD_ArtifactInfo.RowData"}, {"rows", rows}},
        {{"type", "SD_GiftInfo.RowData"}, {"rows", json::array({rows[0], 6})}},
        {{"type", "SD_GiftInfo.RowData"}, {"rows", json::array({rows[0], nullptr})}},
    };
    for (const auto& record : records) {
        SCOPED_TRACE(record.dump().substr(0, 80));
        // Written without `RowBytes`, which can only build a record with a matching type and a
        // `rows` member. One case holds a map with the key "0" where the list of rows belongs.
        const std::string bytes = BoundedCbor::Write(record);
        Outcome tree = ThroughTheTree(6, bytes);
        ASSERT_FALSE(tree.rows);
        Outcome direct = Direct(6, bytes);
        EXPECT_FALSE(direct.rows);
        EXPECT_EQ(direct.error, tree.error);
    }
}

TEST(StaticRowsCborTest, ANegativeNumberBelowSixtyFourBitsIsRefused) {
    // -2^64 as CBOR: the tree reader wraps it into 0 (a plainly wrong value); the loader refuses it.
    json rows = SampleRows(21);
    rows[0]["combat"] = -12345;
    std::string bytes = RowBytes(21, rows);
    const std::string small("\x39\x30\x38", 3);  // -1 - 0x3038
    const auto at = bytes.find(small);
    ASSERT_NE(at, std::string::npos);
    // CBOR headers count elements and pairs, not bytes, so the number can grow from three bytes to
    // nine without any enclosing header changing. 0x3b announces an eight-byte n; n = 2^64 - 1
    // gives -2^64, far below -2^63, the smallest signed 64-bit number.
    bytes.replace(at, small.size(), std::string("\x3b\xff\xff\xff\xff\xff\xff\xff\xff", 9));
    ASSERT_TRUE(ThroughTheTree(21, bytes).rows);
    EXPECT_EQ((*ThroughTheTree(21, bytes).rows)[0]["combat"], 0);
    Outcome direct = Direct(21, bytes);
    EXPECT_FALSE(direct.rows);
    EXPECT_NE(direct.error.find("[0].combat: number out of range: -18446744073709551616"), std::string::npos)
        << direct.error;
}

TEST(StaticRowsCborTest, MutatedRowBytesGetTheVerdictOfTheTreeReader) {
    std::vector<std::string> rowBytes;
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) rowBytes.push_back(RowBytes(i, SampleRows(i)));
    std::mt19937 random(1234);
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::size_t table = random() % AllSheetData::kTableCount;
        std::string damaged = rowBytes[table];
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k) {
            damaged[random() % damaged.size()] ^= static_cast<char>(1 + random() % 255);
        }
        if (random() % 6 == 0) damaged.resize(random() % damaged.size());
        Outcome tree = ThroughTheTree(table, damaged);
        Outcome direct = Direct(table, damaged);
        // Only the verdict and the accepted rows have to match here. Unlike in the tests above,
        // the two messages may differ, and they are printed only to explain a mismatch.
        ASSERT_EQ(direct.rows.has_value(), tree.rows.has_value())
            << "round " << round << ": " << direct.error << " / " << tree.error;
        if (tree.rows) {
            EXPECT_EQ(*direct.rows, *tree.rows) << "round " << round;
            ++accepted;
        }
    }
    // Rows are compared only in rounds that both readers accept. Without this lower bound the test
    // could pass with every mutation refused and no rows compared at all.
    EXPECT_GT(accepted, 10);
}

}  // namespace
