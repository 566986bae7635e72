// MulticastCallback: a list of listeners raised together, each removable by the id it got.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace plumvale {

/// Listeners run in the order they were added, over a copy of the list, so one may add or remove
/// listeners while it runs. Main thread only.
template <class... Args>
class MulticastCallback {
public:
    using Id = std::uint64_t;
    Id Add(std::function<void(Args...)> listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    std::size_t Count() const { return listeners_.size(); }
    void operator()(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            if (entry.second) entry.second(args...);
        }
    }

private:
    std::vector<std::pair<Id, std::function<void(Args...)>>> listeners_;
    Id lastId_ = 0;
};

}  // namespace plumvale
