// Nani: a scene button that plays a story script, without the loading overlay or stop handlers.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Task.h"

namespace plumvale {

/// Main thread only.
class Nani final : public engine::Copyable<Nani> {
public:
    static constexpr const char* kComponentName = "Nani";

    /// The script to play; set in the scene.
    std::string naniScript;

    /// Brings the runtime up and plays `naniScript`; a failure is logged.
    void OnClick();
    /// The play of the last click (an empty task before one).
    const engine::Task<void>& LastPlay() const { return play_; }

private:
    engine::Task<void> Play();
    engine::Task<void> play_;
};

}  // namespace plumvale
