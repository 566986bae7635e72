// DotDamage: one tick of a damage over time, as planned for one target.
#pragma once

namespace plumvale {

struct DotDamage {
    float time = 0.0f;  ///< scaled battle seconds after the effect attached
    int dmg = 0;

    friend bool operator==(const DotDamage&, const DotDamage&) = default;
};

}  // namespace plumvale
