// A parameterless multicast callback: the change notification of the observable values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plumvale {

class ScopedSubscription;

/// Handlers run synchronously, in the order they were added. Each handler is identified by
/// the id `Add` returns, so removing one never removes another that wraps the same code.
/// Not thread-safe: main thread only.
class ChangeEvent {
public:
    using Handler = std::function<void()>;
    using SubscriptionId = std::uint64_t;

    ChangeEvent();
    ~ChangeEvent();
    ChangeEvent(const ChangeEvent&) = delete;
    ChangeEvent& operator=(const ChangeEvent&) = delete;

    /// Adds a handler after the existing ones; the id removes exactly this handler.
    /// An empty function is ignored and yields id 0, which removes nothing.
    SubscriptionId Add(Handler handler);

    /// Adds a handler that is removed when the returned object goes out of scope. The
    /// subscription may outlive this event safely.
    [[nodiscard]] ScopedSubscription AddScoped(Handler handler);

    /// Removes the handler with that id. Returns false when no such handler is attached.
    bool Remove(SubscriptionId id);

    /// Removes every handler.
    void RemoveAll();

    bool HasHandlers() const;
    std::size_t HandlerCount() const;

    /// Calls every handler attached when the call starts, in order. A handler added during
    /// the call first runs at the next call; one removed during the call is not run. An
    /// error raised by a handler passes to the caller and the remaining handlers are skipped.
    void Invoke() const;

private:
    friend class ScopedSubscription;

    struct Entry {
        SubscriptionId id = 0;
        Handler handler;
        bool attached = true;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        SubscriptionId nextId = 1;
        bool Remove(SubscriptionId id);
    };

    std::shared_ptr<State> state_;
};

}  // namespace plumvale
