// The template base of the static tables: the row list and the operations every table shares.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The schemas of the tables: `sd_schema::SD_X` holds the row type `RowData` of the table SD_X,
/// its enumerations and sub-records, and its row type name `kRowTypeName`. Every row type has a
/// field table (core/RecordFields.h) that gives its stored form.
namespace sd_schema {}

/// A table of `Schema::RowData` rows. The table class derives from it, so the schema's names
/// are reached through the table: `SD_X::RowData`, `SD_X::Category`, ....
template <typename Schema>
class StaticTable : public SheetData, public Schema {
public:
    using RowData = typename Schema::RowData;

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows) {
        LogLoadComplete();
        datas.Set(std::move(rows));
    }

    std::string_view RowTypeName() const override { return Schema::kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    void SetCollectionFromCbor(CborReader& rows) override;
    nlohmann::json RowsToJson() const override;

protected:
    SheetRows<RowData> datas;
};

}  // namespace plumvale
