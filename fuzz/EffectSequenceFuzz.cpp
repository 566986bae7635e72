// Fuzz target: effect sequence files, read and checked for one root kind.
//
// Input: a selector byte (the kind: basic attack, skill, synergy, knight synergy), then the
// file's text. A file is either refused with a message or accepted; an accepted one must then
// run every call through a table of bound operations without a fault, since the check promised
// that each call fits. Anything escaping is a finding. A file naming its steps plainly is also
// read with that name escaped, which takes it through the full JSON reader: the two readings
// must agree.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

/// The steps `text` reads to, or nullopt when it is refused.
std::optional<std::vector<engine::SequenceStep>> Read(std::string_view text) {
    try {
        return engine::SequenceScript::FromJson(text).Steps();
    } catch (const engine::SequenceFormatError&) {
        return std::nullopt;
    }
}

bool Same(const engine::SequenceStep& a, const engine::SequenceStep& b) {
    // Bit for bit: -0.0 and 0.0 differ, and no read number is NaN.
    auto sameNumber = [](double x, double y) { return x == y && std::signbit(x) == std::signbit(y); };
    if (a.kind != b.kind || !sameNumber(a.seconds, b.seconds) || a.clock != b.clock || a.frames != b.frames ||
        a.operation != b.operation || a.arguments.size() != b.arguments.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.arguments.size(); ++i) {
        const auto& x = a.arguments[i];
        const auto& y = b.arguments[i];
        if (x.index() != y.index()) return false;
        if (const double* number = std::get_if<double>(&x)) {
            if (!sameNumber(*number, std::get<double>(y))) return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

void CompareWithTheFullReader(std::string_view text) {
    // Only where "steps" names the top member: "{", then JSON white space.
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string_view::npos || text[open] != '{') return;
    const std::size_t at = text.find_first_not_of(" \t\r\n", open + 1);
    if (at == std::string_view::npos || text.substr(at, 7) != "\"steps\"") return;
    std::string escaped(text);
    escaped.replace(at, 7, "\"st\\u0065ps\"");
    const auto plain = Read(text);
    const auto full = Read(escaped);
    if (plain.has_value() != full.has_value()) std::abort();
    if (!plain) return;
    if (plain->size() != full->size()) std::abort();
    for (std::size_t i = 0; i < plain->size(); ++i) {
        if (!Same((*plain)[i], (*full)[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const auto kind = static_cast<plumvale::eEffectSequenceKind>(input.Byte() % 4);
    std::string error;
    CompareWithTheFullReader(input.Rest());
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
