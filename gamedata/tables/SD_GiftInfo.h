// The static table SD_GiftInfo (file entry 6).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/SheetData.h"

namespace plumvale {

/// The rows of the affinity gifts, in file order. Set once by the static data loader, read-only
/// afterwards; lookups go through GameDataManager.
class SD_GiftInfo : public SheetData {
public:
    /// One row. Fields are set only by loading (`from_json`) and read through the
    /// properties below.
    class RowData {
    public:
        /// Gift id.
        const std::string& Id() const { return id; }
        /// Icon address.
        const std::string& Icon() const { return icon; }
        /// Name (term).
        const std::string& Name() const { return name; }
        /// Description (term).
        const std::string& Desc() const { return desc; }

        /// Stored form: an object with the field names as keys. `from_json` is strict:
        /// a missing field or a value of the wrong type throws (goods bundles may be null
        /// or left out).
        friend void to_json(nlohmann::json& j, const RowData& row);
        friend void from_json(const nlohmann::json& j, RowData& row);

    private:
        std::string id;
        std::string icon;
        std::string name;
        std::string desc;
    };

    static constexpr std::string_view kRowTypeName = "SD_GiftInfo.RowData";

    /// The row list itself, in file order; none until the table is loaded.
    const std::vector<RowData>* Datas() const { return datas.Get(); }
    /// Logs "<name> Load Complete", then stores `rows` (any list, an empty one included).
    virtual void SetCollection(std::vector<RowData> rows);

    std::string_view RowTypeName() const override { return kRowTypeName; }
    bool HasDatas() const override { return datas.Has(); }
    std::size_t RowCount() const override { return datas.Count(); }
    void SetCollectionFromJson(const nlohmann::json& rows) override;
    nlohmann::json RowsToJson() const override { return datas.ToJson(); }

private:
    SheetRows<RowData> datas;
};

}  // namespace plumvale
