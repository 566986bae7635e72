// WealthEffect: the animated display of one wallet amount (the lobby's gold and diamond counters).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "lobby/IWealthEffect.h"

namespace plumvale {

/// Each change plays the sound, counts the number over the sound's length and floats the
/// difference up: red with a plus for a gain, blue for a loss or no change. The counter and the
/// float run on the scaled clock. Main thread only.
class WealthEffect final : public engine::Copyable<WealthEffect>, public IWealthEffect {
public:
    static constexpr const char* kComponentName = "WealthEffect";
    /// How far the difference rises (local y), and in how many seconds.
    static constexpr float kRise = 30.0f;
    static constexpr float kRiseSeconds = 0.5f;

    engine::Ref<engine::Text> txt_wealth;
    engine::Ref<engine::Text> txt_add;
    /// The address of the sound played at each change.
    std::string sfx_clipName;
    /// The amount shown last; 0 at creation.
    std::int64_t wealth = 0;

    /// Shows `value`: a running count first ends at its own target, then the count from the
    /// amount shown to `value` lasts the sound's length (a jump with effects off or no clip), and
    /// the difference fades over that length plus 0.5 s. `effect` changes nothing.
    void Set(std::int64_t value, bool effect = true) override;
};

}  // namespace plumvale
