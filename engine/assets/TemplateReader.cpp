// The template and scene file reader: structure first, then fields and references.
#include "engine/assets/TemplateReader.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/assets/registry/detail/JsonFields.h"

namespace engine {
namespace {

using nlohmann::json;

// The message of a refused value, with the JSON path inside the field when there is one.
std::string Describe(const json::exception& error, std::string& innerPath) {
    // Recognised by its dynamic type, since the handlers catch the json::exception base. Only this
    // kind of error carries a path, so for others innerPath keeps the value the caller gave it,
    // which is empty at both call sites.
    if (const auto* data = dynamic_cast<const DataFormatError*>(&error)) {
        innerPath = data->Path();
        return data->Detail();
    }
    std::string_view detail = error.what();
    // Strips the library's own prefix: "[json.exception.type_error.302] type must be number"
    // becomes "type must be number". The cut skips two characters, the bracket and the space; a
    // message without that prefix passes whole.
    if (auto cut = detail.find("] "); detail.starts_with("[json.exception.") && cut != std::string_view::npos) {
        detail.remove_prefix(cut + 2);
    }
    return std::string(detail);
}

// Reads one parsed document in two passes. ReadObject walks the tree and appends the objects to
// nodes_, with their raw field objects at the same index in pending_; ReadFields then converts the
// fields. The field readers get this object as their context and come back through ObjectAt,
// ComponentAt and AssetAt. The document must outlive the reader, because pending_ points into it.
class Reader final : public TemplateReadContext {
public:
    Reader(AssetLoadContext& assets, std::string file) : assets_(assets), file_(std::move(file)) {}

    std::vector<TemplateNode> ReadRoots(const json& document, bool scene) {
        try {
            if (scene) {
                detail::CheckKnownMembers(document, {"format", "objects"});
            } else {
                detail::CheckKnownMembers(document, {"format", "root"});
            }
            int format = 0;
            strict_json::ReadField(document, "format", format);
            if (format != 1) detail::FailField("format", "this reader knows format 1 only");
        } catch (const json::exception& e) {
            Fail({}, {}, {}, e);
        }
        if (scene) {
            const json* objects = nullptr;
            if (auto found = document.find("objects"); found != document.end()) objects = &*found;
            if (objects == nullptr || !objects->is_array()) Refuse("\"objects\" must be a list of objects");
            // Parent -1 and an empty parent path mark a root object. An empty list passes and
            // gives a scene without objects.
            for (const auto& object : *objects) ReadObject(object, -1, "");
        } else {
            auto found = document.find("root");
            if (found == document.end()) Refuse("a template needs its \"root\" object");
            ReadObject(*found, -1, "");
        }
        // Starts only when the whole tree is in, because a reference may point forward: a field of
        // "Shop" can name "Shop/Panel", which has a higher index. Duplicate paths are also known
        // for certain only then.
        for (std::size_t i = 0; i < nodes_.size(); ++i) ReadFields(i);
        // Empties the reader, so one Reader serves one ReadRoots call.
        return std::move(nodes_);
    }

    int ObjectAt(const std::string& path) override {
        // Has to come before the lookup: byPath_ still holds the first object of a duplicated path
        // and would quietly return it. Duplicate paths are accepted in a file as long as no
        // reference uses them.
        if (ambiguous_.count(path) != 0) {
            throw DataFormatError(405, {}, "\"" + path + "\" names more than one object of " + file_);
        }
        auto found = byPath_.find(path);
        if (found == byPath_.end()) throw DataFormatError(405, {}, "no object \"" + path + "\" in " + file_);
        return found->second;
    }

    ComponentSlot ComponentAt(const std::string& path, const std::string& typeName,
                              const std::function<bool(const ComponentType&)>& accepts,
                              const std::string& wanted) override {
        // With a type name, the first component of that name decides, and a type that is not
        // accepted is an error. Without one, unsuitable components are skipped and the first
        // accepted one in file order wins: for RectTransform, Image, Button and a wanted Graphic,
        // that is index 1.
        int node = ObjectAt(path);
        const auto& components = pending_[static_cast<std::size_t>(node)];
        for (std::size_t i = 0; i < components.size(); ++i) {
            const ComponentType& type = *components[i].type;
            if (!typeName.empty() && type.Name() != typeName) continue;
            if (!accepts(type)) {
                if (typeName.empty()) continue;
                throw DataFormatError(405, {}, "the component " + typeName + " of \"" + path + "\" is not " + wanted);
            }
            return ComponentSlot{node, static_cast<int>(i), {}, nullptr};
        }
        if (!typeName.empty()) throw DataFormatError(405, {}, "\"" + path + "\" has no component " + typeName);
        throw DataFormatError(405, {}, "\"" + path + "\" has no component that is " + wanted);
    }

    // Does no range check, so the slot must be one that ComponentAt returned for this document.
    const ComponentType& TypeAt(ComponentSlot slot) const override {
        return *pending_[static_cast<std::size_t>(slot.node)][static_cast<std::size_t>(slot.index)].type;
    }

    std::shared_ptr<void> AssetAt(const std::string& address, std::type_index type) override {
        std::string error;
        AssetHandle handle = assets_.LoadDependency(address, error);
        if (!handle.IsValid()) throw DataFormatError(405, {}, "asset \"" + address + "\" does not load: " + error);
        // The comparison is exact: an asset whose type merely derives from the wanted one is
        // refused. The returned pointer has lost its type, so this check is what allows the caller
        // to cast it back.
        if (handle.Type() != type) {
            throw DataFormatError(
                405, {},
                "asset \"" + address + "\" is a " + handle.TypeName() + ", not a " + AssetRegistry::TypeName(type));
        }
        return handle.Object();
    }

private:
    struct PendingComponent {
        const ComponentType* type = nullptr;
        // Points into the parsed document; null when the component has no "fields" member or a
        // null one.
        const json* fields = nullptr;
    };

    // TemplateFileError is not a json::exception, so the handlers in this class let it through and
    // a message gets its place once.
    [[noreturn]] void Refuse(const std::string& detail) { throw TemplateFileError(file_ + ": " + detail); }

    // Throws the error of one value with its place: object, component, field.
    [[noreturn]] void Fail(const std::string& objectPath, const std::string& component, const std::string& field,
                           const json::exception& error) {
        std::string inner;
        std::string detail = Describe(error, inner);
        std::string where = file_;
        if (!objectPath.empty()) where += ": object \"" + objectPath + "\"";
        if (!component.empty()) where += ", component " + component;
        std::string member = field;
        // Joins the field with the path inside its value: "target" and "object" give
        // "target.object", "target" and "[2]" give "target[2]". With no field, the inner path
        // stands alone.
        if (!inner.empty()) member += (member.empty() || inner.front() == '[' ? "" : ".") + inner;
        if (!member.empty()) where += (objectPath.empty() ? ": " : ", ") + std::string("field \"") + member + "\"";
        throw TemplateFileError(where + ": " + detail);
    }

    // Appends the object, then its children depth first, so a parent's index is lower than those
    // of its descendants and siblings keep their file order.
    void ReadObject(const json& object, int parent, const std::string& parentPath) {
        std::string name;
        try {
            if (!object.is_object()) strict_json::Fail(object, "an object");
            strict_json::ReadField(object, "name", name);
            // The slash separates names in paths: an object called "A/B" could not be told from a
            // child "B" of "A".
            if (name.empty() || name.find('/') != std::string::npos) {
                detail::FailField("name", "an object name is not empty and has no \"/\"");
            }
        } catch (const json::exception& e) {
            // The object has no usable name yet, so a bad child of "Shop" is reported as "Shop/?"
            // and a bad root with the file alone.
            Fail(parentPath.empty() ? std::string() : parentPath + "/?", {}, {}, e);
        }
        TemplateNode node;
        node.name = name;
        node.parent = parent;
        node.path = parentPath.empty() ? name : parentPath + "/" + name;
        std::vector<PendingComponent> components;
        const json* children = nullptr;
        try {
            detail::CheckKnownMembers(object,
                                      {"name", "tag", "layer", "active", "transform", "components", "children"});
            // Optional members are read only when present; otherwise the node keeps the value
            // TemplateNode starts with.
            if (object.contains("tag")) {
                strict_json::ReadField(object, "tag", node.tag);
                if (node.tag.empty()) detail::FailField("tag", "must not be empty");
            }
            if (object.contains("layer")) {
                strict_json::ReadField(object, "layer", node.layer);
                if (node.layer < 0 || node.layer > 31) detail::FailField("layer", "must be 0 to 31");
            }
            if (object.contains("active")) strict_json::ReadField(object, "active", node.active);
            if (auto transform = object.find("transform"); transform != object.end()) {
                try {
                    detail::CheckKnownMembers(*transform, {"position", "rotation", "scale"});
                    if (transform->contains("position")) {
                        node.position = detail::ReadMember(*transform, "position", detail::ReadVector3);
                    }
                    if (transform->contains("rotation")) {
                        node.rotation = detail::ReadMember(*transform, "rotation", detail::ReadVector3);
                    }
                    if (transform->contains("scale")) {
                        node.scale = detail::ReadMember(*transform, "scale", detail::ReadVector3);
                    }
                } catch (const json::exception& e) {
                    // Passes the enclosing member's name along with the error; the outer handler
                    // then adds the object's path.
                    strict_json::Rethrow("transform", e);
                }
            }
            if (auto list = object.find("components"); list != object.end() && !list->is_null()) {
                if (!list->is_array()) strict_json::FailField("components", *list, "a list of components");
                for (std::size_t i = 0; i < list->size(); ++i) {
                    const json& record = (*list)[i];
                    try {
                        detail::CheckKnownMembers(record, {"type", "enabled", "fields"});
                        std::string typeName;
                        strict_json::ReadField(record, "type", typeName);
                        // The type must be registered before the file is read. The pointer is kept
                        // in the node, which outlives this reader.
                        const ComponentType* type = ComponentRegistry::Find(typeName);
                        if (type == nullptr) detail::FailField("type", "unknown component type \"" + typeName + "\"");
                        TemplateComponent component;
                        component.type = type;
                        if (record.contains("enabled")) strict_json::ReadField(record, "enabled", component.enabled);
                        const json* fields = nullptr;
                        if (auto found = record.find("fields"); found != record.end() && !found->is_null()) {
                            if (!found->is_object()) strict_json::FailField("fields", *found, "an object of fields");
                            fields = &*found;
                        }
                        // Both lists grow together, after all checks of the record, so one index
                        // fits both. ReadFields and the slots from ComponentAt depend on that.
                        node.components.push_back(std::move(component));
                        components.push_back(PendingComponent{type, fields});
                    } catch (const json::exception& e) {
                        strict_json::Rethrow("components[" + std::to_string(i) + "]", e);
                    }
                }
            }
            if (auto found = object.find("children"); found != object.end() && !found->is_null()) {
                if (!found->is_array()) strict_json::FailField("children", *found, "a list of objects");
                children = &*found;
            }
        } catch (const json::exception& e) {
            Fail(node.path, {}, {}, e);
        }

        int index = static_cast<int>(nodes_.size());
        // emplace keeps the first entry when the path is taken. Two children "Item" of "Shop" at
        // indexes 1 and 2 leave 1 in byPath_ and put "Shop/Item" into ambiguous_; paths that both
        // of them have below it become ambiguous in the same way.
        if (!byPath_.emplace(node.path, index).second) ambiguous_.insert(node.path);
        // Copied before the node is moved away. A reference into nodes_ would not do either, as
        // the recursion below can reallocate the vector.
        std::string path = node.path;
        nodes_.push_back(std::move(node));
        pending_.push_back(std::move(components));
        if (children != nullptr) {
            for (const auto& child : *children) ReadObject(child, index, path);
        }
    }

    void ReadFields(std::size_t index) {
        // This reference stays valid because nodes_ no longer grows in the second pass.
        TemplateNode& node = nodes_[index];
        for (std::size_t c = 0; c < node.components.size(); ++c) {
            TemplateComponent& component = node.components[c];
            const json* fields = pending_[index][c].fields;
            const ComponentType& type = *component.type;
            std::vector<std::pair<const detail::FieldBinding*, std::any>> given;
            if (fields != nullptr) {
                // The JSON library walks an object's keys in sorted order, not file order, so of
                // several bad fields the first by key is reported.
                for (const auto& [key, value] : fields->items()) {
                    const detail::FieldBinding* binding = type.FindField(key);
                    try {
                        if (binding == nullptr) throw DataFormatError(404, {}, "unknown field");
                        // The read function may call back into this reader to resolve an object, a
                        // component or an asset; what those throw is caught below and gets this
                        // field's place.
                        given.emplace_back(binding, binding->read(value, *this));
                    } catch (const json::exception& e) {
                        Fail(node.path, type.Name(), key, e);
                    }
                }
            }
            // Builds one value per registered field, in the type's binding order instead of key
            // order. A field missing from the file still gets an entry, with fromFile left unset.
            for (const auto& binding : type.FieldBindings()) {
                TemplateComponent::Value value;
                value.binding = &binding;
                for (auto& [fieldBinding, stored] : given) {
                    // Compares addresses, so FindField must return a pointer into the same list
                    // that FieldBindings gives.
                    if (fieldBinding == &binding) {
                        value.fromFile = true;
                        value.stored = std::move(stored);
                        break;
                    }
                }
                component.values.push_back(std::move(value));
            }
        }
    }

    AssetLoadContext& assets_;
    std::string file_;
    std::vector<TemplateNode> nodes_;
    // Same indexes as nodes_, and within an entry the same indexes as that node's components.
    std::vector<std::vector<PendingComponent>> pending_;
    std::unordered_map<std::string, int> byPath_;
    std::unordered_set<std::string> ambiguous_;
};

std::vector<TemplateNode> ReadNodes(std::string_view bytes, AssetLoadContext& context, bool scene) {
    std::string file = context.Describe();
    json document;
    try {
        document = strict_json::Parse(bytes);
    } catch (const json::exception& e) {
        std::string inner;
        // Text that does not parse has no object or field to name, so the inner path is dropped.
        throw TemplateFileError(file + ": " + Describe(e, inner));
    }
    // The document lives in this function, longer than the reader that points into it.
    Reader reader(context, file);
    return reader.ReadRoots(document, scene);
}

}  // namespace

ObjectTemplate ReadObjectTemplate(std::string_view bytes, AssetLoadContext& context) {
    return ObjectTemplate(ObjectTree(ReadNodes(bytes, context, false)));
}

SceneAsset ReadSceneAsset(std::string_view bytes, AssetLoadContext& context) {
    return SceneAsset(ObjectTree(ReadNodes(bytes, context, true)));
}

}  // namespace engine
