// The rank badge.
#include "battle_view/RankIcon.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace plumvale {

// Has to run before the other methods: without a renderer they return without effect, and Alpha
// gives 0.
void RankIcon::Init() {
    render = GetComponent<engine::SpriteRenderer>();
    SetVisible(false);
}

void RankIcon::SetRank(int rank) {
    // The test for rank < 1 comes before the cast, since a negative rank would turn into a huge
    // unsigned number. With three sprites, ranks 1 to 3 map to indices 0 to 2.
    if (render.Get() == nullptr || rank < 1 || static_cast<std::size_t>(rank) > rankSprites.size()) return;
    render->sprite = rankSprites[static_cast<std::size_t>(rank - 1)];
}

void RankIcon::SetVisible(bool visible) {
    if (render.Get() == nullptr) return;
    render->SetColor(engine::Color{1.0f, 1.0f, 1.0f, visible ? 1.0f : 0.0f});
}

void RankIcon::DoFade(bool visible) {
    if (render.Get() == nullptr) return;
    // Completing the old fade first keeps two tweens from writing alpha at once and starts the new
    // one from a settled value.
    if (fade.IsActive()) fade.Complete();
    fade = engine::Tweens::To(*render, &engine::SpriteRenderer::Alpha, &engine::SpriteRenderer::SetAlpha,
                              visible ? 1.0f : 0.0f, kFadeSeconds);
}

float RankIcon::Alpha() const { return render.Get() != nullptr ? render->Alpha() : 0.0f; }

}  // namespace plumvale
