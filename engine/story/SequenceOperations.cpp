// The operation table of sequences: declarations, checks and calls.
#include "engine/story/SequenceOperations.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

const char* KindName(SequenceParam::Kind kind) {
    switch (kind) {
        case SequenceParam::Kind::Number:
            return "a number";
        case SequenceParam::Kind::Integer:
            return "a whole number";
        case SequenceParam::Kind::Text:
            return "a text";
        case SequenceParam::Kind::Bool:
            return "a boolean";
    }
    return "a value";
}

/// Empty when `value` fits `param`.
std::string Fit(const SequenceParam& param, const SequenceValue& value) {
    switch (param.kind) {
        case SequenceParam::Kind::Number:
            if (std::holds_alternative<double>(value) || std::holds_alternative<std::int64_t>(value)) return {};
            break;
        case SequenceParam::Kind::Integer:
            if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                if (*whole < param.min || *whole > param.max) {
                    return "expected " + std::to_string(param.min) + " to " + std::to_string(param.max) + ", got " +
                           std::to_string(*whole);
                }
                return {};
            }
            break;
        case SequenceParam::Kind::Text:
            if (std::holds_alternative<std::string>(value)) return {};
            break;
        case SequenceParam::Kind::Bool:
            if (std::holds_alternative<bool>(value)) return {};
            break;
    }
    return std::string("expected ") + KindName(param.kind);
}

}  // namespace

float SequenceArguments::Number(std::size_t index) const {
    const SequenceValue& value = values_.at(index);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<float>(*whole);
    // Beyond float's range the conversion is undefined: clamp to the largest finite float.
    const double number = std::clamp(std::get<double>(value), -static_cast<double>(std::numeric_limits<float>::max()),
                                     static_cast<double>(std::numeric_limits<float>::max()));
    return static_cast<float>(number);
}

int SequenceArguments::Integer(std::size_t index) const {
    return static_cast<int>(std::get<std::int64_t>(values_.at(index)));
}

const std::string& SequenceArguments::Text(std::size_t index) const { return std::get<std::string>(values_.at(index)); }

bool SequenceArguments::Bool(std::size_t index) const { return std::get<bool>(values_.at(index)); }

void SequenceOperations::Declare(std::string name, std::vector<SequenceParam> params,
                                 std::vector<SequenceValue> defaults) {
    if (defaults.size() > params.size()) throw std::logic_error("SequenceOperations: more defaults than parameters");
    Operation operation{std::move(params), std::move(defaults), {}};
    for (std::size_t i = 0; i < operation.defaults.size(); ++i) {
        const SequenceParam& param = operation.params[operation.params.size() - operation.defaults.size() + i];
        if (!Fit(param, operation.defaults[i]).empty()) {
            throw std::logic_error("SequenceOperations: a default of " + name + " does not fit its parameter");
        }
    }
    operations_.insert_or_assign(std::move(name), std::move(operation));
}

bool SequenceOperations::Bind(std::string_view name, Handler handler) {
    auto found = operations_.find(name);
    if (found == operations_.end()) return false;
    found->second.handler = std::move(handler);
    return true;
}

void SequenceOperations::Add(std::string name, std::vector<SequenceParam> params, Handler handler,
                             std::vector<SequenceValue> defaults) {
    const std::string key = name;
    Declare(std::move(name), std::move(params), std::move(defaults));
    Bind(key, std::move(handler));
}

bool SequenceOperations::Has(std::string_view name) const { return operations_.find(name) != operations_.end(); }

bool SequenceOperations::IsBound(std::string_view name) const {
    auto found = operations_.find(name);
    return found != operations_.end() && static_cast<bool>(found->second.handler);
}

std::string SequenceOperations::Mismatch(const Operation& operation, const SequenceStep& step) {
    const std::size_t given = step.arguments.size();
    const std::size_t most = operation.params.size();
    const std::size_t least = most - operation.defaults.size();
    if (given < least || given > most) {
        const std::string wanted =
            least == most ? std::to_string(most) : std::to_string(least) + " to " + std::to_string(most);
        return step.operation + " takes " + wanted + " arguments, got " + std::to_string(given);
    }
    for (std::size_t i = 0; i < given; ++i) {
        std::string fault = Fit(operation.params[i], step.arguments[i]);
        if (!fault.empty()) return step.operation + " argument " + std::to_string(i + 1) + ": " + fault;
    }
    return {};
}

std::string SequenceOperations::Check(const SequenceScript& script) const {
    const auto& steps = script.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SequenceStep& step = steps[i];
        if (step.kind != SequenceStep::Kind::Call) continue;
        const std::string where = "steps[" + std::to_string(i) + "]: ";
        auto found = operations_.find(step.operation);
        if (found == operations_.end()) return where + "no operation named \"" + step.operation + "\"";
        std::string fault = Mismatch(found->second, step);
        if (!fault.empty()) return where + fault;
    }
    return {};
}

void SequenceOperations::Call(const SequenceStep& step) const {
    auto found = operations_.find(step.operation);
    if (found == operations_.end()) throw std::logic_error("sequence call of an unknown operation " + step.operation);
    const Operation& operation = found->second;
    if (!operation.handler) throw std::logic_error("sequence operation " + step.operation + " is not bound");
    if (std::string fault = Mismatch(operation, step); !fault.empty()) throw std::logic_error(fault);
    std::vector<SequenceValue> values = step.arguments;
    const std::size_t firstDefault = operation.params.size() - operation.defaults.size();
    for (std::size_t i = values.size(); i < operation.params.size(); ++i)
        values.push_back(operation.defaults[i - firstDefault]);
    operation.handler(SequenceArguments(values));
}

}  // namespace engine
