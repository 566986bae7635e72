// The byte layers of the static data file.
#include "gamedata/tables/SDDataFormat.h"

#include <algorithm>
#include <stdexcept>

#include "gamedata/tables/BoundedCbor.h"
#include "core/EnDeCrypt.h"
#include "core/StrictJson.h"

namespace plumvale {

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::string& why) { throw DataFormatError(302, {}, why); }

const json& Member(const json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end()) throw DataFormatError(403, name, "missing field");
    return *found;
}

void RequireExactKeys(const json& record, std::initializer_list<const char*> names) {
    if (!record.is_object()) Refuse(std::string("expected a record, got ") + record.type_name());
    if (record.size() != names.size()) Refuse("unexpected fields in the record");
    for (const char* name : names) Member(record, name);
}

}  // namespace

std::string SDDataFormat::WriteOuter(const std::vector<std::string>& entries) {
    json digests = json::array();
    for (const auto& entry : entries) {
        auto md5 = DataEncoding::Md5(entry);
        digests.push_back(json::binary(std::vector<std::uint8_t>(md5.begin(), md5.end())));
    }
    json outer = {{"format", kFormatName}, {"entries", entries}, {"md5", std::move(digests)}};
    return BoundedCbor::Write(outer);
}

SDDataFormat::Outer SDDataFormat::ReadOuter(std::string_view bytes, const StaticDataLimits& limits) {
    if (bytes.size() > limits.maxFileBytes)
        Refuse("the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes");
    json outer = BoundedCbor::Parse(bytes, limits);
    RequireExactKeys(outer, {"format", "entries", "md5"});
    const json& format = Member(outer, "format");
    if (!format.is_string() || format.get_ref<const std::string&>() != kFormatName) Refuse("not a static data file");
    const json& entries = Member(outer, "entries");
    const json& digests = Member(outer, "md5");
    if (!entries.is_array()) Refuse("entries is not a list");
    if (!digests.is_array() || digests.size() != entries.size()) Refuse("md5 does not list one digest per entry");

    Outer result;
    result.entries.reserve(entries.size());
    result.digests.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].is_string()) Refuse("entry " + std::to_string(i) + " is not a text");
        const auto& text = entries[i].get_ref<const std::string&>();
        if (text.size() > limits.maxEntryChars) Refuse("entry " + std::to_string(i) + " is too long");
        if (!digests[i].is_binary() || digests[i].get_binary().size() != 16) {
            Refuse("digest " + std::to_string(i) + " is not 16 bytes");
        }
        DataEncoding::Md5Digest digest{};
        std::copy_n(digests[i].get_binary().begin(), digest.size(), digest.begin());
        result.entries.push_back(text);
        result.digests.push_back(digest);
    }
    return result;
}

void SDDataFormat::VerifyEntry(const Outer& outer, std::size_t index) {
    if (index >= outer.entries.size() || index >= outer.digests.size()) {
        throw std::invalid_argument("the file has no entry " + std::to_string(index));
    }
    if (DataEncoding::Md5(outer.entries[index]) != outer.digests[index]) {
        throw std::invalid_argument("entry " + std::to_string(index) + " does not match its digest");
    }
}

std::string SDDataFormat::WriteRowBytes(std::string_view rowType, const json& rows) {
    if (!rows.is_array()) throw std::invalid_argument("rows must be a list");
    return BoundedCbor::Write(json{{"type", rowType}, {"rows", rows}});
}

std::string SDDataFormat::ScrambleRowBytes(std::string_view rowBytes, std::string_view key) {
    return EnDeCrypt::XORConverter(std::string_view(DataEncoding::Base64Encode(rowBytes)), key);
}

std::string SDDataFormat::WriteEntry(std::string_view rowType, const json& rows, std::string_view key) {
    return ScrambleRowBytes(WriteRowBytes(rowType, rows), key);
}

json SDDataFormat::ReadRowRecord(std::string_view rowBytes, const StaticDataLimits& limits) {
    json record = BoundedCbor::Parse(rowBytes, limits);
    RequireExactKeys(record, {"type", "rows"});
    if (!Member(record, "type").is_string()) Refuse("the row type is not a text");
    if (!Member(record, "rows").is_array()) Refuse("rows is not a list");
    return record;
}

void SDDataFormat::CheckRowType(const json& record, std::string_view expectedType) {
    const std::string& type = Member(record, "type").get_ref<const std::string&>();
    if (type != expectedType) Refuse("rows of " + type + " where " + std::string(expectedType) + " was expected");
}

}  // namespace plumvale
