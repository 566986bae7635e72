// engine::GameObject: a named, engine-owned node of the scene hierarchy that holds components,
// and the free operations on objects (Destroy, Instantiate, DontDestroyOnLoad).
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/TypeRegistry.h"

namespace engine {

class Scene;
namespace detail {
struct EngineState;
}  // namespace detail

/// Created with GameObject::Create (or Instantiate, or by a scene builder); the engine owns it.
/// References and pointers to it stay valid until the end of the frame in which it is
/// destroyed; keep an engine::Ref<GameObject> across frames. Children are owned by their parent
/// and destroyed with it.
class GameObject final : public Object {
public:
    /// Creates an active object under `parent`, or as a root of the active scene (of the scene
    /// being built while a scene builder runs). Requires a running Engine.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// "Untagged" unless set.
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// The object's layer, 0 to 31 (names in Layers.h); 0 unless set. Copied by Instantiate.
    int Layer() const { return layer_; }
    /// Values outside 0 to 31 are refused with a warning.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const;
    /// Runs Awake / OnEnable / OnDisable of the affected components at once; deactivating stops
    /// the routines of every component that leaves the active hierarchy.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // ---- Hierarchy -------------------------------------------------------------------------

    GameObject* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: a root of its current scene) as the last
    /// child. With `worldPositionStays` the world position, z rotation and scale are kept.
    /// Refused with a warning when `parent` is this object or one of its descendants.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    /// Throws std::out_of_range for a bad index.
    GameObject& GetChild(std::size_t index) const;
    /// The direct children in sibling order (a snapshot).
    std::vector<GameObject*> Children() const;
    /// Position among its siblings (or among the scene's roots).
    int SiblingIndex() const;
    /// Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The first direct child named `name`, active or not.
    GameObject* FindChild(std::string_view name) const;
    /// A descendant by a relative path of names such as "Panel/Buttons/Ok", active or not.
    GameObject* Find(std::string_view path) const;
    /// True for the object itself and for every descendant of `ancestor`.
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();
    Scene& GetScene() const;

    /// Destroy was called on it or on a parent; it is still usable until the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // ---- Components ------------------------------------------------------------------------

    /// Constructs a T with `args`, attaches it and (on an active object) runs its Awake and
    /// OnEnable before returning. Components added during a pass first update in the next one.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Attaches an already constructed component (e.g. from a registry of component types).
    Component& AddComponent(std::unique_ptr<Component> component);

    /// The first component that is a T (or derived), enabled or not, or nullptr. Whether a
    /// component's type is a T is worked out once per engine and dynamic type.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = As<T>(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls `visit(T&)` for each component that is a T, in attach order, without a snapshot:
    /// `visit` must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const auto& c : components_) {
            if (T* t = As<T>(*c)) visit(*t);
        }
    }
    /// This object first, then its descendants depth first in sibling order. Inactive objects
    /// (and their subtrees) are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(
            [&](const GameObject& o) {
                found = o.GetComponent<T>();
                return found == nullptr;
            },
            includeInactive);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(
            [&](const GameObject& o) {
                for (T* t : o.GetComponents<T>()) out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }
    /// This object first, then its parents upwards.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Every attached component in attach order (a snapshot).
    std::vector<Component*> Components() const;

    // ---- Messages --------------------------------------------------------------------------

    /// Calls the handler registered for `name` on each of this object's components (enabled or
    /// not) while the object is active in the hierarchy. No receiver is not an error. Returns
    /// how many handlers ran; a handler's exception is logged at error level.
    int SendMessage(std::string_view name, const std::any& argument = {});
    /// SendMessage to this object and every active descendant.
    int BroadcastMessage(std::string_view name, const std::any& argument = {});

    /// Visits this object and its descendants depth first in sibling order until `visit`
    /// returns false; inactive subtrees are skipped unless `includeInactive`.
    template <class F>
    bool VisitSubtree(F&& visit, bool includeInactive = true) const {
        if (!includeInactive && !activeSelf_) return true;
        if (!visit(*this)) return false;
        for (const auto& child : children_) {
            if (!child->VisitSubtree(visit, includeInactive)) return false;
        }
        return true;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend struct detail::EngineState;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    /// Its place in `siblings` (its parent's children or its scene's roots), or -1 when absent.
    std::ptrdiff_t IndexIn(const std::vector<std::unique_ptr<GameObject>>& siblings) const;
    /// `component` as a T, or nullptr; the answer is kept by the component's dynamic type.
    template <class T>
    static T* As(Component& component) {
        detail::DynamicType* type = component.dynamicType_;
        if (type == nullptr) return dynamic_cast<T*>(&component);  // not filed (being freed)
        using Key = std::remove_cv_t<T>;
        const std::size_t key = detail::TypeKeyOf<Key>();
        std::ptrdiff_t offset = key < type->casts.size() ? type->casts[key] : detail::kCastUnknown;
        if (offset == detail::kCastUnknown) offset = detail::LearnCast(*type, key, &detail::CastTo<Key>, component);
        if (offset == detail::kCastNone) return nullptr;
        return static_cast<T*>(static_cast<void*>(reinterpret_cast<char*>(&component) + offset));
    }
    std::vector<std::unique_ptr<GameObject>>& SiblingList();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // meaningful on roots
    /// Where it last sat among its siblings: checked before it is trusted.
    mutable std::size_t siblingHint_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

/// Marks `object` (and its subtree) for destruction at the end of the current frame (of the
/// next frame when called between frames), or, for a delay above 0, at the end of the first
/// frame whose time on `clock` (scaled game time unless told) has reached now + `delaySeconds`.
/// Until then it stays usable (a delayed one does not read IsPendingDestroy yet); afterwards
/// every Ref reads none.
void Destroy(GameObject& object, float delaySeconds = 0.0f, ClockType clock = ClockType::Scaled);
/// Same for one component.
void Destroy(Component& component, float delaySeconds = 0.0f, ClockType clock = ClockType::Scaled);

/// Copies `original` and its subtree (names, tags, active flags, transforms and every component
/// through Component::Clone), under `parent` or as a root of the active scene. The copy's root
/// is named after the original with "(Clone)" appended. Every Ref the copied components hold
/// (fields, lists, the targets of bound event listeners and calls) that names an object or
/// component of the copied subtree names its copy; one to anything outside it is kept. Awake and
/// OnEnable run on the copy before this returns. Routines and delayed calls are not copied.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
namespace detail {
GameObject& InstantiateMapped(const GameObject& original, GameObject* parent, CloneMap& map);
}  // namespace detail

/// Copies the component's object and returns the copy of that component. Throws
/// std::logic_error when the component's type cannot be copied.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, GameObject* parent = nullptr) {
    CloneMap map;
    detail::InstantiateMapped(original.GetGameObject(), parent, map);
    T* copy = map.Find<T>(&original);
    if (copy == nullptr) throw std::logic_error("engine::Instantiate: the component could not be copied");
    return *copy;
}

/// Keeps a root object (and its subtree) alive across scene loads by moving it into the
/// "DontDestroyOnLoad" scene. A non-root object is left as it is with a warning.
void DontDestroyOnLoad(GameObject& object);

// Component members that need GameObject.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
