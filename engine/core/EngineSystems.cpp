// The process-wide registry of per-frame engine systems.
#include "engine/core/EngineSystems.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

// Named functions are kept in one master list, from which Register and Unregister rebuild a
// separate ordered list per phase; Run walks the list of its phase. Entries are immutable and
// shared, so a replaced or removed one lives on while an older list still holds it. The registry
// has no locking of its own.
struct SystemEntry {
    HookId id;
    SystemPhase phase;
    std::string name;
    EngineSystems::Function function;
    int order;
    std::uint64_t sequence;
};

// Derived from the last enumerator: EndOfFrame is 4, giving 5 lists. A phase added after it must
// be reflected here.
constexpr std::size_t kPhases = static_cast<std::size_t>(SystemPhase::EndOfFrame) + 1;

/// What one phase runs, in order. Rebuilt on every change, never changed in place: a running
/// phase walks the list it began with, which is the snapshot changes do not reach.
using PhaseSystems = std::vector<std::shared_ptr<const SystemEntry>>;

struct Registry {
    std::vector<std::shared_ptr<const SystemEntry>> entries;
    std::array<std::shared_ptr<const PhaseSystems>, kPhases> phases;
    HookId nextId = 1;
    std::uint64_t nextSequence = 1;
    /// Phases running now (a system may run a nested frame), and the lists replaced meanwhile,
    /// kept until none runs.
    int running = 0;
    std::vector<std::shared_ptr<const PhaseSystems>> retired;

    void Rebuild() {
        // Run holds only a raw pointer to its list, so replacing that list mid-run would free it.
        // All lists are retired, as the counter does not tell which phases are running.
        if (running > 0) {
            for (auto& list : phases) retired.push_back(list);
        }
        // Orders 0, 0 and -5 with sequences 1, 2 and 3 run as 3, 1, 2.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            if (a->order != b->order) return a->order < b->order;
            return a->sequence < b->sequence;
        });
        for (std::size_t phase = 0; phase < kPhases; ++phase) {
            auto list = std::make_shared<PhaseSystems>();
            for (const auto& e : entries) {
                // An entry with an empty function stays registered under its name but is never
                // called.
                if (static_cast<std::size_t>(e->phase) == phase && e->function) list->push_back(e);
            }
            phases[phase] = std::move(list);
        }
    }
};

Registry& Systems() {
    static Registry registry;
    return registry;
}

}  // namespace

HookId EngineSystems::Register(SystemPhase phase, std::string name, Function function, int order) {
    Registry& r = Systems();
    for (auto& e : r.entries) {
        if (e->name == name) {
            // The kept sequence preserves its place among systems of equal order; phase and order
            // come from the new call.
            e = std::make_shared<const SystemEntry>(
                SystemEntry{e->id, phase, std::move(name), std::move(function), order, e->sequence});
            // Copied before Rebuild, whose sort can put another entry behind the reference e.
            HookId id = e->id;
            r.Rebuild();
            return id;
        }
    }
    HookId id = r.nextId++;
    r.entries.push_back(std::make_shared<const SystemEntry>(
        SystemEntry{id, phase, std::move(name), std::move(function), order, r.nextSequence++}));
    r.Rebuild();
    return id;
}

void EngineSystems::Unregister(HookId id) {
    Registry& r = Systems();
    if (std::erase_if(r.entries, [id](const auto& e) { return e->id == id; }) > 0) r.Rebuild();
}

bool EngineSystems::IsRegistered(std::string_view name) {
    const auto& entries = Systems().entries;
    return std::any_of(entries.begin(), entries.end(), [name](const auto& e) { return e->name == name; });
}

void EngineSystems::Run(SystemPhase phase) {
    Registry& r = Systems();
    // Null until the first Rebuild fills the lists.
    const PhaseSystems* due = r.phases[static_cast<std::size_t>(phase)].get();
    if (due == nullptr || due->empty()) return;
    ++r.running;
    for (const auto& system : *due) {
        // Caught per system, so the rest still run and the running count is always lowered again.
        try {
            system->function();
        } catch (...) {
            Log::Error("Exception in engine system '" + system->name +
                       "': " + detail::DescribeException(std::current_exception()));
        }
    }
    // In a nested frame the count drops from 2 to 1 and the retired lists stay for the outer walk.
    if (--r.running == 0) r.retired.clear();
}

}  // namespace engine
