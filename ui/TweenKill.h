// TweenKill: owns tweens and one sequence of its object and kills them when the object goes.
#pragma once

#include <vector>

#include "engine/core/Copyable.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace plumvale {

/// Main thread only.
class TweenKill : public engine::Copyable<TweenKill> {
public:
    std::vector<engine::Tween> tweens;
    engine::Sequence Sequence;

    /// Remembers `sequence`, replacing the previous one without killing it.
    void Add(engine::Sequence sequence);
    /// Appends `tween` unless it is already held.
    void Add(engine::Tween tween);
    /// Forgets the sequence and every tween without killing them.
    void Clear();
    /// Kills the sequence and every tween without completing them, and forgets them.
    void Kill();

protected:
    void OnDisable() override { Kill(); }
    void OnDestroy() override { Kill(); }
};

}  // namespace plumvale
