// Descriptors of the reviewed wire schema and of the generated messages.
#pragma once

#include <google/protobuf/descriptor.h>

namespace plumvale {

/// The two views of the one wire schema. Both are built once, on first use, and live as long as
/// the process; the references stay valid and unchanged.
class ProtocolReflection {
public:
    /// protocol.proto as reviewed: maps as maps, texts as strings.
    static const google::protobuf::FileDescriptor& Descriptor();

    /// The wire-identical schema the C++ types are generated from (maps as entry lists, texts as
    /// bytes).
    static const google::protobuf::FileDescriptor& WireDescriptor();

    /// The reviewed schema's message with the same full name as `wireType` (nested entry types
    /// included), or nullptr for a type that is not part of the schema.
    static const google::protobuf::Descriptor* SchemaMessage(const google::protobuf::Descriptor& wireType);
};

}  // namespace plumvale
