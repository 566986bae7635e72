// The static tables and stage records the development server decides by, read once at its start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/StageInfo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// The 24 tables from their sources "tables/<field>.json" (the files the packed data file is
/// made of, read with the same strict row readers) and the stage records
/// "catalogue/GameDatas/Stages/Stage_<id>.json" under the data folder. Read-only once loaded, so
/// the server's threads share it without a lock.
class DevServerTables {
public:
    /// Reads every table and stage record of `dataFolder`. A missing table file leaves its table
    /// without rows and a missing stage folder leaves no stage; a file that does not read as its
    /// rows fails the load: none, with the file and the reason in `error` when given.
    static std::unique_ptr<DevServerTables> Load(const std::filesystem::path& dataFolder, std::string* error = nullptr);

    /// The rows of a table type of `AllSheetData` (`SD_ShopItemInfo`, ...), in file order; empty
    /// without its file.
    template <class Table>
    const std::vector<typename Table::RowData>& Rows() const {
        static const std::vector<typename Table::RowData> kNone;
        const auto* rows = static_cast<const Table*>(tables_[IndexOf<Table>()].get())->Datas();
        return rows == nullptr ? kNone : *rows;
    }

    /// The first row of `Table` whose `key(row)` equals `value`; none when no row does.
    template <class Table, class Key, class Value>
    const typename Table::RowData* Find(Key key, const Value& value) const {
        for (const auto& row : Rows<Table>()) {
            if (key(row) == value) return &row;
        }
        return nullptr;
    }

    /// The first row of `Table` whose `Id()` is `id`; none when no row is.
    template <class Table>
    const typename Table::RowData* RowOf(std::string_view id) const {
        return Find<Table>([](const auto& row) { return std::string_view(row.Id()); }, id);
    }

    /// Why `goods` is no grant of these tables' goods: a negative amount or count, or an id
    /// without its row (material, character, costume, profile picture, background); empty when
    /// it is one.
    std::string GrantProblem(const pt::PtGoodsPackage& goods) const;

    /// The stage record of `id`; none when the catalogue has no such stage.
    const StageDatas::StageInfo* Stage(std::int32_t id) const;

private:
    DevServerTables() = default;

    template <class Table, std::size_t I = 0>
    static constexpr std::size_t IndexOf() {
        static_assert(I < AllSheetData::kTableCount, "not a table of AllSheetData");
        if constexpr (std::is_same_v<AllSheetData::TableAt<I>, Table>) {
            return I;
        } else {
            return IndexOf<Table, I + 1>();
        }
    }

    std::array<std::unique_ptr<SheetData>, AllSheetData::kTableCount> tables_;
    std::map<std::int32_t, StageDatas::StageInfo> stages_;
};

}  // namespace plumvale::devserver
