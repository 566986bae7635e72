// Test helpers: building static data files and reading the sample sources.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/tables/AllSheetData.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataSettings.h"

namespace plumvale::test {

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

/// The sample source rows of entry `index` (data/tables/<field name>.json).
inline nlohmann::json SampleRows(std::size_t index) {
    auto path = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data" / "tables" /
                (std::string(AllSheetData::kFieldNames[index]) + ".json");
    return nlohmann::json::parse(ReadFileBytes(path));
}

/// The scrambled entry of table `index` holding `rows` under that table's row type.
inline std::string EntryFor(std::size_t index, const nlohmann::json& rows) {
    return SDDataFormat::WriteEntry(AllSheetData::MakeTable(index)->RowTypeName(), rows, StaticDataSettings::Key());
}

/// The entries of a file whose 24 tables hold no rows.
inline std::vector<std::string> EmptyEntries() {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) entries.push_back(EntryFor(i, nlohmann::json::array()));
    return entries;
}

/// The entries of a file with every sample table.
inline std::vector<std::string> SampleEntries() {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) entries.push_back(EntryFor(i, SampleRows(i)));
    return entries;
}

/// The sample catalogue of the build, with a packed SDData.txt.
inline std::filesystem::path BuildCatalogue() {
    return std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";
}

}  // namespace plumvale::test
