// The process-wide registry of per-frame engine systems.
#include "engine/core/EngineSystems.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

struct SystemEntry {
    HookId id;
    SystemPhase phase;
    std::string name;
    // Shared with the snapshots of running phases, so a snapshot copies no function.
    std::shared_ptr<const EngineSystems::Function> function;
    int order;
    std::uint64_t sequence;
};

struct Registry {
    std::vector<SystemEntry> entries;
    /// Snapshot buffers lent to Run, kept with their storage between frames.
    std::vector<std::vector<std::pair<HookId, std::shared_ptr<const EngineSystems::Function>>>> spare;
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
            e.function = std::make_shared<const Function>(std::move(function));
            e.order = order;
            return e.id;
        }
    }
    HookId id = r.nextId++;
    r.entries.push_back(
        {id, phase, std::move(name), std::make_shared<const Function>(std::move(function)), order, r.nextSequence++});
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
    Registry& r = Systems();
    std::vector<std::pair<HookId, std::shared_ptr<const Function>>> due;
    if (!r.spare.empty()) {
        due = std::move(r.spare.back());
        r.spare.pop_back();
    }
    for (const auto& e : r.entries) {
        if (e.phase == phase && e.function && *e.function) due.emplace_back(e.id, e.function);
    }
    for (auto& [id, function] : due) {
        try {
            (*function)();
        } catch (...) {
            std::string name = "?";
            for (const auto& e : Systems().entries) {
                if (e.id == id) name = e.name;
            }
            Log::Error("Exception in engine system '" + name +
                       "': " + detail::DescribeException(std::current_exception()));
        }
    }
    due.clear();
    Systems().spare.push_back(std::move(due));
}

}  // namespace engine
