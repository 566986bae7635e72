// The lobby's actions: the adventure map and its nodes, the stage detail's start and sweep, the
// paid stamina refill, the back key, the home button and the background menu; each taps what a
// player would and reports the screen it leaves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RecyclingGridView.h"
#include "lobby/BackgroundItem.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyShowing.h"
#include "lobby/Menu_Background.h"
#include "lobby/StageRewardItem.h"
#include "lobby/UIPanel_Menu.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPopup_FatigueRecovery.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "lobby/UIPopup_SweepConfirm.h"
#include "player/UserDataManager.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"
#include "ui/UIPanel.h"

namespace plumvale::client {
namespace {

// Checks the form alone: 40 passes here, and OpenNode refuses it when the village has no such
// node.
std::string CheckNode(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, 99) ? "" : "stage takes a node from 1";
}
// The working limit is the slider's maximum, which SweepRuns reads from the open detail.
std::string CheckSweep(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, 999) ? "" : "sweep takes a count from 1";
}
std::string CheckDetail(const ScriptAction& action) { return Word(action, 0) == "start" ? "" : "detail takes start"; }
// Takes any id, since the ids on offer are known from the grid's cells; ChangeBackground looks for
// the match there.
std::string CheckBackground(const ScriptAction& action) {
    return Word(action, 0).empty() ? "background takes a background id" : "";
}

// Takes null, so a screen that was not found counts as not showing.
bool Shows(CanvasGroupControl* block) { return block != nullptr && lobby::Showing(*block); }

// A null owner gives null, so a step can look its target up through a reference that has emptied
// since the plan was made.
engine::GameObject* Child(engine::Component* owner, const std::string& path) {
    return owner != nullptr ? owner->GetGameObject().Find(path) : nullptr;
}

// A state outside the three named ones reads "hidden".
const char* StateName(StageState state) {
    switch (state) {
        case StageState::Open:
            return "Open";
        case StageState::Clear:
            return "Clear";
        case StageState::Lock:
            return "Locked";
        default:
            return "hidden";
    }
}

/// "stamina 64, tickets 5, gold 15,000, diamonds 310" of the player.
std::string Wallet() {
    // The numbers are written as plain digits without separators: 15000 gold reads "gold 15000".
    const UserDataManager& user = UserDataManager::Instance();
    return "stamina " + std::to_string(user.cur_staminapoint.value()) + ", tickets " +
           std::to_string(user.sweepticket.value()) + ", gold " + std::to_string(user.gold.value()) + ", diamonds " +
           std::to_string(user.diamond.value());
}

/// Lives for one run of the client; acts on the lobby template's screens.
class LobbyActions final : public LobbyPlanGroup {
public:
    std::vector<Verb> Verbs() const override {
        return {{"adventure", 0, nullptr},   {"stage", 1, &CheckNode},
                {"detail", 1, &CheckDetail}, {"sweep", 1, &CheckSweep},
                {"refill", 0, nullptr},      {"back", 0, nullptr},
                {"home", 0, nullptr},        {"background", 1, &CheckBackground}};
    }

private:
    template <class T>
    static T* Screen() {
        // What is found need not be on show, so callers test it with Shows before relying on it.
        return engine::Engine::Current().FindObjectOfType<T>(true);
    }
    static bool Tap(engine::GameObject* target) { return target != nullptr && TapObject(*target); }

    // Sends each verb to its method, which either refuses at once, asks for another try with
    // NotYet, or hands Start a plan: steps of a condition and an act, a closing condition, and a
    // function that words the report. The plan outlives the call, so its lambdas capture by value
    // and look screens up again when they run.
    Outcome Begin(const ScriptAction& action, ActionContext&) override {
        const std::string& verb = action.verb;
        if (verb == "adventure") return Adventure();
        if (verb == "stage") return OpenNode(Whole(Word(action, 0)));
        if (verb == "detail") return DetailStart();
        if (verb == "sweep") return SweepRuns(Whole(Word(action, 0)));
        if (verb == "refill") return Refill();
        if (verb == "back") return Back();
        if (verb == "home") return Home();
        return ChangeBackground(Word(action, 0));
    }

    /// "village 1 (Normal): 1 Open, 2 Locked, ...; avatar on node 1".
    static std::string MapLine(UIPanel_StageSelection& map) {
        Village* village = map.Get_CurVillage();
        if (village == nullptr) return "no village";
        std::string line = "village " + std::to_string(village->villageNum) + " (" +
                           (map.difficulty == VillageDifficulty::Hard ? "Hard" : "Normal") + "):";
        const auto& nodes = village->Nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            // An empty slot is passed over but keeps its number: with slots 0 and 2 filled, the
            // nodes are written as 1 and 3.
            if (nodes[i].Get() == nullptr) continue;
            line += (i == 0 ? " " : ", ") + std::to_string(i + 1) + " " + StateName(nodes[i]->state);
        }
        // A village without data gives -1, and a negative index reads "hidden". Index 0 reads "on
        // node 1".
        const int avatar = village->curData != nullptr ? map.Get_CharacterIndex(*village->curData) : -1;
        return line + "; avatar " + (avatar >= 0 ? "on node " + std::to_string(avatar + 1) : std::string("hidden"));
    }

    Outcome Adventure() {
        return Start(
            {{nullptr, TapOf([] { return engine::Engine::Current().Find("Button_Adventure"); })}},
            [] {
                auto* map = Screen<UIPanel_StageSelection>();
                // A village is awaited as well as the screen, so the report does not fall back to
                // "no village".
                return Shows(map) && map->Get_CurVillage() != nullptr;
            },
            [] { return "lobby: the adventure map shows " + MapLine(*Screen<UIPanel_StageSelection>()); });
    }

    Outcome OpenNode(int number) {
        auto* map = Screen<UIPanel_StageSelection>();
        if (!Shows(map) || map->Get_CurVillage() == nullptr) return Outcome::Failed("the stage map is not open");
        // Script numbers start at 1 and slots at 0: "stage 3" asks for slot 2.
        StageNode* node = map->Get_CurVillage()->Node(number - 1);
        if (node == nullptr || node->curdata == nullptr) {
            return Outcome::Failed("the village shows no node " + std::to_string(number));
        }
        // The path animation shows the nodes one after another.
        if (!node->GetGameObject().ActiveInHierarchy()) return Outcome::NotYet();
        // Held as a Ref, not a raw pointer, because the step runs after this call and Child can
        // then test whether the node is still there.
        engine::Ref<StageNode> target(node);
        // Read before the tap, as it decides the ending: a locked node opens no screen, so its
        // plan has no closing condition, while other states wait for the stage detail.
        const StageState state = node->state;
        if (state == StageState::Lock) {
            // A locked node takes the tap and does nothing.
            return Start({{nullptr, TapOf([target] { return Child(target.Get(), "Image_Icon"); })}}, nullptr,
                         [number] { return "stage: node " + std::to_string(number) + " is locked"; });
        }
        return Start(
            {{nullptr, TapOf([target] { return Child(target.Get(), "Image_Icon"); })}},
            [] { return Shows(Screen<UIPopup_StageDetail>()); }, [] { return DetailLine(); });
    }

    static std::string DetailLine() {
        // Dereferenced untested, because the plan in OpenNode asks for this line after its closing
        // condition has seen the popup showing.
        UIPopup_StageDetail& detail = *Screen<UIPopup_StageDetail>();
        auto text = [](const engine::Ref<engine::Text>& shown) { return shown.Get() != nullptr ? shown->text : ""; };
        auto on = [](const engine::Ref<ButtonDirecting>& button) {
            return button.Get() != nullptr && button->btn() != nullptr && button->btn()->interactable;
        };
        // Without a slider the limit prints as "sweeps up to 0"; a maximum of 10.0 prints as 10.
        const float max = detail.slider.Get() != nullptr && detail.slider->MySlider.Get() != nullptr
                              ? detail.slider->MySlider->MaxValue()
                              : 0.0f;
        return "stage: detail of " + text(detail.text_stage) + " (stage " + std::to_string(detail.curdata.id) +
               "): cost " + text(detail.text_requiredSP) + ", power " + text(detail.text_requiredCombat) +
               ", tickets " + text(detail.text_ticketCount) + ", start " + (on(detail.btn_start) ? "on" : "off") +
               ", sweeps up to " + std::to_string(static_cast<int>(max)) + (detail.Cleared() ? "" : " (not cleared)");
    }

    Outcome DetailStart() {
        auto* detail = Screen<UIPopup_StageDetail>();
        if (!Shows(detail)) return Outcome::Failed("the stage detail is not open");
        engine::Ref<UIPopup_StageDetail> shown(detail);
        // Copied before the tap, so the report names the stage shown at that moment, whatever the
        // detail holds later.
        const int id = detail->curdata.id;
        return Start(
            {{nullptr, TapOf([shown] { return Child(shown.Get(), "Button_Start"); })}},
            [] { return Shows(Screen<UIPopup_StagePartySetting>()); },
            [id] { return "stage: the stage party popup is open on stage " + std::to_string(id); });
    }

    // The plan runs through slider, quick button, confirmation, end of the reveal, result button
    // and confirm button. Changes are reported in two stretches: from before the first step to the
    // end of the reveal, and from there until the popup's skip flag is set. For a good that goes
    // from 100 to 300 and then to 350, the step to 300 belongs to the first stretch and the step
    // to 350 to the second.
    Outcome SweepRuns(int count) {
        auto* detail = Screen<UIPopup_StageDetail>();
        if (!Shows(detail)) return Outcome::Failed("the stage detail is not open");
        if (detail->slider.Get() == nullptr || detail->slider->MySlider.Get() == nullptr) {
            return Outcome::Failed("the stage detail has no sweep slider");
        }
        // Refused before anything is touched: on a slider that ends at 10, a count of 12 fails
        // with "the slider stops at 10".
        if (static_cast<float>(count) > detail->slider->MySlider->MaxValue()) {
            return Outcome::Failed("the slider stops at " +
                                   std::to_string(static_cast<int>(detail->slider->MySlider->MaxValue())));
        }
        engine::Ref<UIPopup_StageDetail> shown(detail);
        const int id = detail->curdata.id;
        // Shared pointers, because the lambdas outlive this call and the steps fill in what the
        // report reads at the end.
        auto before = std::make_shared<PlayerSnapshot>(PlayerSnapshot::Take());
        auto atResult = std::make_shared<PlayerSnapshot>();
        auto result = [] { return Screen<UIPopup_QuickClear>(); };
        auto confirm = [] { return Screen<UIPopup_SweepConfirm>(); };
        std::vector<Step> steps = {
            // The slider dragged to the count.
            {nullptr,
             [shown, count] {
                 // The slider has to hold the count before the next step taps Button_Quick.
                 shown->slider->MySlider->SetValue(static_cast<float>(count));
                 return true;
             }},
            {nullptr, TapOf([shown] { return Child(shown.Get(), "Button_Quick"); })},
            {[confirm] { return Shows(confirm()); }, TapOf([confirm] { return Child(confirm(), "Button_Yes"); })},
            // The reveal runs to its last run.
            {[result] {
                 // Two signs together mean the reveal has ended: image_block is off and the result
                 // button is active. If either object is missing, the step goes on waiting.
                 UIPopup_QuickClear* popup = result();
                 return Shows(popup) && popup->image_block.Get() != nullptr && !popup->image_block->Enabled() &&
                        popup->obj_resultBtn.Get() != nullptr && popup->obj_resultBtn->ActiveInHierarchy();
             },
             [atResult] {
                 *atResult = PlayerSnapshot::Take();
                 return true;
             }},
            {nullptr, TapOf([result] { return Child(result(), "Button_Result"); })},
        };
        auto summary = std::make_shared<std::string>();
        // The second comparison waits for skip and is made before the confirm button is tapped.
        // Its text is kept in summary, since the report is worded only after the popup's last tap.
        steps.push_back({[result] { return result() != nullptr && result()->skip; },
                         [summary, atResult] {
                             *summary = atResult->ChangesTo(PlayerSnapshot::Take());
                             return true;
                         }});
        steps.push_back({[result] {
                             UIPopup_QuickClear* popup = result();
                             // The button may exist while still inactive, so it is the activity
                             // that is awaited.
                             return popup != nullptr && popup->obj_confirmBtn.Get() != nullptr &&
                                    popup->obj_confirmBtn->ActiveInHierarchy();
                         },
                         TapOf([result] { return Child(result(), "Button_Confirm"); })});
        // Closed means that the detail the sweep began on is gone or no longer showing; shown
        // still refers to that one, not to a new lookup.
        return Start(
            std::move(steps), [shown] { return shown.Get() == nullptr || !Shows(shown.Get()); },
            [id, count, before, atResult, summary] {
                return "sweep: " + std::to_string(count) + " run(s) of stage " + std::to_string(id) +
                       ": on the reply " + before->ChangesTo(*atResult) + "; at the result button " + *summary +
                       "; the stage detail is closed";
            });
    }

    Outcome Refill() {
        // The top bar's, above every panel.
        auto* lobby = Screen<Lobby>();
        if (lobby == nullptr || lobby->spProgress.Get() == nullptr) return Outcome::Failed("no stamina bar shows");
        engine::Ref<StaminaProgressbar> bar(lobby->spProgress.Get());
        auto popup = [] { return Screen<UIPopup_FatigueRecovery>(); };
        auto offer = std::make_shared<std::string>();
        // Filled once the popup shows, so the reported change starts from the moment of the offer.
        auto before = std::make_shared<PlayerSnapshot>();
        // The bar's tap may bring the refill popup or a dialog, and the second step accepts
        // either. It fills offer for the popup alone, so the report can tell the two cases apart
        // by whether offer is empty. The purchase counts as answered when a dialog is open, and
        // that dialog is not closed here.
        return Start(
            {{nullptr, TapOf([bar] { return bar.Get() != nullptr ? &bar->GetGameObject() : nullptr; })},
             {[popup] { return Shows(popup()) || OpenDialog() != nullptr; },
              [popup, offer, before] {
                  UIPopup_FatigueRecovery* shown = popup();
                  if (!Shows(shown)) return true;
                  *offer = "price " + std::to_string(shown->diaCount) + ", stamina " + shown->text_curSP->text +
                           " -> " + shown->text_nextSP->text + ", " + shown->text_remain->text;
                  *before = PlayerSnapshot::Take();
                  return true;
              }},
             {[offer] { return !offer->empty(); }, TapOf([popup] { return Child(popup(), "Button_Buy"); })}},
            [] { return OpenDialog() != nullptr; },
            [offer, before] {
                if (offer->empty()) return std::string("refill: no refill is offered");
                return "refill: " + *offer + "; bought: " + before->ChangesTo(PlayerSnapshot::Take());
            });
    }

    static std::string TopPanel() {
        std::string name;
        for (UIPanel* panel : engine::Engine::Current().FindObjectsOfType<UIPanel>(true)) {
            if (panel->IsOpen()) name = panel->GetGameObject().Name();
        }
        return name;
    }
    static int OpenPanels() {
        int open = 0;
        // IsOpen adds 1 or 0: three panels found with two open give 2.
        for (UIPanel* panel : engine::Engine::Current().FindObjectsOfType<UIPanel>(true)) open += panel->IsOpen();
        return open;
    }

    /// Pressed once the screens are at rest; reported once they are again.
    Outcome Back() {
        auto open = std::make_shared<int>(0);
        return Start({{&ScreensAtRest,
                       [open] {
                           *open = OpenPanels();
                           // Posted in the same act that counts the panels, so the count is the
                           // state the key meets.
                           engine::Input::Post(engine::InputEvent::BackKey());
                           return true;
                       }}},
                     &ScreensAtRest, [open] {
                         // "2 panel(s) open before, 1 after" tells of a panel closed; equal
                         // numbers mean the key left the count as it was.
                         return "back: " + std::to_string(*open) + " panel(s) open before, " +
                                std::to_string(OpenPanels()) + " after";
                     });
    }

    Outcome Home() {
        engine::GameObject* button = engine::Engine::Current().Find("Button_Home");
        // A hidden button is refused at once and not waited for. The step finds it again by name
        // when it taps.
        if (button == nullptr || !button->ActiveInHierarchy()) return Outcome::Failed("the home button is hidden");
        return Start(
            {{nullptr, TapOf([] { return engine::Engine::Current().Find("Button_Home"); })}},
            [] { return OpenPanels() == 0 && ScreensAtRest(); },
            [] { return "home: every panel is closed; " + Wallet(); });
    }

    Outcome ChangeBackground(const std::string& id) {
        auto menu = [] { return Screen<UIPanel_Menu>(); };
        auto tab = [] { return Screen<Menu_Background>(); };
        // Keeps its own copy of id, because the parameter is a reference that need not outlive
        // this call. The lookup runs anew at each use, since the grid exists on screen only after
        // the earlier taps.
        auto cell = [tab, id]() -> engine::GameObject* {
            Menu_Background* shown = tab();
            if (!Shows(shown) || shown->gridView.Get() == nullptr) return nullptr;
            engine::RecyclingGridView& grid = *shown->gridView;
            // Goes over the cells on show alone. An id scrolled out of view or not in the grid
            // gives null, and the step's condition does not hold.
            for (int index : grid.ShownIndices()) {
                engine::GameObject* item = grid.ShownItem(index);
                auto* background = item != nullptr ? item->GetComponent<BackgroundItem>() : nullptr;
                if (background != nullptr && background->data != nullptr && background->data->Id() == id) return item;
            }
            return nullptr;
        };
        // The taps go from the menu button to the background tab, the cell and the dialog's accept
        // button. The cell lookup is both condition and target, so nothing is tapped until the
        // matching cell is there.
        return Start(
            {{nullptr, TapOf([] { return engine::Engine::Current().Find("Button_Menu"); })},
             {[menu] { return Shows(menu()); }, TapOf([menu] { return Child(menu(), "Tabs/Tab_Background"); })},
             {[cell] { return cell() != nullptr; }, TapOf(cell)},
             {[] { return OpenDialog() != nullptr; }, TapOf([]() -> engine::GameObject* {
                  MessageBox* box = OpenDialog();
                  CustomButton* yes = box != nullptr ? box->btn_accept.Get() : nullptr;
                  return yes != nullptr ? &yes->GetGameObject() : nullptr;
              })}},
            [] { return OpenDialog() != nullptr; },
            [id] {
                // The id asked for and the one in use are printed side by side, so a change that
                // did not take effect shows in the line.
                const UserDataManager& user = UserDataManager::Instance();
                return "background: " + id + " chosen; in use " + user.current_background.ValueOrEmpty();
            });
    }
};

}  // namespace

std::unique_ptr<ActionGroup> MakeLobbyActions() { return std::make_unique<LobbyActions>(); }

}  // namespace plumvale::client
