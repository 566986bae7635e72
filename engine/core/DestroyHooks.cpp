// Process-wide hooks run when components are destroyed.
#include "engine/core/DestroyHooks.h"

#include <cstdint>
#include <exception>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

struct Hook {
    HookId id;
    bool (*matches)(Component&);
    std::function<void(Component&)> call;
};

/// Which hooks concern one dynamic type, as of a version of the hook list.
struct TypeHooks {
    std::uint64_t version = 0;
    std::vector<HookId> ids;
};

struct Registry {
    std::vector<Hook> hooks;
    HookId nextId = 1;
    /// Bumped by every change of `hooks`; 0 is never current.
    std::uint64_t version = 1;
    std::unordered_map<const std::type_info*, TypeHooks> byType;
};

Registry& Hooks() {
    static Registry registry;
    return registry;
}

}  // namespace

HookId DestroyHooks::Add(bool (*matches)(Component&), std::function<void(Component&)> hook) {
    Registry& r = Hooks();
    HookId id = r.nextId++;
    r.hooks.push_back({id, matches, std::move(hook)});
    ++r.version;
    return id;
}

void DestroyHooks::Remove(HookId id) {
    Registry& r = Hooks();
    if (std::erase_if(r.hooks, [id](const Hook& h) { return h.id == id; }) > 0) ++r.version;
}

void DestroyHooks::Fire(Component& component) {
    Registry& r = Hooks();
    // Most destroyed components concern no hook: that is known per type, without a cast.
    TypeHooks& known = r.byType[&typeid(component)];
    if (known.version != r.version) {
        known.ids.clear();
        for (const Hook& h : r.hooks) {
            if (h.matches(component)) known.ids.push_back(h.id);
        }
        known.version = r.version;
    }
    if (known.ids.empty()) return;
    // A hook may add or remove hooks: the ones due are copied first.
    std::vector<std::function<void(Component&)>> due;
    for (HookId id : known.ids) {
        for (const Hook& h : r.hooks) {
            if (h.id == id) due.push_back(h.call);
        }
    }
    for (auto& hook : due) {
        try {
            hook(component);
        } catch (...) {
            Log::Error("Exception in a destroy hook for " + TypeName(typeid(component)) + ": " +
                       detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace engine
