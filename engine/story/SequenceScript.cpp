// Reading sequence files.
#include "engine/story/SequenceScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& path, const std::string& detail) {
    throw SequenceFormatError(path + ": " + detail);
}

void OnlyMembers(const json& step, const std::string& path, std::initializer_list<const char*> allowed) {
    for (const auto& item : step.items()) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return item.key() == name; });
        if (!known) Fail(path, "unknown member \"" + item.key() + "\"");
    }
}

SequenceValue ReadLiteral(const json& value, const std::string& path) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            Fail(path, "whole number out of range");
        }
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) Fail(path, "expected a finite number");
        return number;
    }
    Fail(path, "expected a number, a text or a boolean");
}

SequenceStep ReadStep(const json& step, const std::string& path) {
    if (!step.is_object()) Fail(path, "expected an object");
    SequenceStep out;
    const bool isWait = step.contains("wait");
    const bool isFrames = step.contains("frames");
    const bool isCall = step.contains("call");
    if (int(isWait) + int(isFrames) + int(isCall) != 1)
        Fail(path, "expected exactly one of \"wait\", \"frames\", \"call\"");
    if (isWait) {
        OnlyMembers(step, path, {"wait", "clock"});
        const json& seconds = step["wait"];
        if (!seconds.is_number()) Fail(path + ".wait", "expected a number");
        out.kind = SequenceStep::Kind::Wait;
        out.seconds = seconds.get<double>();
        if (!std::isfinite(out.seconds) || out.seconds < 0.0) Fail(path + ".wait", "expected seconds >= 0");
        if (!step.contains("clock") || !step["clock"].is_string()) Fail(path + ".clock", "expected a text");
        const std::string clock = step["clock"].get<std::string>();
        if (clock == "scaled") {
            out.clock = SequenceClock::Scaled;
        } else if (clock == "real") {
            out.clock = SequenceClock::Real;
        } else if (clock == "skill") {
            out.clock = SequenceClock::Skill;
        } else {
            Fail(path + ".clock", "expected \"scaled\", \"real\" or \"skill\", got \"" + clock + "\"");
        }
    } else if (isFrames) {
        OnlyMembers(step, path, {"frames"});
        const json& frames = step["frames"];
        if (!frames.is_number_integer()) Fail(path + ".frames", "expected a whole number");
        if (frames.is_number_unsigned()
                ? frames.get<std::uint64_t>() > SequenceScript::kMaxFrames
                : (frames.get<std::int64_t>() < 0 || frames.get<std::int64_t>() > SequenceScript::kMaxFrames)) {
            Fail(path + ".frames", "expected 0 to " + std::to_string(SequenceScript::kMaxFrames));
        }
        out.kind = SequenceStep::Kind::Frames;
        out.frames = static_cast<int>(frames.get<std::int64_t>());
    } else {
        OnlyMembers(step, path, {"call", "args"});
        const json& name = step["call"];
        if (!name.is_string() || name.get<std::string>().empty()) Fail(path + ".call", "expected an operation name");
        out.kind = SequenceStep::Kind::Call;
        out.operation = name.get<std::string>();
        if (step.contains("args")) {
            const json& args = step["args"];
            if (!args.is_array()) Fail(path + ".args", "expected a list");
            for (std::size_t i = 0; i < args.size(); ++i) {
                out.arguments.push_back(ReadLiteral(args[i], path + ".args[" + std::to_string(i) + "]"));
            }
        }
    }
    return out;
}

}  // namespace

SequenceScript SequenceScript::FromJson(std::string_view text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        throw SequenceFormatError(std::string("not JSON: ") + e.what());
    }
    if (!document.is_object()) Fail("sequence", "expected an object");
    OnlyMembers(document, "sequence", {"steps"});
    if (!document.contains("steps") || !document["steps"].is_array()) Fail("steps", "expected a list");
    const json& steps = document["steps"];
    if (steps.size() > kMaxSteps) Fail("steps", "more than " + std::to_string(kMaxSteps) + " steps");
    SequenceScript script;
    script.steps_.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        script.steps_.push_back(ReadStep(steps[i], "steps[" + std::to_string(i) + "]"));
    }
    return script;
}

int SequenceScript::CountCalls(std::string_view operation) const {
    return static_cast<int>(std::count_if(steps_.begin(), steps_.end(), [&](const SequenceStep& step) {
        return step.kind == SequenceStep::Kind::Call && step.operation == operation;
    }));
}

bool SequenceScript::UsesClock(SequenceClock clock) const {
    return std::any_of(steps_.begin(), steps_.end(), [&](const SequenceStep& step) {
        return step.kind == SequenceStep::Kind::Wait && step.clock == clock;
    });
}

const char* SequenceClockName(SequenceClock clock) {
    switch (clock) {
        case SequenceClock::Scaled:
            return "scaled";
        case SequenceClock::Real:
            return "real";
        case SequenceClock::Skill:
            return "skill";
    }
    return "scaled";
}

}  // namespace engine
