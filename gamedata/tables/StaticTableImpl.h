// Member definitions of StaticTable, for the table source that instantiates it
// (`template class StaticTable<sd_schema::SD_X>;`).
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/RecordCbor.h"
#include "core/RecordJson.h"
#include "core/StrictJson.h"
#include "gamedata/tables/StaticTable.h"

namespace plumvale {

// Converts stored rows, JSON or CBOR, to typed rows and back. Both readers fill a local list and
// then hand it to the virtual SetCollection, so a read that throws leaves the table's rows as they
// were.
template <typename Schema>
void StaticTable<Schema>::SetCollectionFromJson(const nlohmann::json& rows) {
    std::vector<RowData> read;
    strict_json::Read(rows, read);
    SetCollection(std::move(read));
}

template <typename Schema>
void StaticTable<Schema>::SetCollectionFromCbor(CborReader& rows) {
    std::vector<RowData> read;
    cbor::Read(rows, read);
    SetCollection(std::move(read));
}

template <typename Schema>
nlohmann::json StaticTable<Schema>::RowsToJson() const {
    nlohmann::json out = nlohmann::json::array();
    // A table not yet loaded gives an empty array, not null.
    if (const auto* rows = datas.Get()) {
        for (const auto& row : *rows) out.push_back(row);
    }
    return out;
}

}  // namespace plumvale
