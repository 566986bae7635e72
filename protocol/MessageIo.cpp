// Fresh-message parsing and map-key normalisation over reflection, planned once per message type.
#include "protocol/MessageIo.h"

#include "protocol/ProtocolReflection.h"

#include <google/protobuf/reflection.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plumvale {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::Reflection;

// What NormalizeMaps does to one message type, worked out once from the schema: its map fields,
// and the sub-message fields whose types can hold a map somewhere below. Everything else is
// never visited.
struct Plan {
    struct MapField {
        const FieldDescriptor* field;
        const FieldDescriptor* key;  ///< field 1 of the entry type
        const Reflection* entryReflection;
        bool textKey;
        const Plan* entries;  ///< the entry type's plan when its values can hold maps, else null
    };
    struct SubField {
        const FieldDescriptor* field;
        const Plan* plan;
    };
    const Reflection* reflection;  ///< of the generated type
    std::vector<MapField> maps;
    std::vector<SubField> subs;
};

class Plans {
public:
    Plans() {
        const FileDescriptor& wire = ProtocolReflection::WireDescriptor();
        std::vector<const Descriptor*> types;
        for (int i = 0; i < wire.message_type_count(); ++i) Collect(wire.message_type(i), types);

        // A type can hold a map when it has a map field or a message field of such a type.
        std::unordered_map<const Descriptor*, bool> holds;
        for (const Descriptor* type : types) holds[type] = false;
        for (bool changed = true; changed;) {
            changed = false;
            for (const Descriptor* type : types) {
                if (holds[type]) continue;
                for (int f = 0; f < type->field_count(); ++f) {
                    const FieldDescriptor* field = type->field(f);
                    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
                    if (IsMap(type, field) || holds[field->message_type()]) {
                        holds[type] = changed = true;
                        break;
                    }
                }
            }
        }
        for (const Descriptor* type : types) {
            if (!holds[type]) continue;
            const Message* prototype = MessageFactory::generated_factory()->GetPrototype(type);
            if (prototype == nullptr) continue;
            auto plan = std::make_unique<Plan>();
            plan->reflection = prototype->GetReflection();
            plans_.emplace(type, std::move(plan));
        }
        for (const auto& [type, plan] : plans_) {
            for (int f = 0; f < type->field_count(); ++f) {
                const FieldDescriptor* field = type->field(f);
                if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
                const Plan* inner = Find(field->message_type());
                if (IsMap(type, field)) {
                    const FieldDescriptor* key = field->message_type()->FindFieldByNumber(1);
                    if (key == nullptr) continue;
                    const Message* entry = MessageFactory::generated_factory()->GetPrototype(field->message_type());
                    if (entry == nullptr) continue;
                    plan->maps.push_back({field, key, entry->GetReflection(),
                                          key->cpp_type() == FieldDescriptor::CPPTYPE_STRING, inner});
                } else if (inner != nullptr) {
                    plan->subs.push_back({field, inner});
                }
            }
        }
    }

    /// The plan of a generated type; null for a type that can hold no map (or is not ours).
    const Plan* Find(const Descriptor* type) const {
        auto found = plans_.find(type);
        return found == plans_.end() ? nullptr : found->second.get();
    }

private:
    static void Collect(const Descriptor* type, std::vector<const Descriptor*>& out) {
        out.push_back(type);
        for (int i = 0; i < type->nested_type_count(); ++i) Collect(type->nested_type(i), out);
    }

    // The generated types list maps as entry lists; the reviewed schema says which they are.
    static bool IsMap(const Descriptor* wireType, const FieldDescriptor* field) {
        if (!field->is_repeated()) return false;
        const Descriptor* schemaType = ProtocolReflection::SchemaMessage(*wireType);
        const FieldDescriptor* schemaField =
            schemaType == nullptr ? nullptr : schemaType->FindFieldByNumber(field->number());
        return schemaField != nullptr && schemaField->is_map();
    }

    std::unordered_map<const Descriptor*, std::unique_ptr<Plan>> plans_;
};

const Plans& AllPlans() {
    static const Plans plans;
    return plans;
}

// Buffers kept between calls on one thread, so that collapsing allocates nothing once warm.
struct Scratch {
    std::vector<std::string_view> texts;
    std::vector<std::uint64_t> numbers;
    std::vector<std::string> copies;  // only for keys the runtime does not hold as strings
    std::string buffer;
    std::vector<int> table;  // open addressing: a place in `order` + 1, 0 for a free slot
    std::vector<int> order;
};

// All keys of one field share a type; integers and booleans compare by their 64 bits.
std::uint64_t NumberKey(const Reflection& reflection, const Message& entry, const FieldDescriptor* key) {
    switch (key->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return static_cast<std::uint64_t>(reflection.GetInt32(entry, key));
        case FieldDescriptor::CPPTYPE_INT64:
            return static_cast<std::uint64_t>(reflection.GetInt64(entry, key));
        case FieldDescriptor::CPPTYPE_UINT32:
            return reflection.GetUInt32(entry, key);
        case FieldDescriptor::CPPTYPE_UINT64:
            return reflection.GetUInt64(entry, key);
        case FieldDescriptor::CPPTYPE_BOOL:
            return reflection.GetBool(entry, key) ? 1 : 0;
        default:
            return 0;
    }
}

// For each distinct key in order of first arrival, the index of its last entry. Gives false,
// filling nothing, when no key repeats (the usual case).
template <class Key>
bool DistinctOrder(const std::vector<Key>& keys, Scratch& scratch) {
    const std::size_t size = keys.size();
    // Small maps: comparing every pair costs less than hashing.
    if (size <= 16) {
        bool repeats = false;
        for (std::size_t i = 1; i < size && !repeats; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (keys[i] == keys[j]) {
                    repeats = true;
                    break;
                }
            }
        }
        if (!repeats) return false;
    }
    // A hash set of first places, each slot pointing at its key's entry in `order`.
    std::size_t capacity = 32;
    while (capacity < 2 * size) capacity *= 2;
    std::vector<int>& table = scratch.table;
    table.assign(capacity, 0);
    std::vector<int>& order = scratch.order;
    order.clear();
    const std::hash<Key> hash;
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t at = hash(keys[i]) & (capacity - 1);
        while (table[at] != 0 && keys[static_cast<std::size_t>(order[table[at] - 1])] != keys[i]) {
            at = (at + 1) & (capacity - 1);
        }
        if (table[at] == 0) {
            order.push_back(static_cast<int>(i));
            table[at] = static_cast<int>(order.size());
        } else {
            order[table[at] - 1] = static_cast<int>(i);  // a later value for a key already placed
        }
    }
    return order.size() != size;
}

// Same rule as OrderedMapView::Normalize: keep the last entry of each key at its first place.
void CollapseRepeatedKeys(Message& message, const Reflection* reflection, const Plan::MapField& map, Scratch& scratch) {
    const int size = reflection->FieldSize(message, map.field);
    if (size < 2) return;
    const Reflection& entryReflection = *map.entryReflection;
    // One look-up of the list instead of one per entry. A list of generated messages hands out
    // its own elements, so no scratch message is needed.
    const auto entries = reflection->GetRepeatedFieldRef<Message>(message, map.field);
    bool repeats = false;
    if (map.textKey) {
        scratch.texts.clear();
        scratch.copies.clear();
        for (int i = 0; i < size; ++i) {
            const Message& entry = entries.Get(i, nullptr);
            const std::string& key = entryReflection.GetStringReference(entry, map.key, &scratch.buffer);
            if (&key != &scratch.buffer) {
                scratch.texts.emplace_back(key);
                continue;
            }
            // Reserved for every key up front, so no copy moves while views to it exist.
            if (scratch.copies.empty()) scratch.copies.reserve(static_cast<std::size_t>(size));
            scratch.copies.push_back(key);
            scratch.texts.emplace_back(scratch.copies.back());
        }
        repeats = DistinctOrder(scratch.texts, scratch);
    } else {
        scratch.numbers.clear();
        for (int i = 0; i < size; ++i) {
            scratch.numbers.push_back(NumberKey(entryReflection, entries.Get(i, nullptr), map.key));
        }
        repeats = DistinctOrder(scratch.numbers, scratch);
    }
    if (!repeats) return;
    const std::vector<int>& order = scratch.order;
    const int distinct = static_cast<int>(order.size());
    // Swapping moves entry pointers only; the order was read before any of them moved.
    for (int k = 0; k < distinct; ++k) {
        if (order[k] != k) reflection->SwapElements(&message, map.field, k, order[k]);
    }
    for (int i = distinct; i < size; ++i) reflection->RemoveLast(&message, map.field);
}

// Each element of a repeated message field.
void NormalizeEach(Message& message, const Reflection* reflection, const FieldDescriptor* field, const Plan& plan,
                   Scratch& scratch);

void Normalize(Message& message, const Plan& plan, Scratch& scratch) {
    const Reflection* reflection = plan.reflection;
    for (const Plan::MapField& map : plan.maps) {
        CollapseRepeatedKeys(message, reflection, map, scratch);
        if (map.entries != nullptr) NormalizeEach(message, reflection, map.field, *map.entries, scratch);
    }
    for (const Plan::SubField& sub : plan.subs) {
        if (sub.field->is_repeated()) {
            NormalizeEach(message, reflection, sub.field, *sub.plan, scratch);
        } else if (reflection->HasField(message, sub.field)) {
            Normalize(*reflection->MutableMessage(&message, sub.field), *sub.plan, scratch);
        }
    }
}

void NormalizeEach(Message& message, const Reflection* reflection, const FieldDescriptor* field, const Plan& plan,
                   Scratch& scratch) {
    const int size = reflection->FieldSize(message, field);
    for (int j = 0; j < size; ++j) Normalize(*reflection->MutableRepeatedMessage(&message, field, j), plan, scratch);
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
    const Plan* plan = AllPlans().Find(message.GetDescriptor());
    // Plans hold the generated types' reflection; a message of another kind is left alone.
    if (plan != nullptr && message.GetReflection() == plan->reflection) {
        thread_local Scratch scratch;
        Normalize(message, *plan, scratch);
    }
}

}  // namespace plumvale
