// WealthCounter: a wallet amount shown at once, "N0".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "lobby/IWealthEffect.h"

namespace plumvale {

/// The animated counter a library above the lobby registers (`LobbyHooks::SetWealthEffectMaker`)
/// takes its place when the profile view awakes, with the difference's text and the sound given
/// here. Main thread only.
class WealthCounter final : public engine::Copyable<WealthCounter>, public IWealthEffect {
public:
    static constexpr const char* kComponentName = "WealthCounter";

    engine::Ref<engine::Text> txt_wealth;
    /// The floating difference of the animated counter.
    engine::Ref<engine::Text> txt_add;
    /// The address of the animated counter's sound.
    std::string sfx_clipName;
    /// The amount shown last; 0 at first.
    std::int64_t wealth = 0;

    void Set(std::int64_t value, bool effect) override;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
