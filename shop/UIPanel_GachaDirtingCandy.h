// UIPanel_GachaDirtingCandy: the star-candy draw presentation: the drop over the scrolling
// background, the tap, the shake, the items opening one by one and owned costumes turning into
// costume tickets, which it credits.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shop/GachaStarCandyItem.h"
#include "shop/IGachaDirtingCandy.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// A lobby-scene panel found by its interface. Waits and the background run on the scaled clock.
/// The costume tickets of a draw are credited exactly once: when its items have all opened, or,
/// cut short, at `Close` or the next `Set`. Items beyond the slots are not shown; their tickets
/// still count (logged). Main thread only.
class UIPanel_GachaDirtingCandy : public engine::Copyable<UIPanel_GachaDirtingCandy, CanvasGroupControl>,
                                  public IGachaDirtingCandy {
public:
    static constexpr const char* kComponentName = "UIPanel_GachaDirtingCandy";
    static constexpr float kOpenGapSeconds = 0.15f;

    engine::Ref<engine::RawImage> image_bg;
    engine::Ref<engine::Image> image_bbg;
    std::vector<engine::Ref<GachaStarCandyItem>> items;
    engine::Ref<engine::ParticleSystem> particle_drop;
    engine::Ref<engine::ParticleSystem> particle_shake;
    /// Enabled when the drop is over.
    engine::Ref<engine::Image> image_starcandys;
    engine::Ref<engine::GameObject> obj_touch;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> text_qty;
    engine::Ref<engine::GameObject> btn_onemore;
    engine::SoundClip clip_stardown;
    engine::SoundClip clip_clickdirecting;
    /// Seconds of the drop before the tap is offered.
    float particleTerm = 0.3f;
    /// Seconds of shaking after the tap.
    float particleTerm2 = 3.5f;
    /// Texture units a second.
    float BgAnimationSpeed = 0.1f;

    std::function<void()> oneMore;
    /// The costume tickets of this draw.
    std::int32_t qty = 0;
    float x = 0.0f;
    float y = 0.0f;
    engine::Ref<engine::FitToContent> onemoreCSF;

    void Set(std::vector<GoodsInfo::Item> goods, std::vector<std::int32_t> qtys, std::function<void()> action) override;
    /// `text_qty` = `qty` as "N0", the button's layout refreshed.
    void SetOneMoreQty(std::int64_t price) override;
    /// The tap: the shake, then the items open.
    void OnClickTouch();
    void OnButtonOneMore();
    /// Credits tickets still owed, fades out, the effects and slots hidden.
    void Close() override;
    /// The tickets of the current draw not credited yet.
    std::int32_t PendingTickets() const { return pending_; }

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Update() override;

private:
    engine::Routine DropRoutine();
    engine::Routine ItemRoutine();
    void CreditTickets();

    std::size_t shown_ = 0;
    std::int32_t pending_ = 0;
};

}  // namespace plumvale
