// WealthCounter: a wallet amount shown at once, "N0".
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "lobby/IWealthEffect.h"

namespace plumvale {

/// Main thread only.
class WealthCounter final : public engine::Copyable<WealthCounter>, public IWealthEffect {
public:
    static constexpr const char* kComponentName = "WealthCounter";

    engine::Ref<engine::Text> txt_wealth;
    /// The amount shown last; 0 at first.
    std::int64_t wealth = 0;

    void Set(std::int64_t value, bool effect) override;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
