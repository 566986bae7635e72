// Internal: the module states one engine holds (see EngineModules.h).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/EngineModules.h"

namespace engine::detail {

class ModuleStore {
public:
    ModuleStore() = default;
    ModuleStore(const ModuleStore&) = delete;
    ModuleStore& operator=(const ModuleStore&) = delete;
    ~ModuleStore();

    EngineModule* Find(std::size_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
    EngineModule& Add(std::size_t slot, const char* name, std::unique_ptr<EngineModule> module);
    /// OnEngineTeardown for every module, newest first, then destroys them, newest first; again
    /// for modules made meanwhile. False when there was none.
    bool TearDown();

private:
    struct Entry {
        std::size_t slot;
        const char* name;
        std::unique_ptr<EngineModule> module;
        bool notified = false;
    };
    void NotifyAll();
    void DestroyAll();

    std::vector<Entry> entries_;  // creation order
    std::vector<EngineModule*> bySlot_;
};

}  // namespace engine::detail
