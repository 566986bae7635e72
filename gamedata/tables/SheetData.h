// The base of every static table: a named sheet whose rows are set once by loading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plumvale {

class CborReader;

/// One static table. The loader creates each table, then hands it the stored rows in their
/// binary form through `SetCollectionFromCbor` (the packer and tools use the JSON form,
/// `SetCollectionFromJson`); both read them strictly and call the table's `SetCollection`.
/// A table without rows (before that, or when its entry failed to load) reports
/// `HasDatas() == false`. Main thread only; read-only once loaded.
class SheetData {
public:
    virtual ~SheetData() = default;

    /// Spreadsheet authoring hooks; empty at run time.
    virtual void Load() {}
    virtual void Save() {}
    void GoogleUpload() { Save(); }
    void GoogleDownload() { Load(); }

    /// The object's name; the tables the loader creates carry an empty one.
    const std::string& name() const { return name_; }

    /// The row type name recorded with the rows in the file, e.g. "SD_GiftInfo.RowData".
    virtual std::string_view RowTypeName() const = 0;
    /// True once a row list has been set (an empty list counts).
    virtual bool HasDatas() const = 0;
    /// Number of rows; 0 without a row list.
    virtual std::size_t RowCount() const = 0;
    /// Reads a stored row list strictly and sets it with `SetCollection`. Throws
    /// nlohmann::json::exception (DataFormatError) for a row of the wrong form; the table is
    /// then left without rows.
    virtual void SetCollectionFromJson(const nlohmann::json& rows) = 0;
    /// The same from the binary form: `rows` stands before a CBOR row list, which is read
    /// straight into the rows with the rules and messages of `SetCollectionFromJson`.
    virtual void SetCollectionFromCbor(CborReader& rows) = 0;
    /// The stored form of the rows (an empty list without a row list).
    virtual nlohmann::json RowsToJson() const = 0;

protected:
    SheetData() = default;
    SheetData(const SheetData&) = default;
    SheetData& operator=(const SheetData&) = default;

    /// Writes the info line "<name> Load Complete".
    void LogLoadComplete() const;

private:
    std::string name_;
};

/// The row list of one table: absent until set, then the rows in file order.
template <typename Row>
class SheetRows {
public:
    /// The list itself, not a copy; none until set.
    const std::vector<Row>* Get() const { return rows_ ? &*rows_ : nullptr; }
    bool Has() const { return rows_.has_value(); }
    std::size_t Count() const { return rows_ ? rows_->size() : 0; }
    void Set(std::vector<Row> rows) { rows_ = std::move(rows); }

private:
    std::optional<std::vector<Row>> rows_;
};

}  // namespace plumvale
