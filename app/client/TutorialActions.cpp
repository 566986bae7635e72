// The client program's tutorial actions: the tap at the mask's cut-out; and the lines that report
// the tutorials as they run (their start and clear, each step's play with its cut-out and its
// completion, the main tutorial's number).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSpace.h"
#include "lobby/Tutorial.h"
#include "lobby/TutorialManager.h"
#include "lobby/UI_Hole.h"

namespace plumvale::client {

namespace {

/// The mask if it has been made; never makes one.
UI_Hole* ShownMask() {
    // The shut-down test comes before the scene search, so once it reports true the callers see no
    // mask at all and treat that like a mask never made.
    if (UI_Hole::IsShutDown()) return nullptr;
    return engine::Engine::Current().FindObjectOfType<UI_Hole>(true);
}

/// The cut-out once it has reached its size; null while there is none or it still grows.
engine::RectTransform* SettledHole() {
    UI_Hole* mask = ShownMask();
    // A mask that exists but is switched off counts as having no cut-out, even if its rectangle
    // still holds an old size.
    engine::RectTransform* hole = mask != nullptr && mask->isOn ? mask->rt_hole.Get() : nullptr;
    // While a tween runs on the rectangle, its place and size may still change, so a tap or a
    // printed size would be premature.
    if (hole == nullptr || engine::Tweens::IsTweening(*hole)) return nullptr;
    const engine::Vector2 size = hole->SizeDelta();
    // One side above zero is enough: 0 x 40 counts as a cut-out, 0 x 0 does not.
    return size.x > 0.0f || size.y > 0.0f ? hole : nullptr;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives "13" and -12.5 gives
// "-13".
std::string Whole(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

std::string HoleText(const engine::RectTransform& hole) {
    const engine::Vector2 at = hole.AnchoredPosition();
    const engine::Vector2 size = hole.SizeDelta();
    return "(" + Whole(at.x) + ", " + Whole(at.y) + ") " + Whole(size.x) + " x " + Whole(size.y);
}

std::string StepText(const TutorialStep& step) {
    return step.GetGameObject().Name() + " (stepNum " + std::to_string(step.stepNum) + ")";
}

class TutorialActions final : public ActionGroup {
public:
    std::vector<Verb> Verbs() const override { return {{"hole", 0, nullptr}}; }

    // Returns NotYet until SettledHole finds a cut-out at rest, so nothing is posted at one that
    // is still growing.
    Outcome Perform(const ScriptAction&, ActionContext& context) override {
        engine::RectTransform* hole = SettledHole();
        if (hole == nullptr) return Outcome::NotYet();
        // The tap needs a screen point, while HoleText prints the anchored position, so the
        // printed numbers need not equal the point tapped.
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*hole);
        // Down and up are posted in this order at the same point, which makes the pair a tap and
        // not a drag.
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        engine::Input::Post(engine::InputEvent::PointerUp(at));
        context.print("tutorial: tapped the cut-out " + HoleText(*hole));
        return Outcome::Done();
    }

    // Compares the tutorial state with what the previous call stored and prints only the
    // differences. The order matters: a finished step is reported first, then a change of
    // tutorial, then a new step, so the lines read in the order of events.
    void Watch(ActionContext& context) override {
        TutorialManager& manager = TutorialManager::Instance();
        Tutorial* current = manager.CurTutorial.Get();
        TutorialStep* step = current != nullptr ? current->Get_CurrentStep() : nullptr;
        auto* focus = dynamic_cast<TutorialStep_Focus*>(step);
        // The null test on reported_ must come first. Past it, a null focus already differs from
        // reported_, so focus->isPlaying is reached only with a valid pointer.
        if (!reportedText_.empty() && (reported_.Get() == nullptr || reported_.Get() != focus || !focus->isPlaying)) {
            context.print("tutorial: step " + reportedText_ + " completed");
            // Emptying the text also lets the last block of this same call report the next step.
            reportedText_.clear();
            reported_.Reset();
        }
        const std::string id = current != nullptr ? current->tutorialID : std::string();
        if (id != runningId_) {
            // ReportEnd reads runningId_ and mainNum_ as they stood when the old tutorial started,
            // so it must run before both are overwritten below.
            if (!runningId_.empty()) ReportEnd(context, manager);
            if (current != nullptr) {
                context.print("tutorial: \"" + id + "\" starts (script \"" + current->script + "\"); MainTutorialNum " +
                              std::to_string(manager.MainTutorialNum));
            }
            runningId_ = id;
            mainNum_ = manager.MainTutorialNum;
        }
        // An empty reportedText_ means no step is open, which keeps a playing step from being
        // printed again on each call.
        if (focus != nullptr && focus->isPlaying && reportedText_.empty()) {
            // The line waits for the cut-out to settle. A step that ends before then gets neither
            // a "plays" nor a "completed" line.
            if (engine::RectTransform* hole = SettledHole()) {
                // The text is stored now because the step object may be gone when its completion
                // is printed.
                reportedText_ = StepText(*focus);
                reported_ = *focus;
                context.print("tutorial: step " + reportedText_ + " plays; cut-out " + HoleText(*hole));
            }
        }
    }

private:
    void ReportEnd(ActionContext& context, const TutorialManager& manager) {
        // A tutorial counts as cleared if the main number rose since its start, say from 3 to 4.
        // Failing that, only one that is not a main tutorial is looked up in the local save.
        const bool cleared =
            manager.MainTutorialNum > mainNum_ ||
            (!Tutorial::IsMain(runningId_) && LocalSaveDataManager::Instance().Get_TutorialState(runningId_));
        context.print("tutorial: \"" + runningId_ + "\" " + (cleared ? "cleared" : "stopped without being cleared") +
                      "; MainTutorialNum " + std::to_string(manager.MainTutorialNum));
    }

    std::string runningId_;
    // Set together with runningId_, so ReportEnd, which runs only for a non-empty id, does not
    // compare against this initial 1.
    int mainNum_ = 1;
    engine::Ref<TutorialStep> reported_;
    std::string reportedText_;
};

}  // namespace

// Gives "Close" with no mask or one switched off, "Hole" with a cut-out, and "OffMask" for a mask
// without one. Tweens are not checked here, so a growing cut-out already reads as "Hole".
std::string TutorialMaskState() {
    UI_Hole* mask = ShownMask();
    if (mask == nullptr || !mask->isOn) return "Close";
    engine::RectTransform* hole = mask->rt_hole.Get();
    const bool cut = hole != nullptr && (hole->SizeDelta().x > 0.0f || hole->SizeDelta().y > 0.0f);
    return cut ? "Hole" : "OffMask";
}

std::unique_ptr<ActionGroup> MakeTutorialActions() { return std::make_unique<TutorialActions>(); }

}  // namespace plumvale::client
