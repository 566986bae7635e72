// engine::StoryCommand: a script command of the story runtime, with the named typed parameters
// it declares when it is registered (StoryEngine::RegisterCommand).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Task.h"
#include "engine/story/StoryScript.h"

namespace engine {

/// The base of every command. A script line that names a command makes a new one (default
/// constructed), sets its declared parameters from the line and awaits ExecuteAsync before the
/// next line runs. Code may also make one and run it (StoryEngine::Execute), with its members
/// set as it likes.
///
///     struct SetHole final : engine::StoryCommand {
///         bool isOn = false, input = false, printer = true;
///         engine::Task<void> ExecuteAsync(engine::CancellationToken cancellation) override;
///     };
///     engine::StoryEngine::RegisterCommand<SetHole>("SetHole")
///         .Parameter("isOn", &SetHole::isOn)
///         .Parameter("input", &SetHole::input)
///         .Parameter("printer", &SetHole::printer, true);
class StoryCommand {
public:
    virtual ~StoryCommand() = default;

    /// Runs the command; the script goes on once the task ends. `cancellation` reads cancelled
    /// once the script that runs it stops (Stop, Destroy, another script); the runtime then also
    /// cancels the task. A task that fails ends the script (error logged).
    virtual Task<void> ExecuteAsync(CancellationToken cancellation) = 0;

    /// The 1-based script line it was made from; 0 when code made it.
    int LineNumber() const { return lineNumber_; }

private:
    friend class StoryCommandType;
    int lineNumber_ = 0;
};

/// The kinds of parameter values, as a script writes them:
/// - Bool: "true" or "false";
/// - Decimal: a number with "." as the decimal point whatever the locale ("-40.5", "2", "1e3");
/// - Integer: a whole number of 32 bits ("-3");
/// - Text: anything;
/// - TextList: texts joined by "," ("1.5,2"); an empty value is an empty list.
enum class StoryParameterType { Bool, Decimal, Integer, Text, TextList };

/// The parameter type of a C++ member type: bool, float, std::int32_t, std::string or
/// std::vector<std::string>.
template <class V>
struct StoryParameterTypeOf;
template <>
struct StoryParameterTypeOf<bool> {
    static constexpr StoryParameterType kType = StoryParameterType::Bool;
};
template <>
struct StoryParameterTypeOf<float> {
    static constexpr StoryParameterType kType = StoryParameterType::Decimal;
};
template <>
struct StoryParameterTypeOf<std::int32_t> {
    static constexpr StoryParameterType kType = StoryParameterType::Integer;
};
template <>
struct StoryParameterTypeOf<std::string> {
    static constexpr StoryParameterType kType = StoryParameterType::Text;
};
template <>
struct StoryParameterTypeOf<std::vector<std::string>> {
    static constexpr StoryParameterType kType = StoryParameterType::TextList;
};

/// One value read from a script: the member it goes to takes the alternative of its type.
struct StoryParameterValue {
    bool boolean = false;
    float decimal = 0.0f;
    std::int32_t integer = 0;
    std::string text;
    std::vector<std::string> list;
};

/// Reads `text` as a value of `type`; none when it is not one.
std::optional<StoryParameterValue> ParseStoryParameter(StoryParameterType type, std::string_view text);
/// "bool", "decimal", "integer", "text" or "text list".
const char* StoryParameterTypeName(StoryParameterType type);

/// One registered command: its name, how to make one and the parameters it declares.
class StoryCommandType {
public:
    struct Parameter {
        /// Empty for the nameless parameter (the value right after the command's name).
        std::string name;
        StoryParameterType type = StoryParameterType::Text;
        bool required = false;
        std::function<void(StoryCommand& command, StoryParameterValue&& value)> set;
        /// Writes the declared default (a line that leaves the parameter out).
        std::function<void(StoryCommand& command)> setDefault;
    };

    StoryCommandType(std::string name, std::function<std::shared_ptr<StoryCommand>()> create)
        : name_(std::move(name)), create_(std::move(create)) {}

    const std::string& Name() const { return name_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    /// The parameter `name` ("" for the nameless one), or none.
    const Parameter* Find(std::string_view name) const;

    /// Checks a script line against the declaration: every parameter it gives is declared, every
    /// required one is given, and every value that holds no variable reads as its type. Throws
    /// StoryScriptError naming the line.
    void Check(const StoryLine& line) const;
    /// A new command with the parameters of `line` (its values expanded) set, the others left at
    /// their defaults. Throws StoryScriptError naming the line for a value of the wrong type.
    std::shared_ptr<StoryCommand> Create(const StoryLine& line) const;

    /// Adds a parameter (builder use); the same name again replaces the earlier one.
    void Add(Parameter parameter);
    /// Makes the last added parameter required (builder use).
    void RequireLast();

private:
    std::string name_;
    std::function<std::shared_ptr<StoryCommand>()> create_;
    std::vector<Parameter> parameters_;
};

/// Declares the parameters of the command type T; see StoryCommand.
template <class T>
class StoryCommandBuilder {
public:
    explicit StoryCommandBuilder(StoryCommandType& type) : type_(&type) {}

    /// The named parameter `name` sets `member`; a line without it leaves `defaultValue`.
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> StoryCommandBuilder& Parameter(std::string name, V Owner::*member,
                                                                        std::type_identity_t<V> defaultValue = V{}) {
        type_->Add(MakeParameter(std::move(name), member, std::move(defaultValue)));
        return *this;
    }
    /// The nameless parameter: the value right after the command's name ("@wait 1.5").
    template <class V, class Owner>
    requires std::is_base_of_v<Owner, T> StoryCommandBuilder& Nameless(V Owner::*member,
                                                                       std::type_identity_t<V> defaultValue = V{}) {
        type_->Add(MakeParameter(std::string(), member, std::move(defaultValue)));
        return *this;
    }
    /// A line that leaves the last declared parameter out is refused when the script loads.
    StoryCommandBuilder& Required() {
        type_->RequireLast();
        return *this;
    }

private:
    template <class V, class Owner>
    static StoryCommandType::Parameter MakeParameter(std::string name, V Owner::*member, V defaultValue) {
        constexpr StoryParameterType kKind = StoryParameterTypeOf<V>::kType;
        StoryCommandType::Parameter parameter;
        parameter.name = std::move(name);
        parameter.type = kKind;
        parameter.set = [member](StoryCommand& command, StoryParameterValue&& value) {
            T& self = static_cast<T&>(command);
            if constexpr (kKind == StoryParameterType::Bool) self.*member = value.boolean;
            if constexpr (kKind == StoryParameterType::Decimal) self.*member = value.decimal;
            if constexpr (kKind == StoryParameterType::Integer) self.*member = value.integer;
            if constexpr (kKind == StoryParameterType::Text) self.*member = std::move(value.text);
            if constexpr (kKind == StoryParameterType::TextList) self.*member = std::move(value.list);
        };
        parameter.setDefault = [member, defaultValue = std::move(defaultValue)](StoryCommand& command) {
            static_cast<T&>(command).*member = defaultValue;
        };
        return parameter;
    }

    StoryCommandType* type_;
};

}  // namespace engine
