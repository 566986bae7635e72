// engine::UiEvent<Args...>: the listener list of a widget event (a click, a value change): the
// listeners bound by a scene or template, and those code adds and removes at run time.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

/// Identifies one runtime listener of a UiEvent; 0 is never used.
using ListenerId = std::uint64_t;

/// Two kinds of listener, called in this order on Invoke:
/// - bound listeners, added by the scene or object-template loader with Bind; they stay for the
///   widget's life, are never removed by RemoveAll, and can be switched off and on by their
///   index (their order of binding);
/// - runtime listeners, added by code with Add and removed with Remove or RemoveAll.
/// Invoke calls a snapshot: listeners added or removed by a listener take effect from the next
/// Invoke. A listener's exception is logged at error level and the others still run.
/// Copying (Instantiate) copies the bound listeners only, as a copied template would, each then
/// calling the copy of its component when that lies in the copied tree; moving keeps both kinds.
template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : bound_(other.bound_) {}
    UiEvent& operator=(const UiEvent& other) {
        bound_ = other.bound_;
        runtime_.clear();
        return *this;
    }
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    /// Adds a bound listener; `name` says what it calls (for logs and inspection).
    void Bind(std::string name, Callback callback) { bound_.push_back({std::move(name), std::move(callback), true}); }
    int BoundCount() const { return static_cast<int>(bound_.size()); }
    /// The name given to Bind; empty for a bad index.
    std::string BoundName(int index) const { return InRange(index) ? bound_[index].name : std::string(); }
    /// Switches a bound listener off or on; a bad index is ignored with a warning.
    void SetBoundEnabled(int index, bool enabled) {
        if (!InRange(index)) {
            Log::Warning("UiEvent: no bound listener at index " + std::to_string(index));
            return;
        }
        bound_[index].enabled = enabled;
    }
    bool IsBoundEnabled(int index) const { return InRange(index) && bound_[index].enabled; }

    /// Adds a runtime listener after the others.
    ListenerId Add(Callback callback) {
        ListenerId id = nextId_++;
        runtime_.push_back({id, std::move(callback)});
        return id;
    }
    /// False when no runtime listener has that id.
    bool Remove(ListenerId id) {
        return std::erase_if(runtime_, [id](const Runtime& r) { return r.id == id; }) > 0;
    }
    /// Removes every runtime listener; bound listeners stay.
    void RemoveAll() { runtime_.clear(); }
    int RuntimeCount() const { return static_cast<int>(runtime_.size()); }

    /// Calls every enabled bound listener, then every runtime listener.
    void Invoke(Args... args) const {
        std::vector<Callback> due;
        due.reserve(bound_.size() + runtime_.size());
        for (const auto& b : bound_) {
            if (b.enabled && b.callback) due.push_back(b.callback);
        }
        for (const auto& r : runtime_) {
            if (r.callback) due.push_back(r.callback);
        }
        for (const auto& callback : due) {
            try {
                callback(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a UI event listener: ") + e.what());
            } catch (...) {
                Log::Error("Exception in a UI event listener: unknown exception");
            }
        }
    }

private:
    struct Bound {
        std::string name;
        Callback callback;
        bool enabled = true;
    };
    struct Runtime {
        ListenerId id;
        Callback callback;
    };
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(bound_.size()); }

    std::vector<Bound> bound_;
    std::vector<Runtime> runtime_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
