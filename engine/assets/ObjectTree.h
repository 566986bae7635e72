// engine::ObjectTree: an object hierarchy read from a template or scene file, ready to be built
// into the running scene any number of times.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/assets/registry/ComponentType.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

/// One component of a file with its field values, every registered field accounted for.
struct TemplateComponent {
    struct Value {
        const detail::FieldBinding* binding = nullptr;
        /// False: the file leaves the field out and the registered default applies.
        bool fromFile = false;
        std::any stored;
    };
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<Value> values;
};

/// One object of a file.
struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    /// 0 to 31 (GameObject::SetLayer).
    int layer = 0;
    bool active = true;
    Vector3 position;
    Vector3 rotation;  ///< euler angles, degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    int parent = -1;   ///< index of the parent node; -1 for a root
    std::string path;  ///< "Root/Panel/Ok"
    std::vector<TemplateComponent> components;
};

/// Nodes in depth-first order (a parent before its children, siblings in file order). Every
/// type, field and reference was checked when the file was read, so building cannot fail on
/// the file's account.
class ObjectTree {
public:
    ObjectTree() = default;
    explicit ObjectTree(std::vector<TemplateNode> nodes) : nodes_(std::move(nodes)) {}

    const std::vector<TemplateNode>& Nodes() const { return nodes_; }
    /// Indices of the root nodes, in file order.
    std::vector<int> Roots() const;
    /// The node at a path, or -1.
    int Find(const std::string& path) const;

    /// Creates every object under `parent` (nullptr: as roots of the active scene, or of the
    /// scene being built), each root's name followed by `rootSuffix`, with transforms,
    /// components and fields; Awake and OnEnable run once the whole tree is bound. Returns the
    /// root objects. Should a component's constructor or setter throw, the objects made so far
    /// are deactivated and destroyed (end of frame) before the exception goes on, and none of
    /// them has woken.
    std::vector<GameObject*> Build(GameObject* parent, const std::string& rootSuffix = {}) const;

private:
    std::vector<TemplateNode> nodes_;
};

}  // namespace engine
