// GachaStarCandyItem: one item slot of the star-candy draw: the goods opening with its grade's
// effects, and an owned costume turning into its costume tickets.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Curve.h"
#include "gamedata/definitions/Item.h"
#include "ui/ItemIcon.h"

namespace plumvale {

/// Scales run on the scaled clock. Main thread only.
class GachaStarCandyItem : public engine::Copyable<GachaStarCandyItem> {
public:
    static constexpr const char* kComponentName = "GachaStarCandyItem";
    static constexpr float kTicketTurnSeconds = 0.15f;

    engine::Ref<ItemIcon> item;
    engine::Ref<ItemIcon> costumeticket;
    engine::Ref<engine::ParticleSystem> fx;
    /// Played too for an item of grade 1.
    engine::Ref<engine::ParticleSystem> fx_ssr;
    engine::SoundClip clip_item;
    /// The opening scale's ease (the tween default when empty) and its length in seconds.
    engine::Curve ease;
    float time = 0.25f;

    GoodsInfo::Item curitem;
    /// The item turns into costume tickets.
    bool ticket = false;
    std::int64_t qty = 0;

    /// The item shown closed (scale 0); with `tickets` above 0 the costume-ticket icon waits
    /// turned away (x scale 0).
    void Set(const GoodsInfo::Item& goods, std::int64_t tickets);
    /// The item opens over `time`, then its effects play.
    void PlayOpenCardAni();
    /// For a ticket item: the item turns away and the costume tickets turn up, 0.15 s.
    void PlayCostumeTicketAni();
    /// The grade of a goods item from its table row: currencies 0 to 10 by their wealth row,
    /// costumes, backgrounds, materials and character pieces by theirs; 0 for any other kind or
    /// a missing row (logged).
    static std::int32_t GradeOf(const GoodsInfo::Item& goods);

protected:
    void OnDisable() override;
};

}  // namespace plumvale
