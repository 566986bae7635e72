// PanelButtonDirecting: the base of the screen-entry button animations: sequences and tweens
// that are rewound and replayed at each entry.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace plumvale {

/// Subclasses build their sequences in `Set` from `speed`, `delay` and `ease`, kept
/// (SetKeepWhenDone) so that they can be rewound and replayed. Main thread only.
class PanelButtonDirecting : public engine::Copyable<PanelButtonDirecting> {
public:
    std::vector<engine::Sequence> sequences;
    std::vector<engine::Tween> tweens;
    float speed = 0.05f;
    float delay = 0.04f;
    engine::Curve ease;

    /// Builds the sequences; empty here.
    virtual void Set() {}
    virtual void AddTween(engine::Tween tween) { tweens.push_back(std::move(tween)); }
    virtual void AddSequence(engine::Sequence sequence) { sequences.push_back(std::move(sequence)); }
    /// Rewinds, then plays every sequence and then every tween forward.
    virtual void PlayDirecting();
    /// Every sequence and tween back to its start, delays included.
    virtual void ResetSequence();
    /// Kills every sequence and tween (not completing) and empties both lists.
    virtual void Clear();

protected:
    void OnDestroy() override { Clear(); }
};

}  // namespace plumvale
