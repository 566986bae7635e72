// engine::SequenceOperations: the named operations a sequence may call, with their parameters,
// the check of a script against them and the calls themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/story/SequenceScript.h"

namespace engine {

/// One parameter of an operation. A whole-number parameter may bound its values (codes of an
/// enumeration, indices); a number parameter also takes a whole number.
struct SequenceParam {
    enum class Kind : std::uint8_t { Number, Integer, Text, Bool };
    Kind kind = Kind::Number;
    std::int64_t min = INT32_MIN;
    std::int64_t max = INT32_MAX;

    static SequenceParam Number() { return {Kind::Number}; }
    static SequenceParam Integer(std::int64_t min = INT32_MIN, std::int64_t max = INT32_MAX) {
        return {Kind::Integer, min, max};
    }
    static SequenceParam Text() { return {Kind::Text}; }
    static SequenceParam Bool() { return {Kind::Bool}; }
};

/// The arguments of one call, defaults filled in, each already checked against its parameter.
class SequenceArguments {
public:
    explicit SequenceArguments(const std::vector<SequenceValue>& values) : values_(values) {}
    std::size_t Count() const { return values_.size(); }
    /// A number argument (a whole number converted); beyond float's range, the largest float.
    float Number(std::size_t index) const;
    int Integer(std::size_t index) const;
    const std::string& Text(std::size_t index) const;
    bool Bool(std::size_t index) const;

private:
    const std::vector<SequenceValue>& values_;
};

/// A table of operations by name. Declared operations describe what a script may call; a
/// script is checked against the declarations, and the owner binds a handler to each name it
/// serves. Copyable; main thread only.
class SequenceOperations {
public:
    using Handler = std::function<void(const SequenceArguments&)>;

    /// Declares (or redeclares, dropping its handler) `name` with `params`; the last
    /// `defaults.size()` parameters may be left out of a call and take those values.
    void Declare(std::string name, std::vector<SequenceParam> params, std::vector<SequenceValue> defaults = {});
    /// Sets the handler of a declared operation; false (nothing bound) for an undeclared name.
    bool Bind(std::string_view name, Handler handler);
    /// Declare and Bind in one.
    void Add(std::string name, std::vector<SequenceParam> params, Handler handler,
             std::vector<SequenceValue> defaults = {});

    bool Has(std::string_view name) const;
    bool IsBound(std::string_view name) const;

    /// Why `script` cannot run against these operations (the first fault, naming the step), or
    /// empty when every call names a declared operation with fitting arguments.
    std::string Check(const SequenceScript& script) const;
    /// Runs the handler of a checked call step. An undeclared or unbound name, or arguments that
    /// do not fit, throw std::logic_error: a script is checked before it runs.
    void Call(const SequenceStep& step) const;

private:
    struct Operation {
        std::vector<SequenceParam> params;
        std::vector<SequenceValue> defaults;
        Handler handler;
    };
    static std::string Mismatch(const Operation& operation, const SequenceStep& step);

    std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace engine
