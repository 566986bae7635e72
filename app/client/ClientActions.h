// The client program's action groups: each declares its script verbs with their argument checks,
// performs them and reports what changes; and the helpers every group acts through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/client/ClientScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}

namespace plumvale {
class CustomButton;
class MessageBox;
}  // namespace plumvale

namespace plumvale::client {

/// What performing an action came to.
struct Outcome {
    enum class Kind {
        /// The action ran; the script goes on with the next one.
        Done,
        /// What it acts on is not there yet: asked again next frame, until the run's time-out.
        NotYet,
        /// It can never run (an unknown stage, an empty offer, the other result panel open).
        Failed,
    };
    Kind kind = Kind::NotYet;
    /// Why it failed.
    std::string reason;

    static Outcome Done() { return {Kind::Done, {}}; }
    static Outcome NotYet() { return {Kind::NotYet, {}}; }
    static Outcome Failed(std::string why) { return {Kind::Failed, std::move(why)}; }
    /// Done when `done`, else not yet.
    static Outcome DoneIf(bool done) { return done ? Done() : NotYet(); }
};

/// One verb of a group, as the script reader checks it.
struct Verb {
    /// A verb whose argument is the rest of its line as written (`ScriptAction::text`).
    static constexpr int kFreeText = -1;

    std::string_view name;
    /// Blank-separated words it takes at most (0, 1, 2, ...), or kFreeText.
    int maxWords = 0;
    /// The reason its words (or text) are refused ("buy takes an offer from 1 to 6"); empty when
    /// they are fine. None: any words up to `maxWords`.
    std::string (*check)(const ScriptAction& action) = nullptr;
};

/// Components of the loaded scenes found by type and kept through checked handles: a kept one is
/// answered without a lookup until it is destroyed (its scene unloaded); a miss is looked up
/// again at the next call. Main thread only.
class SceneObjects {
public:
    /// The first T (on an active object, or on any object with `includeInactive`), or null.
    template <class T>
    T* Find(bool includeInactive = false) {
        Kept& kept = kept_[{std::type_index(typeid(T)), includeInactive}];
        if (kept.life.Get() != nullptr) return static_cast<T*>(kept.target);
        T* found = engine::Engine::Current().FindObjectOfType<T>(includeInactive);
        auto* owner = dynamic_cast<engine::Object*>(found);
        kept = owner != nullptr ? Kept{engine::Ref<engine::Object>(owner), found} : Kept{};
        return found;
    }
    /// The active object named `name`, kept the same way; null when there is none.
    engine::GameObject* Named(const std::string& name);

private:
    struct Kept {
        engine::Ref<engine::Object> life;
        void* target = nullptr;
    };
    std::map<std::pair<std::type_index, bool>, Kept> kept_;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> named_;
};

/// What a group acts through during one run.
struct ActionContext {
    /// Prints one line of the run's output. Lines printed while an action is performed follow
    /// that action's "script: ..." line, and are dropped when it is not done yet.
    std::function<void(const std::string&)> print;
    SceneObjects objects;
};

/// A group of script actions. Groups are made anew for each run (and for reading a script); a
/// run asks each group in turn, in the order of the list in ClientActionGroups.cpp.
class ActionGroup {
public:
    virtual ~ActionGroup() = default;
    /// Its verbs with their argument checks.
    virtual std::vector<Verb> Verbs() const = 0;
    /// Performs `action`, one of its verbs with words its check accepted. Called once a frame
    /// while the action is due, until it is done or has failed.
    virtual Outcome Perform(const ScriptAction& action, ActionContext& context) = 0;
    /// Once a frame, before the due action is performed: prints what changed.
    virtual void Watch(ActionContext& /*context*/) {}
    /// A scene has loaded (from the engine's scene-loaded hook).
    virtual void OnSceneLoaded(engine::Scene& /*scene*/, ActionContext& /*context*/) {}
};

/// A group whose actions act on the loaded lobby as a plan of steps: each step waits until it is
/// ready and no request is out, then acts (false: a tap that did not reach its target, tried again
/// next frame); the plan ends once it has settled, printing its report (nothing when empty).
class LobbyPlanGroup : public ActionGroup {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<bool()> act;
    };

    Outcome Perform(const ScriptAction& action, ActionContext& context) override;
    void OnSceneLoaded(engine::Scene& scene, ActionContext& context) override;

protected:
    /// Begins `action` in the lobby at rest from dialogs: `Start` a plan, or an outcome without one.
    virtual Outcome Begin(const ScriptAction& action, ActionContext& context) = 0;
    Outcome Start(std::vector<Step> steps, std::function<bool()> settled, std::function<std::string()> report);
    /// The lobby scene loaded, its loading screen gone.
    static bool InLobby();
    static std::function<bool()> TapOf(std::function<engine::GameObject*()> target);

private:
    struct Plan {
        std::vector<Step> steps;
        std::size_t next = 0;
        std::function<bool()> settled;
        std::function<std::string()> report;
    };
    std::unique_ptr<Plan> plan_;
};

/// Every group, in the order of the list.
std::vector<std::unique_ptr<ActionGroup>> MakeActionGroups();

// ---- Helpers for groups -------------------------------------------------------------------------

/// Posts a press and release at the centre of `target` when the topmost UI element there is
/// `target` or one of its children; false (nothing posted) otherwise, also for an inactive object
/// or one without a rect.
bool TapObject(engine::GameObject& target);

/// A root canvas of the client's own screens in the lobby, drawn through the scene's main camera
/// as the lobby is (on the screen when the scene has none), at `sortingOrder`, with a ray caster.
engine::GameObject& MakeLobbyCanvas(const std::string& name, int sortingOrder);
/// `TapObject` on the active object named `name` (kept in `objects`); false when there is none.
bool PressByName(const std::string& name, SceneObjects& objects);
/// The tutorial mask as it shows: "OffMask" (the screen dark without a cut-out), "Hole" (dark but
/// for a cut-out) or "Close" (hidden, or not made).
std::string TutorialMaskState();
/// No panel of the stack fading in or out and the lobby's buttons not moving in (each close of
/// the last panel and of the attendance sheet replays their entry): the screen at rest, as a
/// player waits for it before the next press.
bool ScreensAtRest();
/// The message box while it shows a dialog; null otherwise.
MessageBox* OpenDialog();
/// The label of a dialog button while it shows (its text, else its object's name); empty when the
/// button is hidden.
std::string ButtonLabel(const engine::Ref<CustomButton>& button);

/// A decimal whole number from `low` to `high`, digits only.
bool IsWhole(std::string_view word, std::uint64_t low, std::uint64_t high);
/// Its value (the word is known to be one IsWhole accepted).
int Whole(std::string_view word);
/// Whether `word` is one of `choices`.
bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> choices);
/// The action's word `index`, or empty text.
const std::string& Word(const ScriptAction& action, std::size_t index);
/// The items joined with ", ".
std::string Joined(const std::vector<std::string>& items);

}  // namespace plumvale::client
