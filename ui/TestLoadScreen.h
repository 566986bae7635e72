// TestLoadScreen: a developer check of the loading overlay: holds a ticket for a few seconds.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace plumvale {

/// No game code starts it. Main thread only.
class TestLoadScreen final : public engine::Component {
public:
    /// Logs "Loop Start : <ticket>", waits a whole number of seconds drawn uniformly from 3 to 9
    /// (scaled game time, the engine's random source), logs "Loop End : <ticket>" and gives the
    /// ticket back to the loading overlay.
    engine::Routine Loop(std::string ticket);
};

}  // namespace plumvale
