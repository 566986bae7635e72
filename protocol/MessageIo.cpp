// Fresh-message parsing and map-key normalisation over reflection.
#include "protocol/MessageIo.h"

#include "protocol/ProtocolReflection.h"

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

namespace plumvale {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// A map key as comparable text; keys of one field all have the same type.
std::string KeyText(const Message& entry) {
    const FieldDescriptor* keyField = entry.GetDescriptor()->FindFieldByNumber(1);
    if (keyField == nullptr) {
        return {};
    }
    const Reflection* reflection = entry.GetReflection();
    switch (keyField->cpp_type()) {
        case FieldDescriptor::CPPTYPE_STRING:
            return reflection->GetString(entry, keyField);
        case FieldDescriptor::CPPTYPE_INT32:
            return std::to_string(reflection->GetInt32(entry, keyField));
        case FieldDescriptor::CPPTYPE_INT64:
            return std::to_string(reflection->GetInt64(entry, keyField));
        case FieldDescriptor::CPPTYPE_UINT32:
            return std::to_string(reflection->GetUInt32(entry, keyField));
        case FieldDescriptor::CPPTYPE_UINT64:
            return std::to_string(reflection->GetUInt64(entry, keyField));
        case FieldDescriptor::CPPTYPE_BOOL:
            return reflection->GetBool(entry, keyField) ? "1" : "0";
        default:
            return {};
    }
}

// Same rule as OrderedMapView::Normalize: keep the last entry of each key at its first place.
void CollapseRepeatedKeys(Message& message, const FieldDescriptor* field) {
    const Reflection* reflection = message.GetReflection();
    const int size = reflection->FieldSize(message, field);
    std::vector<int> order;
    order.reserve(size);
    std::unordered_map<std::string, std::size_t> slotOfKey;
    for (int i = 0; i < size; ++i) {
        const auto [slot, added] =
            slotOfKey.emplace(KeyText(reflection->GetRepeatedMessage(message, field, i)), order.size());
        if (added) {
            order.push_back(i);
        } else {
            order[slot->second] = i;
        }
    }
    const int distinct = static_cast<int>(order.size());
    if (distinct == size) {
        return;
    }
    for (int k = 0; k < distinct; ++k) {
        if (order[k] != k) {
            reflection->SwapElements(&message, field, k, order[k]);
        }
    }
    for (int i = distinct; i < size; ++i) {
        reflection->RemoveLast(&message, field);
    }
}

void Normalize(Message& message, const Descriptor* schemaType) {
    const Descriptor* type = message.GetDescriptor();
    const Reflection* reflection = message.GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
        const FieldDescriptor* field = type->field(i);
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        const FieldDescriptor* schemaField =
            schemaType == nullptr ? nullptr : schemaType->FindFieldByNumber(field->number());
        const Descriptor* schemaFieldType = schemaField == nullptr ? nullptr : schemaField->message_type();
        if (field->is_repeated()) {
            if (schemaField != nullptr && schemaField->is_map()) {
                CollapseRepeatedKeys(message, field);
            }
            const int size = reflection->FieldSize(message, field);
            for (int j = 0; j < size; ++j) {
                Normalize(*reflection->MutableRepeatedMessage(&message, field, j), schemaFieldType);
            }
        } else if (reflection->HasField(message, field)) {
            Normalize(*reflection->MutableMessage(&message, field), schemaFieldType);
        }
    }
}

}  // namespace

bool ParseFreshMessage(std::string_view bytes, google::protobuf::Message& target) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    static constexpr char kNothing[1] = {};
    const char* data = bytes.empty() ? kNothing : bytes.data();
    if (!target.ParseFromArray(data, static_cast<int>(bytes.size()))) {
        return false;
    }
    NormalizeMaps(target);
    return true;
}

void NormalizeMaps(google::protobuf::Message& message) {
    const Descriptor* schemaType = ProtocolReflection::SchemaMessage(*message.GetDescriptor());
    if (schemaType != nullptr) {
        Normalize(message, schemaType);
    }
}

}  // namespace plumvale
