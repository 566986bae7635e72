// Parsing reply bodies into fresh messages, and collapsing repeated map keys.
//
// The stock runtime merges into the target and leaves it half filled when the input is
// malformed; these helpers parse into a fresh message and hand on nothing on failure. Texts are
// bytes in the generated types (see "protocol/OrderedMap.h"), so invalid UTF-8 in a text does
// not fail a parse; the reply is kept as received and repaired only for display.
#pragma once

#include <google/protobuf/message.h>

#include <optional>
#include <string_view>

namespace plumvale {

/// Parses `bytes` into `target`, which must be empty. On success every map field keeps one entry
/// per key (first place, last value) and true is returned; on failure `target` is left in an
/// unspecified state and must be dropped. Prefer `ParseMessage`.
bool ParseFreshMessage(std::string_view bytes, google::protobuf::Message& target);

/// The message encoded in `bytes`, or nothing when the input is malformed (a truncated varint or
/// length, a length past the end, an invalid tag or wire type, nesting too deep). Empty input
/// gives a message with every field at its default. Unknown fields are kept and re-encoded.
template <class M>
std::optional<M> ParseMessage(std::string_view bytes) {
    M message;
    if (!ParseFreshMessage(bytes, message)) {
        return std::nullopt;
    }
    return message;
}

/// Collapses repeated keys in every map field of `message` and its sub-messages: one entry per
/// key at its first place, holding its last value. Messages outside the wire schema are left
/// unchanged.
void NormalizeMaps(google::protobuf::Message& message);

}  // namespace plumvale
