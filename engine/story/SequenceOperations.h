// engine::SequenceOperations: the named operations a sequence may call, with their parameters,
// the check of a script against them and the calls themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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
    explicit SequenceArguments(const std::vector<SequenceValue>& values)
        : given_(values), defaults_(nullptr), count_(values.size()) {}
    /// The step's `given` arguments followed by the last `count - given.size()` of `defaults`.
    SequenceArguments(const std::vector<SequenceValue>& given, const std::vector<SequenceValue>& defaults,
                      std::size_t count)
        : given_(given), defaults_(&defaults), count_(count) {}
    std::size_t Count() const { return count_; }
    /// A number argument (a whole number converted); beyond float's range, the largest float.
    float Number(std::size_t index) const;
    int Integer(std::size_t index) const;
    const std::string& Text(std::size_t index) const;
    bool Bool(std::size_t index) const;

private:
    /// Throws std::out_of_range past the last argument.
    const SequenceValue& At(std::size_t index) const;

    const std::vector<SequenceValue>& given_;
    const std::vector<SequenceValue>* defaults_;
    std::size_t count_;
};

/// A table of operations by name. Declared operations describe what a script may call; a
/// script is checked against the declarations, and the owner binds a handler to each name it
/// serves. Copies share their declarations until one of them declares again, so a table
/// declared once and copied for each owner costs only its handlers. Copyable; main thread only.
class SequenceOperations {
public:
    using Handler = std::function<void(const SequenceArguments&)>;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    /// Declares (or redeclares, dropping its handler) `name` with `params`; the last
    /// `defaults.size()` parameters may be left out of a call and take those values.
    void Declare(std::string name, std::vector<SequenceParam> params, std::vector<SequenceValue> defaults = {});
    /// Sets the handler of a declared operation; false (nothing bound) for an undeclared name.
    bool Bind(std::string_view name, Handler handler);
    /// Declare and Bind in one.
    void Add(std::string name, std::vector<SequenceParam> params, Handler handler,
             std::vector<SequenceValue> defaults = {});

    bool Has(std::string_view name) const { return Find(name) != npos; }
    bool IsBound(std::string_view name) const { return IsBound(Find(name)); }
    /// The place of `name` among the declared operations, or npos; stable until the next Declare.
    std::size_t Find(std::string_view name) const;
    bool IsBound(std::size_t index) const { return index < handlers_.size() && static_cast<bool>(handlers_[index]); }

    /// Why `script` cannot run against these operations (the first fault, naming the step), or
    /// empty when every call names a declared operation with fitting arguments.
    std::string Check(const SequenceScript& script) const;
    /// Runs the handler of a checked call step. An undeclared or unbound name, or arguments that
    /// do not fit, throw std::logic_error: a script is checked before it runs.
    void Call(const SequenceStep& step) const;
    /// Runs the handler of operation `index` (Find) for a call step that Check passed against
    /// these declarations: nothing is looked up or checked again. An unbound one throws
    /// std::logic_error.
    void Call(std::size_t index, const SequenceStep& step) const;

    /// By step of `script`, the place of each call's operation (npos for the other steps), when
    /// the script passes Check; null with `fault` set otherwise. The answer for a script is kept
    /// with the declarations while the script lives, so copies of one table check it once.
    std::shared_ptr<const std::vector<std::size_t>> Resolve(const std::shared_ptr<const SequenceScript>& script,
                                                            std::string& fault) const;

private:
    struct Operation {
        std::string name;
        std::vector<SequenceParam> params;
        std::vector<SequenceValue> defaults;
    };
    struct Resolved {
        std::weak_ptr<const SequenceScript> script;
        const SequenceScript* address;
        std::shared_ptr<const std::vector<std::size_t>> calls;
    };
    struct Table {
        /// Sorted by name.
        std::vector<Operation> operations;
        /// Scripts that passed Check, while they live.
        mutable std::vector<Resolved> resolved;
    };
    static std::string Mismatch(const Operation& operation, const SequenceStep& step);
    const Operation& At(std::size_t index) const { return table_->operations[index]; }

    std::shared_ptr<const Table> table_;
    /// By the place of the operation; empty until something is bound.
    std::vector<Handler> handlers_;
};

}  // namespace engine
