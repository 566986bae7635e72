// The multicast change notification and its scoped subscription.
#include "core/ChangeEvent.h"

#include "core/ScopedSubscription.h"

#include <algorithm>
#include <utility>

namespace plumvale {

// Multicast callbacks built on a shared State: Add appends an entry under a fresh id, Invoke runs
// the entries in order, and a ScopedSubscription reaches the same State through a weak link to
// remove its own entry later. Detaching means both clearing the entry's attached flag and dropping
// it from the list, because a running Invoke works on its own copy of the list.
ChangeEvent::ChangeEvent() : state_(std::make_shared<State>()) {}

ChangeEvent::~ChangeEvent() {
    // Handlers of a running invocation must not fire once their event is gone.
    for (auto& entry : state_->entries) entry->attached = false;
}

bool ChangeEvent::State::Remove(SubscriptionId id) {
    auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& entry) { return entry->id == id; });
    if (it == entries.end()) return false;
    (*it)->attached = false;
    entries.erase(it);
    return true;
}

ChangeEvent::SubscriptionId ChangeEvent::Add(Handler handler) {
    if (!handler) return 0;
    auto entry = std::make_shared<Entry>();
    // Ids start at 1 and are not reused, even after RemoveAll, so a stale id cannot hit a later
    // handler.
    entry->id = state_->nextId++;
    entry->handler = std::move(handler);
    state_->entries.push_back(entry);
    return entry->id;
}

ScopedSubscription ChangeEvent::AddScoped(Handler handler) {
    SubscriptionId id = Add(std::move(handler));
    if (id == 0) return ScopedSubscription();
    return ScopedSubscription(state_, id);
}

bool ChangeEvent::Remove(SubscriptionId id) { return id != 0 && state_->Remove(id); }

void ChangeEvent::RemoveAll() {
    for (auto& entry : state_->entries) entry->attached = false;
    state_->entries.clear();
}

bool ChangeEvent::HasHandlers() const { return !state_->entries.empty(); }

std::size_t ChangeEvent::HandlerCount() const { return state_->entries.size(); }

void ChangeEvent::Invoke() const {
    if (state_->entries.empty()) return;
    // Snapshot: handlers may add or remove handlers, or drop the event's owner.
    auto snapshot = state_->entries;
    // The copied pointers keep each entry alive while it runs, so a handler may remove itself, and
    // the loop does not touch state_ again if a handler destroyed the event.
    for (const auto& entry : snapshot) {
        if (entry->attached) entry->handler();
    }
}

ScopedSubscription::ScopedSubscription(ScopedSubscription&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

ScopedSubscription& ScopedSubscription::operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ScopedSubscription::Reset() {
    // The lock fails once the event is gone, and then there is nothing to remove; an id of 0
    // matches no entry.
    if (auto state = state_.lock()) state->Remove(id_);
    state_.reset();
    id_ = 0;
}

bool ScopedSubscription::Active() const {
    auto state = state_.lock();
    if (!state) return false;
    return std::any_of(state->entries.begin(), state->entries.end(),
                       [this](const auto& entry) { return entry->id == id_; });
}

}  // namespace plumvale
