// Reading the story runtime's configuration asset.
#include "engine/story/StoryConfiguration.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/registry/detail/JsonFields.h"
#include "engine/core/StrictJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Reads the story configuration from JSON strictly, so that a misspelt member or a bad value is an
// error and not a silent default. from_json checks the member names and the format first, then
// resets the output and fills it through one helper for each kind of value. Errors raised deeper
// down are caught and passed on with the member's name or index, which lets the final message say
// where the problem lies.
bool IsName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string ReadAddress(const json& value) {
    std::string address;
    strict_json::Read(value, address);
    // An empty text is refused here because an empty address elsewhere means that no template is
    // configured.
    if (address.empty()) throw DataFormatError(501, "", "an empty address");
    return address;
}

/// An optional template address: left out or null is none.
std::string ReadOptionalAddress(const json& document, const char* name) {
    const auto found = document.find(name);
    if (found == document.end() || found->is_null()) return {};
    try {
        return ReadAddress(*found);
    } catch (const json::exception& e) {
        strict_json::Rethrow(name, e);
    }
}

std::map<std::string, std::string> ReadNamedTemplates(const json& document, const char* name) {
    std::map<std::string, std::string> out;
    const auto found = document.find(name);
    if (found == document.end() || found->is_null()) return out;
    try {
        if (!found->is_object()) strict_json::Fail(*found, "an object");
        // Exactly kMaxEntries entries are still accepted: 256 pass, 257 fail.
        if (found->size() > StoryConfiguration::kMaxEntries) throw DataFormatError(501, "", "too many entries");
        for (const auto& [key, value] : found->items()) {
            // Scripts refer to actors and spawned objects by these keys, so their characters are
            // limited; the test is plain ASCII and does not depend on the locale.
            if (!IsName(key)) throw DataFormatError(501, key, "a name is letters, digits and \"_\"");
            try {
                out[key] = ReadAddress(value);
            } catch (const json::exception& e) {
                strict_json::Rethrow(key, e);
            }
        }
    } catch (const json::exception& e) {
        strict_json::Rethrow(name, e);
    }
    return out;
}

float ReadNumber(const json& document, const char* name, float fallback, float low, float high) {
    const float value = strict_json::ReadFieldOr(document, name, fallback);
    // Both bounds are inclusive. NaN would pass the two comparisons, as each is false for it, so
    // the isfinite test is needed to refuse it.
    if (!std::isfinite(value) || value < low || value > high) {
        throw DataFormatError(501, name, "must be from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

}  // namespace

void from_json(const json& document, StoryConfiguration& out) {
    if (!document.is_object()) strict_json::Fail(document, "an object");
    detail::CheckKnownMembers(document, {"format", "uiCamera", "printer", "continueMarker", "choicePanel", "customUI",
                                         "actors", "spawns", "backgroundDepthOffset", "musicVolume", "effectVolume"});
    // Starts at a value that is not kFormat, so only a number actually read can pass the test
    // below.
    int format = 0;
    strict_json::ReadField(document, "format", format);
    if (format != StoryConfiguration::kFormat) throw DataFormatError(501, "format", "must be 1");
    // Resets whatever the caller passed in, so members the document leaves out hold their
    // defaults. Coming after the format test, it leaves `out` untouched when the format is wrong.
    out = StoryConfiguration{};
    out.uiCamera = ReadOptionalAddress(document, "uiCamera");
    out.printer = ReadOptionalAddress(document, "printer");
    out.continueMarker = ReadOptionalAddress(document, "continueMarker");
    out.choicePanel = ReadOptionalAddress(document, "choicePanel");
    if (const auto found = document.find("customUI"); found != document.end() && !found->is_null()) {
        try {
            if (!found->is_array()) strict_json::Fail(*found, "a list");
            if (found->size() > StoryConfiguration::kMaxEntries) throw DataFormatError(501, "", "too many entries");
            for (std::size_t i = 0; i < found->size(); ++i) {
                try {
                    out.customUI.push_back(ReadAddress((*found)[i]));
                } catch (const json::exception& e) {
                    // The index becomes part of the error: a bad third entry is reported under
                    // "[2]", and the outer handler adds "customUI".
                    strict_json::Rethrow("[" + std::to_string(i) + "]", e);
                }
            }
        } catch (const json::exception& e) {
            strict_json::Rethrow("customUI", e);
        }
    }
    out.actors = ReadNamedTemplates(document, "actors");
    out.spawns = ReadNamedTemplates(document, "spawns");
    out.backgroundDepthOffset = ReadNumber(document, "backgroundDepthOffset", 100.0f, -1.0e6f, 1.0e6f);
    out.musicVolume = ReadNumber(document, "musicVolume", 1.0f, 0.0f, 1.0f);
    out.effectVolume = ReadNumber(document, "effectVolume", 1.0f, 0.0f, 1.0f);
}

}  // namespace engine
