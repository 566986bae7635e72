// Component: enabled flag, routines and message handlers (delayed calls: Invoke.cpp).
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineState.h"

namespace engine {

// Implements the parts of a component that depend on its owner and on the running engine. The name
// and transform come from the owning object, so both accessors require the component to be
// attached. Routine calls are checked here and then handed to the engine's scheduler, which finds
// jobs by their owning component. Message handlers stay in messages_, a plain list with at most
// one entry per name.
Component::Component() = default;

// Ownership, lifecycle flags and type registration start from their defaults, so a copy begins
// unattached and not yet awoken even if its source is pending destruction.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // An unattached component only stores the flag, as it has no hierarchy state to combine it
    // with.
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
    // Ownership moves to the scheduler only after every check has passed; on the early returns
    // above, the parameter still holds its frame.
    auto keepAlive = std::move(routine.keepAlive_);
    auto frame = routine.Release();
    return RoutineHandle(state.scheduler.StartRoutine(*this, frame, frame.promise(), std::move(keepAlive)));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    auto job = routine.job_.lock();
    // The handle refers to its job weakly, so the lock fails once the job is gone.
    if (!job || job->owner != this || job->finished) return;
    detail::EngineState::Current().scheduler.Stop(job);
}

void Component::StopAllRoutines() { detail::EngineState::Current().scheduler.StopOwnedBy(*this); }

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    auto shared = std::make_shared<const MessageHandler>(std::move(handler));
    for (auto& [key, h] : messages_) {
        if (key == name) {
            // Replacing in place keeps the name's position in the list and the rule of one entry
            // per name.
            h = std::move(shared);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(shared));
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
