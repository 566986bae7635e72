// The bars above a battle piece.
#include "battle_view/ConditionStatus.h"

#include "battle_view/InGameCharacter.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace plumvale {

// Keeps the HP and MP bars above a piece in step with that piece's callbacks. Initialize collects
// the child renderers once, picks out the four bars by object name and hides them; updates that
// come before this find no bars and do nothing. An update sets the front bar at once, and Follow
// then lets the trailing bar shrink after it, with one sequence slot for HP and one for MP.
// Showing, hiding and fading work on the whole renderer list, so other sprites under the object
// are included.
void ConditionStatus::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    renders_.clear();
    for (engine::SpriteRenderer* render : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        renders_.emplace_back(render);
        const std::string& name = render->GetGameObject().Name();
        if (name == kHpName) hp_ = render;
        if (name == kMpName) mp_ = render;
        if (name == kHpDirectName) hpDirect_ = render;
        if (name == kMpDirectName) mpDirect_ = render;
    }
    defaultsize = engine::Vector2{size_x, size_y};
    for (engine::SpriteRenderer* bar : {hp_.Get(), hpDirect_.Get()}) {
        if (bar != nullptr) bar->size = defaultsize;
    }
    for (engine::SpriteRenderer* bar : {mp_.Get(), mpDirect_.Get()}) {
        if (bar != nullptr) bar->size = engine::Vector2{0.0f, size_y};
    }
    SetVisible(false);
}

void ConditionStatus::SetEvent(InGameCharacter& character) {
    // The callbacks hold a reference that can be checked instead of a plain pointer, so a piece
    // that outlives its bars calls into nothing.
    engine::Ref<ConditionStatus> self(this);
    character.callback_update_hp.Add([self](int cur, int max, bool showDirect) {
        if (ConditionStatus* bars = self.Get()) bars->UpdateHPProgress(cur, max, showDirect);
    });
    character.callback_update_mp.Add([self](float cur, int max, bool showDirect) {
        if (ConditionStatus* bars = self.Get()) bars->UpdateMPProgress(cur, max, showDirect);
    });
    character.callback_status_visible.Add([self](bool on) {
        if (ConditionStatus* bars = self.Get()) bars->SetVisible(on);
    });
}

namespace {

// cur / max of the full width; a max of 0 or less counts as an empty bar rather than a division
// by zero.
float Fraction(float cur, int max) { return max > 0 ? cur / static_cast<float>(max) : 0.0f; }

}  // namespace

void ConditionStatus::UpdateHPProgress(int cur, int max, bool showDirect) {
    engine::SpriteRenderer* front = hp_.Get();
    engine::SpriteRenderer* back = hpDirect_.Get();
    if (front == nullptr || back == nullptr) return;
    // Taken before the front bar changes: the trailing bar sets out from the width it shows now,
    // which may be partway through an earlier drop.
    const engine::Vector2 start = back->size;
    front->size = engine::Vector2{Fraction(static_cast<float>(cur), max) * defaultsize.x, defaultsize.y};
    if (showDirect) {
        Follow(front, back, tweenseq_hp, start);
    } else {
        back->size = front->size;
    }
}

void ConditionStatus::UpdateMPProgress(float cur, int max, bool showDirect) {
    if (Mp.Get() != nullptr && !Mp->ActiveSelf()) return;
    engine::SpriteRenderer* front = mp_.Get();
    engine::SpriteRenderer* back = mpDirect_.Get();
    if (front == nullptr || back == nullptr) return;
    const engine::Vector2 start = back->size;
    front->size = engine::Vector2{Fraction(cur, max) * defaultsize.x, defaultsize.y};
    if (showDirect) {
        Follow(front, back, tweenseq_mp, start);
    } else if (!tweenseq_mp.IsActive()) {
        back->size = front->size;
    }
}

void ConditionStatus::Follow(engine::SpriteRenderer* front, engine::SpriteRenderer* back, engine::Sequence& slot,
                             engine::Vector2 start) {
    if (!GetGameObject().ActiveSelf()) return;
    // Stops the old animation where it is. With full width 1, a hit to 60% waits 0.2 s and then
    // shrinks the trail from 1.0 to 0.6; a second hit to 40% while the trail is at 0.8 starts a
    // new pause and a move from 0.8 to 0.4.
    if (slot.IsActive()) slot.Kill(false);
    // The value rose past the trailing bar, so there is no loss to show and the trail jumps
    // forward.
    if (front->size.x > back->size.x) {
        back->size = front->size;
        return;
    }
    const engine::Vector2 end = front->size;
    engine::Ref<engine::SpriteRenderer> kept(back);
    auto move = engine::Tweens::FromTo(
        *back, [kept](engine::Vector2 size) { kept->size = size; }, start, end, DirectProgressDuration);
    move.SetEase(easeType).SetClock(engine::ClockType::Unscaled);
    slot = engine::Tweens::NewSequence();
    slot.SetClock(engine::ClockType::Unscaled);
    slot.AppendInterval(DirectDelay).Append(move);
}

void ConditionStatus::SetVisible(bool value) {
    for (const auto& ref : renders_) {
        engine::SpriteRenderer* render = ref.Get();
        if (render == nullptr) continue;
        if (value) {
            render->SetEnabled(true);
            // The renderer is enabled before this, so that the end of a completed fade-out, which
            // disables it, has the last word.
            if (engine::Tweens::IsTweening(*render)) {
                engine::Tweens::Complete(*render, true);
            } else {
                // Without a running tween, this undoes the zero alpha that a finished fade-out
                // leaves behind.
                render->SetAlpha(1.0f);
            }
        } else {
            // Ends a running fade first, so that it doesn't go on changing the alpha of a hidden
            // bar.
            if (engine::Tweens::IsTweening(*render)) engine::Tweens::Complete(*render, false);
            render->SetEnabled(false);
        }
    }
    if (onVisible) onVisible(value);
}

void ConditionStatus::SetMPProgress(bool on) {
    if (Mp.Get() != nullptr) Mp->SetActive(on);
}

void ConditionStatus::FadeOut() {
    for (const auto& ref : renders_) {
        engine::SpriteRenderer* render = ref.Get();
        if (render == nullptr) continue;
        engine::Ref<engine::SpriteRenderer> kept(render);
        engine::Tweens::To(*render, &engine::SpriteRenderer::Alpha, &engine::SpriteRenderer::SetAlpha, 0.0f,
                           kFadeSeconds)
            .OnCompleted([kept] {
                if (kept.Get() != nullptr) kept->SetEnabled(false);
            });
    }
}

// Changes alpha alone: renderers that FadeOut disabled stay unseen until SetVisible(true) enables
// them.
void ConditionStatus::FadeIn() {
    for (const auto& ref : renders_) {
        engine::SpriteRenderer* render = ref.Get();
        if (render == nullptr) continue;
        render->SetAlpha(0.0f);
        engine::Tweens::To(*render, &engine::SpriteRenderer::Alpha, &engine::SpriteRenderer::SetAlpha, 1.0f,
                           kFadeSeconds);
    }
}

void ConditionStatus::OnCloned(const engine::CloneMap& map) {
    // Points the copy at the MP object in its own hierarchy, so switching MP off on one piece
    // leaves the other alone.
    Mp = map.Remap(Mp);
    // A copy gathers its own bars when it wakes.
    initialized_ = false;
    renders_.clear();
    hp_ = hpDirect_ = mp_ = mpDirect_ = nullptr;
    // Empty slots keep the copy's Follow from killing an animation that belongs to the original.
    tweenseq_hp = tweenseq_mp = engine::Sequence();
}

}  // namespace plumvale
