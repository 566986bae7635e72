// Bounded CBOR reading over nlohmann's SAX interface.
#include "gamedata/tables/BoundedCbor.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/StrictJson.h"

namespace plumvale {

namespace {

using nlohmann::json;

/// Builds the document like nlohmann's own DOM builder, counting depth and values first.
class BoundedSax {
public:
    BoundedSax(json& root, const StaticDataLimits& limits) : builder_(root, true), limits_(limits) {}

    bool null() { return Count() && builder_.null(); }
    bool boolean(bool value) { return Count() && builder_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Count() && builder_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Count() && builder_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Count() && builder_.number_float(value, text);
    }
    bool string(json::string_t& value) { return Count() && builder_.string(value); }
    bool binary(json::binary_t& value) { return Count() && builder_.binary(value); }
    bool key(json::string_t& value) { return Count() && builder_.key(value); }

    bool start_object(std::size_t length) { return Enter(length) && builder_.start_object(length); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t length) { return Enter(length) && builder_.start_array(length); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        return builder_.parse_error(position, token, error);
    }

private:
    bool Count() {
        if (++values_ > limits_.maxValues) {
            throw DataFormatError(408, {}, "more than " + std::to_string(limits_.maxValues) + " values");
        }
        return true;
    }

    bool Enter(std::size_t length) {
        Count();
        if (++depth_ > limits_.maxDepth) {
            throw DataFormatError(408, {}, "nested deeper than " + std::to_string(limits_.maxDepth));
        }
        // A declared length can only be honoured by that many further values.
        if (length != static_cast<std::size_t>(-1) && length > limits_.maxValues) {
            throw DataFormatError(408, {}, "declared length " + std::to_string(length) + " is too large");
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<json> builder_;
    const StaticDataLimits& limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
};

}  // namespace

json BoundedCbor::Parse(std::string_view bytes, const StaticDataLimits& limits) {
    json root;
    BoundedSax sax(root, limits);
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // strict: the whole input must be one document; tags are refused.
    bool ok = json::sax_parse(first, first + bytes.size(), &sax, json::input_format_t::cbor, true);
    if (!ok) throw DataFormatError(110, {}, "not a CBOR document");
    return root;
}

std::string BoundedCbor::Write(const json& document) {
    std::string out;
    json::to_cbor(document, nlohmann::detail::output_adapter<char>(out));
    return out;
}

}  // namespace plumvale
