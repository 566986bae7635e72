// engine::AnimatorTable and engine::Animator: named states with a length, looping and timed
// events that call a named operation on the object, played on a clock at a speed.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace engine {

/// An animator's states, read from a data file (kind "animator"), strictly:
///
///   { "states": [ { "name": "Attack", "length": 0.5, "loop": false,
///                   "events": [ { "time": 0.5, "function": "OnAttackEnd" } ] } ],
///     "triggers": { "Hit": "Attack" } }
///
/// - states (list, at least one): unique names; length in seconds (> 0); loop optional (false);
///   events optional, each with a time in [0, length] and the name of the operation to call;
/// - triggers (optional): trigger name -> the state it starts.
struct AnimatorTable {
    struct Event {
        float time = 0.0f;
        std::string function;
    };
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::vector<Event> events;  ///< sorted by time
    };
    struct Trigger {
        std::string name;
        std::string state;
    };
    std::vector<State> states;
    std::vector<Trigger> triggers;

    const State* Find(std::string_view name) const;
    /// Throws engine::DataFormatError naming the offending member.
    static AnimatorTable FromJson(const nlohmann::json& document);
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// Plays one state at a time. Each frame the state advances by the mode's delta x Speed(); an
/// event fires when the state's time reaches its time, once per pass, by sending its operation
/// name as a message to this object (GameObject::SendMessage). A one-shot state holds at its
/// end; a looping one starts its next pass.
class Animator final : public Component {
public:
    const std::shared_ptr<const AnimatorTable>& Table() const { return table_; }
    void SetTable(std::shared_ptr<const AnimatorTable> table);

    /// Starts `state` at `normalizedTime` (0 start, 1 end) of its length; events before that
    /// point do not fire. False (nothing changed) for an unknown state or without a table.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    /// The state playing, or empty.
    const std::string& CurrentState() const;
    /// Time through the current pass over the length; a looped state counts passes (1.5 is
    /// halfway through the second).
    float NormalizedTime() const;
    bool IsFinished() const { return finished_; }

    float Speed() const { return speed_; }
    /// Negative or non-finite values are ignored.
    void SetSpeed(float speed);
    AnimatorUpdateMode UpdateMode() const { return mode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { mode_ = mode; }

    /// Sets a trigger; when the table maps it to a state, that state plays and the trigger is
    /// used up at once.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// Advances by `deltaSeconds` x Speed() now, as a frame would.
    void Advance(float deltaSeconds);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

protected:
    void Update() override;

private:
    std::shared_ptr<const AnimatorTable> table_;
    const AnimatorTable::State* state_ = nullptr;
    float time_ = 0.0f;  ///< seconds into the current pass
    int passes_ = 0;
    std::size_t eventCursor_ = 0;
    bool finished_ = false;
    std::uint64_t generation_ = 0;
    float speed_ = 1.0f;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
    std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
