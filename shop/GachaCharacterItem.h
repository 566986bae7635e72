// GachaCharacterItem: one card of the character draw's summary row: its back, its face, the
// grade effects and the blinking star candy of an owned character.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// The card's faces turn by their x scale (0 hidden, 1 shown) over 0.15 s on the scaled clock.
/// Main thread only.
class GachaCharacterItem : public engine::Copyable<GachaCharacterItem> {
public:
    static constexpr const char* kComponentName = "GachaCharacterItem";
    static constexpr float kTurnSeconds = 0.15f;

    engine::Ref<engine::Image> image_character;
    engine::Ref<engine::Image> image_back;
    engine::Ref<ItemIcon> starcandy;
    /// Index 0 the grade-2 effect, 1 the grade-3 one.
    std::vector<engine::Ref<engine::ParticleSystem>> fxs;

    bool own = false;
    /// The star candy shown for an owned card.
    std::int32_t count = 0;
    const CharacterDatas::CharacterInfo* data = nullptr;
    /// The looping star-candy blink; none while the star candy does not show.
    engine::Sequence seq_starcandy;

    /// Nothing for an empty id; otherwise `ResetCard`, then the card back of the character's
    /// grade and its basic mini card of that grade. An id the table lacks leaves the card empty
    /// (logged).
    void Set(std::string_view id, bool own, std::int32_t starcandy);
    /// The back turns up; then, above grade 1, its grade effect plays.
    void ShowCard();
    /// The back turns away, then the face turns up.
    void ShowCharacterWithAni();
    /// On an active card: the face at once and, when owned, the star candy "x{count}" blinking.
    void ShowCharacter();
    /// Blink stopped, the star candy opaque and hidden, both faces turned away.
    void ResetCard();
    /// Hides both grade effects.
    void OffEffects();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    void KillBlink();
};

}  // namespace plumvale
