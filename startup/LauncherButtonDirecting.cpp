// The login buttons' pop-in sequences.
#include "startup/LauncherButtonDirecting.h"

#include "engine/tween/Tweens.h"

namespace plumvale {
namespace {

// Builds paused tween sequences that grow buttons from nothing to full size and leaves playing
// them to the base class. `Set` and `SetLoginButtonSequence` follow the same path: shrink the
// buttons to scale 0, take a new sequence with its lead-in, append one pop per button and hand the
// result to `AddSequence`.
constexpr float kFirstPopAfter = 0.15f;

void SetScale(engine::GameObject& object, float scale) { object.GetTransform().SetLocalScale({scale, scale, scale}); }

}  // namespace

engine::Sequence LauncherButtonDirecting::NewPopSequence() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetKeepWhenDone(true);
    sequence.Pause();
    sequence.AppendInterval(kFirstPopAfter);
    return sequence;
}

// The wait counts from the end of the previous pop, not its start. With `speed` 0.2 and `delay`
// 0.1, `SetLoginButtonSequence` starts its pops at 0.15, 0.45 and 0.75 s; in `Set` the first also
// waits `delay`, so it starts at 0.25 s.
void LauncherButtonDirecting::AppendPop(engine::Sequence& sequence, engine::GameObject& button, float interval) {
    if (interval > 0.0f) sequence.AppendInterval(interval);
    engine::Tween pop = engine::Tweens::Scale(button, 1.0f, speed);
    if (ease.Empty()) {
        pop.SetEase(engine::Ease::Linear);
    } else {
        pop.SetEase(ease);
    }
    sequence.Append(pop);
}

void LauncherButtonDirecting::Set() {
    for (auto& rect : btns) {
        if (engine::RectTransform* r = rect.Get()) SetScale(r->GetGameObject(), 0.0f);
    }
    engine::Sequence sequence = NewPopSequence();
    for (auto& rect : btns) {
        if (engine::RectTransform* r = rect.Get()) AppendPop(sequence, r->GetGameObject(), delay);
    }
    AddSequence(sequence);
    PanelButtonDirecting::Set();
}

void LauncherButtonDirecting::SetLoginButtonSequence(engine::GameObject& first, engine::GameObject& second,
                                                     engine::GameObject& third) {
    SetScale(first, 0.0f);
    SetScale(second, 0.0f);
    SetScale(third, 0.0f);
    engine::Sequence sequence = NewPopSequence();
    AppendPop(sequence, first, 0.0f);
    AppendPop(sequence, second, delay);
    AppendPop(sequence, third, delay);
    AddSequence(sequence);
}

}  // namespace plumvale
