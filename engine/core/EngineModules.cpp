// Per-engine module states: slots by type, creation on first use, teardown with the engine.
#include "engine/core/EngineModules.h"

#include <atomic>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/detail/DescribeException.h"
#include "engine/core/detail/EngineState.h"
#include "engine/core/detail/ModuleStore.h"

namespace engine {
namespace detail {

// Each module type gets one process-wide slot number, which every engine's store uses as an index
// into bySlot_, while entries_ owns the modules in creation order. A module is built by its
// factory first and filed by Add afterwards. Teardown notifies from newest to oldest while all
// modules still exist, and only then destroys them in the same direction.
std::size_t NewModuleSlot() {
    // Type identity only, never state: the same slot numbers serve every engine.
    static std::atomic<std::size_t> next{0};
    return next++;
}

ModuleStore::~ModuleStore() { DestroyAll(); }

EngineModule& ModuleStore::Add(std::size_t slot, const char* name, std::unique_ptr<EngineModule> module) {
    if (Find(slot) != nullptr) throw std::logic_error(std::string("engine module '") + name + "' made twice");
    EngineModule& added = *module;
    // Slots are numbered across all engines, so gaps are normal: if slot 5 comes first here, the
    // table grows to 6 with null in 0 to 4.
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = &added;
    entries_.push_back({slot, name, std::move(module)});
    return added;
}

void ModuleStore::NotifyAll() {
    // A module made during another's teardown is appended, and so notified next.
    for (;;) {
        EngineModule* next = nullptr;
        const char* name = nullptr;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->notified) {
                // Marked before the call, so a module that throws is not picked again. The scan
                // restarts from the end each time because the call may append to entries_ and
                // invalidate iterators.
                it->notified = true;
                next = it->module.get();
                name = it->name;
                break;
            }
        }
        if (next == nullptr) return;
        try {
            next->OnEngineTeardown();
        } catch (...) {
            Log::Error(std::string("Exception in the teardown of engine module '") + name +
                       "': " + DescribeException(std::current_exception()));
        }
    }
}

void ModuleStore::DestroyAll() {
    // Emptied before any destructor runs, so a module made by one lands in the fresh entries_, not
    // in the list being popped.
    auto doomed = std::move(entries_);
    entries_.clear();
    bySlot_.clear();
    while (!doomed.empty()) doomed.pop_back();
}

bool ModuleStore::TearDown() {
    if (entries_.empty()) return false;
    // A further round handles modules created by destructors; the cap of 16 ends the loop even if
    // each round makes new ones.
    for (int round = 0; round < 16 && !entries_.empty(); ++round) {
        NotifyAll();
        DestroyAll();
    }
    return true;
}

}  // namespace detail

EngineModule* EngineModules::FindSlot(std::size_t slot) {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? detail::EngineState::Of(*engine).modules.Find(slot) : nullptr;
}

EngineModule& EngineModules::Create(std::size_t slot, const char* name, Factory make) {
    auto& modules = detail::EngineState::Current().modules;
    // Built before Add, so modules its constructor gets are filed earlier and outlive it.
    std::unique_ptr<EngineModule> module = make();
    return modules.Add(slot, name, std::move(module));
}

void EngineModules::ResetAll() {
    if (Engine* engine = Engine::TryCurrent()) detail::EngineState::Of(*engine).modules.TearDown();
}

}  // namespace engine
