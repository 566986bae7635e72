// DirectingGraph: the staged presentations of the battle scene as data: for each graph event,
// which directed objects it resumes, when it plays the battle-start sound and when it ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "battle_view/eDirectingType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/story/SequenceScript.h"

namespace engine {
class SequenceRunner;
}  // namespace engine

namespace plumvale {

class DirectingManager;

/// A graph is a sequence file (the form of engine/story/SequenceScript.h) at GraphAddress(type)
/// that may call:
/// - "PlayDirecting" with a key: resumes that directed object for the graph's type;
/// - "PlayBattleStartSFX": plays the battle-start sound;
/// - "OnDirectingEnd": ends the presentation (the manager runs its stored callback).
/// A graph waits only on "scaled" or "real" time or frames, and calls "OnDirectingEnd" exactly
/// once, as its last step, so a presentation always ends.
std::string GraphAddress(eDirectingType type);
/// Why `script` cannot serve as a graph, or empty.
std::string CheckDirectingGraph(const engine::SequenceScript& script);
/// Reads and checks a graph file; none and `error` set when it is refused.
std::shared_ptr<const engine::SequenceScript> ReadDirectingGraph(std::string_view text, std::string& error);

/// Put it on the DirectingManager's object. When it wakes it loads the graphs of "StageInit"
/// and "RoundStart" through the asset loader and plays each when the event of that name is sent
/// to its object. A graph that is missing or refused logs an error and its event does nothing.
class DirectingGraph final : public engine::Component {
public:
    /// The events that have a graph: StageInit and RoundStart.
    static constexpr eDirectingType kGraphTypes[] = {eDirectingType::StageInit, eDirectingType::RoundStart};

    /// Whether the graph of `type` loaded.
    bool HasGraph(eDirectingType type) const;
    /// Whether any graph is playing.
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    void Load(eDirectingType type, DirectingManager& manager);

    engine::Ref<engine::SequenceRunner> runners_[2];
};

}  // namespace plumvale
