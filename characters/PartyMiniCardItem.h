// PartyMiniCardItem: one card of the party formation's roster grid, with its selected marker and
// its tap and long press.
#pragma once

#include <functional>
#include <string>

#include "characters/CharacterMiniCardItem.h"
#include "engine/ui/ScrollRect.h"
#include "ui/PressButton.h"

namespace plumvale {

/// A copy of the grid's card template; the grid reuses cards for other characters as it scrolls.
/// Main thread only.
class PartyMiniCardItem final : public engine::Copyable<PartyMiniCardItem, CharacterMiniCardItem> {
public:
    static constexpr const char* kComponentName = "PartyMiniCardItem";
    /// Seconds a press must be held to count as a long press.
    static constexpr float kLongPressSeconds = 1.0f;

    engine::Ref<engine::Image> image_select;
    /// The character shown; empty until the first `Set`.
    std::string id;
    engine::Ref<PressButton> btn;

    /// Nothing when the card shows `id` already; otherwise it shows `id` at rank 1, unmarked, its
    /// button giving `onClick` on a tap, `onPress` after a 1 s hold and drags to `scroll`.
    void Set(const std::string& characterId, std::function<void()> onClick, std::function<void()> onPress,
             engine::ScrollRect* scroll);
    /// Shows or hides the selected marker.
    void Select(bool on);
    /// Whether the selected marker shows.
    bool Selected() const;

    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace plumvale
