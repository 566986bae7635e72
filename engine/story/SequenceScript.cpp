// Reading sequence files.
#include "engine/story/SequenceScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Never returns, which lets ReadLiteral end on a call to it without a return value and lets the
// checks in ReadStep fall straight through to code that relies on them. The text before the colon
// is the place in the document, such as steps[2].wait.
[[noreturn]] void Fail(const std::string& path, const std::string& detail) {
    throw SequenceFormatError(path + ": " + detail);
}

// Compares each key of the object with the allowed names and throws at the first stranger, so a
// misspelt member is reported rather than ignored. It also catches members of another step kind: a
// call step with a "clock" passes the one-of-three test in ReadStep and fails here.
void OnlyMembers(const json& step, const std::string& path, std::initializer_list<const char*> allowed) {
    for (const auto& item : step.items()) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* name) { return item.key() == name; });
        if (!known) Fail(path, "unknown member \"" + item.key() + "\"");
    }
}

// The JSON type alone picks the alternative of the value: 3 becomes an int64, 3.0 a double. Null,
// lists and objects match no branch and end in the last Fail.
SequenceValue ReadLiteral(const json& value, const std::string& path) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) {
        // The parser stores non-negative whole numbers as unsigned, so 9223372036854775808 arrives
        // here intact and would turn negative in the int64 conversion below.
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

// Reads one step in full and throws at its first fault, with a path that names the member. Whether
// a called operation exists is not tested here; SequenceOperations::Check does that against its
// declarations.
SequenceStep ReadStep(const json& step, const std::string& path) {
    if (!step.is_object()) Fail(path, "expected an object");
    SequenceStep out;
    const bool isWait = step.contains("wait");
    const bool isFrames = step.contains("frames");
    const bool isCall = step.contains("call");
    // The flags are added as numbers: an empty object gives 0 and a step with both "wait" and
    // "frames" gives 2, and both are refused. A sum of 1 is also what makes the final else below
    // certain to be a call.
    if (int(isWait) + int(isFrames) + int(isCall) != 1)
        Fail(path, "expected exactly one of \"wait\", \"frames\", \"call\"");
    if (isWait) {
        OnlyMembers(step, path, {"wait", "clock"});
        const json& seconds = step["wait"];
        if (!seconds.is_number()) Fail(path + ".wait", "expected a number");
        out.kind = SequenceStep::Kind::Wait;
        out.seconds = seconds.get<double>();
        // Zero is accepted; such a wait adds nothing to the due time in SequenceRunner::Run.
        if (!std::isfinite(out.seconds) || out.seconds < 0.0) Fail(path + ".wait", "expected seconds >= 0");
        // The clock has no default in a file. The contains test must come first, because indexing
        // a const document with an absent key is undefined.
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
        // Reads the number in the signedness the document stores it in, so nothing wraps before
        // the comparison. Both ends, 0 and kMaxFrames, are accepted; 5.0 has already been refused
        // above as not whole.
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
        // Without "args" the argument list stays empty, the same result as an empty list.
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

/// Reads the plain form of a valid sequence file straight into steps, without a document: texts
/// without escapes or non-ASCII bytes, numbers that convert exactly, no repeated members. Anything
/// else (a fault included) gives nullopt, and the full reader takes the text and names the fault.
class PlainReader {
public:
    // Keeps only a view, so the text must outlive the reader and the views that Text returns.
    explicit PlainReader(std::string_view text) : text_(text) {}

    // Accepts an object whose one member is "steps" and nothing after its closing brace but white
    // space. Steps are filled in place, and a failure at any point drops them all, so no partial
    // result gets out.
    std::optional<std::vector<SequenceStep>> Read() {
        std::vector<SequenceStep> steps;
        if (!Take('{') || !Key("steps") || !Take('[')) return std::nullopt;
        if (!Take(']')) {
            do {
                // Tested before adding, so exactly kMaxSteps steps pass and one more goes to the
                // full reader, which words the fault.
                if (steps.size() == SequenceScript::kMaxSteps) return std::nullopt;
                steps.emplace_back();
                if (!Step(steps.back())) return std::nullopt;
            } while (Take(','));
            if (!Take(']')) return std::nullopt;
        }
        if (!Take('}')) return std::nullopt;
        SkipSpace();
        if (at_ != text_.size()) return std::nullopt;
        return steps;
    }

private:
    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    // Skips white space, then consumes the character only if it matches. A failed Take leaves the
    // character in place, which lets callers probe for a closing bracket or a comma and carry on.
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    std::optional<std::string_view> Text() {
        if (!Take('"')) return std::nullopt;
        const std::size_t start = at_;
        for (; at_ < text_.size(); ++at_) {
            const auto c = static_cast<unsigned char>(text_[at_]);
            // The length uses the position of the closing quote, and the increment then steps past
            // it. For "ab" at the start of the text, start is 1 and at_ is 3: the view has 2
            // characters and at_ ends at 4.
            if (c == '"') return text_.substr(start, at_++ - start);
            // A backslash would need decoding and a high byte UTF-8 checking, neither of which a
            // plain view can offer. The cast to unsigned char matters: where char is signed, high
            // bytes would be negative and pass for control characters.
            if (c == '\\' || c < 0x20 || c >= 0x80) return std::nullopt;
        }
        return std::nullopt;
    }
    bool Key(std::string_view name) {
        auto key = Text();
        return key && *key == name && Take(':');
    }

    /// A number, whole when it has neither fraction nor exponent (and fits without rounding).
    std::optional<SequenceValue> Number() {
        SkipSpace();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t digits = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
        const std::size_t wholeDigits = at_ - digits;
        // Refuses a missing whole part, as in "-" or ".5", and a leading zero, as in "012"; a
        // single "0" passes.
        if (wholeDigits == 0 || (wholeDigits > 1 && text_[digits] == '0')) return std::nullopt;
        // The spelling decides the type, not the value: 5 gives an int64, while 5.0 and 5e0 give a
        // double, which a "frames" member then refuses.
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            whole = false;
            const std::size_t fraction = ++at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            if (at_ == fraction) return std::nullopt;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            whole = false;
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            const std::size_t exponent = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            if (at_ == exponent) return std::nullopt;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        if (whole) {
            // Any 18-digit number fits int64, whose maximum has 19 digits. Longer ones go to the
            // full reader, which accepts those that still fit.
            if (wholeDigits > 18) return std::nullopt;
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ptr != last) return std::nullopt;
            return value;
        }
        double value = 0.0;
        auto [end, fault] = std::from_chars(first, last, value);
        // A number beyond double's range, such as 1e999, comes back with an error code and is left
        // to the full reader.
        if (fault != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
        return value;
    }
    std::optional<SequenceValue> Literal() {
        SkipSpace();
        if (at_ >= text_.size()) return std::nullopt;
        if (text_[at_] == '"') {
            auto text = Text();
            if (!text) return std::nullopt;
            return std::string(*text);
        }
        // substr shortens itself near the end of the text, so a cut-off word simply compares
        // unequal. In "truex" the word is taken here and the stray x then fails the caller's test
        // for a comma or bracket.
        if (text_.substr(at_, 4) == "true") {
            at_ += 4;
            return true;
        }
        if (text_.substr(at_, 5) == "false") {
            at_ += 5;
            return false;
        }
        return Number();
    }

    // Members may come in any order, so each is stored as it is met and the kind is settled only
    // at the end from the flags. Expects a freshly constructed step; on false it may be half
    // filled, and Read discards it.
    bool Step(SequenceStep& step) {
        if (!Take('{')) return false;
        bool wait = false, clock = false, frames = false, call = false, args = false;
        if (!Take('}')) {
            do {
                auto key = Text();
                if (!key || !Take(':')) return false;
                // The flag in each condition sends a repeated member to the final else, so it ends
                // the plain reading.
                if (*key == "wait" && !wait) {
                    auto value = Number();
                    if (!value) return false;
                    step.seconds = std::holds_alternative<double>(*value)
                                       ? std::get<double>(*value)
                                       : static_cast<double>(std::get<std::int64_t>(*value));
                    if (step.seconds < 0.0) return false;
                    wait = true;
                } else if (*key == "clock" && !clock) {
                    auto name = Text();
                    if (!name) return false;
                    if (*name == "scaled") {
                        step.clock = SequenceClock::Scaled;
                    } else if (*name == "real") {
                        step.clock = SequenceClock::Real;
                    } else if (*name == "skill") {
                        step.clock = SequenceClock::Skill;
                    } else {
                        return false;
                    }
                    clock = true;
                } else if (*key == "frames" && !frames) {
                    auto value = Number();
                    if (!value || !std::holds_alternative<std::int64_t>(*value)) return false;
                    const std::int64_t count = std::get<std::int64_t>(*value);
                    if (count < 0 || count > SequenceScript::kMaxFrames) return false;
                    step.frames = static_cast<int>(count);
                    frames = true;
                } else if (*key == "call" && !call) {
                    auto name = Text();
                    if (!name || name->empty()) return false;
                    step.operation = std::string(*name);
                    call = true;
                } else if (*key == "args" && !args) {
                    if (!Take('[')) return false;
                    // An empty list is probed for first because the loop demands a literal. After
                    // a trailing comma, as in [1,], Literal meets the bracket and fails.
                    if (!Take(']')) {
                        do {
                            auto value = Literal();
                            if (!value) return false;
                            step.arguments.push_back(std::move(*value));
                        } while (Take(','));
                        if (!Take(']')) return false;
                    }
                    args = true;
                } else {
                    return false;
                }
            } while (Take(','));
            if (!Take('}')) return false;
        }
        // These combinations must accept the same steps as ReadStep: a wait needs its clock, a
        // frames step stands alone, and a call may have arguments. An empty object sets no flag
        // and is refused.
        if (wait && clock && !frames && !call && !args) {
            step.kind = SequenceStep::Kind::Wait;
        } else if (frames && !wait && !clock && !call && !args) {
            step.kind = SequenceStep::Kind::Frames;
        } else if (call && !wait && !clock && !frames) {
            step.kind = SequenceStep::Kind::Call;
        } else {
            return false;
        }
        return true;
    }

    std::string_view text_;
    // Index of the next unread byte; it only moves forward, since a failed reading is abandoned
    // rather than rewound.
    std::size_t at_ = 0;
};

}  // namespace

// Tries the plain reader first and parses a document only when that gives up. Both must yield the
// same steps for the same text, so a new step kind or member has to be added to both.
SequenceScript SequenceScript::FromJson(std::string_view text) {
    SequenceScript script;
    if (auto steps = PlainReader(text).Read()) {
        script.steps_ = std::move(*steps);
        return script;
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {
        // Turns the library's exception into SequenceFormatError, the type Fail throws too, so
        // callers handle malformed JSON and a wrong structure alike.
        throw SequenceFormatError(std::string("not JSON: ") + e.what());
    }
    if (!document.is_object()) Fail("sequence", "expected an object");
    OnlyMembers(document, "sequence", {"steps"});
    // The order of the tests matters: document is not const, so indexing it without "steps" would
    // insert a null member.
    if (!document.contains("steps") || !document["steps"].is_array()) Fail("steps", "expected a list");
    const json& steps = document["steps"];
    if (steps.size() > kMaxSteps) Fail("steps", "more than " + std::to_string(kMaxSteps) + " steps");
    script.steps_.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        script.steps_.push_back(ReadStep(steps[i], "steps[" + std::to_string(i) + "]"));
    }
    return script;
}

// Compares names exactly; a name no call step uses gives 0.
int SequenceScript::CountCalls(std::string_view operation) const {
    return static_cast<int>(std::count_if(steps_.begin(), steps_.end(), [&](const SequenceStep& step) {
        return step.kind == SequenceStep::Kind::Call && step.operation == operation;
    }));
}

bool SequenceScript::UsesClock(SequenceClock clock) const {
    return std::any_of(steps_.begin(), steps_.end(), [&](const SequenceStep& step) {
        // The kind is tested first because steps of other kinds carry a clock field too, though no
        // file sets it for them.
        return step.kind == SequenceStep::Kind::Wait && step.clock == clock;
    });
}

// Gives the same words that both readers accept for "clock"; the three places must change
// together.
const char* SequenceClockName(SequenceClock clock) {
    switch (clock) {
        case SequenceClock::Scaled:
            return "scaled";
        case SequenceClock::Real:
            return "real";
        case SequenceClock::Skill:
            return "skill";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new clock is not handled.
    return "scaled";
}

}  // namespace engine
