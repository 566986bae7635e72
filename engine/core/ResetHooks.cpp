// The process-wide list of state-reset hooks.
#include "engine/core/ResetHooks.h"

#include <exception>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/detail/DescribeException.h"

namespace engine {
namespace {

// Keeps one process-wide list of named callbacks that RunAll calls after the built-in resets,
// logging an exception and going on to the next.
struct Entry {
    HookId id;
    std::string name;
    std::function<void()> hook;
};

struct Registry {
    std::vector<Entry> entries;
    HookId nextId = 1;
};

// Built on first call, so registering from another file's static initialiser finds a ready list.
Registry& Hooks() {
    static Registry registry;
    return registry;
}

}  // namespace

HookId ResetHooks::Register(std::string name, std::function<void()> hook) {
    Registry& r = Hooks();
    for (auto& e : r.entries) {
        if (e.name == name) {
            // Keeps id and position, so earlier HookIds stay valid and the run order holds.
            e.hook = std::move(hook);
            return e.id;
        }
    }
    HookId id = r.nextId++;
    r.entries.push_back({id, std::move(name), std::move(hook)});
    return id;
}

void ResetHooks::Unregister(HookId id) {
    std::erase_if(Hooks().entries, [id](const Entry& e) { return e.id == id; });
}

void ResetHooks::RunAll() {
    Random::ResetState();
    Application::ResetState();
    EngineModules::ResetAll();
    // Hooks may register or unregister hooks while they run; the copy keeps the loop valid.
    auto entries = Hooks().entries;
    for (auto& e : entries) {
        if (!e.hook) continue;
        try {
            e.hook();
        } catch (...) {
            Log::Error("Exception in reset hook '" + e.name +
                       "': " + detail::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace engine
