// The development server's sample player: a JSON file read into the user-info reply.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Messages.h"

namespace plumvale::devserver {

/// Reads the player fixture: a `PtUserResp` in protobuf's JSON form of the wire schema (members
/// named as the schema's fields or their lower-camel JSON names, maps as JSON objects, 64-bit
/// integers as numbers or texts, enumerations by name or number). Unknown members are refused.
/// None, with the reason in `error` when given, for text that does not read as such a record;
/// the reason is the JSON parser's message.
std::optional<pt::PtUserResp> ReadPlayerFixture(std::string_view json, std::string* error = nullptr);

/// The same, from a file; none also when the file cannot be read.
std::optional<pt::PtUserResp> ReadPlayerFixtureFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace plumvale::devserver
