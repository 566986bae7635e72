// Bounded CBOR reading over nlohmann's public SAX interface.
#include "gamedata/tables/BoundedCbor.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/StrictJson.h"

namespace plumvale {

namespace {

using nlohmann::json;

/// Builds the document through nlohmann's public SAX interface, counting depth and values
/// before each one is added.
class BoundedSax {
public:
    BoundedSax(json& root, const StaticDataLimits& limits) : root_(root), limits_(limits) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(json::number_integer_t value) { return Add(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Add(value); }
    bool string(json::string_t& value) { return Add(std::move(value)); }
    bool binary(json::binary_t& value) { return Add(json::binary(std::move(value))); }
    bool key(json::string_t& value) {
        Count();
        member_ = &(*open_.back())[std::move(value)];
        return true;
    }

    bool start_object(std::size_t length) { return Open(length, json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t length) { return Open(length, json::array()); }
    bool end_array() { return Close(); }

    // Called with the reader's own exception type; rethrown as it is.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

private:
    bool Count() {
        if (++values_ > limits_.maxValues) {
            throw DataFormatError(408, {}, "more than " + std::to_string(limits_.maxValues) + " values");
        }
        return true;
    }

    // Places a value: the root, the next item of the open list, or the member just keyed.
    json* Place(json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool Add(json&& value) {
        Count();
        Place(std::move(value));
        return true;
    }

    bool Open(std::size_t length, json&& container) {
        Count();
        if (open_.size() + 1 > limits_.maxDepth) {
            throw DataFormatError(408, {}, "nested deeper than " + std::to_string(limits_.maxDepth));
        }
        // A declared length can only be honoured by that many further values.
        if (length != static_cast<std::size_t>(-1) && length > limits_.maxValues) {
            throw DataFormatError(408, {}, "declared length " + std::to_string(length) + " is too large");
        }
        open_.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    json& root_;
    const StaticDataLimits& limits_;
    std::vector<json*> open_;
    json* member_ = nullptr;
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
    const std::vector<std::uint8_t> bytes = json::to_cbor(document);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace plumvale
