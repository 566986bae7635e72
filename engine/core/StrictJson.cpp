// Strict JSON reading for definition records.
#include "engine/core/StrictJson.h"

#include <limits>

namespace engine::strict_json {

// Turns nlohmann JSON values into typed fields and reports mismatches as DataFormatError. A failed
// leaf read throws with an empty path, since it does not know its own field name; as the exception
// unwinds, each enclosing field or list reader calls Rethrow to put its name in front.
void Fail(const json& value, std::string_view expected) {
    throw DataFormatError(302, {}, "expected " + std::string(expected) + ", got " + value.type_name());
}

json Parse(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        std::string_view detail = e.what();
        // Only what() carries the library's bracketed tag; cutting two characters past the find
        // position removes both the bracket and the space.
        if (auto cut = detail.find("] "); detail.starts_with("[json.exception.") && cut != std::string_view::npos) {
            detail.remove_prefix(cut + 2);
        }
        throw DataFormatError(101, {}, "not JSON: " + std::string(detail));
    }
}

void FailField(const char* name, const json& value, std::string_view expected) {
    throw DataFormatError(302, name, "expected " + std::string(expected) + ", got " + value.type_name());
}

void Rethrow(std::string_view name, const nlohmann::json::exception& error) {
    if (const auto* inner = dynamic_cast<const DataFormatError*>(&error)) {
        std::string path(name);
        if (!inner->Path().empty()) {
            // List indexes attach without a dot: "value" inside entry "[0]" becomes "[0].value",
            // and inside "list" that becomes "list[0].value".
            if (inner->Path().front() != '[') path += '.';
            path += inner->Path();
        }
        throw DataFormatError(error.id, std::move(path), inner->Detail());
    }
    std::string_view detail = error.what();
    // Drop nlohmann's "[json.exception.x.n] " prefix.
    if (detail.starts_with("[json.exception.")) {
        if (auto cut = detail.find("] "); cut != std::string_view::npos) detail.remove_prefix(cut + 2);
    }
    throw DataFormatError(error.id, std::string(name), std::string(detail));
}

void Read(const json& value, std::string& out) {
    // Null reads as empty text, so callers cannot tell it from "".
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_string()) Fail(value, "a text");
    out = value.get<std::string>();
}

void Read(const json& value, bool& out) {
    if (!value.is_boolean()) Fail(value, "a boolean");
    out = value.get<bool>();
}

namespace {

template <typename Int>
Int ReadWhole(const json& value) {
    // The parser stores 1.0 as a float, so it is refused here despite having no fraction.
    if (!value.is_number_integer()) Fail(value, "a whole number");
    // Checked in the stored signedness: 9223372036854775808 fetched as int64 would wrap negative
    // and pass the range test.
    bool fits = value.is_number_unsigned() ? std::in_range<Int>(value.get<std::uint64_t>())
                                           : std::in_range<Int>(value.get<std::int64_t>());
    if (!fits) throw DataFormatError(406, {}, "number out of range: " + value.dump());
    return static_cast<Int>(value.get<std::int64_t>());
}

}  // namespace

void Read(const json& value, std::int32_t& out) { out = ReadWhole<std::int32_t>(value); }
void Read(const json& value, std::int64_t& out) { out = ReadWhole<std::int64_t>(value); }

void Read(const json& value, float& out) {
    if (!value.is_number()) Fail(value, "a number");
    out = value.get<float>();
}

}  // namespace engine::strict_json
