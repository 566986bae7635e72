// The byte layers of the static data file.
#include "gamedata/tables/SDDataFormat.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/EnDeCrypt.h"
#include "core/StrictJson.h"
#include "gamedata/tables/BoundedCbor.h"

namespace plumvale {

namespace {

using nlohmann::json;

// Packs table rows into the layered static data file and takes it apart again. Writing goes from
// row bytes through Base64 and XOR to the outer record; reading checks the outer form first,
// leaves digests to a separate VerifyEntry call, and handles row bytes either as a JSON tree or in
// place through a cursor. Both reading routes apply the same exact-key rule. Malformed input is
// thrown as DataFormatError, with code 302 from here and 403 for a missing field, while bad
// arguments and digest mismatches are std::invalid_argument.
[[noreturn]] void Refuse(const std::string& why) { throw DataFormatError(302, {}, why); }

// The reference points into `record`, so it must not outlive it.
const json& Member(const json& record, const char* name) {
    auto found = record.find(name);
    if (found == record.end()) throw DataFormatError(403, name, "missing field");
    return *found;
}

void RequireExactKeys(const json& record, std::initializer_list<const char*> names) {
    if (!record.is_object()) Refuse(std::string("expected a record, got ") + record.type_name());
    // Comparing the count first means that finding every name afterwards also proves there are no
    // extras. With two names expected, three fields fail here, while "type" plus a foreign key
    // passes and then fails as a missing "rows".
    if (record.size() != names.size()) Refuse("unexpected fields in the record");
    for (const char* name : names) Member(record, name);
}

/// RequireExactKeys on a CBOR map: the offset of each named member's value (a repeated key
/// counts once, its last value). `reader` is left past the map.
template <std::size_t N>
std::array<std::size_t, N> ExactMembers(CborReader& reader, const std::array<std::string_view, N>& names) {
    if (reader.Peek() != CborReader::Kind::Map) {
        Refuse(std::string("expected a record, got ") + reader.PeekTypeName());
    }
    // Marks a name not met yet; offset 0 could not serve as clearly, being a valid position in
    // general.
    constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::array<std::size_t, N> at;
    at.fill(kAbsent);
    std::vector<std::string> others;
    std::string scratch;
    auto entries = reader.ReadMapStart();
    while (reader.Next(entries)) {
        const std::string_view key = reader.ReadStringView(scratch);
        auto named = std::find(names.begin(), names.end(), key);
        if (named != names.end()) {
            // The position is taken after the key and before Skip, so it marks the start of the
            // value. A repeated key overwrites it, which makes the last value win.
            at[static_cast<std::size_t>(named - names.begin())] = reader.Position();
        } else if (std::find(others.begin(), others.end(), key) == others.end()) {
            // Foreign keys are kept once each, so duplicates do not inflate the count below. The
            // copy is needed because `key` may view `scratch`, which the next round reuses.
            others.emplace_back(key);
        }
        reader.Skip();
    }
    const auto given = static_cast<std::size_t>(
        std::count_if(at.begin(), at.end(), [](std::size_t offset) { return offset != kAbsent; }));
    // Counts distinct keys, as a JSON object's size would. For N = 2, "type", "type", "rows" gives
    // 2 + 0 and passes; "type" alone gives 1 and is refused here; "type" and "foo" give 1 + 1 and
    // reach the missing-field check.
    if (given + others.size() != N) Refuse("unexpected fields in the record");
    for (std::size_t i = 0; i < N; ++i) {
        if (at[i] == kAbsent) throw DataFormatError(403, std::string(names[i]), "missing field");
    }
    return at;
}

/// The number of entries of the list `reader` stands before; the reader is not moved.
std::size_t ListSize(CborReader reader) {
    // The reader is a by-value copy, so walking it leaves the caller's cursor in place. A definite
    // list states its length; an indefinite one has to be counted by skipping its items.
    auto entries = reader.ReadListStart();
    if (!entries.indefinite) return static_cast<std::size_t>(entries.remaining);
    std::size_t size = 0;
    for (; reader.Next(entries); ++size) reader.Skip();
    return size;
}

}  // namespace

std::string SDDataFormat::WriteOuter(const std::vector<std::string>& entries) {
    json digests = json::array();
    for (const auto& entry : entries) {
        auto md5 = DataEncoding::Md5(entry);
        // Wrapped as binary so that the digest is stored as a byte string; a plain vector would
        // become a list of numbers, which ReadOuter refuses.
        digests.push_back(json::binary(std::vector<std::uint8_t>(md5.begin(), md5.end())));
    }
    json outer = {{"format", kFormatName}, {"entries", entries}, {"md5", std::move(digests)}};
    return BoundedCbor::Write(outer);
}

SDDataFormat::Outer SDDataFormat::ReadOuter(std::string_view bytes, const StaticDataLimits& limits) {
    if (bytes.size() > limits.maxFileBytes)
        Refuse("the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes");
    CborReader reader(bytes, CborLimitsOf(limits));
    const auto at = ExactMembers<3>(reader, {"format", "entries", "md5"});
    std::string scratch;
    // Members are reached by offset, so their order in the file does not matter.
    reader.Seek(at[0]);
    if (reader.Peek() != CborReader::Kind::Text || reader.ReadStringView(scratch) != kFormatName) {
        Refuse("not a static data file");
    }
    // Separate cursors over the same bytes let entries and digests be read in step although they
    // lie in different lists.
    CborReader entries = reader;
    entries.Seek(at[1]);
    CborReader digests = reader;
    digests.Seek(at[2]);
    if (entries.Peek() != CborReader::Kind::List) Refuse("entries is not a list");
    const std::size_t count = ListSize(entries);
    // Equal lengths are settled before the loop, whose condition would otherwise stop quietly at
    // the shorter list.
    if (digests.Peek() != CborReader::Kind::List || ListSize(digests) != count) {
        Refuse("md5 does not list one digest per entry");
    }

    Outer result;
    result.entries.reserve(count);
    result.digests.reserve(count);
    auto entry = entries.ReadListStart();
    auto digest = digests.ReadListStart();
    for (std::size_t i = 0; entries.Next(entry) && digests.Next(digest); ++i) {
        if (entries.Peek() != CborReader::Kind::Text) Refuse("entry " + std::to_string(i) + " is not a text");
        const std::string_view text = entries.ReadStringView(scratch);
        if (text.size() > limits.maxEntryChars) Refuse("entry " + std::to_string(i) + " is too long");
        // Copied before the digest is read, since that read reuses `scratch`.
        result.entries.emplace_back(text);
        if (digests.Peek() != CborReader::Kind::Bytes) Refuse("digest " + std::to_string(i) + " is not 16 bytes");
        const std::string_view md5 = digests.ReadStringView(scratch);
        if (md5.size() != 16) Refuse("digest " + std::to_string(i) + " is not 16 bytes");
        DataEncoding::Md5Digest value{};
        std::copy_n(reinterpret_cast<const std::uint8_t*>(md5.data()), value.size(), value.begin());
        result.digests.push_back(value);
    }
    return result;
}

void SDDataFormat::VerifyEntry(const Outer& outer, std::size_t index) {
    if (index >= outer.entries.size() || index >= outer.digests.size()) {
        throw std::invalid_argument("the file has no entry " + std::to_string(index));
    }
    // The digest covers the entry as stored, still scrambled, so this check needs no key.
    if (DataEncoding::Md5(outer.entries[index]) != outer.digests[index]) {
        throw std::invalid_argument("entry " + std::to_string(index) + " does not match its digest");
    }
}

std::string SDDataFormat::WriteRowBytes(std::string_view rowType, const json& rows) {
    if (!rows.is_array()) throw std::invalid_argument("rows must be a list");
    return BoundedCbor::Write(json{{"type", rowType}, {"rows", rows}});
}

std::string SDDataFormat::ScrambleRowBytes(std::string_view rowBytes, std::string_view key) {
    // Base64 comes first and the XOR runs over its text; a reader has to undo them in the opposite
    // order. The temporary text lives until the call returns, so the view stays valid.
    return EnDeCrypt::XORConverter(std::string_view(DataEncoding::Base64Encode(rowBytes)), key);
}

std::string SDDataFormat::WriteEntry(std::string_view rowType, const json& rows, std::string_view key) {
    return ScrambleRowBytes(WriteRowBytes(rowType, rows), key);
}

json SDDataFormat::ReadRowRecord(std::string_view rowBytes, const StaticDataLimits& limits) {
    json record = BoundedCbor::Parse(rowBytes, limits);
    // Must precede the Member calls below, which assume an object holding both fields.
    RequireExactKeys(record, {"type", "rows"});
    if (!Member(record, "type").is_string()) Refuse("the row type is not a text");
    if (!Member(record, "rows").is_array()) Refuse("rows is not a list");
    return record;
}

void SDDataFormat::CheckRowType(const json& record, std::string_view expectedType) {
    // Expects a record that passed ReadRowRecord; get_ref throws the JSON library's own type error
    // if "type" is not a string.
    CheckRowTypeName(Member(record, "type").get_ref<const std::string&>(), expectedType);
}

SDDataFormat::RowRecord SDDataFormat::OpenRowRecord(std::string_view rowBytes, const StaticDataLimits& limits) {
    CborReader reader(rowBytes, CborLimitsOf(limits));
    const auto at = ExactMembers<2>(reader, {"type", "rows"});
    RowRecord record{{}, reader};
    // The cursor goes to the type first and then to the rows, whichever is stored first, and so
    // ends before the list as callers expect.
    record.rows.Seek(at[0]);
    if (record.rows.Peek() != CborReader::Kind::Text) Refuse("the row type is not a text");
    record.rows.ReadString(record.type);
    record.rows.Seek(at[1]);
    if (record.rows.Peek() != CborReader::Kind::List) Refuse("rows is not a list");
    return record;
}

void SDDataFormat::CheckRowTypeName(std::string_view type, std::string_view expectedType) {
    if (type != expectedType) {
        Refuse("rows of " + std::string(type) + " where " + std::string(expectedType) + " was expected");
    }
}

CborLimits SDDataFormat::CborLimitsOf(const StaticDataLimits& limits) {
    // Only depth and value count are passed on; ReadOuter enforces the file and entry sizes
    // itself.
    return CborLimits{limits.maxDepth, limits.maxValues};
}

}  // namespace plumvale
