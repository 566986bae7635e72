// The operation table of sequences: declarations, checks and calls.
#include "engine/story/SequenceOperations.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// Keeps a table of named operations with typed parameters, binds handlers to them and checks
// script steps against the declarations before calling. Declarations are sorted by name in a table
// that copies can share, and handlers sit in a separate list under the same indices, so one index
// serves both. An operation must be declared before it can be bound. Resolve checks a whole script
// and gives the indices for the indexed Call, while the Call by name looks up and checks its step
// each time. A new declaration can shift indices, so older ones must not be used after it.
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
    // A whole number fits a Number parameter, but a double does not fit an Integer one, not even
    // 3.0. The range of an Integer includes both ends.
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

const SequenceValue& SequenceArguments::At(std::size_t index) const {
    if (index < given_.size()) return given_[index];
    if (index >= count_ || defaults_ == nullptr) throw std::out_of_range("sequence argument " + std::to_string(index));
    // Defaults belong to the last parameters, so they are counted from the end. With 3 parameters,
    // 2 defaults and 1 given argument, index 1 reads defaults[2 - (3 - 1)] = defaults[0] and index
    // 2 reads defaults[1]. This relies on the step having passed Mismatch, which refuses a step
    // that leaves out a parameter without a default.
    return (*defaults_)[defaults_->size() - (count_ - index)];
}

float SequenceArguments::Number(std::size_t index) const {
    const SequenceValue& value = At(index);
    // Fit accepts whole numbers for Number parameters, so both stored types must be handled here.
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<float>(*whole);
    // Beyond float's range the conversion is undefined: clamp to the largest finite float.
    const double number = std::clamp(std::get<double>(value), -static_cast<double>(std::numeric_limits<float>::max()),
                                     static_cast<double>(std::numeric_limits<float>::max()));
    return static_cast<float>(number);
}

// The cast keeps the value only within int's range, so a parameter read this way needs a declared
// min and max that fit an int.
int SequenceArguments::Integer(std::size_t index) const { return static_cast<int>(std::get<std::int64_t>(At(index))); }

const std::string& SequenceArguments::Text(std::size_t index) const { return std::get<std::string>(At(index)); }

bool SequenceArguments::Bool(std::size_t index) const { return std::get<bool>(At(index)); }

// Adds an operation or replaces the one of the same name. Both checks throw before the table or
// the handlers are touched, so a refused declaration changes nothing.
void SequenceOperations::Declare(std::string name, std::vector<SequenceParam> params,
                                 std::vector<SequenceValue> defaults) {
    if (defaults.size() > params.size()) throw std::logic_error("SequenceOperations: more defaults than parameters");
    Operation operation{std::move(name), std::move(params), std::move(defaults)};
    for (std::size_t i = 0; i < operation.defaults.size(); ++i) {
        // With 3 parameters and 2 defaults, default 0 is checked against params[3 - 2 + 0] =
        // params[1].
        const SequenceParam& param = operation.params[operation.params.size() - operation.defaults.size() + i];
        if (!Fit(param, operation.defaults[i]).empty()) {
            throw std::logic_error("SequenceOperations: a default of " + operation.name +
                                   " does not fit its parameter");
        }
    }
    // Copies made so far keep the declarations they were made with; a table of this one alone
    // (made below, so never const) is changed in place, its checked scripts forgotten.
    std::shared_ptr<Table> table;
    if (table_ && table_.use_count() == 1) {
        table = std::const_pointer_cast<Table>(table_);
        // The remembered indices and checks may no longer hold once an operation is inserted or
        // its parameters change.
        table->resolved.clear();
    } else {
        table = std::make_shared<Table>();
        // Only the operations are copied; the new table starts without resolved scripts for the
        // same reason.
        if (table_) table->operations = table_->operations;
    }
    auto& operations = table->operations;
    auto at = std::lower_bound(operations.begin(), operations.end(), operation.name,
                               [](const Operation& o, const std::string& key) { return o.name < key; });
    // Taken before the insertion below, which invalidates the iterator.
    const auto index = static_cast<std::size_t>(at - operations.begin());
    if (at != operations.end() && at->name == operation.name) {
        *at = std::move(operation);
        // The old handler was bound for the old parameters, so a redeclared operation has to be
        // bound again.
        if (index < handlers_.size()) handlers_[index] = nullptr;
    } else {
        operations.insert(at, std::move(operation));
        // The handler list can be shorter than the table, because only Bind lengthens it. An
        // insertion within its length must shift the later handlers along with their operations:
        // [a, c] with a new index 1 becomes [a, null, c].
        if (index < handlers_.size()) handlers_.insert(handlers_.begin() + static_cast<std::ptrdiff_t>(index), nullptr);
    }
    table_ = std::move(table);
}

std::size_t SequenceOperations::Find(std::string_view name) const {
    if (!table_) return npos;
    const auto& operations = table_->operations;
    auto at = std::lower_bound(operations.begin(), operations.end(), name,
                               [](const Operation& o, std::string_view key) { return o.name < key; });
    return at != operations.end() && at->name == name ? static_cast<std::size_t>(at - operations.begin()) : npos;
}

// Returns false for an undeclared name; binding a name again replaces its handler. Handlers live
// outside the shared table, so binding leaves resolved scripts valid.
bool SequenceOperations::Bind(std::string_view name, Handler handler) {
    const std::size_t index = Find(name);
    if (index == npos) return false;
    if (handlers_.size() < table_->operations.size()) handlers_.resize(table_->operations.size());
    handlers_[index] = std::move(handler);
    return true;
}

void SequenceOperations::Add(std::string name, std::vector<SequenceParam> params, Handler handler,
                             std::vector<SequenceValue> defaults) {
    // The name is moved into Declare, so Bind needs its own copy.
    const std::string key = name;
    Declare(std::move(name), std::move(params), std::move(defaults));
    Bind(key, std::move(handler));
}

std::string SequenceOperations::Mismatch(const Operation& operation, const SequenceStep& step) {
    const std::size_t given = step.arguments.size();
    const std::size_t most = operation.params.size();
    // With 3 parameters and 1 default, a step may give 2 or 3 arguments.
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

// Reports the first fault only, or an empty text. Steps are numbered from 0 in the message,
// arguments from 1. An operation without a handler passes here and is refused only when it is
// called.
std::string SequenceOperations::Check(const SequenceScript& script) const {
    const auto& steps = script.Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SequenceStep& step = steps[i];
        if (step.kind != SequenceStep::Kind::Call) continue;
        auto where = [i] { return "steps[" + std::to_string(i) + "]: "; };
        const std::size_t index = Find(step.operation);
        if (index == npos) return where() + "no operation named \"" + step.operation + "\"";
        std::string fault = Mismatch(At(index), step);
        if (!fault.empty()) return where() + fault;
    }
    return {};
}

void SequenceOperations::Call(const SequenceStep& step) const {
    const std::size_t index = Find(step.operation);
    if (index == npos) throw std::logic_error("sequence call of an unknown operation " + step.operation);
    if (std::string fault = Mismatch(At(index), step); !fault.empty()) throw std::logic_error(fault);
    Call(index, step);
}

// Does not repeat the argument check, so the index and the step must come from a script resolved
// against the current declarations.
void SequenceOperations::Call(std::size_t index, const SequenceStep& step) const {
    if (!IsBound(index)) throw std::logic_error("sequence operation " + step.operation + " is not bound");
    const Operation& operation = At(index);
    handlers_[index](SequenceArguments(step.arguments, operation.defaults, operation.params.size()));
}

// Gives one entry per step: the operation's index for a call, npos for anything else. A null or
// faulty script gives null and a text in `fault`.
std::shared_ptr<const std::vector<std::size_t>> SequenceOperations::Resolve(
    const std::shared_ptr<const SequenceScript>& script, std::string& fault) const {
    fault.clear();
    if (!script) {
        fault = "no sequence";
        return nullptr;
    }
    if (table_) {
        // The list lives in the table, so copies that share the table share the results. It holds
        // indices and no handlers, so it suits each copy whatever that copy has bound.
        auto& resolved = table_->resolved;
        // Entries of destroyed scripts go first, since a new script could get an old one's address
        // and match it in the comparison below.
        std::erase_if(resolved, [](const Resolved& r) { return r.script.expired(); });
        for (const Resolved& r : resolved) {
            if (r.address == script.get()) return r.calls;
        }
    }
    fault = Check(*script);
    // A refused script is not remembered, so it is checked again on the next call.
    if (!fault.empty()) return nullptr;
    const auto& steps = script->Steps();
    auto calls = std::make_shared<std::vector<std::size_t>>(steps.size(), npos);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Check has already found each of these names, so Find cannot give npos here.
        if (steps[i].kind == SequenceStep::Kind::Call) (*calls)[i] = Find(steps[i].operation);
    }
    // Without declarations only a script without calls passes, and there is nowhere to keep it.
    if (table_) table_->resolved.push_back({script, script.get(), calls});
    return calls;
}

}  // namespace engine
