// IndexEvent: a multicast callback that passes one slot index; handlers are removed by id.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plumvale {

/// Handlers run in the order they were added; one added during a call first runs at the next
/// call, one removed during a call is skipped. Main thread only.
class IndexEvent {
public:
    using Handler = std::function<void(int)>;

    /// The id removes exactly this handler; an empty handler is ignored and gives 0.
    std::uint64_t Add(Handler handler) {
        if (!handler) return 0;
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(handler), true}));
        return lastId_;
    }
    bool Remove(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->attached = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool HasHandlers() const { return !entries_.empty(); }
    void Invoke(int index) const {
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->attached) entry->handler(index);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        bool attached = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace plumvale
