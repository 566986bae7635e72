// The component registry: registered types by name and by C++ type, and the readers of
// reference and call records shared by the field codecs.
#include "engine/assets/registry/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Keeps the descriptions of component types under two keys and turns file records into slots,
// operations and scene objects. A description enters through Add and is findable at once, while
// its fields and operations follow through AddField and AddOperation, so a type's registration has
// to finish before a file using it is read. The record readers run while a file is read and fail
// on a bad record. FindSceneObject and FindSceneComponent run each time the file is built, and
// only warn and return null when nothing matches.
struct RegistryState {
    std::map<std::string, ComponentType*, std::less<>> byName;
    std::map<std::type_index, ComponentType*> byType;
    // Every description ever made: files read earlier keep pointing into replaced ones.
    std::vector<std::unique_ptr<ComponentType>> all;
};

// Built on first use, so a registration made during static initialization of another source file
// still finds it constructed.
RegistryState& State() {
    static RegistryState state;
    return state;
}

}  // namespace

std::vector<FieldInfo> ComponentType::Fields() const {
    std::vector<FieldInfo> out;
    out.reserve(fields_.size());
    for (const auto& field : fields_) out.push_back(field.info);
    return out;
}

const detail::FieldBinding* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : fields_) {
        if (field.info.name == name) return &field;
    }
    return nullptr;
}

// The pointer leads into the operations vector and ReadCall stores it, so adding operations to the
// same description after files are read could leave stored calls dangling.
const detail::OperationBinding* ComponentType::FindOperation(std::string_view name) const {
    for (const auto& operation : operations_) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto& state = State();
    // Taken before the move below empties `type`. The description itself is on the heap, so the
    // reference holds when `all` grows.
    ComponentType& added = *type;
    state.all.push_back(std::move(type));
    auto byName = state.byName.find(added.Name());
    // The same name with the same C++ type passes: that is a repeated registration, which replaces
    // the earlier entry.
    if (byName != state.byName.end() && byName->second->Type() != added.Type()) {
        Log::Error("[ComponentRegistry] The component name \"" + added.Name() + "\" is already taken by " +
                   TypeName(byName->second->Type()));
        // A refused description is still returned, so the builder has somewhere to write its
        // fields, but neither map leads to it.
        return added;
    }
    auto byType = state.byType.find(added.Type());
    if (byType != state.byType.end() && byType->second->Name() != added.Name()) {
        Log::Error("[ComponentRegistry] " + TypeName(added.Type()) + " is already registered as \"" +
                   byType->second->Name() + "\", not \"" + added.Name() + "\"");
        return added;
    }
    // Both maps change together and only after both checks, so a name and its C++ type lead to the
    // same description.
    state.byName[added.Name()] = &added;
    state.byType[added.Type()] = &added;
    return added;
}

// The first binding of a name wins. Registering a type again starts from a new, empty description,
// so its fields do not count as repeats.
void ComponentRegistry::AddField(ComponentType& type, detail::FieldBinding binding) {
    if (type.FindField(binding.info.name) != nullptr) {
        Log::Error("[ComponentRegistry] " + type.Name() + " registers the field \"" + binding.info.name + "\" twice");
        return;
    }
    type.fields_.push_back(std::move(binding));
}

void ComponentRegistry::AddOperation(ComponentType& type, detail::OperationBinding binding) {
    if (type.FindOperation(binding.name) != nullptr) {
        Log::Error("[ComponentRegistry] " + type.Name() + " registers the operation \"" + binding.name + "\" twice");
        return;
    }
    type.operations_.push_back(std::move(binding));
}

// The result stays valid after a later registration, as `all` drops nothing, but it then describes
// the type as it was before.
const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const auto& byName = State().byName;
    auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const auto& byType = State().byType;
    auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : State().byName) names.push_back(name);
    return names;
}

namespace detail {

using nlohmann::json;

std::string ReadOptionalText(const json& value, const char* member) {
    std::string text;
    if (value.contains(member)) strict_json::ReadField(value, member, text);
    return text;
}

std::string ReadReferencePath(const json& value, bool allowComponent) {
    if (allowComponent) {
        CheckKnownMembers(value, {"object", "component"});
    } else {
        CheckKnownMembers(value, {"object"});
    }
    std::string path;
    strict_json::ReadField(value, "object", path);
    if (path.empty()) FailField("object", "must name an object of the file");
    return path;
}

std::string ReadScenePath(const json& value, bool allowComponent) {
    // Empty tells the caller to read the record as a reference within the file, which is also
    // where a value that is no object gets judged.
    if (!value.is_object() || !value.contains("scene")) return {};
    if (allowComponent) {
        CheckKnownMembers(value, {"scene", "component"});
    } else {
        CheckKnownMembers(value, {"scene"});
    }
    std::string path;
    strict_json::ReadField(value, "scene", path);
    // An empty path has to fail here: returned, it would look like a record without "scene".
    if (path.empty()) FailField("scene", "must name an object of the loaded scenes");
    return path;
}

const ComponentType* ReadSceneComponentType(const json& value, const std::function<bool(const ComponentType&)>& accepts,
                                            const std::string& wanted) {
    const std::string typeName = ReadOptionalText(value, "component");
    // Null means no type was named, and FindSceneComponent then goes by its `accepts` test alone.
    if (typeName.empty()) return nullptr;
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (type == nullptr) FailField("component", "no registered component type " + typeName);
    if (!accepts(*type)) FailField("component", "the component " + typeName + " is not " + wanted);
    return type;
}

namespace {

// `names[from..]` down from `object`, one child a name.
GameObject* Descend(GameObject& object, const std::vector<std::string>& names, std::size_t from) {
    // With `from` past the last name the loop does not run and `object` itself is the answer, as
    // for a path of one name.
    GameObject* at = &object;
    for (std::size_t i = from; i < names.size() && at != nullptr; ++i) {
        GameObject* next = nullptr;
        for (GameObject* child : at->Children()) {
            // Skipping objects about to be destroyed lets a live sibling of the same name be found
            // instead.
            if (child->Name() == names[i] && !child->IsPendingDestroy()) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

// Depth first from `object`: the first whose name is names[0] and whose children lead down the rest.
GameObject* SearchFrom(GameObject& object, const std::vector<std::string>& names) {
    if (object.IsPendingDestroy()) return nullptr;
    if (object.Name() == names.front()) {
        // A matching name whose children do not lead down the rest does not end the search: for
        // "Canvas/Panel", a Canvas without a Panel is passed over and the walk goes on below it.
        if (GameObject* found = Descend(object, names, 1)) return found;
    }
    for (GameObject* child : object.Children()) {
        if (GameObject* found = SearchFrom(*child, names)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* FindSceneObject(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // "Canvas/Panel" has 12 characters: the first pass cuts at 6 and sets start to 7, the second
    // ends at 12 and sets start to 13, which stops the loop. The <= gives even an empty path one
    // (empty) name, which names.front() in SearchFrom relies on.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = SearchFrom(*root, names)) return found;
        }
    }
    Log::Warning("[Template] no object \"" + path + "\" in the loaded scenes: the reference stays empty");
    return nullptr;
}

Component* FindSceneComponent(GameObject& object, const std::string& path, const ComponentType* type,
                              const std::function<bool(Component&)>& accepts) {
    for (Component* component : object.Components()) {
        // Compares the exact dynamic type, so a component of a class derived from the named one
        // does not match.
        if (type != nullptr && std::type_index(typeid(*component)) != type->Type()) continue;
        if (accepts(*component)) return component;
    }
    Log::Warning("[Template] \"" + path + "\" of the loaded scenes has no such component: the reference stays empty");
    return nullptr;
}

StoredCall ReadCall(const json& value, TemplateReadContext& context) {
    CheckKnownMembers(value, {"object", "component", "operation", "argument"});
    std::string path;
    strict_json::ReadField(value, "object", path);
    std::string operationName;
    strict_json::ReadField(value, "operation", operationName);
    if (operationName.empty()) FailField("operation", "must name an operation");
    std::string typeName = ReadOptionalText(value, "component");
    StoredCall call;
    // The operation name is part of the test, so it has to be read before the component is looked
    // up.
    call.slot = context.ComponentAt(
        path, typeName, [&](const ComponentType& type) { return type.FindOperation(operationName) != nullptr; },
        "a component with the operation \"" + operationName + "\"");
    // The test above answers only yes or no, so the binding is fetched again from the type of the
    // slot found.
    call.operation = context.TypeAt(call.slot).FindOperation(operationName);
    if (call.operation == nullptr) {
        FailField("operation", context.TypeAt(call.slot).Name() + " has no operation \"" + operationName + "\"");
    }
    // Uses the registered name of the type found, so the call is named in full even when the file
    // leaves "component" out.
    call.name = context.TypeAt(call.slot).Name() + "." + operationName;
    auto argument = value.find("argument");
    if (call.operation->readArgument) {
        if (argument == value.end()) {
            FailField("argument", operationName + " takes an argument of type " + call.operation->argumentType);
        }
        try {
            call.argument = call.operation->readArgument(*argument, context);
        } catch (const json::exception& e) {
            strict_json::Rethrow("argument", e);
        }
    } else if (argument != value.end()) {
        // Presence alone counts: "argument": null is refused here too.
        FailField("argument", operationName + " takes no argument");
    }
    return call;
}

}  // namespace detail
}  // namespace engine
