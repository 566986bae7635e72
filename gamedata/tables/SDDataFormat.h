// The byte layers of the static data file "GameDatas/SDData.txt", shared by the data packer
// (writer) and the loader (reader).
//
// Layer 1, the asset's bytes: one CBOR record
//     { "format": "SDData/1", "entries": [text, ...], "md5": [bytes(16), ...] }
// with exactly these keys, "md5" holding the MD5 of each entry's UTF-8 bytes, index for index.
// The file carries at least 24 entries in the fixed table order; entries after the 24th are
// ignored.
// Layer 2, each entry: the Base64 text (standard alphabet, padded) of the table's row bytes,
// scrambled with EnDeCrypt::XORConverter and the key of StaticDataSettings.
// Layer 3, the row bytes: one CBOR record { "type": "<Table>.RowData", "rows": [row, ...] },
// each row in the stored form of its row type's to_json.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CborReader.h"
#include "core/DataEncoding.h"
#include "core/StrictJson.h"
#include "gamedata/tables/StaticDataSettings.h"

namespace plumvale {

class SDDataFormat {
public:
    static constexpr std::string_view kFormatName = "SDData/1";

    /// The outer record, checked for its form but not for its digests.
    struct Outer {
        std::vector<std::string> entries;
        std::vector<DataEncoding::Md5Digest> digests;
    };

    /// Layer 1 of a file holding `entries` (each a scrambled text), with their digests.
    static std::string WriteOuter(const std::vector<std::string>& entries);
    /// Reads layer 1 (straight from the bytes, without a JSON tree); throws DataFormatError for
    /// anything that is not the record above, bounded by `limits`.
    static Outer ReadOuter(std::string_view bytes, const StaticDataLimits& limits);
    /// Throws std::invalid_argument when entry `index` does not match its digest.
    static void VerifyEntry(const Outer& outer, std::size_t index);

    /// Layer 2 and 3 of one table: the scrambled entry text of `rows` (a JSON list of rows in
    /// stored form) under the row type name `rowType`.
    static std::string WriteEntry(std::string_view rowType, const nlohmann::json& rows, std::string_view key);
    /// Layer 3 alone: the row bytes.
    static std::string WriteRowBytes(std::string_view rowType, const nlohmann::json& rows);
    /// Layer 2 on top of given row bytes.
    static std::string ScrambleRowBytes(std::string_view rowBytes, std::string_view key);

    /// Reads layer 3, the row record {"type": text, "rows": list}; throws when the bytes do not
    /// deserialise to such a record.
    static nlohmann::json ReadRowRecord(std::string_view rowBytes, const StaticDataLimits& limits);
    /// Throws unless the record's row type is `expectedType`.
    static void CheckRowType(const nlohmann::json& record, std::string_view expectedType);

    /// Layer 3 read in place, without a JSON tree: the row type, and a reader of the row bytes
    /// that stands before the row list.
    struct RowRecord {
        std::string type;
        CborReader rows;
    };
    /// Checks the row bytes as a whole within `limits` and the record's form, with the checks and
    /// messages of ReadRowRecord. `rowBytes` must outlive the reader.
    static RowRecord OpenRowRecord(std::string_view rowBytes, const StaticDataLimits& limits);
    /// Throws unless `type` is `expectedType`.
    static void CheckRowTypeName(std::string_view type, std::string_view expectedType);

    /// The CBOR bounds of `limits`.
    static CborLimits CborLimitsOf(const StaticDataLimits& limits);
};

}  // namespace plumvale
