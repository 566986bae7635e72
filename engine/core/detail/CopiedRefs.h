// Internal: the Refs that Instantiate copies into new components, pointed into the copied tree
// once the whole tree exists.
#pragma once

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine::detail {

/// One per Instantiate, on the stack, installed as `copiedRefs` for its life. Refs note
/// themselves while a component is being copied (a Recording scope) and forget themselves when
/// they die, so only live Refs of the copies are repointed. An Instantiate started while copying
/// (from a copy constructor) installs its own list above this one.
class CopiedRefs {
public:
    CopiedRefs() : previous_(copiedRefs) { copiedRefs = this; }
    ~CopiedRefs() { Uninstall(); }
    CopiedRefs(const CopiedRefs&) = delete;
    CopiedRefs& operator=(const CopiedRefs&) = delete;

    /// Marks the time a component's Clone runs: the Refs made then belong to the copy.
    class Recording {
    public:
        explicit Recording(CopiedRefs& refs) : refs_(refs), was_(refs.recording_) { refs.recording_ = true; }
        ~Recording() { refs_.recording_ = was_; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        CopiedRefs& refs_;
        bool was_;
    };

    /// Uninstalls the list, then points every noted Ref whose target lies in the copied tree at
    /// that target's copy.
    void Repoint(const CloneMap& map);

    void Note(void* ref, RepointRef repoint) {
        if (recording_) refs_[ref] = repoint;
    }
    /// Also asks the lists below: a Ref noted by an outer Instantiate may die in an inner one.
    void Forget(const void* ref) {
        for (CopiedRefs* list = this; list != nullptr; list = list->previous_)
            list->refs_.erase(const_cast<void*>(ref));
    }

private:
    void Uninstall() {
        if (installed_) {
            copiedRefs = previous_;
            installed_ = false;
        }
    }

    CopiedRefs* previous_;
    std::unordered_map<void*, RepointRef> refs_;
    bool recording_ = false;
    bool installed_ = true;
};

}  // namespace engine::detail
