// The player services' actions: the achievement panel by tab and its claims, the advertisement
// centre and a view, the event window; and what the push consent popup, the attendance sheet and
// the event window change, reported as they change.
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Scene.h"
#include "engine/services/LocalPlatformSdk.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSpace.h"
#include "lobby/Lobby.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/Popup_Event.h"
#include "shop/Slot_Achievement.h"
#include "shop/UIPanel_Achievement.h"
#include "shop/UIPanel_AdsCenter.h"
#include "shop/UIPopup_AttendanceCheck.h"
#include "shop/UIPopup_PushAgree.h"
#include "startup/LauncherScene.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"
#include "ui/UIPanel.h"

namespace plumvale::client {
namespace {

// Drives the lobby's player service screens for scripts and prints what changes on them. Script
// words are checked first; Perform then turns an accepted action into a queue of small polled
// steps, mostly taps on real buttons and waits for their effect, and prints one report line when
// the queue is empty. Perform is called again until the steps are over, so a step must return at
// once and never block. Separately, Watch compares the push consent, attendance and event window
// states with those of its last call and prints the differences. Loading a scene drops unfinished
// steps, and loading the lobby finds the screens anew.
constexpr const char* kTabNames[] = {"General", "Daily", "Profile", "Story"};

/// The tab's name as scripts write it.
std::string TabName(SD_AchievementInfo::Category category) {
    // The category's numeric value is the index, so kTabNames must keep the order of the
    // enumerators. A value outside the table, for example 4, gives "None", and a negative one
    // wraps to a huge unsigned index and does the same.
    const auto index = static_cast<std::size_t>(category);
    return index < std::size(kTabNames) ? kTabNames[index] : "None";
}

// An empty result accepts the action; other text is the complaint. "achievements", "achievements
// Daily" and "achievements claim all" pass, while "achievements claim" and "achievements Daily
// Story" do not. The claim test must come before the word count test, since a claim has two words.
std::string CheckAchievements(const ScriptAction& action) {
    const std::string& first = Word(action, 0);
    if (first == "claim") return Word(action, 1).empty() ? "achievements claim takes an id or all" : "";
    if (action.words.size() > 1) return "achievements takes a tab (General, Daily, Profile, Story) or claim";
    if (first.empty() || IsOneOf(first, {"General", "Daily", "Profile", "Story"})) return "";
    return "achievements takes a tab (General, Daily, Profile, Story) or claim";
}

std::string CheckAdCenter(const ScriptAction& action) {
    return action.words.empty() || Word(action, 0) == "watch" ? "" : "adcenter takes nothing or watch";
}

/// Taking touches: from the start of its opening fade to the end of its closing one.
bool Showing(CanvasGroupControl* screen) {
    // A missing screen or one without a canvas group counts as not showing, so callers can pass
    // the result of Get() unchecked.
    engine::CanvasGroup* group = screen != nullptr ? screen->canvasGroup() : nullptr;
    return group != nullptr && screen->GetGameObject().ActiveInHierarchy() && group->blocksRaycasts;
}

// Asked only before an action begins. Later steps can't use it, because watching an advertisement
// opens a dialog and sends requests of its own.
bool Idle() { return RestAPIRequest::Instance()->PendingCount() == 0 && OpenDialog() == nullptr; }

std::string OnOff(bool on) { return on ? "on" : "off"; }

bool IsOn(const engine::Ref<engine::Toggle>& toggle) { return toggle.Get() != nullptr && toggle->IsOn(); }

/// "gold +500, diamonds -10" between two wallets; "no goods" when equal.
struct Wallet {
    std::int64_t gold = 0;
    std::int64_t diamonds = 0;
    std::int64_t stamina = 0;
    // Takes a copy of the balances, so a Wallet kept from before an action doesn't move when the
    // user data does.
    static Wallet Now() {
        UserDataManager& user = UserDataManager::Instance();
        return {user.gold.value(), user.diamond.value(), user.cur_staminapoint.value()};
    }
    // Currencies that did not change are left out. From 1000 to 1500 gold gives "gold +500"; from
    // 30 to 20 diamonds gives "diamonds -10". With no change at all the text is "no currency".
    std::string Since(const Wallet& before) const {
        std::vector<std::string> changes;
        auto add = [&changes](const char* name, std::int64_t delta) {
            // Only a gain needs its sign written here, as std::to_string already puts the minus
            // before a negative number.
            if (delta != 0) changes.push_back(std::string(name) + (delta > 0 ? " +" : " ") + std::to_string(delta));
        };
        add("gold", gold - before.gold);
        add("diamonds", diamonds - before.diamonds);
        add("stamina", stamina - before.stamina);
        return changes.empty() ? std::string("no currency") : Joined(changes);
    }
};

/// One step of an action: true once it is over (a tap posted, an effect come).
using Step = std::function<bool()>;

/// Lives for one run of the client. The achievement panel, the advertisement centre and the event
/// window are the lobby scene's, opened by its buttons.
class PlayerServiceActions final : public ActionGroup {
public:
    // The verb names must match the comparisons in Begin. There "events" and "adcenter" are tested
    // by name and whatever is left is handled as "achievements", so a new verb needs its own
    // branch.
    std::vector<Verb> Verbs() const override {
        return {{"achievements", 2, &CheckAchievements}, {"adcenter", 1, &CheckAdCenter}, {"events", 0, nullptr}};
    }

    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        // Steps left over hold references to the previous scene's objects. Dropping them also lets
        // Perform start the next action, since an empty queue is its sign that nothing is under
        // way.
        steps_.clear();
        // The state loaded before the lobby is no check-in of its own.
        attendanceSeen_ = false;
        // pushDone_ and pushState_ are reset together with the popup reference: with pushDone_
        // still set, WatchPush would return before looking for the new popup.
        if (scene.Name() == kLauncherScene) {
            // A new launch asks for consent again when the preferences were cleared.
            push_ = {};
            pushDone_ = false;
            pushState_.clear();
        }
        // The screen references are renewed only here. Perform checks both the scene name and the
        // references before it begins an action, so the helpers that dereference them rely on that
        // check.
        if (scene.Name() != "Lobby") return;
        engine::Engine& engine = engine::Engine::Current();
        achievements_ = engine.FindObjectOfType<UIPanel_Achievement>(true);
        ads_ = engine.FindObjectOfType<UIPanel_AdsCenter>(true);
        events_ = engine.FindObjectOfType<Popup_Event>(true);
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        // An empty queue means a new action; otherwise the call resumes the one under way, and
        // neither the words nor the idle test are looked at again. Waiting for idle gives NotYet,
        // not a failure, so the same action is tried again later.
        if (steps_.empty()) {
            if (!Idle() || engine::Engine::Current().ActiveScene().Name() != "Lobby") return Outcome::NotYet();
            if (achievements_.Get() == nullptr || ads_.Get() == nullptr || events_.Get() == nullptr)
                return Outcome::Failed("the lobby has no achievement panel, event window or advertisement centre");
            Outcome begun = Begin(action);
            // Begin fails only before it has queued anything, so the queue is still empty and the
            // next action starts afresh.
            if (begun.kind != Outcome::Kind::Done) return begun;
        }
        // Steps run strictly in order, and several can finish in one call. The first that is not
        // over stays at the front and is asked again on the next call.
        while (!steps_.empty()) {
            if (!steps_.front()()) return Outcome::NotYet();
            steps_.erase(steps_.begin());
        }
        // Built only now, so the text describes the state after the last step and not the one when
        // the action was begun.
        context.print(report_());
        return Outcome::Done();
    }

    void Watch(ActionContext& context) override {
        WatchPush(context);
        WatchAttendance(context);
        WatchEvents(context);
    }

private:
    Outcome Begin(const ScriptAction& action) {
        // Read before any tap is queued, so the difference in the report covers the whole action.
        const Wallet before = Wallet::Now();
        if (action.verb == "events") {
            engine::Ref<Popup_Event> window = events_;
            // Nothing here skips the taps when the window is already open: ThenLobbyButton closes
            // it first, and the button opens it again.
            ThenLobbyButton("Button_Event");
            steps_.push_back([window] { return Showing(window.Get()); });
            report_ = [this] { return "events: the window is open on " + EventLine(); };
            return Outcome::Done();
        }
        if (action.verb == "adcenter") {
            engine::Ref<UIPanel_AdsCenter> panel = ads_;
            if (Word(action, 0) != "watch") {
                // A panel already showing is only reported on, without going back to the lobby
                // first.
                if (!Showing(panel.Get())) ThenLobbyButton("Button_AdsCenter");
                steps_.push_back([panel] { return Showing(panel.Get()); });
                report_ = [this] { return "adcenter: " + AdsLine(); };
                return Outcome::Done();
            }
            if (!Showing(panel.Get())) return Outcome::Failed("the advertisement centre is not open");
            // The count before the view is kept by value; the last step knows the view was granted
            // when the stored count differs from it.
            const std::int64_t views = UserDataManager::Instance().adcenterdata.viewcount;
            Tap([panel]() -> engine::GameObject* {
                engine::Button* play = panel->btn_play.Get();
                // A button that can't be pressed yet gives null, which keeps the tap waiting until
                // it becomes interactable.
                return play != nullptr && play->interactable ? &play->GetGameObject() : nullptr;
            });
            // The play button's tap is followed by a confirmation dialog, and this step waits for
            // that dialog's accept button.
            Tap([]() -> engine::GameObject* {
                MessageBox* box = OpenDialog();
                CustomButton* yes = box != nullptr ? box->btn_accept.Get() : nullptr;
                return yes != nullptr ? &yes->GetGameObject() : nullptr;
            });
            steps_.push_back([views] {
                // Both are needed: the changed count shows the grant has arrived, and no pending
                // request means the wallet in the report is settled.
                return UserDataManager::Instance().adcenterdata.viewcount != views &&
                       RestAPIRequest::Instance()->PendingCount() == 0;
            });
            report_ = [this, before] {
                return "adcenter: view granted, " + Wallet::Now().Since(before) + "; " + AdsLine();
            };
            return Outcome::Done();
        }
        engine::Ref<UIPanel_Achievement> panel = achievements_;
        if (Word(action, 0) == "claim") {
            if (!Showing(panel.Get())) return Outcome::Failed("the achievement panel is not open");
            return Claim(Word(action, 1), before);
        }
        if (!Showing(panel.Get())) {
            ThenLobbyButton("Button_Achievement");
            steps_.push_back(
                [panel] { return Showing(panel.Get()) && RestAPIRequest::Instance()->PendingCount() == 0; });
        }
        const std::string tab = Word(action, 0).empty() ? std::string(kTabNames[0]) : Word(action, 0);
        // Runs after the panel is open and its requests are done. It switches through the toggle
        // instead of a tap, leaves a toggle that is already on alone, and is over after one run
        // whether or not a toggle matched.
        steps_.push_back([panel, tab] {
            for (auto& toggle : panel->toggles) {
                if (toggle.Get() != nullptr && TabName(toggle->category) == tab) {
                    if (engine::Toggle* shown = toggle->mytoggle.Get(); shown != nullptr && !shown->IsOn())
                        shown->SetIsOn(true);
                }
            }
            return true;
        });
        report_ = [this, tab] { return "achievements: " + tab + " tab: " + AchievementLine(); };
        return Outcome::Done();
    }

    // Collects the ids expected to be completed and the one object to tap, then queues the tap and
    // a wait for the outcome. It works on the tab that is open; every failure is returned before a
    // step is queued.
    Outcome Claim(const std::string& id, const Wallet& before) {
        AchievementSlot_Manager* list = achievements_->achievementSlot_Manager.Get();
        if (list == nullptr || list->curList == nullptr) return Outcome::Failed("the achievement panel has no list");
        std::vector<std::string> ids;
        engine::Ref<engine::GameObject> target;
        if (id == "all") {
            // The ids are copied out before the tap because the list may look different after the
            // claim. Progress of 1.0 or more marks a claimable entry: 0.9 is skipped.
            for (const auto& entry : *list->curList) {
                if (entry.GetProgressValue() >= 1.0f) ids.push_back(entry.id);
            }
            if (ButtonDirecting* all = list->btn_receive_once.Get()) target = &all->GetGameObject();
        } else {
            ids.push_back(id);
            for (Slot_Achievement* row : achievements_->GetGameObject().GetComponentsInChildren<Slot_Achievement>()) {
                if (row->data && row->data->id == id) target = row->obj_receive.Get();
            }
            // The row's receive object has to be active in the hierarchy, so an id on another tab
            // or one not ready to claim fails here instead of waiting for a tap that never comes.
            if (target.Get() == nullptr || !target->ActiveInHierarchy())
                return Outcome::Failed("no claimable row shows " + id);
        }
        if (ids.empty()) return Outcome::Failed("nothing of the open tab can be claimed");
        if (target.Get() == nullptr) return Outcome::Failed("the achievement panel has no receive all button");
        Tap([target] { return target.Get(); });
        // Over when no request is pending and either every id is completed or a dialog has opened,
        // which is taken as a refusal. With an id incomplete and no dialog, it goes on waiting.
        steps_.push_back([ids] {
            if (RestAPIRequest::Instance()->PendingCount() != 0) return false;
            for (const std::string& claimed : ids) {
                if (!UserDataManager::Instance().GetAchievementCompleted(claimed)) return OpenDialog() != nullptr;
            }
            return true;
        });
        // The step above ends the same way for success and refusal, so completion is checked again
        // here to choose the text. One incomplete id is enough to report the whole claim as
        // refused.
        report_ = [this, ids, before] {
            for (const std::string& claimed : ids) {
                if (!UserDataManager::Instance().GetAchievementCompleted(claimed))
                    return "achievements: the claim of " + Joined(ids) + " was refused";
            }
            return "achievements: claimed " + Joined(ids) + ", " + Wallet::Now().Since(before) + "; now " +
                   AchievementLine();
        };
        return Outcome::Done();
    }

    /// Steps that bring the lobby back (the event window closed by its close button, the open
    /// panels by the top bar's home button), then tap the lobby's button `name`.
    void ThenLobbyButton(const std::string& name) {
        engine::Ref<Popup_Event> window = events_;
        // What has to be closed is decided now, while the steps are being queued, not when they
        // run. The window goes first, and each closing tap is followed by a wait so the next tap
        // doesn't land on a screen still covering the lobby.
        if (Showing(window.Get())) {
            Tap([window]() -> engine::GameObject* {
                EventContent* content = window.Get() != nullptr ? window->content.Get() : nullptr;
                engine::Button* close = content != nullptr ? content->btn_close.Get() : nullptr;
                return close != nullptr ? &close->GetGameObject() : nullptr;
            });
            steps_.push_back([window] { return !Showing(window.Get()); });
        }
        // Called before each look at the open panels, here and in the wait below, so that the
        // emptiness test isn't held up by null entries.
        UIPanel::CheckNullPanel();
        if (!UIPanel::openpanels().empty()) {
            Tap([] { return engine::Engine::Current().Find("Button_Home"); });
            steps_.push_back([] {
                UIPanel::CheckNullPanel();
                return UIPanel::openpanels().empty();
            });
        }
        // The lobby and its button are looked up on each poll, so the step simply waits while
        // either can't be found.
        Tap([name]() -> engine::GameObject* {
            Lobby* lobby = engine::Engine::Current().FindObjectOfType<Lobby>();
            return lobby != nullptr ? lobby->GetGameObject().Find("Buttons/" + name) : nullptr;
        });
    }

    /// A step that taps what `target` gives once it gives something that has come to rest on the
    /// screen (the panels slide in).
    void Tap(std::function<engine::GameObject*()> target) {
        // The position of the previous poll. It is shared through a pointer because a
        // std::function may be copied and the lambda's own captures are const; all copies then see
        // the same memory.
        auto last = std::make_shared<std::optional<engine::Vector2>>();
        steps_.push_back([target = std::move(target), last] {
            engine::GameObject* object = target();
            auto* rect = object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
            if (rect == nullptr) return false;
            const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*rect);
            // Compared exactly, so a tap takes at least two polls. With x at 900, 640 and 640, the
            // first two polls only store the position and the third taps. A tap that TapObject
            // turns down is tried again on the next poll.
            const bool steady = last->has_value() && (*last)->x == at.x && (*last)->y == at.y;
            *last = at;
            const bool onScreen = at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine::Screen::Width()) &&
                                  at.y <= static_cast<float>(engine::Screen::Height());
            return steady && onScreen && TapObject(*object);
        });
    }

    // Reads the list of the tab being shown, so the rows cover that tab only, while the red dots
    // are gathered from the toggles of all tabs.
    std::string AchievementLine() {
        AchievementSlot_Manager* list = achievements_->achievementSlot_Manager.Get();
        std::vector<std::string> rows;
        if (list != nullptr && list->curList != nullptr) {
            for (const auto& entry : *list->curList) {
                rows.push_back(entry.id + " " + entry.GetProgressText() +
                               (entry.GetProgressValue() >= 1.0f ? " claimable" : ""));
            }
        }
        std::vector<std::string> dots;
        for (auto& toggle : achievements_->toggles) {
            engine::GameObject* mark = toggle.Get() != nullptr ? toggle->Mark() : nullptr;
            if (mark != nullptr && mark->ActiveSelf()) dots.push_back(TabName(toggle->category));
        }
        return (rows.empty() ? std::string("no achievements") : Joined(rows)) +
               "; red dots: " + (dots.empty() ? std::string("none") : Joined(dots));
    }

    // Dereferences ads_ without a test, which holds because Perform checks it before an action
    // begins. The 7 is fixed text and not taken from the number of items.
    std::string AdsLine() {
        UIPanel_AdsCenter& panel = *ads_;
        int received = 0;
        for (const auto& step : panel.items) received += step.Get() != nullptr && step->Received() ? 1 : 0;
        const engine::Button* play = panel.btn_play.Get();
        const std::string timer = panel.text_timer.Get() != nullptr ? panel.text_timer->text : std::string();
        return std::to_string(received) + " of 7 received; play " + OnOff(play != nullptr && play->interactable) +
               (timer.empty() ? std::string() : " " + timer);
    }

    /// "event, sub-page 2 of 3 (previous, next)" of the page shown.
    std::string EventLine() {
        EventContent* content = events_->content.Get();
        if (content == nullptr) return "nothing";
        // Only a page that is a PageEventPanel with at least one sub-page gets the longer text;
        // others are named by their key alone. curIndex counts from zero, so index 1 of 3 pages
        // reads "sub-page 2 of 3".
        std::string line = content->currentKey.empty() ? std::string("no page") : content->currentKey;
        auto page = content->contents.find(content->currentKey);
        auto* paged = page != content->contents.end() ? dynamic_cast<PageEventPanel*>(page->second.Get()) : nullptr;
        if (paged != nullptr && !paged->pages.empty()) {
            line += ", sub-page " + std::to_string(paged->curIndex + 1) + " of " + std::to_string(paged->pages.size());
            std::vector<std::string> buttons;
            if (paged->btn_prev.Get() != nullptr && paged->btn_prev->ActiveSelf()) buttons.emplace_back("previous");
            if (paged->btn_next.Get() != nullptr && paged->btn_next->ActiveSelf()) buttons.emplace_back("next");
            line += " (" + (buttons.empty() ? std::string("no buttons") : Joined(buttons)) + ")";
        }
        return line;
    }

    void WatchPush(ActionContext& context) {
        UIPopup_PushAgree* popup = push_.Get();
        // The search is repeated on each call until the popup is found, then the reference is
        // kept. Once the answer has been reported, no more searching is done.
        if (popup == nullptr) {
            if (pushDone_) return;
            popup = engine::Engine::Current().FindObjectOfType<UIPopup_PushAgree>(true);
            if (popup == nullptr) return;
            push_ = popup;
        }
        if (pushDone_) return;
        // Tested before Showing, because the popup may already be closing when the answer is
        // stored. The choices printed are the last ones seen while it was showing.
        if (LocalSaveDataManager::Instance().Get_PushInit()) {
            pushDone_ = true;
            context.print("push: answered " + pushState_);
            return;
        }
        if (!Showing(popup)) return;
        const std::string state = "general " + OnOff(IsOn(popup->toggle_basic)) + ", advertising " +
                                  OnOff(IsOn(popup->toggle_ad)) + ", night advertising " +
                                  OnOff(IsOn(popup->toggle_nightad));
        if (state == pushState_) return;
        // An empty pushState_ means nothing has been printed since launch, so the first line
        // announces the popup and later ones give only the changed choices.
        context.print(std::string(pushState_.empty() ? "push: the consent popup asks; " : "push: ") + state);
        pushState_ = state;
    }

    void WatchAttendance(ActionContext& context) {
        const AttendanceData& now = UserDataManager::Instance().attendancedata;
        const std::string stamped = "sheet " + std::to_string(now.id) + " day " + std::to_string(now.step + 1);
        // The first call after a scene load only records the timestamp. After that a different
        // timestamp means a new stamp; step counts from zero, so step 0 is printed as day 1.
        if (attendanceSeen_ && now.timestamp != attendanceTimestamp_)
            context.print("attendance: " + stamped + " stamped");
        attendanceSeen_ = true;
        attendanceTimestamp_ = now.timestamp;
        auto* popup = engine::Engine::Current().FindObjectOfType<UIPopup_AttendanceCheck>(true);
        const bool shown = popup != nullptr && Showing(popup);
        // Printed only when the visibility flips, not on each call while the sheet stays open.
        if (shown != attendanceShown_)
            context.print(shown ? "attendance: the sheet is open" : "attendance: the sheet is closed");
        attendanceShown_ = shown;
    }

    void WatchEvents(ActionContext& context) {
        Popup_Event* window = events_.Get();
        // A window fading out counts as closed from the first frame of its fade.
        const float alpha =
            window != nullptr && window->canvasGroup() != nullptr ? window->canvasGroup()->Alpha() : 0.0f;
        // A falling alpha marks the closing fade, even though the window still takes touches then.
        // With alphas 0.5, 1.0, 1.0 and 0.8, the first three count as shown and the fourth as
        // closed. eventsAlpha_ must be updated after this comparison.
        const bool shown = window != nullptr && Showing(window) && alpha >= eventsAlpha_;
        eventsAlpha_ = alpha;
        // Taking the current line as the starting point keeps the opening itself from being
        // printed as a page change; only later moves between pages are.
        if (shown && !eventsShown_) eventLine_ = EventLine();
        if (!shown && eventsShown_) context.print("events: the window is closed");
        eventsShown_ = shown;
        if (shown) {
            const std::string line = EventLine();
            if (line != eventLine_) context.print("events: " + line);
            eventLine_ = line;
        }
        // Only the local platform keeps a record of opened addresses; with another one the cast
        // gives null and this part does nothing.
        if (auto* platform = dynamic_cast<engine::LocalPlatformSdk*>(&engine::Services::Platform())) {
            const auto& urls = platform->Recorded().webViewUrls;
            // webViews_ is the number already printed, so with 2 printed and 3 recorded only index
            // 2 is new. It isn't reset on a scene load, which keeps old entries from being printed
            // again.
            for (std::size_t i = webViews_; i < urls.size(); ++i)
                context.print("events: the web view opens " + urls[i]);
            webViews_ = urls.size();
        }
    }

    engine::Ref<UIPanel_Achievement> achievements_;
    engine::Ref<UIPanel_AdsCenter> ads_;
    engine::Ref<Popup_Event> events_;
    // Empty exactly when no action is under way; Perform uses that to tell a new action from one
    // to resume.
    std::vector<Step> steps_;
    // Set by Begin or Claim along with the steps and called once they are over. It captures this,
    // so it must not outlive the group.
    std::function<std::string()> report_;

    engine::Ref<UIPopup_PushAgree> push_;
    bool pushDone_ = false;
    std::string pushState_;
    // False until a timestamp has been recorded since the last scene load, so attendanceTimestamp_
    // has no meaning before that.
    bool attendanceSeen_ = false;
    std::int64_t attendanceTimestamp_ = 0;
    bool attendanceShown_ = false;
    bool eventsShown_ = false;
    // The alpha at the previous Watch call, or 0 without a window, so a window that fades in is
    // seen as rising from the start.
    float eventsAlpha_ = 0.0f;
    std::string eventLine_;
    std::size_t webViews_ = 0;
};

}  // namespace

std::unique_ptr<ActionGroup> MakePlayerServiceActions() { return std::make_unique<PlayerServiceActions>(); }

}  // namespace plumvale::client
