// What field readers see while a template or scene file is read, and while it is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class ComponentType;
class GameObject;

/// One component of a file: the object (its index in the file's depth-first order) and the
/// component's position among that object's components. A reference to a scene's object keeps
/// its path instead (node -1) and the registered type it names, if any.
struct ComponentSlot {
    int node = -1;
    int index = -1;
    std::string scenePath;
    const ComponentType* sceneType = nullptr;
};

/// Implemented by the template reader. Every call throws engine::DataFormatError, with a
/// message that says what is wrong, when the reference does not resolve.
class TemplateReadContext {
public:
    virtual ~TemplateReadContext() = default;

    /// The object at `path` ("Root/Panel/Ok": names from the file's root object down).
    virtual int ObjectAt(const std::string& path) = 0;
    /// A component of the object at `path`: the first one registered as `typeName` when that
    /// is not empty, else the first one that `accepts`; it must be accepted either way.
    /// `wanted` names the wanted type in messages.
    virtual ComponentSlot ComponentAt(const std::string& path, const std::string& typeName,
                                      const std::function<bool(const ComponentType&)>& accepts,
                                      const std::string& wanted) = 0;
    /// The registered type of a component found by ComponentAt.
    virtual const ComponentType& TypeAt(ComponentSlot slot) const = 0;
    /// The asset at `address`, loaded from the file's own source and kept by the file's asset;
    /// it must be exactly of `type`.
    virtual std::shared_ptr<void> AssetAt(const std::string& address, std::type_index type) = 0;
};

/// The objects and components made from one file, in file order.
class TemplateBuildContext {
public:
    GameObject* ObjectAt(int node) const { return objects[static_cast<std::size_t>(node)]; }
    Component* ComponentAt(ComponentSlot slot) const {
        return components[static_cast<std::size_t>(slot.node)][static_cast<std::size_t>(slot.index)];
    }

    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;
};

}  // namespace engine
