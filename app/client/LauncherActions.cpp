// The launcher's actions: the tap on the touch-to-start panel, a press of a named object and the
// answer to the open dialog.
#include <memory>
#include <string>

#include "app/client/ClientActions.h"
#include "engine/core/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"
#include "ui/TouchStart.h"

namespace plumvale::client {
namespace {

std::string CheckPress(const ScriptAction& action) {
    return action.words.empty() ? "press needs the name of an object" : "";
}

std::string CheckAnswer(const ScriptAction& action) {
    return IsOneOf(Word(action, 0), {"yes", "no", "confirm"}) ? "" : "answer takes yes, no or confirm";
}

class LauncherActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override {
        return {{"tap", 0, nullptr}, {"press", 1, &CheckPress}, {"answer", 1, &CheckAnswer}};
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        if (action.verb == "tap") return Outcome::DoneIf(Tap(context.objects));
        if (action.verb == "press") return Outcome::DoneIf(PressByName(Word(action, 0), context.objects));
        return Outcome::DoneIf(Answer(Word(action, 0)));
    }

private:
    /// A tap at the centre of the screen, once something is there to take it; in a scene with a
    /// touch-to-start panel, once that panel is what the tap lands on.
    static bool Tap(SceneObjects& objects) {
        const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
        if (TouchStart* panel = objects.Find<TouchStart>()) return panel->IsOpen() && TapObject(panel->GetGameObject());
        if (engine::UiEventSystem::RaycastAll(centre).empty()) return false;
        engine::Input::Post(engine::InputEvent::PointerDown(centre));
        engine::Input::Post(engine::InputEvent::PointerUp(centre));
        return true;
    }

    /// The open dialog's button; "yes" is its accept button or, in the price layout, the price
    /// button.
    static bool Answer(const std::string& answer) {
        MessageBox* box = OpenDialog();
        if (box == nullptr) return false;
        CustomButton* button = answer == "no" ? box->btn_cancel.Get() : box->btn_confirm.Get();
        if (answer == "yes") {
            button = box->btn_accept.Get();
            if (button == nullptr || !button->GetGameObject().ActiveInHierarchy()) button = box->btn_acceptwealth.Get();
        }
        return button != nullptr && TapObject(button->GetGameObject());
    }
};

}  // namespace

std::unique_ptr<ActionGroup> MakeLauncherActions() { return std::make_unique<LauncherActions>(); }

}  // namespace plumvale::client
