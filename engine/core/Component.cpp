// Component: enabled flag, routines, delayed calls and message handlers.
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

Component::Component() = default;

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ != nullptr) detail::EngineState::Current().Reconcile(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.IsValid()) {
        Log::Warning("StartRoutine on '" + Name() + "': the routine was already started or moved from");
        return {};
    }
    auto& state = detail::EngineState::Current();
    if (destroying_) {
        Log::Warning("StartRoutine on '" + Name() + "' ignored: the component is being destroyed");
        return {};
    }
    if (!owner_->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + Name() + "' is inactive");
        return {};
    }
    auto keepAlive = std::move(routine.keepAlive_);
    auto frame = routine.Release();
    return RoutineHandle(state.scheduler.StartRoutine(*this, frame, frame.promise(), std::move(keepAlive)));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    auto job = routine.job_.lock();
    if (!job || job->owner != this || job->finished) return;
    detail::EngineState::Current().scheduler.Stop(job);
}

void Component::StopAllRoutines() { detail::EngineState::Current().scheduler.StopOwnedBy(*this); }

InvokeId Component::Invoke(std::function<void()> call, float delaySeconds) {
    auto& state = detail::EngineState::Current();
    auto entry = std::make_shared<detail::EngineState::InvokeEntry>();
    entry->id = state.nextInvokeId++;
    entry->owner = this;
    entry->life = LivenessToken();
    entry->call = std::move(call);
    entry->due = state.clock.scaledTime + std::max(0.0, static_cast<double>(delaySeconds));
    entry->rate = 0.0;
    entry->repeating = false;
    entry->lastFrame = state.clock.frameCount;
    state.invokes.push_back(entry);
    return entry->id;
}

InvokeId Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float rateSeconds) {
    InvokeId id = Invoke(std::move(call), delaySeconds);
    auto& entry = *detail::EngineState::Current().invokes.back();
    entry.repeating = true;
    entry.rate = static_cast<double>(rateSeconds);
    return id;
}

void Component::CancelInvoke(InvokeId id) {
    for (auto& e : detail::EngineState::Current().invokes) {
        if (e->id == id && e->owner == this) e->cancelled = true;
    }
}

void Component::CancelInvoke() { detail::EngineState::Current().CancelInvokesOf(*this); }

bool Component::IsInvoking() const {
    const auto& invokes = detail::EngineState::Current().invokes;
    return std::any_of(invokes.begin(), invokes.end(),
                       [this](const auto& e) { return e->owner == this && !e->cancelled && e->life->alive; });
}

bool Component::IsInvoking(InvokeId id) const {
    const auto& invokes = detail::EngineState::Current().invokes;
    return std::any_of(invokes.begin(), invokes.end(), [this, id](const auto& e) {
        return e->id == id && e->owner == this && !e->cancelled && e->life->alive;
    });
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    for (auto& [key, h] : messages_) {
        if (key == name) {
            h = std::move(handler);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(handler));
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    RegisterMessage(std::move(name), MessageHandler([h = std::move(handler)](const std::any&) { h(); }));
}

void Component::UnregisterMessage(std::string_view name) {
    std::erase_if(messages_, [name](const auto& entry) { return entry.first == name; });
}

bool Component::HandlesMessage(std::string_view name) const {
    return std::any_of(messages_.begin(), messages_.end(), [name](const auto& e) { return e.first == name; });
}

std::unique_ptr<Component> Component::Clone() const { return nullptr; }

void Component::OnCloned(const CloneMap&) {}

}  // namespace engine
