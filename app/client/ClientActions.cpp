// The helpers every action group acts through.
#include "app/client/ClientActions.h"

#include <algorithm>
#include <charconv>

#include "battle_scene/SceneLoadScreen.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSpace.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyDirectingManager.h"
#include "net/RestAPIRequest.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"
#include "ui/UIPanel.h"

namespace plumvale::client {
namespace {

// Finds controls, taps them by posting pointer events, tells whether the lobby is ready and parses
// the words of a script. A tap goes through only if the topmost hit at the control's centre is the
// control or one of its descendants, found by walking up the parents. LobbyPlanGroup builds on
// this: Begin stores a plan through Start, and repeated Perform calls carry out its steps until
// the report is printed. Most helpers answer false or null for "not now", which callers turn into
// another try.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &target) return true;
    }
    return false;
}

}  // namespace

engine::GameObject* SceneObjects::Named(const std::string& name) {
    auto kept = named_.find(name);
    if (kept != named_.end()) {
        engine::GameObject* object = kept->second.Get();
        // A kept object is used only while it exists and still bears the name. Otherwise the scene
        // is searched again, which also covers an earlier search that found nothing.
        if (object != nullptr && object->Name() == name) return object;
    }
    engine::GameObject* found = engine::Engine::Current().Find(name);
    named_[name] = found;
    return found;
}

// True means that the events were posted, not that the control has reacted. A hidden, covered or
// rect-less target posts nothing, so a retry is harmless.
bool TapObject(engine::GameObject& target) {
    if (!target.ActiveInHierarchy()) return false;
    auto* rect = target.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return false;
    const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*rect);
    auto hits = engine::UiEventSystem::RaycastAll(at);
    // Hitting a button's label counts, since the label lies under the button; a popup in front
    // makes the first hit a stranger and the tap is refused.
    if (hits.empty() || !IsUnder(hits.front().object, target)) return false;
    engine::Input::Post(engine::InputEvent::PointerDown(at));
    engine::Input::Post(engine::InputEvent::PointerUp(at));
    return true;
}

engine::GameObject& MakeLobbyCanvas(const std::string& name, int sortingOrder) {
    auto& object = engine::RectTransform::Create(name).GetGameObject();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // Without a main camera the canvas keeps its default render mode. The mode and camera are set
    // before SyncToScreen.
    if (engine::Camera* camera = engine::Camera::Main()) {
        canvas.renderMode = engine::CanvasRenderMode::ScreenCamera;
        canvas.worldCamera = *camera;
    }
    object.AddComponent<engine::UiRaycaster>();
    canvas.SyncToScreen();
    return object;
}

// False covers both a missing object and one that cannot be tapped at the moment.
bool PressByName(const std::string& name, SceneObjects& objects) {
    engine::GameObject* target = objects.Named(name);
    return target != nullptr && TapObject(*target);
}

bool ScreensAtRest() {
    engine::Engine& engine = engine::Engine::Current();
    // A fade just started still reads its first alpha, so the tween itself is asked too.
    for (UIPanel* panel : engine.FindObjectsOfType<UIPanel>(true)) {
        engine::CanvasGroup* group = panel->canvasGroup();
        if (group == nullptr) continue;
        if (engine::Tweens::IsTweening(*group)) return false;
        // Only values strictly between 0 and 1 count as fading: 0.4 on an active panel means not
        // at rest, while 0 and 1 are end states.
        if (panel->IsActiveAndEnabled() && group->Alpha() > 0.0f && group->Alpha() < 1.0f) return false;
    }
    auto* directing = engine.FindObjectOfType<LobbyDirectingManager>();
    if (directing == nullptr) return true;
    // Generic, so that one test serves both lists.
    auto playing = [](const auto& tween) { return tween.IsPlaying(); };
    return std::none_of(directing->sequences.begin(), directing->sequences.end(), playing) &&
           std::none_of(directing->tweens.begin(), directing->tweens.end(), playing);
}

Outcome LobbyPlanGroup::Perform(const ScriptAction& action, ActionContext& context) {
    if (!plan_) {
        if (!InLobby() || OpenDialog() != nullptr) return Outcome::NotYet();
        Outcome begun = Begin(action, context);
        // Without a stored plan, Begin's own result is final for this call. With one, its result
        // is ignored and the first step is tried at once.
        if (!plan_) return begun;
    }
    Plan& plan = *plan_;
    // Holds back steps, the settled test and the report alike while an answer is outstanding.
    if (RestAPIRequest::Instance()->PendingCount() > 0) return Outcome::NotYet();
    if (plan.next < plan.steps.size()) {
        Step& step = plan.steps[plan.next];
        if (step.ready && !step.ready()) return Outcome::NotYet();
        // A refused act leaves `next` unchanged, so the same step is tried again, with `ready`
        // asked anew.
        if (step.act && !step.act()) return Outcome::NotYet();
        ++plan.next;
        // The tap's input is handled on the next frame.
        return Outcome::NotYet();
    }
    if (plan.settled && !plan.settled()) return Outcome::NotYet();
    const std::string line = plan.report ? plan.report() : std::string();
    if (!line.empty()) context.print(line);
    // `plan` refers into plan_, so nothing may use it after this.
    plan_.reset();
    return Outcome::Done();
}

// An action interrupted by a scene change goes through Begin again when it is next performed.
void LobbyPlanGroup::OnSceneLoaded(engine::Scene&, ActionContext&) { plan_.reset(); }

// Replaces any earlier plan and begins at step 0. An empty `settled` or `report` is allowed and
// skipped.
Outcome LobbyPlanGroup::Start(std::vector<Step> steps, std::function<bool()> settled,
                              std::function<std::string()> report) {
    plan_ = std::make_unique<Plan>(Plan{std::move(steps), 0, std::move(settled), std::move(report)});
    return Outcome::NotYet();
}

bool LobbyPlanGroup::InLobby() {
    engine::Engine& engine = engine::Engine::Current();
    auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
    return engine.ActiveScene().Name() == "Lobby" && (loader == nullptr || !loader->IsLoading()) &&
           engine.FindObjectOfType<Lobby>(true) != nullptr;
}

// The target is looked up at each attempt; null counts as not tapped, so the step waits for the
// object to appear.
std::function<bool()> LobbyPlanGroup::TapOf(std::function<engine::GameObject*()> target) {
    return [target] {
        engine::GameObject* object = target();
        return object != nullptr && TapObject(*object);
    };
}

MessageBox* OpenDialog() {
    // Asked first, so that the instance is not fetched after shutdown.
    if (MessageBox::IsShutDown()) return nullptr;
    MessageBox* box = MessageBox::Instance();
    return box != nullptr && box->IsOpen() && !box->msglist.empty() ? box : nullptr;
}

std::string ButtonLabel(const engine::Ref<CustomButton>& button) {
    CustomButton* b = button.Get();
    // A missing or hidden button gives an empty text, while a visible one without a label gives
    // its object's name.
    if (b == nullptr || !b->GetGameObject().ActiveInHierarchy()) return {};
    engine::Text* label = b->txt_label.Get();
    return label != nullptr && !label->text.empty() ? label->text : b->GetGameObject().Name();
}

bool IsWhole(std::string_view word, std::uint64_t low, std::uint64_t high) {
    if (word.empty() || word.front() < '0' || word.front() > '9') return false;
    std::uint64_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "2x" stops before the x and fails, and a number too large
    // for 64 bits sets the error code.
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Gives 0 for a word that does not parse or overflows, and reads "2x" as 2, so check the word with
// IsWhole first.
int Whole(std::string_view word) {
    int value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
    for (std::string_view choice : choices) {
        if (word == choice) return true;
    }
    return false;
}

const std::string& Word(const ScriptAction& action, std::size_t index) {
    // Static because a reference is returned; an index past the end must not refer to a temporary.
    static const std::string kNone;
    return index < action.words.size() ? action.words[index] : kNone;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    // {"a", "b"} gives "a, b". The separator depends on the text so far, so empty items at the
    // start add none.
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace plumvale::client
