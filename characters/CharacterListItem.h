// CharacterListItem: one big card of the character list: the character's card picture, its name
// and the new mark, fading in when the list first draws it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/FadeGroup.h"

namespace plumvale {

/// Main thread only.
class CharacterListItem final : public engine::Copyable<CharacterListItem> {
public:
    static constexpr const char* kComponentName = "CharacterListItem";
    using Callback = std::function<void(const std::string&)>;

    engine::Ref<engine::Image> img_card;
    engine::Ref<engine::Text> txt_name;
    engine::Ref<engine::GameObject> img_alram;
    /// Added to the card's object on first use.
    engine::Ref<FadeGroup> fadegroup;
    std::string id;
    Callback onSelect;

    /// Shows the character `id` (visible, or hidden for a fade-in). An id without a definition
    /// is logged and leaves the card as it was, apart from the id.
    void Set(const std::string& characterId, Callback callback, bool visible);
    /// The card's button: the callback with the card's id.
    void OnClick();
    /// Fades in over `fadeTime` after `delay` (seconds, game time).
    void PlayFadeIn(float fadeTime, float delay);

    void OnCloned(const engine::CloneMap& map) override;

private:
    FadeGroup& Fade();
};

}  // namespace plumvale
