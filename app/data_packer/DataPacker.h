// The data packer's core: writes the static data file from the editable table sources.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/tables/AllSheetData.h"

namespace plumvale {

/// A source that cannot be packed; the message names the file and the field path.
class DataPackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Packing of "GameDatas/SDData.txt". The sources are one JSON file per table,
/// `<folder>/<field name>.json` (e.g. "sd_villageinfo.json"), each a list of rows in the
/// stored form of the table's row type. Every row is read with the row type's strict reader;
/// a field the reader does not know is refused too, so a misspelt key cannot vanish silently.
class DataPacker {
public:
    struct Result {
        std::string bytes;  ///< the file content
        std::array<std::size_t, AllSheetData::kTableCount> rowCounts{};
    };

    /// Packs the 24 sources of `tablesFolder` with `key`; with `repeat` above 1 every table holds
    /// its source rows that many times over, one copy after the other (a larger data set for
    /// measuring the loader). Throws DataPackError.
    static Result PackFolder(const std::filesystem::path& tablesFolder, std::string_view key, std::size_t repeat = 1);

    /// The scrambled entry of table `index` from its source rows; `rowCount` receives the
    /// number of rows. Throws DataPackError naming `sourceName`.
    static std::string PackEntry(std::size_t index, const nlohmann::json& sourceRows, std::string_view key,
                                 const std::string& sourceName, std::size_t& rowCount);

    /// Throws DataPackError when `source` holds a record field that `stored` (the same value
    /// read and written back) does not, naming its path.
    static void CheckNoUnknownFields(const nlohmann::json& source, const nlohmann::json& stored,
                                     const std::string& path);

    /// Decodes `bytes` as the loader does and throws DataPackError unless all 24 tables load
    /// with `rowCounts` rows.
    static void Verify(std::string_view bytes, const std::array<std::size_t, AllSheetData::kTableCount>& rowCounts);

    /// Copies the catalogue manifest `in` to `out` with the size of the entry at `address`
    /// set to `size`. Throws DataPackError when the manifest cannot be read or has no such
    /// entry.
    static void WriteManifest(const std::filesystem::path& in, const std::filesystem::path& out,
                              std::string_view address, std::size_t size);
};

}  // namespace plumvale
