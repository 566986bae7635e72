// The log text form of a wire message.
#pragma once

#include <google/protobuf/message.h>

#include <string>

namespace plumvale {

/// The message in the protobuf JSON mapping, as the reviewed schema describes it: fields at
/// their default omitted, schema field names, enumeration values by name (unlisted numbers as
/// numbers), 64-bit integers as quoted decimals, maps as JSON objects in arrival order with
/// every key (also one whose value is at its default), texts with invalid UTF-8 repaired.
/// Unknown fields are not shown. For log lines only.
std::string LogText(const google::protobuf::Message& message);

}  // namespace plumvale
