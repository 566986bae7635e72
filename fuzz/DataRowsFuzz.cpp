// Fuzz target: the row bytes of one table (layer 3 of the data file), read strictly into its rows.
//
// Input: a selector byte (the table, modulo 24), then the CBOR row record. Seeded with every
// table of the packed sample file. Rows that load must write back to a stored form that loads
// again to the same stored form.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "fuzz/support/FuzzSupport.h"
#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/BoundedCbor.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale;
    fuzz::Input input(data, size);
    const std::size_t index = input.Byte() % AllSheetData::kTableCount;
    nlohmann::json record;
    try {
        record = SDDataFormat::ReadRowRecord(input.Rest(), StaticDataSettings::Limits());
    } catch (const std::exception&) {
        return 0;
    }
    // The row type is not checked, so rows written for another table reach this one's reader too.
    auto table = AllSheetData::MakeTable(index);
    try {
        table->SetCollectionFromJson(record["rows"]);
    } catch (const nlohmann::json::exception&) {
        if (table->HasDatas()) __builtin_trap();  // a refused row list leaves the table without rows
        return 0;
    }
    const std::string stored = BoundedCbor::Write(table->RowsToJson());
    auto again = AllSheetData::MakeTable(index);
    again->SetCollectionFromJson(table->RowsToJson());
    if (BoundedCbor::Write(again->RowsToJson()) != stored) __builtin_trap();
    return 0;
}
