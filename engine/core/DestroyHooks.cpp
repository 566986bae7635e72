// Process-wide hooks run when components are destroyed.
#include "engine/core/DestroyHooks.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

struct Registry {
    std::vector<std::pair<HookId, std::function<void(Component&)>>> hooks;
    HookId nextId = 1;
};

Registry& Hooks() {
    static Registry registry;
    return registry;
}

}  // namespace

HookId DestroyHooks::Add(std::function<void(Component&)> hook) {
    Registry& r = Hooks();
    HookId id = r.nextId++;
    r.hooks.emplace_back(id, std::move(hook));
    return id;
}

void DestroyHooks::Remove(HookId id) {
    std::erase_if(Hooks().hooks, [id](const auto& e) { return e.first == id; });
}

void DestroyHooks::Fire(Component& component) {
    auto hooks = Hooks().hooks;
    for (auto& [id, hook] : hooks) {
        try {
            hook(component);
        } catch (...) {
            Log::Error("Exception in a destroy hook for " + TypeName(typeid(component)) + ": " +
                       detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace engine
