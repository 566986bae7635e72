// Story command parameters: reading values by type and checking script lines against the
// declarations.
#include "engine/story/StoryCommand.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Turns the text of a script line into the members of a command object, in two passes over the
// same declaration. StoryCommandType::Check runs when a script loads and refuses undeclared names,
// missing required values and values of the wrong type, but lets through a value that contains a
// variable. StoryCommandType::Create runs when the line plays, on expanded text, so it parses
// again and can still fail. Both rely on ParseStoryParameter and report through Fail, whose
// StoryScriptError starts with the line number.
[[noreturn]] void Fail(const StoryLine& line, const std::string& what) {
    throw StoryScriptError("line " + std::to_string(line.number) + ": @" + line.command + " " + what);
}

std::string Describe(const StoryCommandType::Parameter& parameter) {
    return parameter.name.empty() ? std::string("nameless value") : "\"" + parameter.name + "\"";
}

/// A value a variable may still change: checked once the line plays.
bool HoldsVariable(std::string_view value) { return value.find('{') != std::string_view::npos; }

// The nameless value goes first, under an empty name. The declaration stores it the same way, so
// Find serves both kinds. An empty nameless value counts as not given.
template <class F>
void ForEachGiven(const StoryLine& line, F&& visit) {
    if (!line.value.empty()) visit(std::string_view(), line.value);
    for (const auto& [name, value] : line.params) visit(std::string_view(name), value);
}

}  // namespace

std::optional<StoryParameterValue> ParseStoryParameter(StoryParameterType type, std::string_view text) {
    StoryParameterValue out;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    switch (type) {
        case StoryParameterType::Bool:
            // `boolean` already starts as false, so "false" needs no assignment; other spellings
            // such as "True" or "1" are refused.
            if (text == "true") {
                out.boolean = true;
            } else if (text != "false") {
                return std::nullopt;
            }
            return out;
        case StoryParameterType::Decimal: {
            // from_chars reads "." whatever the process locale says.
            const auto [end, ec] = std::from_chars(first, last, out.decimal);
            // The whole text has to be used up, so "1.5s" is refused. from_chars also accepts
            // "inf" and "nan", which the isfinite test turns away.
            if (text.empty() || ec != std::errc() || end != last || !std::isfinite(out.decimal)) return std::nullopt;
            return out;
        }
        case StoryParameterType::Integer: {
            const auto [end, ec] = std::from_chars(first, last, out.integer);
            // "2.5" stops at the point, so `end` falls short of `last`; a number too big for 32
            // bits sets `ec`.
            if (text.empty() || ec != std::errc() || end != last) return std::nullopt;
            return out;
        }
        case StoryParameterType::Text:
            out.text = std::string(text);
            return out;
        case StoryParameterType::TextList: {
            if (text.empty()) return out;
            std::size_t start = 0;
            // Splits without trimming and keeps empty pieces: "1.5,2" finds the comma at 3, stores
            // "1.5", restarts at 4 and stores "2"; "a," gives "a" and an empty text.
            while (true) {
                const std::size_t comma = text.find(',', start);
                out.list.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
            return out;
        }
    }
    return std::nullopt;
}

const char* StoryParameterTypeName(StoryParameterType type) {
    switch (type) {
        case StoryParameterType::Bool:
            return "bool";
        case StoryParameterType::Decimal:
            return "decimal";
        case StoryParameterType::Integer:
            return "integer";
        case StoryParameterType::Text:
            return "text";
        case StoryParameterType::TextList:
            return "text list";
    }
    return "value";
}

const StoryCommandType::Parameter* StoryCommandType::Find(std::string_view name) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.name == name) return &parameter;
    }
    return nullptr;
}

void StoryCommandType::Check(const StoryLine& line) const {
    ForEachGiven(line, [&](std::string_view name, const std::string& value) {
        const Parameter* parameter = Find(name);
        if (parameter == nullptr) {
            Fail(line, name.empty() ? std::string("takes no nameless value")
                                    : "has no parameter \"" + std::string(name) + "\"");
        }
        // A value such as "{speed}" has no type until its variable is expanded, so it is left for
        // Create to judge.
        if (!HoldsVariable(value) && !ParseStoryParameter(parameter->type, value)) {
            Fail(line,
                 Describe(*parameter) + ": \"" + value + "\" is not a " + StoryParameterTypeName(parameter->type));
        }
    });
    for (const Parameter& parameter : parameters_) {
        if (!parameter.required) continue;
        const bool given = parameter.name.empty() ? !line.value.empty() : line.Param(parameter.name) != nullptr;
        if (!given) Fail(line, "needs its " + Describe(parameter));
    }
}

std::shared_ptr<StoryCommand> StoryCommandType::Create(const StoryLine& line) const {
    std::shared_ptr<StoryCommand> command = create_();
    command->lineNumber_ = line.number;
    for (const Parameter& parameter : parameters_) {
        const std::string* value =
            parameter.name.empty() ? (line.value.empty() ? nullptr : &line.value) : line.Param(parameter.name);
        if (value == nullptr) {
            // The default comes from the declaration and overwrites the member's own initialiser,
            // so for script lines the declared default is the one that counts.
            parameter.setDefault(*command);
            continue;
        }
        std::optional<StoryParameterValue> read = ParseStoryParameter(parameter.type, *value);
        if (!read) {
            Fail(line, Describe(parameter) + ": \"" + *value + "\" is not a " + StoryParameterTypeName(parameter.type));
        }
        parameter.set(*command, std::move(*read));
    }
    return command;
}

// A replacement keeps the position of the earlier declaration; a new name goes to the end, where
// RequireLast finds it.
void StoryCommandType::Add(Parameter parameter) {
    for (Parameter& existing : parameters_) {
        if (existing.name == parameter.name) {
            existing = std::move(parameter);
            return;
        }
    }
    parameters_.push_back(std::move(parameter));
}

void StoryCommandType::RequireLast() {
    if (!parameters_.empty()) parameters_.back().required = true;
}

}  // namespace engine
