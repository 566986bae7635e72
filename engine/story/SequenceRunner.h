// engine::SequenceRunner: plays a SequenceScript on its object when the event "Play" arrives,
// calling the owner's operations by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineHandle.h"
#include "engine/story/SequenceOperations.h"
#include "engine/story/SequenceScript.h"

namespace engine {

/// Put it on the object whose operations the sequence calls; the owner loads the script with the
/// operations bound to itself. `SendMessage("Play")` on the object (or Play()) starts a run: the
/// steps up to the first wait run inside that call, the rest in later frames. A run stops when
/// the object is deactivated or destroyed, when Stop is called, or at its last step. Waits of
/// the clock "skill" run on ClockType::SkillTime, so they follow Time::SkillTimeFactor().
/// Waits in a row on one clock keep one timeline: each is due its seconds after the previous
/// one was due (not after the frame that ended it), and one already due goes on in the same
/// frame. A frames step or a wait on another clock starts the timeline again from now.
class SequenceRunner final : public Component {
public:
    /// The event name that starts the sequence.
    static constexpr const char* kPlayEvent = "Play";

    /// Takes `script` with the operations it calls. Refused (nothing kept, the previous sequence
    /// stays) when the script does not fit the operations or calls one that is not bound; the
    /// fault is returned, empty on success. A running run goes on with what it started with.
    std::string Load(std::shared_ptr<const SequenceScript> script, SequenceOperations operations);
    bool HasSequence() const { return loaded_ != nullptr; }

    /// Starts a run of the loaded sequence (another run may already be going: both go on).
    /// False, with a warning, when nothing is loaded or the object is inactive.
    bool Play();
    /// Stops every run.
    void Stop();
    /// Whether a run is going.
    bool IsRunning() const;

protected:
    void Awake() override;

private:
    /// A loaded sequence: its script, its operations and, by step, the place of each call's
    /// operation (found once here, so that a run looks nothing up).
    struct Loaded {
        std::shared_ptr<const SequenceScript> script;
        SequenceOperations operations;
        std::shared_ptr<const std::vector<std::size_t>> calls;
    };

    // A member, not static: clang 14 cannot lay out a static coroutine under -fsanitize=function.
    Routine Run(std::shared_ptr<const Loaded> loaded);

    std::shared_ptr<const Loaded> loaded_;
    std::vector<RoutineHandle> runs_;
};

}  // namespace engine
