// RankIcon: the rank badge beside a battle piece, hidden until a fade shows it.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"

namespace plumvale {

/// Main thread only.
class RankIcon final : public engine::Copyable<RankIcon> {
public:
    static constexpr float kFadeSeconds = 0.5f;

    /// The badge of each rank, rank 1 first (set in the template).
    std::vector<engine::SpritePtr> rankSprites;

    /// Takes the sprite renderer on this object and hides it at once.
    void Init();
    /// Shows the badge of `rank` (1 and up); a rank without a badge keeps the last one shown.
    void SetRank(int rank);
    /// Opaque white or fully transparent, at once.
    void SetVisible(bool visible);
    /// Completes a running fade, then fades to alpha 1 or 0 over 0.5 s.
    void DoFade(bool visible);
    float Alpha() const;

private:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Tween fade;
};

}  // namespace plumvale
