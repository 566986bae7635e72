// The development server's JSON fixtures read as wire messages: the sample player, and the goods
// the other sample files grant.
#pragma once

#include <google/protobuf/descriptor.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/MessageIo.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// Reads `json` as the wire message `wireType` in protobuf's JSON form of the reviewed schema
/// (members named as the schema's fields or their lower-camel JSON names, maps as JSON objects,
/// 64-bit integers as numbers or texts, enumerations by name or number): its encoded bytes.
/// Unknown members are refused. None, with the reason in `error` when given, for text that does
/// not read as such a record; the reason is the JSON parser's message.
std::optional<std::string> EncodeJsonMessage(const google::protobuf::Descriptor& wireType, std::string_view json,
                                             std::string* error = nullptr);

/// The same, as the generated message.
template <class Message>
std::optional<Message> ReadJsonMessage(std::string_view json, std::string* error = nullptr) {
    std::optional<std::string> bytes = EncodeJsonMessage(*Message::descriptor(), json, error);
    if (!bytes) return std::nullopt;
    std::optional<Message> message = ParseMessage<Message>(*bytes);
    if (!message && error != nullptr) *error = "the record does not encode as " + Message::descriptor()->name();
    return message;
}

/// Reads the player fixture: a `PtUserResp` as `ReadJsonMessage` reads it.
std::optional<pt::PtUserResp> ReadPlayerFixture(std::string_view json, std::string* error = nullptr);

/// The same, from a file; none also when the file cannot be read.
std::optional<pt::PtUserResp> ReadPlayerFixtureFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace plumvale::devserver
