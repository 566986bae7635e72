// Builds the reviewed schema's descriptor from the bytes embedded at build time.
#include "protocol/ProtocolReflection.h"

#include "protocol/protocol.pb.h"

#include <google/protobuf/descriptor.pb.h>

#include <cstddef>
#include <cstdlib>
#include <iostream>

namespace plumvale {
namespace detail {
extern const unsigned char kProtocolSchema[];
extern const std::size_t kProtocolSchemaSize;
}  // namespace detail

namespace {

const google::protobuf::FileDescriptor& BuildSchema() {
    // Never destroyed: descriptors handed out must stay valid through static destruction too.
    static auto* pool = new google::protobuf::DescriptorPool();
    google::protobuf::FileDescriptorProto proto;
    const google::protobuf::FileDescriptor* file = nullptr;
    if (proto.ParseFromArray(detail::kProtocolSchema, static_cast<int>(detail::kProtocolSchemaSize))) {
        file = pool->BuildFile(proto);
    }
    if (file == nullptr) {
        // Only a broken build gets here; nothing about the wire can work without the schema.
        std::cerr << "protocol: the embedded wire schema does not build\n";
        std::abort();
    }
    return *file;
}

}  // namespace

const google::protobuf::FileDescriptor& ProtocolReflection::Descriptor() {
    static const google::protobuf::FileDescriptor& file = BuildSchema();
    return file;
}

const google::protobuf::FileDescriptor& ProtocolReflection::WireDescriptor() {
    return *::com::norventas::plumvale::PtResponse::descriptor()->file();
}

const google::protobuf::Descriptor* ProtocolReflection::SchemaMessage(const google::protobuf::Descriptor& wireType) {
    if (wireType.file() != &WireDescriptor()) {
        return nullptr;
    }
    return Descriptor().pool()->FindMessageTypeByName(wireType.full_name());
}

}  // namespace plumvale
