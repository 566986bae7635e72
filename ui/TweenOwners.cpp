// The tween owners: TweenKill and PanelButtonDirecting.
#include <algorithm>

#include "ui/PanelButtonDirecting.h"
#include "ui/TweenKill.h"

namespace plumvale {

// Implements two holders that treat tweens as a group. TweenKill either forgets its tweens,
// leaving them as they are, or kills them; PanelButtonDirecting replays its own until Clear kills
// and drops them.
void TweenKill::Add(engine::Sequence sequence) { Sequence = std::move(sequence); }

void TweenKill::Add(engine::Tween tween) {
    if (std::find(tweens.begin(), tweens.end(), tween) == tweens.end()) tweens.push_back(std::move(tween));
}

void TweenKill::Clear() {
    Sequence = engine::Sequence();
    tweens.clear();
}

void TweenKill::Kill() {
    Sequence.Kill();
    // Dropping the killed handle leaves nothing for a repeated Kill, as when OnDestroy follows
    // OnDisable.
    Sequence = engine::Sequence();
    for (const engine::Tween& tween : tweens) tween.Kill();
    tweens.clear();
}

void PanelButtonDirecting::ResetSequence() {
    for (const auto& sequence : sequences) sequence.Rewind();
    for (const auto& tween : tweens) tween.Rewind();
}

void PanelButtonDirecting::PlayDirecting() {
    // Everything is rewound before anything plays, so a repeated call restarts the whole set from
    // the beginning.
    ResetSequence();
    for (const auto& sequence : sequences) sequence.Play();
    for (const auto& tween : tweens) tween.Play();
}

void PanelButtonDirecting::Clear() {
    for (const auto& sequence : sequences) sequence.Kill();
    for (const auto& tween : tweens) tween.Kill();
    sequences.clear();
    tweens.clear();
}

}  // namespace plumvale
