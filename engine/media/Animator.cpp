// engine::Animator: state playback, timed events and triggers; engine::AnimatorTable reading.
#include "engine/media/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StrictJson.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Reads animator tables from JSON and plays their states on a clock. Reading rejects unknown
// members and bad values, so playback can rely on positive lengths, sorted events and triggers
// that name known states. Playback keeps a pointer into the shared table, the time in the current
// pass and a cursor to the next event. Each update feeds a time step to Advance, which moves these
// on and sends due events as messages. Those messages may call back into the animator, so Play and
// SetTable bump a generation counter that tells a running Advance to stop.
[[noreturn]] void Bad(const std::string& member, const std::string& detail) {
    throw DataFormatError(403, member, detail);
}

}  // namespace

const AnimatorTable::State* AnimatorTable::Find(std::string_view name) const {
    for (const State& state : states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

AnimatorTable AnimatorTable::FromJson(const nlohmann::json& document) {
    using strict_json::ReadField;
    if (!document.is_object()) strict_json::Fail(document, "an object");
    for (const auto& [key, value] : document.items()) {
        if (key != "states" && key != "triggers") Bad(key, "unknown member");
    }
    AnimatorTable table;
    // The member must be known to exist before it is indexed, because operator[] on a const JSON
    // object does not insert a missing key.
    if (!document.contains("states") || !document["states"].is_array() || document["states"].empty()) {
        Bad("states", "must be a list of at least one state");
    }
    const auto& states = document["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        try {
            const auto& record = states[i];
            if (!record.is_object()) strict_json::Fail(record, "an object");
            for (const auto& [key, value] : record.items()) {
                if (key != "name" && key != "length" && key != "loop" && key != "events") Bad(key, "unknown member");
            }
            State state;
            ReadField(record, "name", state.name);
            if (state.name.empty()) Bad("name", "must not be empty");
            // The table holds just the states read so far, so a match means an earlier record used
            // the name.
            if (table.Find(state.name) != nullptr) Bad("name", "\"" + state.name + "\" is repeated");
            ReadField(record, "length", state.length);
            // The negated comparison also rejects NaN. A zero length would divide by zero in
            // NormalizedTime and keep a looping state in Advance's loop forever.
            if (!(state.length > 0.0f) || !std::isfinite(state.length)) Bad("length", "must be a number above 0");
            state.loop = strict_json::ReadFieldOr(record, "loop", false);
            if (record.contains("events")) {
                const auto& events = record["events"];
                if (!events.is_array()) Bad("events", "must be a list");
                for (const auto& item : events) {
                    Event event;
                    ReadField(item, "time", event.time);
                    ReadField(item, "function", event.function);
                    if (!(event.time >= 0.0f && event.time <= state.length)) Bad("events", "time outside the state");
                    if (event.function.empty()) Bad("events", "function must not be empty");
                    state.events.push_back(std::move(event));
                }
                // Playback walks events with a forward cursor, so they must be in time order; the
                // stable sort keeps file order for equal times.
                std::stable_sort(state.events.begin(), state.events.end(),
                                 [](const Event& x, const Event& y) { return x.time < y.time; });
            }
            table.states.push_back(std::move(state));
        } catch (const nlohmann::json::exception& e) {
            strict_json::Rethrow(where, e);
        }
    }
    // Read after the states, so that a trigger can be checked against the full list.
    if (document.contains("triggers")) {
        const auto& triggers = document["triggers"];
        if (!triggers.is_object()) Bad("triggers", "must be an object");
        for (const auto& [name, state] : triggers.items()) {
            if (!state.is_string() || table.Find(state.get<std::string>()) == nullptr) {
                Bad("triggers." + name, "must name a state");
            }
            table.triggers.push_back({name, state.get<std::string>()});
        }
    }
    return table;
}

void Animator::SetTable(std::shared_ptr<const AnimatorTable> table) {
    // state_ points into the old table, which this may release, so it is cleared as well.
    table_ = std::move(table);
    state_ = nullptr;
    finished_ = false;
    ++generation_;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorTable::State* state = table_ ? table_->Find(name) : nullptr;
    if (state == nullptr) return false;
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    state_ = state;
    const float start = std::clamp(normalizedTime, 0.0f, 1.0f) * state->length;
    time_ = start;
    passes_ = 0;
    finished_ = false;
    // With length 2 and normalizedTime 0.25 the start is 0.5: an event at 0.2 is skipped, while
    // one at exactly 0.5 stays due and fires on the next Advance.
    eventCursor_ = 0;
    // Events before the start point belong to a pass that did not play.
    while (eventCursor_ < state->events.size() && state->events[eventCursor_].time < start) ++eventCursor_;
    ++generation_;
    return true;
}

const std::string& Animator::CurrentState() const {
    static const std::string kNone;
    return state_ ? state_->name : kNone;
}

float Animator::NormalizedTime() const {
    if (!state_) return 0.0f;
    // One finished pass plus 0.25 s into a 0.5 s state gives 1.5; a one-shot held at its end gives
    // 1.
    return static_cast<float>(passes_) + time_ / state_->length;
}

void Animator::SetSpeed(float speed) {
    if (std::isfinite(speed) && speed >= 0.0f) speed_ = speed;
}

void Animator::SetTrigger(std::string_view name) {
    if (table_) {
        for (const auto& trigger : table_->triggers) {
            if (trigger.name == name) {
                Play(trigger.state);
                return;
            }
        }
    }
    // Reached when no table entry maps the name: it stays set until ResetTrigger, and setting it
    // again changes nothing.
    triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto found = triggers_.find(name); found != triggers_.end()) triggers_.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

void Animator::Update() {
    Advance(
        engine::Time::DeltaTime(mode_ == AnimatorUpdateMode::UnscaledTime ? ClockType::Unscaled : ClockType::Scaled));
}

void Animator::Advance(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0f) return;
    float remaining = deltaSeconds * speed_;
    const std::uint64_t generation = generation_;
    // Fires the pass's events up to `time`; false once a called operation changed the state.
    auto fireUpTo = [&](float time) {
        // The generation is compared first, since after a SetTable call state_ is null and must
        // not be read.
        while (generation_ == generation && eventCursor_ < state_->events.size() &&
               state_->events[eventCursor_].time <= time) {
            // The name is copied and the cursor moved before sending: the called operation may
            // release the table or restart a state, whose new cursor must not be advanced here.
            const std::string function = state_->events[eventCursor_++].function;
            GetGameObject().SendMessage(function);
        }
        return generation_ == generation;
    };
    while (state_ != nullptr && !finished_) {
        // Reaching the length exactly counts as ending the pass.
        if (time_ + remaining < state_->length) {
            time_ += remaining;
            fireUpTo(time_);
            return;
        }
        // Carries the time left over into the next pass: at 0.4 of a 0.5 s loop, a step of 0.3
        // uses 0.1 and leaves 0.2. A long step can run several passes, each firing its events.
        remaining -= state_->length - time_;
        time_ = state_->length;
        if (!fireUpTo(time_)) return;
        if (!state_->loop) {
            finished_ = true;
            return;
        }
        ++passes_;
        time_ = 0.0f;
        eventCursor_ = 0;
    }
}

}  // namespace engine
