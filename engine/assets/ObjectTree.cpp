// Building object trees read from files, and instantiating templates.
#include "engine/assets/ObjectTree.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/registry/TemplateContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifecycleBatch.h"

namespace engine {

std::vector<int> ObjectTree::Roots() const {
    std::vector<int> roots;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].parent < 0) roots.push_back(static_cast<int>(i));
    }
    return roots;
}

// Compares whole paths exactly; should several nodes share one, the first in node order is
// returned.
int ObjectTree::Find(const std::string& path) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].path == path) return static_cast<int>(i);
    }
    return -1;
}

// Works in two passes: the first creates objects and components, the second applies field values.
// `build` mirrors the node list, so slot i belongs to node i in both passes.
std::vector<GameObject*> ObjectTree::Build(GameObject* parent, const std::string& rootSuffix) const {
    TemplateBuildContext build;
    build.objects.resize(nodes_.size(), nullptr);
    build.components.resize(nodes_.size());
    std::vector<GameObject*> roots;
    // Declared outside the try block so that it still holds back Awake and OnEnable while the
    // catch block cleans up.
    LifecycleBatch batch;
    try {
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const TemplateNode& node = nodes_[i];
            // Relies on parents preceding their children. The slot of a parent not yet made would
            // be nullptr, and the child would silently become a root.
            GameObject* under = node.parent < 0 ? parent : build.objects[static_cast<std::size_t>(node.parent)];
            GameObject& object = GameObject::Create(node.parent < 0 ? node.name + rootSuffix : node.name, under);
            // Recorded before any setter runs, so a throw further down still finds this root to
            // clean up.
            if (node.parent < 0) roots.push_back(&object);
            build.objects[i] = &object;
            object.SetTag(node.tag);
            object.SetLayer(node.layer);
            Transform& transform = object.GetTransform();
            transform.SetLocalPosition(node.position);
            transform.SetLocalEulerAngles(node.rotation);
            transform.SetLocalScale(node.scale);
            if (!node.active) object.SetActive(false);
            auto& made = build.components[i];
            made.reserve(node.components.size());
            for (const auto& component : node.components) {
                std::unique_ptr<Component> created = component.type->Create();
                // Set before the component is attached, so the object never holds it in the wrong
                // state.
                created->SetEnabled(component.enabled);
                // The object takes ownership; `made` keeps a plain pointer in file order, which
                // the second pass looks up by the same index.
                made.push_back(&object.AddComponent(std::move(created)));
            }
        }
        // Fields last: references may point at objects and components made after their owner.
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const auto& components = nodes_[i].components;
            for (std::size_t c = 0; c < components.size(); ++c) {
                Component& target = *build.components[i][c];
                for (const auto& value : components[c].values) {
                    if (value.fromFile) {
                        value.binding->apply(target, value.stored, build);
                    } else {
                        value.binding->applyDefault(target);
                    }
                }
            }
        }
    } catch (...) {
        // Still inside the batch: nothing has woken, and an inactive root never will.
        for (GameObject* root : roots) {
            root->SetActive(false);
            Destroy(*root);
        }
        throw;
    }
    return roots;
}

// Needs a tree with at least one root, since front() of an empty list is undefined. Only the first
// root is returned.
GameObject& ObjectTemplate::Instantiate(GameObject* parent) const { return *tree_.Build(parent, "(Clone)").front(); }

GameObject& ObjectTemplate::Instantiate(Vector3 position, GameObject* parent) const {
    // This outer batch outlasts the one inside Build, so the copy wakes with its final position
    // already set.
    LifecycleBatch batch;
    GameObject& root = *tree_.Build(parent, "(Clone)").front();
    // Replaces only the position; rotation and scale stay as the file gives them.
    root.GetTransform().SetPosition(position);
    return root;
}

}  // namespace engine
