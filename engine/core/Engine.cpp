// The engine: its state, the frame loop, object ownership, finding and application notifications.
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

namespace {
// Keeps one engine current per process and drives it frame by frame. Tick moves the shared state
// through a fixed series of phases: input, updates, delayed calls and routines, late updates, then
// destruction and scene loads. RunRealtime repeats Tick from a steady clock until asked to stop.
// Lookups share one walk over the scenes, and application notifications go straight to enabled
// components. The pointer is set once construction has succeeded and cleared only after teardown,
// so callbacks can reach the engine throughout.
Engine* g_current = nullptr;
}  // namespace

namespace detail {

// Rethrows the stored exception to recover its type, as an exception_ptr cannot be inspected
// directly. The pointer must not be null.
std::string DescribeException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Creates the persistent scene apart from the ordinary ones and makes an empty scene active, so an
// active scene exists before anything is loaded.
EngineState::EngineState(Engine& owner) : engine(owner) {
    dontDestroyOnLoad.reset(new Scene("DontDestroyOnLoad", 0));
    active = &NewScene("Untitled");
}

void EngineState::TearDown() {
    tearingDown = true;
    // Objects first (their OnDestroy may still use modules), then the modules; game callbacks
    // run by a module's teardown may make objects or start tasks, which the next round takes.
    for (int round = 0; round < 4; ++round) {
        // Scheduled work stops before the objects go, so no task resumes on a destroyed one, and
        // again afterwards because OnDestroy may have started more.
        scheduler.StopAll();
        DestroyAllObjects();
        scheduler.StopAll();
        // The loop ends as soon as the modules report nothing more to tear down; the limit of four
        // rounds bounds callbacks that keep creating work.
        if (!modules.TearDown()) break;
    }
}

// Returns null when no engine is running, where Engine::Current would throw.
Scheduler* EngineState::CurrentScheduler() {
    Engine* e = Engine::TryCurrent();
    return e != nullptr ? &e->state_->scheduler : nullptr;
}

void EngineState::ReportException(std::string_view what, const Component* component, std::exception_ptr error) {
    std::string where;
    // The name is read through the owner, so a dead or unattached component is left out and the
    // message carries only the hook's name. Otherwise a failing OnDestroy on 'Door' reads
    // "Exception in OnDestroy of 'Door' (type): text".
    if (component != nullptr && component->IsAlive() && component->owner_ != nullptr) {
        where = " of '" + component->Name() + "' (" + TypeName(typeid(*component)) + ")";
    }
    Log::Error("Exception in " + std::string(what) + where + ": " + DescribeException(error));
}
}  // namespace detail

// ---- Engine ----------------------------------------------------------------------------------

Engine::Engine() {
    if (g_current != nullptr) throw std::logic_error("engine::Engine: another engine is already running");
    state_ = std::make_unique<detail::EngineState>(*this);
    // Set last: if building the state throws, no engine is left current and another can be
    // constructed.
    g_current = this;
}

Engine::~Engine() {
    // Teardown runs while this engine is still current, because OnDestroy hooks may call
    // Engine::Current.
    state_->TearDown();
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
    // Refused before anything changes. A nested frame would swap the input buffers and run
    // destruction under code that is still using them.
    if (s.inFrame) throw std::logic_error("engine::Engine::Tick called from inside a frame");
    // NaN, infinite and negative steps count as zero, so the frame still runs but time never goes
    // backwards.
    if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0.0) unscaledDeltaSeconds = 0.0;
    // Resets the state on every way out, including an exception; otherwise inFrame would stay set
    // and later Ticks would all throw.
    struct FrameScope {
        detail::EngineState& s;
        explicit FrameScope(detail::EngineState& state) : s(state) { s.inFrame = true; }
        ~FrameScope() {
            s.inFrame = false;
            s.phase = FramePhase::Idle;
        }
    } scope(s);

    s.clock.Advance(unscaledDeltaSeconds);

    s.phase = FramePhase::Input;
    // The two buffers trade places, keeping their storage.
    s.frameInput.clear();
    // frameInput was just cleared, so the swap leaves queuedInput empty. Input queued from here on
    // is therefore kept for the next frame.
    s.frameInput.swap(s.queuedInput);
    EngineSystems::Run(SystemPhase::Input);

    s.phase = FramePhase::FrameStart;
    EngineSystems::Run(SystemPhase::FrameStart);

    s.phase = FramePhase::Update;
    s.UpdatePass();

    s.phase = FramePhase::Routines;
    // Delayed calls run before routines are resumed, so a routine sees their effects in the same
    // frame.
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
    // Comes after all update and end-of-frame work, which is what keeps an object usable for the
    // rest of the frame in which Destroy was called.
    s.ProcessDestroys();

    s.phase = FramePhase::SceneLoad;
    // Scene loads come last, once the destroys requested during the frame are done.
    s.ProcessSceneLoads(true);
}

std::uint64_t Engine::RunRealtime(const std::function<bool()>& shouldStop) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t frames = 0;
    auto last = Clock::now();
    // Stop conditions are checked only between frames, so a quit request lets the current frame
    // finish. An empty shouldStop counts as never stopping.
    while (!Application::IsQuitRequested() && !Application::IsRestartRequested() && !(shouldStop && shouldStop())) {
        auto frameStart = Clock::now();
        // Measured from frame start to frame start, so the sleep below is part of the next delta.
        // The first delta is close to zero.
        double delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Tick(delta);
        ++frames;
        int fps = Application::TargetFrameRate();
        if (fps > 0) {
            // The deadline counts from the frame's start, not its end. At 60 fps a frame lasts
            // about 16.7 ms, so after 10 ms of work the thread sleeps about 6.7 ms; a frame that
            // overran does not sleep. A rate of 0 or less means no cap.
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        }
    }
    // Sent for every stop condition, including a restart or shouldStop.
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

void Engine::Destroy(GameObject& object, float delaySeconds, ClockType clock) {
    state_->Destroy(object, delaySeconds, clock);
}

void Engine::Destroy(Component& component, float delaySeconds, ClockType clock) {
    state_->Destroy(component, delaySeconds, clock);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.Parent() != nullptr) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object.Name() + "' is left as it is");
        return;
    }
    Scene& from = object.GetScene();
    Scene& to = *state_->dontDestroyOnLoad;
    if (&from == &to) return;
    // Relies on a root object being owned by its scene's roots_. The pointer is moved out before
    // the erase, so the object itself stays alive and references to it remain valid.
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.roots_.erase(it);
    object.scene_ = &to;
    to.roots_.push_back(std::move(moved));
    // The object now sits at the end of another scene's roots, which changes its place in the
    // frame order.
    state_->FrameOrderChanged(object);
}

// Visits the ordinary scenes in order and the persistent one last, stopping as soon as the visitor
// returns false. The visitor must not move roots between scenes, since that changes the list being
// walked.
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
    // A leading slash ties the first name to a root object; without it, the path may begin at any
    // active object. The string holds a slash here, so front() has a character to read.
    bool fromRoot = nameOrPath.front() == '/';
    std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // For "Canvas/Panel/Title", first is "Canvas" and rest is "Panel/Title", which the loop below
    // consumes one name at a time.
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
                // Empty parts are skipped, so "A//B" finds the same object as "A/B", and "A/"
                // finds A.
                if (part.empty()) continue;
                GameObject* child = current->FindChild(part);
                // The walk covers only active objects, but FindChild is a direct lookup, so the
                // child's own flag is checked here.
                current = child != nullptr && child->ActiveSelf() ? child : nullptr;
            }
            // A null result means the path broke off below this object; the search then goes on to
            // the next one with the same first name.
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

// Results follow the order of VisitObjects and leave out inactive objects. The pointers are not
// owning and must not be kept beyond the objects' destruction.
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

void Engine::SendApplicationPause(bool paused) {
    // Runs at once rather than in a frame phase. Each call is guarded separately, so an exception
    // in one component does not keep the others from being told.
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
}  // namespace engine
