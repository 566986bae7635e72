// Fuzz target: effect sequence files, read and checked for one root kind.
//
// Input: a selector byte (the kind: basic attack, skill, synergy, knight synergy), then the
// file's text. A file is either refused with a message or accepted; an accepted one must then
// run every call through a table of bound operations without a fault, since the check promised
// that each call fits. Anything escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "battle_view/EffectSequence.h"
#include "engine/story/SequenceScript.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

constexpr const char* kOperations[] = {"PlaySFX",
                                       "PlayCasterVoice",
                                       "PlayCasterAnimation",
                                       "ProcessAction",
                                       "DestroySelf",
                                       "RealizeDamageThrow",
                                       "Follow",
                                       "UnFollow",
                                       "PlayEffect",
                                       "OnEffectEnd",
                                       "SetBackgroundBlackOut",
                                       "ShakeCamera",
                                       "ZoomInOutCamera",
                                       "FlashCamera",
                                       "OpenSkillPanel",
                                       "CloseSkillPanel",
                                       "PlaySynergyEffect",
                                       "OnDirectingEnd",
                                       "ProcessExtraAction"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const auto kind = static_cast<plumvale::eEffectSequenceKind>(input.Byte() % 4);
    std::string error;
    auto script = plumvale::ReadEffectSequence(input.Rest(), kind, error);
    if (!script) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    engine::SequenceOperations operations = plumvale::EffectSequenceOperations(kind);
    for (const char* name : kOperations) operations.Bind(name, [](const engine::SequenceArguments&) {});
    for (const engine::SequenceStep& step : script->Steps()) {
        if (step.kind != engine::SequenceStep::Kind::Call) continue;
        operations.Call(step);
        const engine::SequenceArguments args(step.arguments);
        for (std::size_t k = 0; k < args.Count(); ++k) {
            if (!std::holds_alternative<std::string>(step.arguments[k]) &&
                !std::holds_alternative<bool>(step.arguments[k])) {
                (void)args.Number(k);
            }
        }
    }
    return 0;
}
