// JSON log text printed against the reviewed schema, so maps print as objects.
#include "protocol/LogText.h"

#include "protocol/MessageIo.h"
#include "protocol/ProtocolReflection.h"
#include "protocol/TextField.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver.h>
#include <google/protobuf/util/type_resolver_util.h>

#include <memory>

namespace plumvale {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Turns a message into JSON through a detour over the wire format, because the generated types
// hold maps as plain entry lists while the schema declares them as maps. LogText copies the
// message, collapses repeated map keys, readies the copy, serializes it and has the printer read
// those bytes as the schema's type. Fields are matched between the two descriptions by number
// alone. A type without a schema counterpart is printed directly from its own descriptor.
constexpr const char* kTypeUrlPrefix = "type.googleapis.com";

// The printer drops a map entry whose value is not on the wire, and an entry leaves a default
// value off the wire (a counter of 0, a key without a value): the missing parts are written out
// as explicit defaults, which the printer reads as the schema's entry fields.
void WriteEntryDefaults(Message& entry) {
    const Descriptor* type = entry.GetDescriptor();
    const Reflection* reflection = entry.GetReflection();
    // Field 1 of a map entry is its key and field 2 its value.
    for (int number = 1; number <= 2; ++number) {
        const FieldDescriptor* field = type->FindFieldByNumber(number);
        if (field == nullptr || reflection->HasField(entry, field)) {
            continue;
        }
        // Setting the field itself to its default would still leave it off the wire, but unknown
        // fields are serialized as they stand. For an entry with key "a" and counter 0, field 1 is
        // skipped and field 2 goes out as varint 0.
        google::protobuf::UnknownFieldSet* unknown = reflection->MutableUnknownFields(&entry);
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING ||
            field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            // A zero length reads back as an empty text or as a message with no fields set, so one
            // form serves both.
            unknown->AddLengthDelimited(number, "");
        } else {
            unknown->AddVarint(number, 0);
        }
    }
}

// Readies a copy for the printer: map entries complete, texts valid UTF-8 (the printer validates
// the fields that the schema declares as texts).
void PrepareForPrinter(Message& message, const Descriptor& schemaType) {
    if (schemaType.options().map_entry()) {
        WriteEntryDefaults(message);
    }
    const Descriptor* type = message.GetDescriptor();
    const Reflection* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        const FieldDescriptor* schemaField = schemaType.FindFieldByNumber(field->number());
        if (schemaField == nullptr) {
            continue;
        }
        // The schema's type decides, since CPPTYPE_STRING covers bytes fields too: what the schema
        // declares as bytes stays untouched.
        if (schemaField->type() == FieldDescriptor::TYPE_STRING &&
            field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
            if (field->is_repeated()) {
                const int size = reflection->FieldSize(message, field);
                for (int j = 0; j < size; ++j) {
                    const std::string text = reflection->GetRepeatedString(message, field, j);
                    if (!IsValidUtf8(text)) {
                        reflection->SetRepeatedString(&message, field, j, DisplayText(text));
                    }
                }
            } else {
                const std::string text = reflection->GetString(message, field);
                if (!IsValidUtf8(text)) {
                    reflection->SetString(&message, field, DisplayText(text));
                }
            }
        } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && schemaField->message_type() != nullptr) {
            if (field->is_repeated()) {
                const int size = reflection->FieldSize(message, field);
                for (int j = 0; j < size; ++j) {
                    PrepareForPrinter(*reflection->MutableRepeatedMessage(&message, field, j),
                                      *schemaField->message_type());
                }
            } else if (reflection->HasField(message, field)) {
                // MutableMessage would create an absent sub-message, which would then show up in
                // the log, hence the HasField test before it.
                PrepareForPrinter(*reflection->MutableMessage(&message, field), *schemaField->message_type());
            }
        }
    }
}

google::protobuf::util::TypeResolver& SchemaResolver() {
    // Built on the first call and never deleted, so it stays usable until the process ends.
    static google::protobuf::util::TypeResolver* resolver = google::protobuf::util::NewTypeResolverForDescriptorPool(
        kTypeUrlPrefix, ProtocolReflection::Descriptor().pool());
    return *resolver;
}

}  // namespace

std::string LogText(const google::protobuf::Message& message) {
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string text;

    const Descriptor* schemaType = ProtocolReflection::SchemaMessage(*message.GetDescriptor());
    if (schemaType == nullptr) {
        if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) {
            return "<" + message.GetTypeName() + ">";
        }
        return text;
    }

    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    // Must come before serializing, or a repeated key would reach the printer twice: entries a=1,
    // b=2, a=3 become a=3, b=2. It works on the copy, so the caller's message keeps its entries.
    NormalizeMaps(*copy);
    PrepareForPrinter(*copy, *schemaType);
    // The part before the slash must equal the prefix the resolver was built with, or the type is
    // not found.
    const std::string typeUrl = std::string(kTypeUrlPrefix) + "/" + schemaType->full_name();
    if (!google::protobuf::util::BinaryToJsonString(&SchemaResolver(), typeUrl, copy->SerializeAsString(), &text,
                                                    options)
             .ok()) {
        // A failed print yields only the type name in angle brackets, dropping any partial text.
        return "<" + message.GetTypeName() + ">";
    }
    return text;
}

}  // namespace plumvale
