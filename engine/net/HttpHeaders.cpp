// Ordered HTTP header lists.
#include "engine/net/HttpHeaders.h"

#include <algorithm>

namespace engine {

// Keeps the fields in one vector and searches it from the front. Set, Remove, Has and Get all
// match names through SameName, while Add appends without looking, so repeated names can exist
// until Set or Remove meets them.
bool HttpHeaders::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Folds only A-Z, so the result does not depend on the locale and other bytes must match
    // exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    auto first = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return SameName(f.first, name); });
    if (first == fields_.end()) {
        Add(name, value);
        return;
    }
    // Only the value changes: setting "accept" over an existing "Accept" keeps the old spelling.
    first->second.assign(value);
    // The search starts after `first`, which would otherwise be removed as well.
    auto rest = std::remove_if(first + 1, fields_.end(), [&](const Field& f) { return SameName(f.first, name); });
    fields_.erase(rest, fields_.end());
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::Remove(std::string_view name) {
    std::erase_if(fields_, [&](const Field& f) { return SameName(f.first, name); });
}

bool HttpHeaders::Has(std::string_view name) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const Field& f) { return SameName(f.first, name); });
}

std::string HttpHeaders::Get(std::string_view name) const {
    for (const Field& f : fields_) {
        if (SameName(f.first, name)) {
            return f.second;
        }
    }
    return {};
}

}  // namespace engine
