// Comparisons of texts from outside (stored settings, published checksums).
#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

namespace plumvale {

/// Ordinal equality ignoring the case of ASCII letters; other bytes compare as they are.
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace plumvale
