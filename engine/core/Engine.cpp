// The engine: frame loop, lifecycle, deferred destruction, finding and scene loading.
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "engine/core/Application.h"
#include "engine/core/DestroyHooks.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Input.h"
#include "engine/core/LifecycleBatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

/// Completes when its scene load has been performed.
class SceneLoadOperation final : public AsyncOperation {
public:
    using AsyncOperation::Complete;
};

namespace {
Engine* g_current = nullptr;
}  // namespace

namespace detail {

std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

EngineState::EngineState(Engine& owner) : engine(owner) {
    dontDestroyOnLoad.reset(new Scene("DontDestroyOnLoad", 0));
    active = &NewScene("Untitled");
}

Scheduler* EngineState::CurrentScheduler() {
    Engine* e = Engine::TryCurrent();
    return e != nullptr ? &e->state_->scheduler : nullptr;
}

void EngineState::ReportException(std::string_view what, const Component* component, std::exception_ptr error) {
    std::string where;
    if (component != nullptr && component->IsAlive() && component->owner_ != nullptr) {
        where = " of '" + component->Name() + "' (" + TypeName(typeid(*component)) + ")";
    }
    Log::Error("Exception in " + std::string(what) + where + ": " + DescribeException(error));
}

// ---- Objects and lifecycle -------------------------------------------------------------------

GameObject& EngineState::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject& ref = *object;
    if (parent != nullptr) {
        ref.parent_ = parent;
        if (parent->pendingDestroy_) ref.pendingDestroy_ = true;
        if (parent->destroying_) ref.destroying_ = true;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = buildTarget != nullptr ? *buildTarget : *active;
        ref.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    return ref;
}

GameObject& EngineState::CloneTree(const GameObject& source, GameObject* parent, CloneMap& map) {
    GameObject& copy = CreateObject(source.name_, parent);
    copy.tag_ = source.tag_;
    copy.activeSelf_ = source.activeSelf_;
    copy.transform_.SetLocalPosition(source.transform_.LocalPosition());
    copy.transform_.SetLocalEulerAngles(source.transform_.LocalEulerAngles());
    copy.transform_.SetLocalScale(source.transform_.LocalScale());
    map.Add(source, copy);
    for (const auto& component : source.components_) {
        std::unique_ptr<Component> clone;
        Guard("Clone", component.get(), [&] { clone = component->Clone(); });
        if (!clone) {
            Log::Error("Instantiate: component " + TypeName(typeid(*component)) + " of '" + source.name_ +
                       "' cannot be copied (its type has no Clone)");
            continue;
        }
        map.Add(*component, *clone);
        copy.Attach(std::move(clone));
    }
    for (const auto& child : source.children_) CloneTree(*child, &copy, map);
    return copy;
}

GameObject& EngineState::Instantiate(const GameObject& original, GameObject* parent, CloneMap& map) {
    LifecycleBatch batch;
    GameObject& root = CloneTree(original, parent, map);
    root.name_ += "(Clone)";
    std::vector<Component*> copies;
    root.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) copies.push_back(c.get());
        return true;
    });
    for (Component* c : copies) Guard("OnCloned", c, [&] { c->OnCloned(map); });
    return root;
}

void EngineState::OnComponentAttached(Component& component) { Reconcile(component); }

void EngineState::Reconcile(Component& c) {
    if (c.destroying_ || !c.IsAlive() || c.owner_ == nullptr) return;
    GameObject& object = *c.owner_;
    bool activeNow = object.ActiveInHierarchy();
    if (!c.awoken_) {
        if (!activeNow) return;
        if (batchDepth > 0) {
            batchObjects.emplace_back(object.LivenessToken(), &object);
            return;
        }
        c.awoken_ = true;
        Guard("Awake", &c, [&] { c.Awake(); });
        if (c.destroying_ || !c.IsAlive()) return;
        activeNow = object.ActiveInHierarchy();
    }
    bool want = activeNow && c.enabled_;
    if (want && !c.enableCalled_) {
        c.enableCalled_ = true;
        Guard("OnEnable", &c, [&] { c.OnEnable(); });
    } else if (!want && c.enableCalled_) {
        c.enableCalled_ = false;
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
}

void EngineState::ReconcileSubtree(GameObject& root) {
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> components;
    root.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) components.emplace_back(c->LivenessToken(), c.get());
        return true;
    });
    for (auto& [life, c] : components) {
        if (life->alive) Reconcile(*c);
    }
}

void EngineState::OnHierarchyActiveChanged(GameObject& object, bool nowActive) {
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> components;
    object.VisitSubtree([&](const GameObject& o) {
        for (const auto& c : o.components_) components.emplace_back(c->LivenessToken(), c.get());
        return true;
    });
    if (!nowActive) {
        for (auto& [life, c] : components) {
            if (life->alive && !c->owner_->ActiveInHierarchy()) scheduler.StopOwnedBy(*c);
        }
    }
    for (auto& [life, c] : components) {
        if (life->alive) Reconcile(*c);
    }
}

void EngineState::FlushBatch() {
    auto recorded = std::move(batchObjects);
    batchObjects.clear();
    std::vector<std::pair<std::shared_ptr<Liveness>, GameObject*>> roots;
    std::unordered_set<GameObject*> seen;
    for (auto& [life, object] : recorded) {
        if (!life->alive) continue;
        GameObject& root = object->Root();
        if (seen.insert(&root).second) roots.emplace_back(root.LivenessToken(), &root);
    }
    for (auto& [life, root] : roots) {
        if (life->alive) ReconcileSubtree(*root);
    }
}

// ---- Passes ----------------------------------------------------------------------------------

void EngineState::CollectLive(std::vector<Component*>& out) const {
    auto visitScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots_) {
            root->VisitSubtree(
                [&](const GameObject& o) {
                    for (const auto& c : o.components_) {
                        if (c->enableCalled_ && !c->pendingDestroy_) out.push_back(c.get());
                    }
                    return true;
                },
                false);
        }
    };
    for (const auto& scene : scenes) visitScene(*scene);
    visitScene(*dontDestroyOnLoad);
}

void EngineState::UpdatePass() {
    std::vector<Component*> live;
    CollectLive(live);
    for (Component* c : live) {
        if (!c->started_ && c->enableCalled_ && !c->pendingDestroy_) {
            c->started_ = true;
            Guard("Start", c, [&] { c->Start(); });
        }
    }
    for (Component* c : live) {
        if (c->started_ && c->enableCalled_ && !c->pendingDestroy_) Guard("Update", c, [&] { c->Update(); });
    }
}

void EngineState::LateUpdatePass() {
    std::vector<Component*> live;
    CollectLive(live);
    for (Component* c : live) {
        if (c->started_ && c->enableCalled_ && !c->pendingDestroy_) Guard("LateUpdate", c, [&] { c->LateUpdate(); });
    }
}

void EngineState::ForEachEnabled(const std::function<void(Component&)>& call) {
    std::vector<Component*> live;
    CollectLive(live);
    std::vector<std::pair<std::shared_ptr<Liveness>, Component*>> guarded;
    for (Component* c : live) guarded.emplace_back(c->LivenessToken(), c);
    for (auto& [life, c] : guarded) {
        if (life->alive && c->enableCalled_) call(*c);
    }
}

void EngineState::RunInvokes() {
    auto snapshot = invokes;
    for (auto& entry : snapshot) {
        if (entry->cancelled || !entry->life->alive || entry->owner->pendingDestroy_) continue;
        if (entry->lastFrame >= clock.frameCount || clock.scaledTime + kTimeTolerance < entry->due) continue;
        entry->lastFrame = clock.frameCount;
        if (!entry->repeating) entry->cancelled = true;
        auto call = entry->call;
        Guard("an invoked call", entry->owner, [&] { call(); });
        if (entry->repeating && !entry->cancelled) {
            entry->due = entry->rate > 0.0 ? entry->due + entry->rate : clock.scaledTime;
        }
    }
    std::erase_if(invokes, [](const auto& e) { return e->cancelled || !e->life->alive; });
}

void EngineState::CancelInvokesOf(const Component& component) {
    for (auto& e : invokes) {
        if (e->owner == &component) e->cancelled = true;
    }
}

// ---- Destroy ---------------------------------------------------------------------------------

void EngineState::MarkPending(GameObject& object) {
    object.VisitSubtree([](const GameObject& o) {
        auto& g = const_cast<GameObject&>(o);
        g.pendingDestroy_ = true;
        for (auto& c : g.components_) c->pendingDestroy_ = true;
        return true;
    });
}

void EngineState::Destroy(GameObject& object, float delaySeconds) {
    if (!object.IsAlive() || object.pendingDestroy_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({clock.scaledTime + delaySeconds, object.LivenessToken(), &object, nullptr});
        return;
    }
    MarkPending(object);
    pendingObjects.emplace_back(object.LivenessToken(), &object);
}

void EngineState::Destroy(Component& component, float delaySeconds) {
    if (!component.IsAlive() || component.pendingDestroy_) return;
    if (delaySeconds > 0.0f) {
        delayedDestroys.push_back({clock.scaledTime + delaySeconds, component.LivenessToken(), nullptr, &component});
        return;
    }
    component.pendingDestroy_ = true;
    pendingComponents.emplace_back(component.LivenessToken(), &component);
}

void EngineState::ProcessDestroys() {
    auto delayed = std::move(delayedDestroys);
    delayedDestroys.clear();
    for (auto& d : delayed) {
        if (!d.life->alive) continue;
        if (clock.scaledTime + kTimeTolerance < d.due) {
            delayedDestroys.push_back(d);
        } else if (d.object != nullptr) {
            Destroy(*d.object, 0.0f);
        } else {
            Destroy(*d.component, 0.0f);
        }
    }
    while (!pendingComponents.empty() || !pendingObjects.empty()) {
        auto components = std::move(pendingComponents);
        pendingComponents.clear();
        auto objects = std::move(pendingObjects);
        pendingObjects.clear();
        for (auto& [life, c] : components) {
            if (life->alive) DestroyComponentNow(*c);
        }
        for (auto& [life, o] : objects) {
            if (life->alive) DestroyObjectNow(*o);
        }
    }
    scheduler.CheckCancellations();
}

void EngineState::DestroyComponentNow(Component& c) {
    c.pendingDestroy_ = true;
    c.destroying_ = true;
    scheduler.StopOwnedBy(c);
    CancelInvokesOf(c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guard("OnDisable", &c, [&] { c.OnDisable(); });
    }
    if (c.awoken_) Guard("OnDestroy", &c, [&] { c.OnDestroy(); });
    DestroyHooks::Fire(c);
    scheduler.StopOwnedBy(c);
    CancelInvokesOf(c);
    c.MarkDead();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void EngineState::DestroyObjectNow(GameObject& object) {
    std::unordered_set<Component*> done;
    std::vector<GameObject*> objects;
    auto collect = [&] {
        objects.clear();
        object.VisitSubtree([&](const GameObject& o) {
            auto& g = const_cast<GameObject&>(o);
            g.pendingDestroy_ = true;
            g.destroying_ = true;
            objects.push_back(&g);
            return true;
        });
    };
    // Callbacks may add components or children to the dying tree; they are taken in turn.
    for (int round = 0; round < 16; ++round) {
        collect();
        std::vector<Component*> fresh;
        for (GameObject* g : objects) {
            for (auto& c : g->components_) {
                if (done.insert(c.get()).second) {
                    c->pendingDestroy_ = true;
                    c->destroying_ = true;
                    fresh.push_back(c.get());
                }
            }
        }
        if (fresh.empty()) break;
        for (Component* c : fresh) {
            scheduler.StopOwnedBy(*c);
            CancelInvokesOf(*c);
        }
        for (Component* c : fresh) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Guard("OnDisable", c, [&] { c->OnDisable(); });
            }
        }
        for (Component* c : fresh) {
            if (c->awoken_) Guard("OnDestroy", c, [&] { c->OnDestroy(); });
            DestroyHooks::Fire(*c);
        }
    }
    collect();
    for (GameObject* g : objects) {
        for (auto& c : g->components_) {
            scheduler.StopOwnedBy(*c);
            CancelInvokesOf(*c);
            c->MarkDead();
        }
        g->MarkDead();
    }
    auto& list = object.parent_ != nullptr ? object.parent_->children_ : object.GetScene().roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void EngineState::DestroyAllObjects() {
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        auto clearScene = [&](Scene& scene) {
            while (!scene.roots_.empty()) {
                any = true;
                DestroyObjectNow(*scene.roots_.front());
            }
        };
        for (auto& scene : scenes) clearScene(*scene);
        clearScene(*dontDestroyOnLoad);
        if (!any) break;
    }
    pendingObjects.clear();
    pendingComponents.clear();
    delayedDestroys.clear();
    invokes.clear();
}

// ---- Scenes ----------------------------------------------------------------------------------

SceneBuilder EngineState::FindBuilder(std::string_view name) const {
    for (const auto& [key, builder] : builders) {
        if (key == name) return builder;
    }
    for (const auto& source : sources) {
        SceneBuilder builder;
        try {
            builder = source(name);
        } catch (...) {
            ReportException("a scene source", nullptr, std::current_exception());
        }
        if (builder) return builder;
    }
    return {};
}

Scene& EngineState::NewScene(std::string name) {
    scenes.emplace_back(new Scene(std::move(name), nextSceneHandle++));
    return *scenes.back();
}

void EngineState::UnloadNow(Scene& scene) {
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.front());
    }
    scene.loaded_ = false;
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it != scenes.end()) {
        unloadedScenes.push_back(std::move(*it));
        scenes.erase(it);
    }
}

void EngineState::PerformLoad(PendingLoad& load) {
    Scene& scene = NewScene(load.name);
    if (load.mode == LoadSceneMode::Single) {
        active = &scene;
        std::vector<Scene*> old;
        for (auto& s : scenes) {
            if (s.get() != &scene) old.push_back(s.get());
        }
        for (Scene* s : old) UnloadNow(*s);
    }
    {
        LifecycleBatch batch;
        Scene* previousTarget = buildTarget;
        buildTarget = &scene;
        try {
            load.builder(scene);
        } catch (...) {
            ReportException("the builder of scene '" + load.name + "'", nullptr, std::current_exception());
        }
        buildTarget = previousTarget;
    }
    auto hooks = sceneLoadedHooks;
    for (auto& [id, hook] : hooks) {
        try {
            hook(scene, load.mode);
        } catch (...) {
            ReportException("a scene-loaded hook", nullptr, std::current_exception());
        }
    }
    if (load.operation) load.operation->Complete();
}

void EngineState::PerformUnload(int handle) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& p) { return p->Handle() == handle; });
    if (it == scenes.end()) return;
    Scene* scene = it->get();
    UnloadNow(*scene);
    if (active == scene) {
        active = scenes.empty() ? &NewScene("Untitled") : scenes.back().get();
    }
}

void EngineState::ProcessSceneLoads(bool endOfFrame) {
    if (processingLoads) return;
    processingLoads = true;
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (int handle : unloads) PerformUnload(handle);
    std::size_t index = 0;
    while (index < pendingLoads.size()) {
        if (!endOfFrame && pendingLoads[index].notBeforeFrame > clock.frameCount) {
            ++index;
            continue;
        }
        PendingLoad load = std::move(pendingLoads[index]);
        pendingLoads.erase(pendingLoads.begin() + static_cast<std::ptrdiff_t>(index));
        PerformLoad(load);
    }
    processingLoads = false;
}

}  // namespace detail

// ---- Engine ----------------------------------------------------------------------------------

Engine::Engine() {
    if (g_current != nullptr) throw std::logic_error("engine::Engine: another engine is already running");
    state_ = std::make_unique<detail::EngineState>(*this);
    g_current = this;
}

Engine::~Engine() {
    auto& s = *state_;
    s.tearingDown = true;
    s.scheduler.StopAll();
    s.DestroyAllObjects();
    s.scheduler.StopAll();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (g_current == nullptr) throw std::logic_error("engine: no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

bool Engine::InFrame() const { return state_->inFrame; }

FramePhase Engine::Phase() const { return state_->phase; }

void Engine::Tick(double unscaledDeltaSeconds) {
    auto& s = *state_;
    if (s.inFrame) throw std::logic_error("engine::Engine::Tick called from inside a frame");
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0.0) unscaledDeltaSeconds = 0.0;
    struct FrameScope {
        detail::EngineState& s;
        explicit FrameScope(detail::EngineState& state) : s(state) { s.inFrame = true; }
        ~FrameScope() {
            s.inFrame = false;
            s.phase = FramePhase::Idle;
        }
    } scope(s);

    auto& c = s.clock;
    ++c.frameCount;
    c.unscaledDelta = unscaledDeltaSeconds;
    c.scaledDelta = unscaledDeltaSeconds * static_cast<double>(c.timeScale);
    c.unscaledTime += c.unscaledDelta;
    c.scaledTime += c.scaledDelta;

    s.phase = FramePhase::Input;
    s.frameInput = std::move(s.queuedInput);
    s.queuedInput.clear();
    EngineSystems::Run(SystemPhase::Input);

    s.phase = FramePhase::FrameStart;
    EngineSystems::Run(SystemPhase::FrameStart);

    s.phase = FramePhase::Update;
    s.UpdatePass();

    s.phase = FramePhase::Routines;
    s.RunInvokes();
    s.scheduler.RunRoutinePass();

    s.phase = FramePhase::AfterRoutines;
    EngineSystems::Run(SystemPhase::AfterRoutines);

    s.phase = FramePhase::LateUpdate;
    s.LateUpdatePass();
    s.phase = FramePhase::Late;
    EngineSystems::Run(SystemPhase::Late);

    s.phase = FramePhase::EndOfFrame;
    s.scheduler.RunEndOfFramePass();
    EngineSystems::Run(SystemPhase::EndOfFrame);

    s.phase = FramePhase::Destroy;
    s.ProcessDestroys();

    s.phase = FramePhase::SceneLoad;
    s.ProcessSceneLoads(true);
}

std::uint64_t Engine::RunRealtime(const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t frames = 0;
    auto last = Clock::now();
    while (!Application::IsQuitRequested() && !Application::IsRestartRequested() && !(shouldStop && shouldStop())) {
        auto frameStart = Clock::now();
        double delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Tick(delta);
        ++frames;
        int fps = Application::TargetFrameRate();
        if (fps > 0) {
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        }
    }
    SendApplicationQuit();
    return frames;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return state_->CreateObject(std::move(name), parent);
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    return state_->Instantiate(original, parent, map);
}

void Engine::Destroy(GameObject& object, float delaySeconds) { state_->Destroy(object, delaySeconds); }

void Engine::Destroy(Component& component, float delaySeconds) { state_->Destroy(component, delaySeconds); }

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.Name() + "' is left as it is");
        return;
    }
    Scene& from = object.GetScene();
    Scene& to = *state_->dontDestroyOnLoad;
    if (&from == &to) return;
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.roots_.erase(it);
    object.scene_ = &to;
    to.roots_.push_back(std::move(moved));
}

void Engine::VisitObjects(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
    auto visitScene = [&](const Scene& scene) {
        for (const auto& root : scene.roots_) {
            bool go = root->VisitSubtree([&](const GameObject& o) { return visit(const_cast<GameObject&>(o)); },
                                         includeInactive);
            if (!go) return false;
        }
        return true;
    };
    for (const auto& scene : state_->scenes) {
        if (!visitScene(*scene)) return;
    }
    visitScene(*state_->dontDestroyOnLoad);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        GameObject* found = nullptr;
        VisitObjects(
            [&](GameObject& o) {
                if (o.Name() == nameOrPath) found = &o;
                return found == nullptr;
            },
            false);
        return found;
    }
    bool fromRoot = nameOrPath.front() == '/';
    std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.Name() != first || (fromRoot && o.Parent() != nullptr)) return true;
            GameObject* current = &o;
            std::string_view remaining = rest;
            while (current != nullptr && !remaining.empty()) {
                std::size_t next = remaining.find('/');
                std::string_view part = remaining.substr(0, next);
                remaining = next == std::string_view::npos ? std::string_view{} : remaining.substr(next + 1);
                if (part.empty()) continue;
                GameObject* child = current->FindChild(part);
                current = child != nullptr && child->ActiveSelf() ? child : nullptr;
            }
            found = current;
            return found == nullptr;
        },
        false);
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.CompareTag(tag)) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    VisitObjects(
        [&](GameObject& o) {
            if (o.CompareTag(tag)) out.push_back(&o);
            return true;
        },
        false);
    return out;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    for (auto& [key, b] : state_->builders) {
        if (key == name) {
            b = std::move(builder);
            return;
        }
    }
    state_->builders.emplace_back(std::move(name), std::move(builder));
}

void Engine::AddSceneSource(SceneSource source) { state_->sources.push_back(std::move(source)); }

bool Engine::HasScene(std::string_view name) const { return static_cast<bool>(state_->FindBuilder(name)); }

bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto& s = *state_;
    SceneBuilder builder = s.FindBuilder(name);
    if (!builder) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no builder or scene source knows it");
        return false;
    }
    s.pendingLoads.push_back({std::string(name), std::move(builder), mode, nullptr, 0});
    if (!s.inFrame) s.ProcessSceneLoads(false);
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto& s = *state_;
    SceneBuilder builder = s.FindBuilder(name);
    if (!builder) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no builder or scene source knows it");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    std::uint64_t notBefore = s.inFrame ? s.clock.frameCount : s.clock.frameCount + 1;
    s.pendingLoads.push_back({std::string(name), std::move(builder), mode, op, notBefore});
    return op;
}

void Engine::UnloadScene(Scene& scene) {
    auto& s = *state_;
    if (&scene == s.dontDestroyOnLoad.get() || !scene.IsLoaded()) return;
    s.pendingUnloads.push_back(scene.Handle());
    if (!s.inFrame) s.ProcessSceneLoads(false);
}

Scene& Engine::ActiveScene() const { return *state_->active; }

Scene* Engine::GetSceneByName(std::string_view name) const {
    for (const auto& scene : state_->scenes) {
        if (scene->Name() == name) return scene.get();
    }
    if (name == state_->dontDestroyOnLoad->Name()) return state_->dontDestroyOnLoad.get();
    return nullptr;
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : state_->scenes) out.push_back(scene.get());
    return out;
}

Scene& Engine::DontDestroyOnLoadScene() const { return *state_->dontDestroyOnLoad; }

HookId Engine::AddSceneLoadedHook(std::function<void(Scene&, LoadSceneMode)> hook) {
    HookId id = state_->nextHookId++;
    state_->sceneLoadedHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveSceneLoadedHook(HookId id) {
    std::erase_if(state_->sceneLoadedHooks, [id](const auto& e) { return e.first == id; });
}

void Engine::SendApplicationPause(bool paused) {
    state_->ForEachEnabled([paused](Component& c) {
        detail::EngineState::Guard("OnApplicationPause", &c, [&] { c.OnApplicationPause(paused); });
    });
}

void Engine::SendApplicationFocus(bool focused) {
    state_->ForEachEnabled([focused](Component& c) {
        detail::EngineState::Guard("OnApplicationFocus", &c, [&] { c.OnApplicationFocus(focused); });
    });
}

void Engine::SendApplicationQuit() {
    state_->ForEachEnabled(
        [](Component& c) { detail::EngineState::Guard("OnApplicationQuit", &c, [&] { c.OnApplicationQuit(); }); });
}

// ---- LifecycleBatch ---------------------------------------------------------------------------

LifecycleBatch::LifecycleBatch() { ++detail::EngineState::Current().batchDepth; }

LifecycleBatch::~LifecycleBatch() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;
    auto& s = detail::EngineState::Of(*engine);
    if (--s.batchDepth == 0) s.FlushBatch();
}

// ---- Time ------------------------------------------------------------------------------------

float Time::DeltaTime() { return static_cast<float>(Engine::Current().state_->clock.scaledDelta); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Engine::Current().state_->clock.unscaledDelta); }
double Time::ScaledTime() { return Engine::Current().state_->clock.scaledTime; }
double Time::UnscaledTime() { return Engine::Current().state_->clock.unscaledTime; }
double Time::RealtimeSinceStartup() { return Engine::Current().state_->clock.unscaledTime; }
std::uint64_t Time::FrameCount() { return Engine::Current().state_->clock.frameCount; }
float Time::TimeScale() { return Engine::Current().state_->clock.timeScale; }

void Time::SetTimeScale(float scale) {
    auto& clock = Engine::Current().state_->clock;
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Time scale " + std::to_string(scale) + " refused: it must be a finite value of 0 or more");
        return;
    }
    clock.timeScale = scale;
}

// ---- Input -----------------------------------------------------------------------------------

void Input::Post(const InputEvent& event) { Engine::Current().state_->queuedInput.push_back(event); }

std::span<const InputEvent> Input::FrameEvents() { return Engine::Current().state_->frameInput; }

bool Input::BackKeyDown() {
    const auto& events = Engine::Current().state_->frameInput;
    return std::any_of(events.begin(), events.end(),
                       [](const InputEvent& e) { return e.type == InputEvent::Type::BackKey; });
}

}  // namespace engine
