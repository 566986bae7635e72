// Settings of the static data layer: the scrambling key and the read bounds.
#include "gamedata/tables/StaticDataSettings.h"

#include <optional>
#include <stdexcept>

#ifndef PLUMVALE_SDDATA_KEY
#error "PLUMVALE_SDDATA_KEY must be defined by the build"
#endif

namespace plumvale {

namespace {

// Holds one process-wide state, made on first use: the built-in key, an optional override and the
// read bounds. The same check guards the built-in key at compile time and an override at run time,
// so Key() returns only text of the accepted shape.
constexpr std::string_view kBuiltInKey = PLUMVALE_SDDATA_KEY;

constexpr bool IsKeyText(std::string_view key) {
    if (key.size() != 16) return false;
    for (char c : key) {
        // Written as ranges because std::isalnum depends on the locale and cannot run in the
        // static_assert below.
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

static_assert(IsKeyText(kBuiltInKey), "PLUMVALE_SDDATA_KEY must be 16 ASCII letters and digits");

struct State {
    std::string builtIn{kBuiltInKey};
    std::optional<std::string> keyOverride;
    StaticDataLimits limits;
};

State& Settings() {
    static State state;
    return state;
}

}  // namespace

const std::string& StaticDataSettings::Key() {
    const State& s = Settings();
    // The reference points into the shared state; copy the text to keep it across OverrideKey or
    // ResetKey.
    return s.keyOverride ? *s.keyOverride : s.builtIn;
}

std::string_view StaticDataSettings::BuiltInKey() { return kBuiltInKey; }

void StaticDataSettings::OverrideKey(std::string key) {
    // Tested before the assignment, so a rejected key leaves the present one in use.
    if (!IsValidKey(key)) throw std::invalid_argument("the static data key must be 16 ASCII letters and digits");
    Settings().keyOverride = std::move(key);
}

void StaticDataSettings::ResetKey() { Settings().keyOverride.reset(); }

bool StaticDataSettings::IsValidKey(std::string_view key) { return IsKeyText(key); }

const StaticDataLimits& StaticDataSettings::Limits() { return Settings().limits; }

void StaticDataSettings::OverrideLimits(const StaticDataLimits& limits) { Settings().limits = limits; }

void StaticDataSettings::ResetLimits() { Settings().limits = StaticDataLimits{}; }

}  // namespace plumvale
