// The tutorial registration with its headless defaults.
#include "characters/TutorialHooks.h"

#include <utility>

#include "engine/core/ResetHooks.h"

namespace plumvale {
namespace {

// Keeps one process-wide tutorial manager and one mask hole, with built-in defaults for when none
// is registered. Access goes through Hooks(), which creates the registry on first use. The getters
// test the registered pointer on each call, so a new registration applies from the next call on.
class NoTutorial final : public ITutorialManager {
public:
    bool isPlaying() const override { return false; }
    void ForceCompleteCallNaniCurrentStep() override {}
};

class RecordingHole final : public ITutorialHole {
public:
    std::vector<std::string> calls;
    void OffMask() override { calls.emplace_back("OffMask"); }
    void Close() override { calls.emplace_back("Close"); }
    engine::Vector3 HolePosition() const override { return {}; }
};

struct Registry {
    std::shared_ptr<ITutorialManager> manager;
    std::shared_ptr<ITutorialHole> hole;
    NoTutorial none;
    RecordingHole headlessHole;
};

// The outer static's initializer runs once, so Reset is hooked up a single time, together with the
// registry's creation.
Registry& Hooks() {
    static Registry& registry = []() -> Registry& {
        static Registry created;
        engine::ResetHooks::Register("game_characters.TutorialHooks", &TutorialHooks::Reset);
        return created;
    }();
    return registry;
}

}  // namespace

void TutorialHooks::SetTutorialManager(std::shared_ptr<ITutorialManager> manager) {
    Hooks().manager = std::move(manager);
}

// The reference shares no ownership; do not keep it past the next SetTutorialManager or Reset.
ITutorialManager& TutorialHooks::TutorialManager() {
    return Hooks().manager != nullptr ? *Hooks().manager : Hooks().none;
}

void TutorialHooks::SetTutorialHole(std::shared_ptr<ITutorialHole> hole) { Hooks().hole = std::move(hole); }

ITutorialHole& TutorialHooks::TutorialHole() { return Hooks().hole != nullptr ? *Hooks().hole : Hooks().headlessHole; }

const std::vector<std::string>& TutorialHooks::MaskCalls() { return Hooks().headlessHole.calls; }

void TutorialHooks::Reset() {
    Hooks().manager.reset();
    Hooks().hole.reset();
    Hooks().headlessHole.calls.clear();
}

}  // namespace plumvale
