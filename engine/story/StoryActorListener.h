// engine::StoryActorListener: what an actor's components hear of the story runtime's actor
// events.
#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

enum class StoryLookDirection { Center, Left, Right };

/// Implemented by components of an actor template (next to engine::Component). The runtime
/// calls each such component of the actor's object and its children, in order, when the
/// actor's state changes; an exception is logged at error level and the others still run.
/// An actor is hidden when it is made: OnVisibilityChanged(false) runs once it exists.
class StoryActorListener {
public:
    virtual ~StoryActorListener() = default;

    virtual void OnVisibilityChanged(bool /*visible*/) {}
    /// The appearance a script names ("@actor Rowan appearance:Smile"); its meaning is the
    /// actor's (a skin, an animation, a sprite).
    virtual void OnAppearanceChanged(const std::string& /*appearance*/) {}
    virtual void OnTintChanged(Color /*tint*/) {}
    /// Around each print line whose author is the actor.
    virtual void OnStartedSpeaking() {}
    virtual void OnFinishedSpeaking() {}
    virtual void OnLookDirectionChanged(StoryLookDirection /*direction*/) {}
};

}  // namespace engine
