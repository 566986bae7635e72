// The process-wide registry of per-frame engine systems.
#include "engine/core/EngineSystems.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

struct SystemEntry {
    HookId id;
    SystemPhase phase;
    std::string name;
    EngineSystems::Function function;
    int order;
    std::uint64_t sequence;
};

struct Registry {
    std::vector<SystemEntry> entries;
    HookId nextId = 1;
    std::uint64_t nextSequence = 1;
};

Registry& Systems() {
    static Registry registry;
    return registry;
}

}  // namespace

HookId EngineSystems::Register(SystemPhase phase, std::string name, Function function, int order) {
    Registry& r = Systems();
    for (auto& e : r.entries) {
        if (e.name == name) {
            e.phase = phase;
            e.function = std::move(function);
            e.order = order;
            return e.id;
        }
    }
    HookId id = r.nextId++;
    r.entries.push_back({id, phase, std::move(name), std::move(function), order, r.nextSequence++});
    std::stable_sort(r.entries.begin(), r.entries.end(), [](const SystemEntry& a, const SystemEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    return id;
}

void EngineSystems::Unregister(HookId id) {
    std::erase_if(Systems().entries, [id](const SystemEntry& e) { return e.id == id; });
}

bool EngineSystems::IsRegistered(std::string_view name) {
    const auto& entries = Systems().entries;
    return std::any_of(entries.begin(), entries.end(), [name](const SystemEntry& e) { return e.name == name; });
}

void EngineSystems::Run(SystemPhase phase) {
    std::vector<std::pair<std::string, Function>> due;
    for (const auto& e : Systems().entries) {
        if (e.phase == phase && e.function) due.emplace_back(e.name, e.function);
    }
    for (auto& [name, function] : due) {
        try {
            function();
        } catch (...) {
            Log::Error("Exception in engine system '" + name +
                       "': " + detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace engine
