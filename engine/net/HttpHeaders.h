// Ordered HTTP header lists with case-insensitive lookup.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Header fields in the order they were set or received. Names keep their spelling;
/// lookups ignore case, as HTTP does.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    /// Replaces every field of that name with one field, kept at the first one's place.
    void Set(std::string_view name, std::string_view value);
    /// Appends a field even when one of that name exists (received lists may repeat names).
    void Add(std::string_view name, std::string_view value);
    void Remove(std::string_view name);
    bool Has(std::string_view name) const;
    /// The first value of that name, or empty text when there is none.
    std::string Get(std::string_view name) const;

    const std::vector<Field>& Fields() const { return fields_; }
    bool Empty() const { return fields_.empty(); }
    void Clear() { fields_.clear(); }

    /// Case-insensitive ASCII comparison of two header names.
    static bool SameName(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace engine
