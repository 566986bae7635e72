// engine::JsonUtility: plain records to compact JSON text and back, in the form stored texts
// (a saved line-up, a cached record) keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"

namespace engine {

/// Writing keeps the order in which a record lists its members, so a text written here reads
/// the same as one written by any writer of the same form. A record type T provides, found by
/// argument-dependent lookup:
/// - `void to_json(nlohmann::ordered_json& j, const T& record)`, listing the members in their
///   stored order, e.g. `j = {{"rank", c.rank}, {"position", c.position}, {"id", c.id}};`
///   (nested records, lists and optional members go through their own `to_json` of that type);
/// - `void from_json(const nlohmann::json& j, T& record)`, reading through StrictJson.h's
///   `strict_json::ReadField`, for FromJson.
/// Main thread or not: nothing here touches engine state.
class JsonUtility {
public:
    using OrderedJson = nlohmann::ordered_json;

    /// The record as one line of JSON without spaces, e.g. {"mapId":"MazeMap7","monsters":{...}}.
    /// Texts are written as UTF-8 with only the characters JSON must escape escaped; ill-formed
    /// UTF-8 in a text is written as U+FFFD. Floats are written as the nearest double.
    template <class T>
    static std::string ToJson(const T& record) {
        OrderedJson document = record;
        return Dump(document);
    }
    static std::string Dump(const OrderedJson& document) {
        return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    /// Reads a record from a stored text: any member order, members the record does not read
    /// are ignored. Throws DataFormatError for a text that is not JSON ("not JSON: ...") or not
    /// the record's form (naming the offending member's path).
    template <class T>
    static T FromJson(std::string_view text) {
        T record{};
        strict_json::Read(strict_json::Parse(text), record);
        return record;
    }

    /// FromJson without throwing: none when the text does not read, and then `error` (when
    /// given) says why.
    template <class T>
    static std::optional<T> TryFromJson(std::string_view text, std::string* error = nullptr) {
        try {
            return FromJson<T>(text);
        } catch (const nlohmann::json::exception& e) {
            if (error != nullptr) *error = e.what();
            return std::nullopt;
        }
    }
};

}  // namespace engine
