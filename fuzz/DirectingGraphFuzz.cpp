// Fuzz target: directing graph files. A file is either refused with a message or accepted; an
// accepted graph must end with exactly one end call as its last step, since the round flow goes
// on only from there. Anything escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle_scene/DirectingGraph.h"
#include "engine/story/SequenceScript.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto graph = plumvale::ReadDirectingGraph(text, error);
    if (!graph) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const auto& steps = graph->Steps();
    if (steps.empty() || graph->CountCalls("OnDirectingEnd") != 1) std::abort();
    if (steps.back().kind != engine::SequenceStep::Kind::Call || steps.back().operation != "OnDirectingEnd")
        std::abort();
    return 0;
}
