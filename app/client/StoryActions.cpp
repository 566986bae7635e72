// The story screen's actions: the screen opened from the lobby, its main and side toggles, a
// chapter and an episode cell pressed, a choice picked and text typed into the open box's input;
// each reported with the cells' states, the script's choices and the diamonds credited.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "battle_scene/SceneLoadScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/InputField.h"
#include "gamedata/definitions/EnumText.h"
#include "lobby/ChapterItem.h"
#include "lobby/Chapter_Manager.h"
#include "lobby/EpisodeItem.h"
#include "lobby/Episode_Manager.h"
#include "lobby/Lobby.h"
#include "lobby/UIPanel_Story.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "ui/MessageBox.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::client {
namespace {

// An empty return accepts the action, and any other string is the message. The word may be
// missing: a bare "story" opens the screen from the lobby, while "main" or "side" flips a toggle
// on a screen already open.
std::string CheckStory(const ScriptAction& action) {
    return action.words.empty() || IsOneOf(Word(action, 0), {"main", "side"}) ? "" : "story takes main or side";
}

// Shared by "chapter" and "episode", so the message takes its verb from the action. The upper
// bound keeps the number within the int that Chapter() and Episode() take. Whether such a cell
// exists is decided only when the action is performed.
std::string CheckCell(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 0, INT32_MAX) ? "" : action.verb + " takes a number";
}

// Starts at 1 because Perform subtracts 1 to get an index; a 0 would wrap round to a huge unsigned
// value there.
std::string CheckChoice(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, INT32_MAX) ? "" : "choose takes a choice from 1";
}

std::string CheckType(const ScriptAction& action) { return action.text.empty() ? "type takes the text to type" : ""; }

// The "?" after the switch covers a value outside the four named states, so callers can always
// append the result to a string.
const char* StateName(EpisodeState state) {
    switch (state) {
        case EpisodeState::Locked:
            return "Locked";
        case EpisodeState::New:
            return "New";
        case EpisodeState::Read:
            return "Read";
        case EpisodeState::NeedPrev:
            return "NeedPrev";
    }
    return "?";
}

// Being active is not enough: the panel's canvas group must also block raycasts, and a panel
// without a group counts as not shown. The cast only lets a const pointer reach canvasGroup();
// nothing is changed through it.
bool Shows(const CanvasGroupControl* control) {
    if (control == nullptr || !control->GetGameObject().ActiveInHierarchy()) return false;
    const engine::CanvasGroup* group = const_cast<CanvasGroupControl*>(control)->canvasGroup();
    return group != nullptr && group->blocksRaycasts;
}

// Perform carries out the verbs, and Watch prints what changed since its last call. They meet in
// panel_, which Perform finds and Watch only reads.
class StoryActions final : public ActionGroup {
public:
    // A verb added here also needs its own branch in Perform, where whatever is left after the
    // other tests is handled as "episode".
    std::vector<Verb> Verbs() const override {
        return {{"story", 1, &CheckStory},
                {"chapter", 1, &CheckCell},
                {"episode", 1, &CheckCell},
                {"choose", 1, &CheckChoice},
                {"type", Verb::kFreeText, &CheckType}};
    }

    // Drops what belonged to the previous scene, including a half-finished opening, so a later
    // "story" taps the button afresh. The diamond count, mask and reward flag carry over from
    // scene to scene.
    void OnSceneLoaded(engine::Scene&, ActionContext&) override {
        panel_ = {};
        opening_ = false;
        episodes_.clear();
        choices_.clear();
    }

    void Watch(ActionContext& context) override {
        const std::vector<std::string> choices = engine::StoryEngine::Choices();
        // An emptied list is stored without a line, so the same choices offered again later count
        // as a change and are printed again.
        if (choices != choices_) {
            choices_ = choices;
            std::string line;
            for (std::size_t i = 0; i < choices.size(); ++i) {
                // Numbered from 1 to match what "choose" takes: the choices Yes and No give "1.
                // Yes, 2. No".
                line += (i == 0 ? "" : ", ") + std::to_string(i + 1) + ". " + choices[i];
            }
            if (!choices.empty()) context.print("story: choices " + line);
        }
        // The tutorial mask as the story commands leave it (a cut-out is the tutorial's to tell).
        const std::string mask = TutorialMaskState();
        // "Hole" is not printed but is still stored below, so going from "Close" to "Hole" and
        // back prints one line, for the return to "Close".
        if (mask != mask_ && mask != "Hole") context.print("story: the tutorial mask: " + mask);
        mask_ = mask;
        // While panel_ is empty the baseline simply follows the current value, so a load from 0 to
        // 500 prints nothing. Once the panel is held, 500 to 530 prints "30 diamonds credited (500
        // -> 530)".
        const std::int64_t diamonds = UserDataManager::Instance().diamond.value();
        // Credits are told while the story screen is there; the launcher's load is not one.
        if (panel_.Get() == nullptr) diamonds_ = diamonds;
        if (diamonds != diamonds_) {
            context.print("story: " + std::to_string(diamonds - diamonds_) + " diamonds credited (" +
                          std::to_string(diamonds_) + " -> " + std::to_string(diamonds) + ")");
            diamonds_ = diamonds;
        }
        // Acts only when the popup turns from closed to open or back. The items are listed once
        // per opening; closing just resets the flag, so the next opening is told too.
        if (UIPopup_Reward* popup = context.objects.Find<UIPopup_Reward>(true);
            popup != nullptr && popup->isOpen != rewardShown_) {
            rewardShown_ = popup->isOpen;
            if (rewardShown_) {
                std::string shown;
                for (const UIPopup_Reward::ItemData& item : popup->items) {
                    shown +=
                        (shown.empty() ? "" : ", ") + std::to_string(item.item.qty) + " " + MemberName(item.item.type);
                }
                context.print("story: the reward popup shows " + shown);
            }
        }
        // The line is empty while no list shows, and that is stored as well, so reopening the same
        // list prints its cells again.
        const std::string cells = EpisodeLine();
        if (cells != episodes_) {
            episodes_ = cells;
            if (!cells.empty()) context.print("story: episodes " + cells);
        }
    }

    // "choose" and "type" come before the lobby checks because they work while a script plays or a
    // dialog is open, which those checks turn away. NotYet relies on the action being performed
    // again later; Failed ends it with a reason.
    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        const std::string& verb = action.verb;
        if (verb == "choose") {
            const std::size_t pick = static_cast<std::size_t>(Whole(Word(action, 0)));
            const std::vector<std::string> choices = engine::StoryEngine::Choices();
            // No choices means the script has not reached a choice, so this waits; a number beyond
            // the offered ones fails at once. With three choices, 3 becomes index 2 and 4 is
            // refused.
            if (choices.empty()) return Outcome::NotYet();
            if (pick > choices.size())
                return Outcome::Failed("the script offers " + std::to_string(choices.size()) + " choice(s)");
            context.print("story: chose " + std::to_string(pick) + ". " + choices[pick - 1]);
            return Outcome::DoneIf(engine::StoryEngine::Choose(pick - 1));
        }
        if (verb == "type") {
            MessageBox* box = OpenDialog();
            engine::InputField* input = box != nullptr ? box->Get_Inputfield() : nullptr;
            if (input == nullptr || !input->GetGameObject().ActiveInHierarchy()) return Outcome::NotYet();
            // A text in double quotes is typed as it stands between them, blanks included.
            std::string text = action.text;
            // The length test keeps a single quote character from counting as both the opening and
            // the closing one; it is typed as it is.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
            input->SetText(text);
            // Reads the text back from the field, so the line shows what the field holds and not
            // merely what was sent.
            context.print("story: typed \"" + input->GetText() + "\"");
            return Outcome::Done();
        }
        engine::Engine& engine = engine::Engine::Current();
        auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
        // Looked up again only after a scene load has emptied it. Filling it also starts Watch's
        // reports on episodes and diamonds.
        if (panel_.Get() == nullptr) panel_ = context.objects.Find<UIPanel_Story>(true);
        UIPanel_Story* panel = panel_.Get();
        // The remaining verbs press lobby controls, so they wait until the scene is loaded,
        // requests are answered, and neither a dialog nor a script is in the way.
        if (engine.ActiveScene().Name() != "Lobby" || (loader != nullptr && loader->IsLoading()) ||
            RestAPIRequest::Instance()->PendingCount() > 0 || panel == nullptr || OpenDialog() != nullptr ||
            engine::StoryEngine::IsPlaying()) {
            return Outcome::NotYet();
        }
        // Goes ahead of the open-screen check because a bare "story" is what opens the screen.
        if (verb == "story") return Story(*panel, Word(action, 0), context);
        if (!panel->IsOpen()) return Outcome::Failed("the story screen is not open");
        if (verb == "chapter") return Chapter(*panel, Whole(Word(action, 0)), context);
        return Episode(*panel, Whole(Word(action, 0)), context);
    }

private:
    Outcome Story(UIPanel_Story& panel, const std::string& which, ActionContext& context) {
        if (which.empty()) {
            Lobby* lobby = engine::Engine::Current().FindObjectOfType<Lobby>(true);
            engine::GameObject* button =
                lobby != nullptr ? lobby->GetGameObject().Find("Buttons/Button_Story") : nullptr;
            // Opening spans several calls. The first successful tap sets the flag, and later calls
            // skip the tap and wait for the panel; without the flag each call would tap again.
            if (!opening_) {
                if (button == nullptr) return Outcome::Failed("the lobby has no story button");
                if (!button->ActiveInHierarchy()) return Outcome::Failed("the lobby's story button is hidden");
                // Covered for now: the lobby's buttons pop in after it loads.
                if (!TapObject(*button)) return Outcome::NotYet();
                opening_ = true;
                return Outcome::NotYet();
            }
            if (!panel.IsOpen()) return Outcome::NotYet();
            // Cleared on completion so that the next bare "story" starts with a tap.
            opening_ = false;
            context.print("story: the story screen is open on the main story; " + ChapterLine(panel));
            return Outcome::Done();
        }
        if (!panel.IsOpen()) return Outcome::Failed("the story screen is not open");
        // CheckStory lets through only "main" and "side", so anything other than "main" is the
        // side toggle here.
        engine::Toggle* toggle = which == "main" ? panel.toggle.Get() : panel.toggle_sub.Get();
        if (toggle == nullptr) return Outcome::Failed("the story screen has no " + which + " toggle");
        if (Episode_Manager* list = panel.episode_Manager(); list != nullptr && Shows(list)) list->Close();
        // Switched off first so that switching on is a real change even if this toggle was already
        // on.
        toggle->SetIsOn(false);
        toggle->SetIsOn(true);
        context.print("story: " + which + " story; " + ChapterLine(panel));
        return Outcome::Done();
    }

    // Finds the cell by its row's chapter number, not its position in the grid, and passes over
    // cells that are empty or inactive.
    Outcome Chapter(UIPanel_Story& panel, int number, ActionContext& context) {
        Chapter_Manager* grid = panel.chapter_Manager();
        if (grid == nullptr || !Shows(grid)) return Outcome::Failed("the chapter grid is not shown");
        for (const engine::Ref<ChapterItem>& kept : grid->chapters) {
            ChapterItem* cell = kept.Get();
            if (cell == nullptr || cell->Row() == nullptr || cell->Row()->Chapter() != number) continue;
            if (!cell->GetGameObject().ActiveInHierarchy()) continue;
            engine::Button* button = cell->button();
            if (button == nullptr) return Outcome::Failed("chapter " + std::to_string(number) + " has no button");
            // Read before the click, so the report tells the state the press met. A locked chapter
            // is pressed too and still counts as done.
            const bool locked = cell->locked.Get() != nullptr && cell->locked->ActiveSelf();
            button->onClick.Invoke();
            context.print("story: chapter " + std::to_string(number) +
                          (locked ? " is locked; nothing opens" : " pressed"));
            return Outcome::Done();
        }
        return Outcome::Failed("the grid shows no chapter " + std::to_string(number));
    }

    Outcome Episode(UIPanel_Story& panel, int number, ActionContext& context) {
        Episode_Manager* list = panel.episode_Manager();
        if (list == nullptr || !Shows(list)) return Outcome::Failed("no episode list is shown");
        // A cell returned from here has its data set, so curData is used below without a check.
        EpisodeItem* cell = EpisodeCell(*list, number);
        if (cell == nullptr) return Outcome::Failed("the list shows no episode " + std::to_string(number));
        cell->OnClickEnterButton();
        context.print("story: episode " + std::to_string(cell->curData->Chapter()) + "-" + std::to_string(number) +
                      " (" + StateName(cell->curState) + ") pressed");
        return Outcome::Done();
    }

    // Searches only the cells the view shows at the moment; an episode scrolled out of view is not
    // found.
    static EpisodeItem* EpisodeCell(Episode_Manager& list, int number) {
        engine::RecyclingListView* view = list.listView.Get();
        if (view == nullptr) return nullptr;
        for (int index : view->ShownIndices()) {
            engine::GameObject* item = view->ShownItem(index);
            auto* cell = item != nullptr ? item->GetComponent<EpisodeItem>() : nullptr;
            if (cell != nullptr && cell->curData != nullptr && cell->curData->Episode() == number) return cell;
        }
        return nullptr;
    }

    /// "chapters 1 open, 2 locked, ..." of the grid.
    static std::string ChapterLine(UIPanel_Story& panel) {
        Chapter_Manager* grid = panel.chapter_Manager();
        if (grid == nullptr) return "no chapter grid";
        std::string line;
        for (std::size_t i = 0; i < grid->curList.size(); ++i) {
            const UserDataManager& user = UserDataManager::Instance();
            // Worked out from the chapter list and the player's progress, whereas Chapter() looks
            // at the cell's own lock object.
            const bool locked = Chapter_Manager::IsChapterLocked(grid->curList, i, user.mainChapter, user.mainEpisode);
            line += (line.empty() ? "" : ", ") + std::to_string(grid->curList[i]->Chapter()) +
                    (locked ? " locked" : " open");
        }
        return "chapters " + line;
    }

    /// "1-1 Read, 1-2 New, ..." of the shown episode list; empty when none shows.
    std::string EpisodeLine() {
        // Uses the panel Perform has found and does no search itself, so the line stays empty
        // until then.
        UIPanel_Story* panel = panel_.Get();
        Episode_Manager* list = panel != nullptr ? panel->episode_Manager() : nullptr;
        if (list == nullptr || !Shows(list) || list->listView.Get() == nullptr) return {};
        std::string line;
        for (int index : list->listView->ShownIndices()) {
            engine::GameObject* item = list->listView->ShownItem(index);
            auto* cell = item != nullptr ? item->GetComponent<EpisodeItem>() : nullptr;
            if (cell == nullptr || cell->curData == nullptr) continue;
            line += (line.empty() ? "" : ", ") + std::to_string(cell->curData->Chapter()) + "-" +
                    std::to_string(cell->curData->Episode()) + " " + StateName(cell->curState);
        }
        return line;
    }

    // Empty after a scene load until Perform finds the panel.
    engine::Ref<UIPanel_Story> panel_;
    bool opening_ = false;  ///< the lobby's story button is tapped, the screen not up yet
    std::string episodes_;
    std::vector<std::string> choices_;
    // The baseline that the next credit is measured from.
    std::int64_t diamonds_ = 0;
    bool rewardShown_ = false;
    // Starts as "Close" so that a mask already in that state is not reported on the first Watch.
    std::string mask_ = "Close";
};

}  // namespace

// The class sits in an unnamed namespace, so other source files obtain it through this function,
// as an ActionGroup they own.
std::unique_ptr<ActionGroup> MakeStoryActions() { return std::make_unique<StoryActions>(); }

}  // namespace plumvale::client
