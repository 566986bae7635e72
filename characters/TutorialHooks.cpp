// The tutorial registration with its headless default.
#include "characters/TutorialHooks.h"

#include <utility>

#include "engine/core/ResetHooks.h"

namespace plumvale {
namespace {

class NoTutorial final : public ITutorialManager {
public:
    bool isPlaying() const override { return false; }
    void ForceCompleteCallNaniCurrentStep() override {}
};

struct Registry {
    std::shared_ptr<ITutorialManager> manager;
    NoTutorial none;
};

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

ITutorialManager& TutorialHooks::TutorialManager() {
    return Hooks().manager != nullptr ? *Hooks().manager : Hooks().none;
}

void TutorialHooks::Reset() { Hooks().manager.reset(); }

}  // namespace plumvale
