// GameObject: hierarchy, activation, components and messages.
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

// Keeps the object tree and tells the engine state when a change to it matters. An attached object
// is held by one list, its parent's children_ or its scene's roots_, and SiblingList picks that
// list from parent_. Activation is worked out by walking up the parents, so SetActive and
// SetParent compare the answer before and after a change and report only a real difference.
// Components enter through Attach, which sets their owner before the engine state hears of them.
// Messages go out over snapshots with liveness tokens, because a handler may change the tree or
// destroy a receiver.
GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("GameObject::SetLayer: " + std::to_string(layer) + " is no layer (0 to 31) for '" + name_ + "'");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // An object already being torn down keeps its flag, so no activation callbacks start from here
    // during destruction.
    if (activeSelf_ == active || destroying_) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    bool now = ActiveInHierarchy();
    // Under an inactive parent both answers are false, so only the object's own flag changes and
    // nothing is reported.
    if (was != now) detail::EngineState::Current().OnHierarchyActiveChanged(*this, now);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ != nullptr ? parent_->children_ : GetScene().roots_;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Returns before the list is touched, so setting the same parent again does not move the
    // object to the last place.
    if (parent == parent_) return;
    if (destroying_ || (parent != nullptr && parent->destroying_)) {
        Log::Warning("SetParent ignored: '" + name_ + "' or its new parent is being destroyed");
        return;
    }
    // IsChildOf also counts the object itself, so one test covers both cases. A cycle would make
    // every walk up parent_ endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Warning("SetParent refused: '" + parent->name_ + "' is '" + name_ + "' itself or one of its descendants");
        return;
    }
    // The world values, the active state and the scene all depend on the old chain of parents, so
    // they are read before parent_ changes.
    Vector3 position = transform_.Position();
    Vector3 euler = transform_.EulerAngles();
    Vector3 scale = transform_.LossyScale();
    bool was = ActiveInHierarchy();
    Scene& scene = GetScene();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out of the slot first; erasing a slot that still owned this object would
    // destroy it in the middle of the call.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (parent != nullptr) {
        parent_ = parent;
        // Only roots carry a scene. Descendants find theirs through GetScene, so moving a whole
        // subtree needs no update below this object.
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
        // A parent already marked for destruction passes the mark on to an object that joins it
        // late.
        if (parent->pendingDestroy_) detail::EngineState::Current().MarkPending(*this);
    } else {
        parent_ = nullptr;
        scene_ = &scene;
        scene.roots_.push_back(std::move(self));
    }
    auto& state = detail::EngineState::Current();
    state.FrameOrderChanged(*this);
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetEulerAngles(euler);
        // The local scale is the old world scale divided by the parent's: a world x of 6 under a
        // parent scale of 2 gives 3. An axis where the parent's scale is 0 keeps its local value,
        // which avoids a division by zero.
        Vector3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vector3::One();
        Vector3 local = transform_.LocalScale();
        if (parentScale.x != 0.0f) local.x = scale.x / parentScale.x;
        if (parentScale.y != 0.0f) local.y = scale.y / parentScale.y;
        if (parentScale.z != 0.0f) local.z = scale.z / parentScale.z;
        transform_.SetLocalScale(local);
    }
    bool now = ActiveInHierarchy();
    // Reported last, so callbacks see the final parent, list place and transform.
    if (was != now) state.OnHierarchyActiveChanged(*this, now);
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("GameObject::GetChild: '" + name_ + "' has no child " + std::to_string(index));
    }
    return *children_[index];
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

std::ptrdiff_t GameObject::IndexIn(const std::vector<std::unique_ptr<GameObject>>& siblings) const {
    // The hint may be stale after siblings move or leave, so both the range and the slot are
    // checked; a wrong hint costs only a search.
    if (siblingHint_ < siblings.size() && siblings[siblingHint_].get() == this) {
        return static_cast<std::ptrdiff_t>(siblingHint_);
    }
    // Newer objects sit at the end, and they are the ones most often looked for.
    for (std::size_t i = siblings.size(); i-- > 0;) {
        if (siblings[i].get() == this) {
            siblingHint_ = i;
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

int GameObject::SiblingIndex() const {
    const std::ptrdiff_t index = IndexIn(const_cast<GameObject*>(this)->SiblingList());
    return index < 0 ? 0 : static_cast<int>(index);
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int current = SiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // With four siblings, 9 becomes 3 and -2 becomes 0.
    int target = std::clamp(index, 0, last);
    if (target == current) return;
    auto self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    // The target counts places in the finished list. Moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D.
    list.insert(list.begin() + target, std::move(self));
    detail::EngineState::Current().FrameOrderChanged(*this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Panel//Ok" and "/Panel/Ok" read like "Panel/Ok".
        if (part.empty()) continue;
        // The first child with the name is followed and there is no backtracking, so a later
        // sibling of the same name is not searched.
        current = current->FindChild(part);
        if (current == nullptr) return nullptr;
    }
    // An empty path, or one made only of slashes, never leaves this object and gives nullptr.
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o;
}

Scene& GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    return *o->scene_;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw std::invalid_argument("GameObject::AddComponent: null component");
    // Taken before the move, which leaves the pointer empty.
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (component->owner_ != nullptr) throw std::logic_error("GameObject::AddComponent: component already attached");
    Component& c = *component;
    c.owner_ = this;
    // A component added to an object on its way out takes over the object's destruction flags.
    if (pendingDestroy_) c.pendingDestroy_ = true;
    if (destroying_) c.destroying_ = true;
    // Stored before the engine state is told, so the component is already in the list when its
    // callbacks run. The reference stays valid because only the pointer moves.
    components_.push_back(std::move(component));
    auto& state = detail::EngineState::Current();
    state.Register(c);
    state.OnComponentAttached(c);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

int GameObject::SendMessage(std::string_view name, const std::any& argument) {
    if (!ActiveInHierarchy()) return 0;
    auto& state = detail::EngineState::Current();
    detail::ScratchPool<std::pair<std::shared_ptr<detail::Liveness>, Component*>>::Lease receivers(
        state.guardedScratch);
    // Handlers may add or remove components, so the loop below runs over this copy. The shared
    // token can still be read after its component is gone, and it is checked before the pointer is
    // used.
    for (const auto& c : components_) receivers->emplace_back(c->LivenessToken(), c.get());
    int count = 0;
    for (auto& [life, component] : *receivers) {
        if (!life->alive) continue;
        // Sharing ownership keeps the handler alive while it runs, even if it replaces or removes
        // its own registration.
        std::shared_ptr<const Component::MessageHandler> handler;
        for (auto& [key, h] : component->messages_) {
            if (key == name) handler = h;
        }
        if (!handler || !*handler) continue;
        // Counted before the call, so a handler that throws is included in the result.
        ++count;
        try {
            (*handler)(argument);
        } catch (...) {
            // The exception stops here, and the remaining components still get the message.
            detail::EngineState::ReportException("message \"" + std::string(name) + "\"", component,
                                                 std::current_exception());
        }
    }
    return count;
}

int GameObject::BroadcastMessage(std::string_view name, const std::any& argument) {
    std::vector<std::pair<std::shared_ptr<detail::Liveness>, GameObject*>> targets;
    VisitSubtree(
        [&](const GameObject& o) {
            targets.emplace_back(o.LivenessToken(), const_cast<GameObject*>(&o));
            return true;
        },
        false);
    int count = 0;
    // The targets were collected before any handler ran. One destroyed since is skipped by its
    // token, and one deactivated since adds 0 because SendMessage checks the hierarchy again.
    for (auto& [life, object] : targets) {
        if (life->alive) count += object->SendMessage(name, argument);
    }
    return count;
}

// ---- Free operations ----------------------------------------------------------------------

void Destroy(GameObject& object, float delaySeconds, ClockType clock) {
    Engine::Current().Destroy(object, delaySeconds, clock);
}
void Destroy(Component& component, float delaySeconds, ClockType clock) {
    Engine::Current().Destroy(component, delaySeconds, clock);
}
GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current().Instantiate(original, parent);
}
void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

namespace detail {
GameObject& InstantiateMapped(const GameObject& original, GameObject* parent, CloneMap& map) {
    // The caller's map is handed through so that the component form of Instantiate can look up its
    // copy afterwards.
    return Engine::Current().state_->Instantiate(original, parent, map);
}
}  // namespace detail

}  // namespace engine
