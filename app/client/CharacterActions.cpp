// The character growth screen's actions: opening it on a character, the five tabs' growths, the
// artifacts, the costumes, the representative and the roster arrows; each performed through the
// screen's own controls and reported with what it changed.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientBattle.h"
#include "assets/AddressablesManager.h"
#include "battle_scene/SceneLoadScreen.h"
#include "characters/CostumeItem.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPopup_Costume.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/definitions/GoodsType.h"
#include "lobby/LobbyComponentTypes.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "shop/UIPopup_AttendanceCheck.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::client {
namespace {

// Turns one scripted action into a queue of steps and works through it over repeated Perform
// calls. Begin checks that the action can start, queues taps and waits in steps_, and stores the
// closing line's builder in report_. Perform then takes a snapshot of the player's growth, runs
// the steps from the front with at most one tap a call, and prints what differs from a second
// snapshot at the end. An action that cannot go on fails and clears this shared state, so the next
// one starts fresh. Lambdas stored in steps look their controls up again or hold them through Ref,
// since steps outlive the call that made them.
constexpr const char* kScreen = "GUI/Prefabs/Character/UIPanel_CharacterManagement.prefab";
constexpr const char* kRewardPopup = "GUI/Prefabs/Popup_Reward.prefab";

// ---- Argument checks ----------------------------------------------------------------------------

std::string CheckCharacter(const ScriptAction& action) {
    return Word(action, 0).empty() ? "character takes a character id" : "";
}

// An empty string accepts the action and a text rejects it. Grow relies on this check: it treats
// whatever is neither skill nor friendship as stat.
std::string CheckGrow(const ScriptAction& action) {
    return IsOneOf(Word(action, 0), {"skill", "friendship", "stat"}) ? "" : "grow takes skill, friendship or stat";
}

// The slot is counted from 1 here, while the stored levels are counted from 0; Artifact converts
// between the two.
std::string CheckArtifact(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, 2) && IsOneOf(Word(action, 1), {"make", "fixed", "chance"})
               ? ""
               : "artifact takes 1 or 2, then make, fixed or chance";
}

std::string CheckCostume(const ScriptAction& action) {
    return !Word(action, 0).empty() && IsOneOf(Word(action, 1), {"buy", "wear"})
               ? ""
               : "costume takes a costume id, then buy or wear";
}

// ---- Reports ------------------------------------------------------------------------------------

/// Artifact `slot`'s level, -1 while not made.
std::int32_t ArtifactLevel(const CharacterSettingData& character, std::size_t slot) {
    // The size is checked first, so a shorter list reads as not made: with one stored entry, slot
    // 0 gives its level and slot 1 gives -1.
    return slot < character.artifactinfo.size() ? character.artifactinfo[slot] : -1;
}

/// The player's goods with every character's growth, the owned costumes and the representative.
struct GrowthSnapshot {
    PlayerSnapshot goods;
    // Readable name to value as text. The names are printed as they stand, and the map's sorting
    // sets the order in which changes are reported.
    std::map<std::string, std::string> growth;

    // Copies everything into strings and amounts, so a snapshot stays as it was while the live
    // records go on changing.
    static GrowthSnapshot Take() {
        GrowthSnapshot s{PlayerSnapshot::Take(), {}};
        UserDataManager& user = UserDataManager::Instance();
        for (const auto& record : user.characters) {
            const std::string& id = record->id;
            s.growth[id + " skill level"] = std::to_string(record->activeskill_level);
            s.growth[id + " affinity"] = std::to_string(record->affinity_level);
            s.growth[id + " piece level"] = std::to_string(record->characterpiece_level);
            // Both slots are written even when nothing is made, so making the first artifact shows
            // as a change from -1 instead of a name that appears from nowhere.
            for (std::size_t slot = 0; slot < 2; ++slot) {
                s.growth[id + " artifact " + std::to_string(slot + 1) + " level"] =
                    std::to_string(ArtifactLevel(*record, slot));
            }
            s.growth[id + " costume"] = record->GetCurrentCostumeID();
        }
        // An owned costume is a name that is present or absent. A purchase therefore reads as
        // "costume <id> none -> owned".
        for (const std::string& costume : user.ownedcharactercostumes) s.growth["costume " + costume] = "owned";
        s.growth["representative"] = user.represent_character.value().value_or("");
        return s;
    }

    /// Every amount and growth that changed; "nothing" otherwise.
    std::string ChangesTo(const GrowthSnapshot& after) const {
        std::vector<std::string> changes;
        // The goods report their own changes, with "nothing" as their word for no change; it is
        // left out here so that it cannot stand beside real growth changes.
        const std::string amounts = goods.ChangesTo(after.goods);
        if (amounts != "nothing") changes.push_back(amounts);
        // An empty value is printed as "none". Equal values add no entry, which also drops a new
        // name whose value is empty.
        auto add = [&](const std::string& name, const std::string& from, const std::string& to) {
            if (from != to)
                changes.push_back(name + " " + (from.empty() ? "none" : from) + " -> " + (to.empty() ? "none" : to));
        };
        // A name missing from the earlier snapshot counts as empty before, which covers new
        // characters and new costumes.
        for (const auto& [name, to] : after.growth) {
            auto found = growth.find(name);
            add(name, found != growth.end() ? found->second : std::string(), to);
        }
        // The loop above walks only the later names, so names that have disappeared need this
        // second pass.
        for (const auto& [name, from] : growth) {
            if (!after.growth.contains(name)) add(name, from, std::string());
        }
        return changes.empty() ? "nothing" : Joined(changes);
    }
};

// Being active is not enough: the canvas group must also block raycasts. A null screen or one
// without a group counts as not showing, so callers can pass an unchecked pointer.
bool Showing(CanvasGroupControl* screen) {
    engine::CanvasGroup* group = screen != nullptr ? screen->canvasGroup() : nullptr;
    return group != nullptr && screen->GetGameObject().ActiveInHierarchy() && group->blocksRaycasts;
}

bool AttendanceShowing() { return Showing(engine::Engine::Current().FindObjectOfType<UIPopup_AttendanceCheck>()); }

/// Why `target` cannot be tapped as a player would: hidden, or a disabled button or toggle.
std::string Unusable(engine::GameObject* target, const std::string& what) {
    // A missing control is reported in the same words as a hidden one. These answers end the
    // action, whereas a control that is merely covered passes here and is tried again through
    // TapObject.
    if (target == nullptr || !target->ActiveInHierarchy()) return what + " is hidden";
    if (auto* button = target->GetComponent<engine::Button>(); button != nullptr && !button->IsInteractable()) {
        return what + " is disabled";
    }
    if (auto* toggle = target->GetComponent<engine::Toggle>(); toggle != nullptr && !toggle->IsInteractable()) {
        return what + " is disabled";
    }
    return {};
}

// ---- The group ----------------------------------------------------------------------------------

/// One step of an action: a control to tap (skipped once `skip` holds), or a wait until `ready`.
struct Step {
    // The control's name as it appears in a failure, such as "the buy button is disabled".
    std::string what;
    // Called at each attempt, not when the step is queued. A null result fails the action as
    // hidden.
    std::function<engine::GameObject*()> target;
    // Asked before the idle check and before `refuse`, so a step that is already satisfied neither
    // waits nor fails.
    std::function<bool()> skip;
    // When set, the step is a pure wait and its other members are not looked at.
    std::function<bool()> ready;
    /// Why the action cannot go on before this tap (a costume not owned, or owned already).
    std::function<std::string()> refuse;
};

Step Wait(std::function<bool()> ready) { return Step{{}, {}, {}, std::move(ready), {}}; }

/// Lives for one run of the client. The sample lobby holds no screens of its own: the character
/// management screen and a reward popup are made from their templates on a canvas of their own
/// whenever the lobby loads.
class CharacterActions final : public ActionGroup {
public:
    // The check functions run on the raw words. Verbs without arguments carry no check, and Begin
    // takes any verb it does not name itself as one of the two arrows.
    std::vector<Verb> Verbs() const override {
        return {{"character", 1, &CheckCharacter},
                {"grow", 1, &CheckGrow},
                {"artifact", 2, &CheckArtifact},
                {"costume", 2, &CheckCostume},
                {"reward", 0, nullptr},
                {"represent", 0, nullptr},
                {"next", 0, nullptr},
                {"previous", 0, nullptr}};
    }

    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        // Queued steps refer to controls of the scene that was left, so they are dropped for any
        // scene, before the lobby test.
        steps_.clear();
        if (scene.Name() != "Lobby") return;
        RegisterLobbyComponentTypes();
        engine::GameObject& canvasObject = MakeLobbyCanvas("CharacterCanvas", 20);
        AddressablesManager& assets = *AddressablesManager::Instance();
        engine::GameObject* screen = assets.Instantiate(kScreen, &canvasObject);
        // If the screen could not be made this stays null, and Idle then keeps answering false, so
        // actions wait instead of starting.
        screen_ = screen != nullptr ? screen->GetComponent<UIPanel_CharacterManagement>() : nullptr;
        engine::GameObject* reward = assets.Instantiate(kRewardPopup, &canvasObject);
        reward_ = reward != nullptr ? reward->GetComponent<UIPopup_Reward>() : nullptr;
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        // steps_ is also empty once the last step is done; begun_ tells that case apart from an
        // action that has not started.
        if (steps_.empty() && !begun_) {
            if (!Idle()) return Outcome::NotYet();
            Outcome begun = Begin(action);
            // Done from Begin means only that the steps are queued. NotYet leaves begun_ unset, so
            // Begin runs again on the next call; a failure goes straight back to the caller.
            if (begun.kind != Outcome::Kind::Done) return begun;
            begun_ = true;
            // Taken after Begin but before the first step runs, so the tapped changes fall between
            // the two snapshots.
            before_ = GrowthSnapshot::Take();
        }
        // Satisfied waits and skipped steps are removed one after another in the same call. The
        // loop leaves early only for a wait that is not over, a failure or a tap.
        while (!steps_.empty()) {
            Step& step = steps_.front();
            if (step.ready) {
                if (!step.ready()) return Outcome::NotYet();
                steps_.erase(steps_.begin());
                continue;
            }
            // Asked again on each retry, so a toggle that has meanwhile reached the wanted state
            // is not tapped.
            if (step.skip && step.skip()) {
                steps_.erase(steps_.begin());
                continue;
            }
            // A fading screen or the growth effect may cover the control for a while.
            if (!Idle()) return Outcome::NotYet();
            // Asked right before the tap, when the earlier steps have already had their effect.
            if (std::string why = step.refuse ? step.refuse() : std::string(); !why.empty()) return Fail(why);
            engine::GameObject* target = step.target ? step.target() : nullptr;
            if (std::string why = Unusable(target, step.what); !why.empty()) return Fail(why);
            // False here means that something lies over the control. The step stays at the front
            // and is tried again on the next call.
            if (!TapObject(*target)) return Outcome::NotYet();
            // `step` refers to the front element, so it must not be used after this erase.
            steps_.erase(steps_.begin());
            // The tap's input is handled on the next frame; its request follows it.
            steps_.insert(steps_.begin(), Wait(Settled()));
            return Outcome::NotYet();
        }
        // Reset must come after this line, because it clears the report. With no report set, an
        // empty line is printed.
        context.print(report_ ? report_(before_.ChangesTo(GrowthSnapshot::Take())) : std::string());
        Reset();
        return Outcome::Done();
    }

private:
    // Clears the queue before handing back the failure, so the remaining steps cannot leak into
    // the next action. `why` is read after Reset and must therefore not refer to anything Reset
    // clears.
    Outcome Fail(const std::string& why) {
        Reset();
        return Outcome::Failed(why);
    }
    // before_ keeps its old value; it is overwritten when the next action begins.
    void Reset() {
        steps_.clear();
        report_ = nullptr;
        begun_ = false;
    }

    /// The lobby loaded, no request on its way and no dialog open.
    bool Idle() const {
        // Asked both before an action begins and before each tap. A message box that opens halfway
        // through therefore holds back the remaining taps until it is gone.
        engine::Engine& engine = engine::Engine::Current();
        auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
        return engine.ActiveScene().Name() == "Lobby" && (loader == nullptr || !loader->IsLoading()) &&
               RestAPIRequest::Instance()->PendingCount() == 0 && OpenDialog() == nullptr && screen_.Get() != nullptr;
    }
    /// A wait for the frame after a tap and for its request's answer.
    static std::function<bool()> Settled() {
        // The counter is shared because std::function copies its lambda: all copies must count the
        // same calls.
        auto frames = std::make_shared<int>(0);
        // The first call always answers false (1 > 1), which leaves time for the tap to raise its
        // request. From the second call on (2 > 1) the pending count decides. Without the delay, a
        // count of zero could mean that the request was not sent yet.
        return [frames] { return ++*frames > 1 && RestAPIRequest::Instance()->PendingCount() == 0; };
    }

    // The path is relative to the management screen, so equally named objects elsewhere are not
    // picked up.
    engine::GameObject* Child(const std::string& path) const {
        return screen_.Get() != nullptr ? screen_->GetGameObject().Find(path) : nullptr;
    }
    std::string Shown() const {
        const auto& data = screen_.Get() != nullptr ? screen_->curData : nullptr;
        return data != nullptr ? data->id : std::string("nobody");
    }
    /// Taps the tab `name` unless it is on already, then waits for its page.
    void OpenTab(const std::string& name, CanvasGroupControl* page) {
        // The tab is looked up once, when the step is queued, while Tap looks up its path at each
        // attempt.
        engine::Ref<engine::GameObject> tab = Child("Tabs/Tab_" + name);
        engine::Ref<CanvasGroupControl> shown = page;
        steps_.push_back(Step{"the " + name + " tab",
                              [tab] { return tab.Get(); },
                              [tab] {
                                  // A missing tab does not count as on. The step is then not
                                  // skipped and fails as hidden.
                                  auto* toggle = tab.Get() != nullptr ? tab->GetComponent<engine::Toggle>() : nullptr;
                                  return toggle != nullptr && toggle->IsOn();
                              },
                              {},
                              {}});
        // Queued even when the tab tap is skipped, so the next step finds the page showing either
        // way.
        steps_.push_back(Wait([shown] { return Showing(shown.Get()); }));
    }
    // Only queues the tap; Perform carries it out later. `skip` is for toggles, where a tap in the
    // right state would be wrong.
    void Tap(const std::string& what, const std::string& path, std::function<bool()> skip = nullptr) {
        engine::Ref<UIPanel_CharacterManagement> screen = screen_;
        steps_.push_back(
            Step{what,
                 [screen, path] { return screen.Get() != nullptr ? screen->GetGameObject().Find(path) : nullptr; },
                 std::move(skip),
                 {},
                 {}});
    }
    // Lets each action end with one return statement: the Done it gives tells Perform that the
    // queue is ready. The builder receives the list of changes and may ignore it.
    Outcome Report(std::function<std::string(const std::string&)> report) {
        report_ = std::move(report);
        return Outcome::Done();
    }
    // True when the screen shows with a character on it. Begin asks this before the verbs below
    // it, so their code can read screen_ and curData without checking again.
    bool NeedsScreen() const { return Showing(screen_.Get()) && screen_->curData != nullptr; }

    Outcome Begin(const ScriptAction& action) {
        const std::string& verb = action.verb;
        // Opening a character and closing a reward are the two actions that work without an open
        // character screen, so they come before the check.
        if (verb == "character") return Open(Word(action, 0));
        if (verb == "reward") return Reward();
        if (!NeedsScreen()) return Outcome::Failed("the character screen is not open");
        if (verb == "grow") return Grow(Word(action, 0));
        if (verb == "artifact") return Artifact(Whole(Word(action, 0)), Word(action, 1));
        if (verb == "costume") return Costume(Word(action, 0), Word(action, 1));
        if (verb == "represent") {
            // The closet hides the header: a player leaves it for the first tab.
            engine::GameObject* frame = screen_->baseFormPanel.Get();
            // Decided when the action begins: with the header already active, no tab is changed
            // and the player's current page stays.
            if (frame != nullptr && !frame->ActiveSelf()) OpenTab("Skill", screen_->skill.Get());
            Tap("the representative button", "BaseForm/Header/Button_Represent");
            return Report([this](const std::string& changes) {
                return "character: " + Shown() + " made the representative: " + changes;
            });
        }
        const bool next = verb == "next";
        Tap(next ? "the next arrow" : "the previous arrow", next ? "Button_Next" : "Button_Previous");
        // Reads the character when the report is made, after the tap, so it names the one arrived
        // at. The list of changes is left out because turning the page is not growth.
        return Report([this, next](const std::string&) {
            return std::string("character: ") + (next ? "next" : "previous") + " is " + Shown() + "; " + Summary();
        });
    }

    /// "skill 1, affinity 1, piece level 0, artifacts -1/-1, costume cos_bramble_basic, power 1,234"
    std::string Summary() const {
        const auto& data = screen_->curData;
        if (data == nullptr) return "nobody shown";
        // Stays "?" when the header or its text is missing. Otherwise the power is copied as
        // displayed, with its separators.
        std::string power = "?";
        if (CharacterBasicInfo* header = screen_->characterBasicInfo.Get();
            header != nullptr && header->txt_overall.Get()) {
            power = header->txt_overall->text;
        }
        return "skill " + std::to_string(data->activeskill_level) + ", affinity " +
               std::to_string(data->affinity_level) + ", piece level " + std::to_string(data->characterpiece_level) +
               ", artifacts " + std::to_string(ArtifactLevel(*data, 0)) + "/" +
               std::to_string(ArtifactLevel(*data, 1)) + ", costume " + data->GetCurrentCostumeID() + ", power " +
               power;
    }

    Outcome Open(const std::string& id) {
        // Checked before the screen is touched, so an unknown id leaves the current character in
        // place.
        if (UserDataManager::Instance().Get_CharacterData(id) == nullptr) {
            return Outcome::Failed("the roster has no " + id);
        }
        // Set is called directly here instead of through a tap, so the only step is waiting until
        // the screen shows.
        screen_->Set(id);
        engine::Ref<UIPanel_CharacterManagement> screen = screen_;
        steps_.push_back(Wait([screen] { return Showing(screen.Get()); }));
        return Report([this](const std::string&) { return "character: " + Shown() + " shown: " + Summary(); });
    }

    Outcome Grow(const std::string& what) {
        struct Kind {
            const char* tab;
            CharacterGrowthTab* page;
            const char* button;
            const char* label;
        };
        // One row for each word the check accepts: tab name, page to wait for, button path and
        // report text. Keep it in step with CheckGrow and the choice below.
        const Kind kinds[] = {
            {"Skill", screen_->skill.Get(), "Skill/Detail/Button_Upgrade", "skill upgraded"},
            {"Friendship", screen_->affinity.Get(), "Friendship/Detail/Button_Up", "gifts given"},
            {"Stat", screen_->stat.Get(), "Stat/Detail/Button_LevelUp", "piece level raised"},
        };
        // "friendship" takes row 1, for example: it opens Tabs/Tab_Friendship and taps
        // Friendship/Detail/Button_Up.
        const Kind& kind = what == "skill" ? kinds[0] : what == "friendship" ? kinds[1] : kinds[2];
        OpenTab(kind.tab, kind.page);
        Tap(std::string("the ") + what + " button", kind.button);
        const std::string label = kind.label;
        return Report([this, label](const std::string& changes) {
            return "growth: " + Shown() + " " + label + ": " + changes + "; " + Summary();
        });
    }

    Outcome Artifact(int slot, const std::string& mode) {
        CharacterArtifact* page = screen_->artifact.Get();
        if (page == nullptr) return Outcome::Failed("the character screen has no artifact tab");
        OpenTab("Artifact", page);
        engine::Ref<CharacterArtifact> tab = page;
        // The paths count from 1 like the script: slot 2 is "Artifact/Slots/Slot2", while its
        // level is entry 1 of artifactinfo.
        const std::string slotPath = "Artifact/Slots/Slot" + std::to_string(slot);
        Tap("artifact slot " + std::to_string(slot), slotPath, [this, slotPath] {
            engine::GameObject* object = Child(slotPath);
            auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
            return toggle != nullptr && toggle->IsOn();
        });
        if (mode == "make") {
            Tap("the make button", "Artifact/Button_Make");
        } else {
            // Both enhancement modes use the same button and differ only in this toggle. "chance"
            // wants it off, so it is tapped only when on; "fixed" is the reverse.
            const bool fixed = mode == "fixed";
            Tap("the guaranteed option", "Artifact/Toggle_Fixed", [this, fixed] {
                engine::GameObject* object = Child("Artifact/Toggle_Fixed");
                auto* toggle = object != nullptr ? object->GetComponent<engine::Toggle>() : nullptr;
                return toggle != nullptr && toggle->IsOn() == fixed;
            });
            Tap("the enhance button", "Artifact/Button_Reinforce");
        }
        const int index = slot - 1;
        // Read now, before any tap, so the report can tell whether the attempt worked. Making an
        // artifact whose entry goes from -1 to 0 counts as risen, since 0 > -1.
        auto levelBefore = std::make_shared<int>(ArtifactLevel(*screen_->curData, static_cast<std::size_t>(index)));
        // The report compares this same record and shares its ownership, so the result does not
        // depend on which character the screen shows by then.
        std::shared_ptr<CharacterSettingData> grown = screen_->curData;
        return Report([this, slot, mode, index, levelBefore, grown](const std::string& changes) {
            // A failed chance is a normal result, not a failed action: it is reported as "failed"
            // together with what it cost.
            const bool rose = ArtifactLevel(*grown, static_cast<std::size_t>(index)) > *levelBefore;
            const std::string outcome = mode == "make"
                                            ? (rose ? "made" : "not made")
                                            : (mode == "fixed" ? "guaranteed enhancement " : "chance enhancement ") +
                                                  std::string(rose ? "succeeded" : "failed");
            return "growth: " + grown->id + " artifact " + std::to_string(slot) + " " + outcome + ": " + changes +
                   "; " + Summary();
        });
    }

    Outcome Costume(const std::string& id, const std::string& mode) {
        CharacterCostume* closet = screen_->costume.Get();
        if (closet == nullptr) return Outcome::Failed("the character screen has no closet");
        OpenTab("Closet", closet);
        engine::Ref<CharacterCostume> kept = closet;
        // Searches the grid's shown items afresh at each call instead of keeping a pointer to a
        // card. An id without an active shown card gives null, and the step then fails with "the
        // card of <id> is hidden".
        auto card = [kept, id]() -> CostumeItem* {
            engine::RecyclingGridView* grid = kept.Get() != nullptr ? kept->gridview.Get() : nullptr;
            if (grid == nullptr) return nullptr;
            for (int index : grid->ShownIndices()) {
                engine::GameObject* item = grid->ShownItem(index);
                auto* shown = item != nullptr ? item->GetComponent<CostumeItem>() : nullptr;
                if (shown != nullptr && shown->data != nullptr && shown->data->Id() == id && item->ActiveInHierarchy())
                    return shown;
            }
            return nullptr;
        };
        steps_.push_back(Step{"the card of " + id,
                              [card]() -> engine::GameObject* {
                                  CostumeItem* found = card();
                                  return found != nullptr ? &found->GetGameObject() : nullptr;
                              },
                              [kept, card] {
                                  // A found card implies that `kept` is still there, because the
                                  // search gives null without it. The order of the two tests
                                  // matters for that reason.
                                  CostumeItem* found = card();
                                  return found != nullptr && kept->curitem.Is(found);
                              },
                              {},
                              {}});
        // The card flips before its action shows.
        steps_.push_back(Wait([card, kept] {
            CostumeItem* found = card();

            return found != nullptr && kept->curitem.Is(found);
        }));
        const bool buying = mode == "buy";
        // Reads the live list, so the answer is the one at the moment of the tap.
        auto owned = [id] { return Contains(UserDataManager::Instance().ownedcharactercostumes, id); };
        // The one button wears what is owned and buys the rest.
        steps_.push_back(Step{buying ? "the buy button" : "the wear button",
                              [this] { return Child("Closet/Button_Action"); },
                              {},
                              {},
                              [owned, buying, id] {
                                  // Equal flags are the two wrong cases: owned while buying, and
                                  // not owned while wearing. Without this test the tap would do
                                  // the opposite of what the script asked for.
                                  if (owned() == buying) return id + (buying ? " is owned already" : " is not owned");
                                  return std::string();
                              }});
        // Wearing is finished with the action button. Buying goes on to a confirmation popup,
        // which must show before its own button is tapped.
        if (buying) {
            auto* popup = screen_->GetGameObject().GetComponentInChildren<UIPopup_Costume>(true);
            engine::Ref<UIPopup_Costume> confirm = popup;
            steps_.push_back(Wait([confirm] { return Showing(confirm.Get()); }));
            Tap("the popup's buy button", "UIPopup_Costume/Button_Buy");
        }
        return Report([this, id, buying](const std::string& changes) {
            return "costume: " + Shown() + (buying ? " bought " : " wears ") + id + ": " + changes;
        });
    }

    static bool Contains(const std::vector<std::string>& list, const std::string& id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }

    /// Any screen's reward popup that shows, this group's own first.
    UIPopup_Reward* ShownReward() const {
        // The group's own popup is preferred when several show; the search over the scene finds
        // the ones other screens have opened.
        if (Showing(reward_.Get())) return reward_.Get();
        for (UIPopup_Reward* popup : engine::Engine::Current().FindObjectsOfType<UIPopup_Reward>()) {
            if (Showing(popup)) return popup;
        }
        return nullptr;
    }

    Outcome Reward() {
        // Runs inside Begin, so the NotYet below queues nothing and the whole search is repeated
        // on the next call.
        UIPopup_Reward* popup = ShownReward();
        // The day's attendance sheet lands its stamp before its reward shows.
        if (popup == nullptr && AttendanceShowing()) return Outcome::NotYet();
        if (popup == nullptr) return Outcome::Failed("no reward popup is open");
        // The contents are read before the closing tap and kept as text, so the report does not
        // need the popup any more.
        std::vector<std::string> items;
        for (const auto& shown : popup->items) {
            std::string item(MemberName(shown.item.type));
            if (!shown.item.id.empty()) item += " " + shown.item.id;
            // A quantity of 1 is left out: an item with id "a" and quantity 3 ends in "a x3", with
            // quantity 1 just in "a".
            if (shown.item.qty > 1) item += " x" + std::to_string(shown.item.qty);
            items.push_back(item);
        }
        const std::string line = items.empty() ? std::string("nothing") : Joined(items);
        engine::Ref<UIPopup_Reward> kept = popup;
        // The target is the popup's root object. A tap at its centre also counts when the topmost
        // hit is one of its children.
        steps_.push_back(
            Step{"the reward popup",
                 [kept]() -> engine::GameObject* { return kept.Get() != nullptr ? &kept->GetGameObject() : nullptr; },
                 {},
                 {},
                 {}});
        // The attendance sheet closes with its reward: the lobby shows again once the sheet has
        // faded and the buttons are back.
        steps_.push_back(Wait([kept] { return !Showing(kept.Get()) && !AttendanceShowing() && ScreensAtRest(); }));
        return Report([line](const std::string&) { return "reward: " + line + "; closed"; });
    }

    // Filled when the lobby loads. Uses that can run later ask Get() for null first.
    engine::Ref<UIPanel_CharacterManagement> screen_;
    engine::Ref<UIPopup_Reward> reward_;
    std::vector<Step> steps_;
    // Set by Begin through Report, called once after the last step and cleared by Reset.
    std::function<std::string(const std::string&)> report_;
    GrowthSnapshot before_;
    bool begun_ = false;
};

}  // namespace

// The name follows the pattern the group list declares from its entry "Character"; renaming one
// without the other breaks the link.
std::unique_ptr<ActionGroup> MakeCharacterActions() { return std::make_unique<CharacterActions>(); }

}  // namespace plumvale::client
