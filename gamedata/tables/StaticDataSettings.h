// Settings of the static data layer shared by the data packer and the loader: the scrambling
// key of "GameDatas/SDData.txt" and the bounds applied when that file is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plumvale {

/// Upper bounds for reading the static data file, which is outside input.
struct StaticDataLimits {
    std::size_t maxFileBytes = 32u * 1024u * 1024u;   ///< the whole asset
    std::size_t maxEntryChars = 16u * 1024u * 1024u;  ///< one scrambled table entry
    std::size_t maxDepth = 32;                        ///< nesting of lists and records
    std::size_t maxValues = 4u * 1024u * 1024u;       ///< values in one serialised document
};

/// The one place that holds the file's scrambling key. The built-in key comes from the build
/// (CMake cache variable PLUMVALE_SDDATA_KEY, 16 ASCII letters and digits); the packer writes
/// with it and the loader reads with it. Tests may override it for the process.
class StaticDataSettings {
public:
    /// The key in use: the override when one is set, else the built-in key.
    static const std::string& Key();
    /// The built-in key, whatever the override.
    static std::string_view BuiltInKey();
    /// Replaces the key until `ResetKey`; throws std::invalid_argument unless `key` is 16
    /// ASCII letters and digits.
    static void OverrideKey(std::string key);
    static void ResetKey();
    /// True for 16 ASCII letters and digits.
    static bool IsValidKey(std::string_view key);

    /// The bounds the loader applies.
    static const StaticDataLimits& Limits();
    /// Replaces the bounds (tests); `ResetLimits` restores the defaults.
    static void OverrideLimits(const StaticDataLimits& limits);
    static void ResetLimits();
};

}  // namespace plumvale
