// The data packer's core.
#include "app/data_packer/DataPacker.h"

#include <fstream>
#include <sstream>

#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataSettings.h"

namespace plumvale {

namespace {

using nlohmann::json;

// Opened in binary mode so the bytes reach the parser without line-end translation. A file that
// cannot be opened throws here with its path; an empty one comes back as empty text, which the
// JSON parser refuses.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataPackError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json ParseJsonFile(const std::filesystem::path& path) {
    // Only JSON errors are caught and given the path. A DataPackError from ReadFile passes through
    // untouched, as it already names the file.
    try {
        return json::parse(ReadFile(path));
    } catch (const json::exception& error) {
        throw DataPackError(path.string() + ": " + error.what());
    }
}

}  // namespace

// Walks both values side by side and looks only for names that source has and stored lacks. Extra
// fields in stored, such as defaults written back, pass, and differing values are not compared.
void DataPacker::CheckNoUnknownFields(const json& source, const json& stored, const std::string& path) {
    if (source.is_object() && stored.is_object()) {
        for (const auto& [name, value] : source.items()) {
            auto found = stored.find(name);
            // The path grows on the way down: row 2 of "a.json" with a field "id" is reported as
            // "a.json[2].id".
            std::string at = path.empty() ? name : path + "." + name;
            if (found == stored.end()) throw DataPackError(at + ": unknown field");
            CheckNoUnknownFields(value, *found, at);
        }
    } else if (source.is_array() && stored.is_array() && source.size() == stored.size()) {
        // The equal sizes tested above keep stored[i] within range.
        for (std::size_t i = 0; i < source.size(); ++i) {
            CheckNoUnknownFields(source[i], stored[i], path + "[" + std::to_string(i) + "]");
        }
    }
}

// Reads the rows into a table, writes them back, and compares the two to find fields the reader
// passed over. rowCount is set only after these checks, so a throw from them leaves it as it was.
std::string DataPacker::PackEntry(std::size_t index, const json& sourceRows, std::string_view key,
                                  const std::string& sourceName, std::size_t& rowCount) {
    auto table = AllSheetData::MakeTable(index);
    if (!table) throw DataPackError(sourceName + ": no table has entry " + std::to_string(index));
    if (!sourceRows.is_array()) throw DataPackError(sourceName + ": expected a list of rows");
    try {
        table->SetCollectionFromJson(sourceRows);
    } catch (const json::exception& error) {
        throw DataPackError(sourceName + ": " + error.what());
    }
    // Rows written back hold just the fields the row type knows, which is what makes the
    // comparison possible.
    json stored = table->RowsToJson();
    CheckNoUnknownFields(sourceRows, stored, sourceName);
    rowCount = table->RowCount();
    // The entry is built from the rows written back, not from the source text, so it holds the row
    // type's own form.
    return SDDataFormat::WriteEntry(table->RowTypeName(), stored, key);
}

DataPacker::Result DataPacker::PackFolder(const std::filesystem::path& tablesFolder, std::string_view key,
                                          std::size_t repeat) {
    if (!StaticDataSettings::IsValidKey(key)) throw DataPackError("the key must be 16 ASCII letters and digits");
    if (repeat == 0) throw DataPackError("the repeat count must be at least 1");
    Result result;
    std::vector<std::string> entries;
    // The index i ties together the field name, the entry's position in the file and the slot in
    // rowCounts, so the three must keep one order.
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        auto path = tablesFolder / (std::string(AllSheetData::kFieldNames[i]) + ".json");
        json rows = ParseJsonFile(path);
        // A source that is no list is left alone here, so that PackEntry refuses it with its own
        // message.
        if (repeat > 1 && rows.is_array()) {
            // The copies go into a separate array because the JSON library does not allow
            // inserting an array's own range into itself. Three rows with a repeat of 4 give 12,
            // in the order 1 2 3, 1 2 3 and so on.
            json repeated = json::array();
            for (std::size_t copy = 0; copy < repeat; ++copy) repeated.insert(repeated.end(), rows.begin(), rows.end());
            rows = std::move(repeated);
        }
        entries.push_back(PackEntry(i, rows, key, path.filename().string(), result.rowCounts[i]));
    }
    result.bytes = SDDataFormat::WriteOuter(entries);
    return result;
}

// Compares the number of rows in each table, not their contents.
void DataPacker::Verify(std::string_view bytes, const std::array<std::size_t, AllSheetData::kTableCount>& rowCounts) {
    auto loaded = AllSheetData::FromBytes(bytes);
    if (loaded->Failed()) throw DataPackError("the packed file does not load: " + loaded->FailureText());
    for (std::size_t i = 0; i < AllSheetData::kTableCount; ++i) {
        const SheetData* table = loaded->TableAtIndex(i);
        if (table == nullptr || table->RowCount() != rowCounts[i]) {
            throw DataPackError("the packed file does not give back the rows of " +
                                std::string(AllSheetData::kFieldNames[i]));
        }
    }
}

void DataPacker::WriteManifest(const std::filesystem::path& in, const std::filesystem::path& out,
                               std::string_view address, std::size_t size) {
    json manifest = ParseJsonFile(in);
    bool found = false;
    if (manifest.contains("entries") && manifest["entries"].is_array()) {
        for (auto& entry : manifest["entries"]) {
            // The object test comes first because value() throws on anything else. Every entry
            // with this address gets the new size.
            if (entry.is_object() && entry.value("address", std::string()) == address) {
                entry["size"] = size;
                found = true;
            }
        }
    }
    // Tested before the output is opened, since opening truncates: a missing entry leaves an
    // existing file intact. The input has been read in full by now, so both paths may name the
    // same file.
    if (!found) throw DataPackError(in.string() + ": no entry for " + std::string(address));
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << manifest.dump(2) << '\n';
    // One test after writing covers both a file that did not open and a write that failed.
    if (!file) throw DataPackError(out.string() + ": cannot be written");
}

}  // namespace plumvale
