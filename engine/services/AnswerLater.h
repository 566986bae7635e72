// How the local service stand-ins answer: on a later frame, as outside SDKs call back.
#pragma once

#include <functional>

namespace engine {

/// Runs `answer` in the delayed-call pass of the next frame (whatever the time scale), in the
/// order the answers were given. Answers given during a frame never run in that frame. An
/// answer still pending when the engine is destroyed is dropped. Needs a running engine
/// (std::logic_error otherwise). Main thread only.
void AnswerLater(std::function<void()> answer);

}  // namespace engine
