// The party screens' actions: the stage party popup opened by stage id and its formation (picks,
// sort, filter, auto-deploy, presets) up to the battle start; the party panel's tabs, saving and
// renaming; each reported with the party it leaves.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "assets/AddressablesManager.h"
#include "battle_scene/SceneLoadScreen.h"
#include "characters/JobTribeToggleGroup.h"
#include "characters/PartySettingManager.h"
#include "characters/Popup_Filtering.h"
#include "characters/StagePartySynergy.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_Encyclopedia.h"
#include "characters/UIPanel_Party.h"
#include "characters/UIPopup_PartyPresetOption.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "gamedata/definitions/CharacterEnums.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/StageData.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "net/RestAPIRequest.h"
#include "ui/CustomButton.h"
#include "ui/MessageBox.h"

namespace plumvale::client {
namespace {

constexpr const char* kStagePopup = "GUI/Prefabs/Party/UIPopup_StagePartySetting.prefab";
constexpr const char* kPartyPanel = "GUI/Prefabs/Party/UIPanel_Party.prefab";
// The order matters as much as the names: SortGrid casts a name's index to CharacterSortType, so
// "PATK" becomes value 2. The same text also ends the toggle's object name, as in "Toggle_PATK".
constexpr std::array<const char*, 6> kSortNames = {"Grade", "Overall", "PATK", "MATK", "PDEF", "MDEF"};

// ---- Argument checks ----------------------------------------------------------------------------

std::string CheckStage(const ScriptAction& action) {
    // The upper bound keeps the id within an int. Whether such a stage exists is found out in
    // OpenStage, which fails with its own message.
    return IsWhole(Word(action, 0), 1, INT32_MAX) ? "" : action.verb + " takes a stage id";
}

// Any word will do here; Pick decides whether a card on the grid carries that id.
std::string CheckPick(const ScriptAction& action) { return Word(action, 0).empty() ? "pick takes a character id" : ""; }

std::string CheckSort(const ScriptAction& action) {
    // The comparison is exact, so "grade" is refused where "Grade" passes. SortGrid relies on this
    // check when it turns the name into an index.
    const std::string& name = Word(action, 0);
    return std::find(kSortNames.begin(), kSortNames.end(), name) != kSortNames.end()
               ? ""
               : "sort takes Grade, Overall, PATK, MATK, PDEF or MDEF";
}

/// The names of a comma list, each one of `members`; "all" for every member. Empty when the list
/// names anything else.
template <class E>
std::vector<std::string> NamesOf(const std::string& list) {
    std::vector<std::string> names;
    if (list == "all") {
        // None is left out of "all", just as it is refused when a list names it.
        for (const auto& [member, name] : EnumMembers<E>::kMembers) {
            if (member != E::None) names.emplace_back(name);
        }
        return names;
    }
    std::size_t start = 0;
    // The loop also runs with `start` at the end of the text. For "a," it reads "a", then an empty
    // name that is refused, so a trailing comma makes the whole list invalid; an empty list is
    // refused the same way.
    while (start <= list.size()) {
        // Without a further comma find gives npos, which the minimum turns into the end of the
        // text. For "a,b" the ends are 1 and 3, and `start` goes 0, 2, 4, which stops the loop.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        const auto parsed = TryParseMember<E>(name);
        // The parsed member is turned back into its name and compared, so a spelling the parser
        // might accept but the enum does not use is refused. One bad name discards the names
        // gathered so far.
        if (!parsed || *parsed == E::None || MemberName(*parsed) != name) return {};
        names.push_back(name);
        start = end + 1;
    }
    return names;
}

std::string CheckFilter(const ScriptAction& action) {
    // NamesOf returns nothing for a bad list, so two lists with names in them mean that both words
    // are good.
    const bool fine = !NamesOf<CharacterDatas::JobType>(Word(action, 0)).empty() &&
                      !NamesOf<CharacterDatas::TribeType>(Word(action, 1)).empty();
    return fine ? "" : "filter takes job names and tribe names, each a comma list or all";
}

std::string CheckPresetNumber(const ScriptAction& action) {
    // The bound follows the panel's constant but the message spells out 5, so a change in the
    // number of presets has to be made in both, and in CheckTab too.
    return IsWhole(Word(action, 0), 1, UIPanel_Party::kPresetCount) ? "" : action.verb + " takes a preset from 1 to 5";
}

// A name's position here is its index in the details' tab list, so the order has to follow that
// list.
constexpr std::array<const char*, 4> kEncyclopediaTabs = {"profile", "friendship", "album", "motion"};

/// A preset tab of the party panel, or a tab of the encyclopedia's details by name.
std::string CheckTab(const ScriptAction& action) {
    const std::string& word = Word(action, 0);
    // Either form passes; Begin later tells them apart by testing for a number again.
    const bool named = std::find(kEncyclopediaTabs.begin(), kEncyclopediaTabs.end(), word) != kEncyclopediaTabs.end();
    return named || IsWhole(word, 1, UIPanel_Party::kPresetCount)
               ? ""
               : "tab takes a preset from 1 to 5, or profile, friendship, album or motion";
}

// ---- Reports ------------------------------------------------------------------------------------

/// "power 1,234; classes Knight x2, Wizard x1" of a formation.
std::string PowerAndClasses(PartySettingManager& formation) {
    std::vector<std::string> classes;
    std::vector<StagePartySynergy*> badges;
    // Without a summary no badge is gathered and the classes read "none". Badges that are switched
    // off are left out too, so a leftover class and count are not reported.
    if (SynergyManager* summary = formation.tjMng.Get()) {
        for (const auto& badge : summary->synergys) {
            if (badge.Get() != nullptr && badge->GetGameObject().ActiveSelf()) badges.push_back(badge.Get());
        }
    }
    // The list's own order need not be the displayed one; sorting by sibling index gives the order
    // the badges have under their parent.
    std::sort(badges.begin(), badges.end(),
              [](auto* a, auto* b) { return a->GetGameObject().SiblingIndex() < b->GetGameObject().SiblingIndex(); });
    for (StagePartySynergy* badge : badges) classes.push_back(badge->tj + " x" + std::to_string(badge->qty));
    // The power is the text on the screen, not a sum made here, so it keeps the label's number
    // format.
    engine::Text* power = formation.txt_overall.Get();
    return "power " + (power != nullptr ? power->text : std::string("0")) + "; classes " +
           (classes.empty() ? std::string("none") : Joined(classes));
}

/// "a, b; cost 9; power 1,234; classes Knight x2, Wizard x1" of a formation.
std::string PartyLine(PartySettingManager& formation) {
    // Built from the formation as it is at the call, so a report lambda must call this when the
    // effect has come and not when the plan is made.
    const std::vector<std::string> ids = formation.Get_SelectedCharacterIds();
    return (ids.empty() ? std::string("nobody") : Joined(ids)) + "; cost " + std::to_string(formation.Cost()) + "; " +
           PowerAndClasses(formation);
}

/// The ids of a formation's or the character list's grid, in order.
template <class Grid>
std::string GridLine(const Grid& grid) {
    // Works for both grids because each has a `sortlist` of records with an id. The order is the
    // list's own, which makes a sort or filter visible in the report.
    std::vector<std::string> ids;
    for (const auto& record : grid.sortlist) ids.push_back(record->id);
    return ids.empty() ? std::string("empty") : Joined(ids);
}

/// Taking touches: from the start of its opening fade to the end of its closing one.
bool Showing(CanvasGroupControl* screen) {
    // An active object alone is not enough: the canvas group must block raycasts as well, which
    // tells an open screen from one that is still present but closed. A null screen counts as not
    // showing.
    engine::CanvasGroup* group = screen != nullptr ? screen->canvasGroup() : nullptr;
    return group != nullptr && screen->GetGameObject().ActiveInHierarchy() && group->blocksRaycasts;
}

engine::GameObject* Child(CanvasGroupControl* screen, const std::string& path) {
    return screen != nullptr ? screen->GetGameObject().Find(path) : nullptr;
}

// ---- The group ----------------------------------------------------------------------------------

/// What an action does over the frames it takes: the object to tap now (none once there is
/// nothing more to tap), whether the effect has come, and the line reporting it.
struct Plan {
    // Perform asks this afresh on each call, so one function can lead through several taps by
    // looking at the screen each time. An empty function is the same as null: Perform goes on to
    // `settled`.
    std::function<engine::GameObject*()> nextTap;
    // Asked once there is nothing to tap. While it is false the action waits; an empty function
    // means that there is nothing to wait for.
    std::function<bool()> settled;
    // Needed in every plan: Perform calls it without testing whether it is set.
    std::function<std::string()> report;
    /// The action is done with the tap that `nextTap` gives while this holds, its line printed
    /// before the tap takes effect (the battle start, whose requests follow at once).
    std::function<bool()> doneWithTap;
    /// Told of each tap that reached its target.
    std::function<void(engine::GameObject&)> tapped;
};

/// Lives for one run of the client. The sample lobby holds no screens of its own: the stage party
/// popup and the party panel are made from their templates on a canvas of their own whenever the
/// lobby loads.
class PartyActions final : public ActionGroup {
public:
    // Begin names these one by one and sends what is left to AutoDeploy, so a new verb needs a
    // branch there. "rename" takes free text, read from `action.text` instead of from the words.
    std::vector<Verb> Verbs() const override {
        return {{"party", 1, &CheckStage},
                {"enter", 1, &CheckStage},
                {"pick", 1, &CheckPick},
                {"sort", 1, &CheckSort},
                {"filter", 2, &CheckFilter},
                {"auto", 0, nullptr},
                {"preset", 1, &CheckPresetNumber},
                {"fight", 0, nullptr},
                {"close", 0, nullptr},
                {"presets", 0, nullptr},
                {"tab", 1, &CheckTab},
                {"save", 0, nullptr},
                {"rename", Verb::kFreeText, nullptr}};
    }

    void OnSceneLoaded(engine::Scene& scene, ActionContext&) override {
        // An unfinished plan refers to objects of the scene it was made in, so it is dropped for
        // every scene, before the test for the lobby.
        plan_.reset();
        if (scene.Name() != "Lobby") return;
        RegisterLobbyComponentTypes();
        engine::GameObject& canvasObject = MakeLobbyCanvas("PartyCanvas", 10);
        AddressablesManager& assets = *AddressablesManager::Instance();
        // The lobby's own popup when its panels hold one.
        popup_ = engine::Engine::Current().FindObjectOfType<UIPopup_StagePartySetting>(true);
        // A popup found in the lobby is shared with its panels, so an action here can go on with
        // one that they opened. A second one is made just when there is none.
        if (popup_ == nullptr) {
            engine::GameObject* popup = assets.Instantiate(kStagePopup, &canvasObject);
            popup_ = popup != nullptr ? popup->GetComponent<UIPopup_StagePartySetting>() : nullptr;
        }
        // The party panel is made on each load, with no search for an existing one. If either
        // template gives no object, its reference stays null and Begin keeps answering "not yet".
        engine::GameObject* panel = assets.Instantiate(kPartyPanel, &canvasObject);
        panel_ = panel != nullptr ? panel->GetComponent<UIPanel_Party>() : nullptr;
    }

    Outcome Perform(const ScriptAction& action, ActionContext& context) override {
        // The first call for an action makes the plan and goes straight on to its first tap; later
        // calls find the plan and carry on with it.
        if (!plan_) {
            Outcome begun = Begin(action);
            // A failure or "not yet" from Begin goes back as it is, with no plan kept, so "not
            // yet" lets the next call try Begin again from the start.
            if (begun.kind != Outcome::Kind::Done) return begun;
            if (!plan_) return begun;
        }
        Plan& plan = *plan_;
        if (engine::GameObject* target = plan.nextTap ? plan.nextTap() : nullptr) {
            // Asked before the tap and before `tapped` is told. Rename depends on this: its first
            // tap must still see the old answer, or the plan would end at the button that opens
            // the question.
            const bool last = plan.doneWithTap && plan.doneWithTap();
            // The line is made before the tap because the tap may change or leave the very screen
            // it describes. It is printed further down, once the tap has landed.
            const std::string line = last ? plan.report() : std::string();
            // A tap that does not reach its object changes nothing in the plan, so the next call
            // asks for a target again. This is how a button still covered or fading in is waited
            // for.
            if (!TapObject(*target)) return Outcome::NotYet();
            // Told of the tap before returning, so flags such as `confirmed` or `applied` are set
            // when `nextTap` is next asked.
            if (plan.tapped) plan.tapped(*target);
            if (!last) return Outcome::NotYet();
            context.print(line);
            plan_.reset();
            return Outcome::Done();
        }
        if (plan.settled && !plan.settled()) return Outcome::NotYet();
        context.print(plan.report());
        // Comes after the report: `plan` refers to the object that is destroyed here.
        plan_.reset();
        return Outcome::Done();
    }

private:
    /// The screens' state is read on the frame after a tap: the tap's input is handled in between.
    Outcome Begin(const ScriptAction& action) {
        engine::Engine& engine = engine::Engine::Current();
        auto* loader = engine.FindObjectOfType<SceneLoadScreen>();
        // An action begins in a lobby at rest: no scene loading, no request pending and both
        // screens present. Until then it is put off and not failed, so a script need not wait for
        // the server itself.
        if (engine.ActiveScene().Name() != "Lobby" || (loader != nullptr && loader->IsLoading()) ||
            RestAPIRequest::Instance()->PendingCount() > 0 || popup_.Get() == nullptr || panel_.Get() == nullptr) {
            return Outcome::NotYet();
        }
        const bool renaming = action.verb == "rename";
        // Other verbs wait until an open dialog is gone. Rename is let through because its plan
        // works with a dialog and does its own waiting for one that was there before.
        if (!renaming && OpenDialog() != nullptr) return Outcome::NotYet();
        const std::string& verb = action.verb;
        // The two verbs open the popup in the same way; "enter" then replaces the opening plan by
        // the battle start.
        if (verb == "party" || verb == "enter") return OpenStage(Whole(Word(action, 0)), verb == "enter");
        if (verb == "presets") return OpenPanel();
        if (verb == "close") return Close();
        if (verb == "fight") {
            if (!Showing(popup_.Get())) return Outcome::Failed("the stage party popup is not open");
            return Fight();
        }
        if (verb == "preset") {
            if (!Showing(popup_.Get())) return Outcome::Failed("the stage party popup is not open");
            return Preset(Whole(Word(action, 0)));
        }
        // Has to come before the test for the party panel, since the encyclopedia's tabs do not
        // need that panel. What is not a preset number here is one of the four names CheckTab
        // allows.
        if (verb == "tab" && !IsWhole(Word(action, 0), 1, UIPanel_Party::kPresetCount)) {
            return EncyclopediaTab(Word(action, 0));
        }
        if (verb == "tab" || verb == "save" || verb == "rename") {
            if (!Showing(panel_.Get())) return Outcome::Failed("the party panel is not open");
            if (verb == "tab") return Tab(Whole(Word(action, 0)));
            if (verb == "save") return Save();
            return Rename(action.text);
        }
        // From here on the verbs suit either party screen, so the one showing is looked up first
        // and its formation taken from it.
        CanvasGroupControl* screen = ShownScreen();
        if (screen == nullptr && (verb == "sort" || verb == "filter")) {
            // Without a party screen on top, the open character list takes them.
            auto* list = engine.FindObjectOfType<UIPanel_CharacterList>(true);
            if (list != nullptr && Showing(list)) {
                if (verb == "sort") return Sort(*list, Word(action, 0));
                return Filter(*list, Word(action, 0), Word(action, 1));
            }
        }
        // Reached by "pick" and "auto" without a party screen, and by "sort" and "filter" when the
        // character list is not open either.
        if (screen == nullptr) return Outcome::Failed("no party screen is open");
        PartySettingManager* formation = FormationOf(screen);
        if (formation == nullptr) return Outcome::Failed("the party screen has no formation");
        if (verb == "pick") return Pick(*screen, *formation, Word(action, 0));
        if (verb == "sort") return Sort(*formation, Word(action, 0));
        if (verb == "filter") return Filter(*formation, Word(action, 0), Word(action, 1));
        return AutoDeploy(*screen, *formation);
    }

    CanvasGroupControl* ShownScreen() {
        // The popup is asked first, so when both screens are showing it takes the action and the
        // panel beneath is left alone.
        if (Showing(popup_.Get())) return popup_.Get();
        if (Showing(panel_.Get())) return panel_.Get();
        return nullptr;
    }
    static PartySettingManager* FormationOf(CanvasGroupControl* screen) {
        // The two screens share no member for their formation, so the type decides where it is
        // read. A screen of another type, or null, gives null, which Begin turns into a failure.
        if (auto* popup = dynamic_cast<UIPopup_StagePartySetting*>(screen)) return popup->partySettingMng.Get();
        if (auto* panel = dynamic_cast<UIPanel_Party*>(screen)) return panel->partySettingMng.Get();
        return nullptr;
    }
    /// "stage 1001" or "preset 2 \"Arcane\"": what the screen's party is for.
    std::string ScreenName(CanvasGroupControl* screen) const {
        // Anything other than the popup is taken to be the party panel; the caller has to pass one
        // of the two.
        if (screen == popup_.Get()) return "stage " + std::to_string(popup_->data.id);
        const engine::Text* label = panel_->curLabel.Get();
        return "preset " + std::to_string(panel_->curpreset) + " \"" + (label != nullptr ? label->text : "") + "\"";
    }

    Outcome Start(std::function<engine::GameObject*()> nextTap, std::function<bool()> settled,
                  std::function<std::string()> report, std::function<bool()> doneWithTap = nullptr,
                  std::function<void(engine::GameObject&)> tapped = nullptr) {
        // Done here means that the plan is in place, not that the action is over: Perform sees the
        // plan and goes on with it in the same call.
        plan_ = std::make_unique<Plan>(
            Plan{std::move(nextTap), std::move(settled), std::move(report), std::move(doneWithTap), std::move(tapped)});
        return Outcome::Done();
    }

    Outcome OpenStage(int id, bool thenFight) {
        // The id goes in without padding: 1001 gives "GameDatas/Stages/Stage_1001.asset".
        const std::string address = "GameDatas/Stages/Stage_" + std::to_string(id) + ".asset";
        std::shared_ptr<StageData> stage;
        // The key is looked up before loading, so an id the catalogue lacks ends in the failure
        // below instead of a load of an unknown address. A load that gives nothing ends in the
        // same message.
        if (AddressablesManager::Instance()->CheckVaildKey(address)) {
            stage = AddressablesManager::Instance()->LoadAsset<StageData>(address);
        }
        if (stage == nullptr) return Outcome::Failed("the catalogue has no stage " + std::to_string(id));
        VillageDifficulty diff = VillageDifficulty::Normal;
        GameDataManager* data = GameDataManager::Instance();
        const auto* village = data != nullptr ? data->Get_VillageInfoFindStage(id, diff) : nullptr;
        // Tested before the popup is touched, so a stage without a village leaves the popup as it
        // was.
        if (village == nullptr) return Outcome::Failed("no village holds stage " + std::to_string(id));
        // An adventure or a theme stage, by its village; no stage detail to go back to.
        popup_->Set(stage->info, village->Type(), diff, nullptr);
        // There is no wait for the popup to finish opening: Fight offers its start button on each
        // call, and Perform repeats a tap that does not land.
        if (thenFight) return Fight();
        engine::Ref<UIPopup_StagePartySetting> popup = popup_;
        // Set has already opened the popup, so there is nothing to tap and the plan just waits
        // until the popup takes touches.
        return Start(
            nullptr, [popup] { return Showing(popup.Get()); },
            [this] {
                return "party: stage " + std::to_string(popup_->data.id) + " opens on " +
                       PartyLine(*popup_->partySettingMng);
            },
            nullptr);
    }

    Outcome Fight() {
        engine::Ref<UIPopup_StagePartySetting> popup = popup_;
        // No `settled` is needed, because the always true `doneWithTap` ends the plan with the one
        // tap that lands. Ids, cost and power are thus read from the popup before it gives way to
        // the battle.
        return Start([popup] { return Child(popup.Get(), "Button_Start"); }, nullptr,
                     [popup] {
                         PartySettingManager& formation = *popup->partySettingMng;
                         const std::vector<std::string> ids = formation.Get_SelectedCharacterIds();
                         // The button is tapped for an empty party as well; just the wording
                         // differs, so the script's output shows that no battle follows.
                         if (ids.empty()) return std::string("battle: no start for an empty party");
                         return "battle: starting stage " + std::to_string(popup->data.id) + " with party " +
                                Joined(ids) + ", start cost " + std::to_string(formation.Cost()) + "; " +
                                PowerAndClasses(formation);
                     },
                     [] { return true; });
    }

    Outcome OpenPanel() {
        // Opened by a direct call, as the lobby this group works in may have no button for it. The
        // report then waits, as for the popup, until the panel takes touches.
        panel_->Open();
        engine::Ref<UIPanel_Party> panel = panel_;
        return Start(
            nullptr, [panel] { return Showing(panel.Get()); },
            [this] {
                return "party: the party panel is open on " + ScreenName(panel_.Get()) + ": " +
                       PartyLine(*panel_->partySettingMng);
            },
            nullptr);
    }

    Outcome Close() {
        CanvasGroupControl* screen = ShownScreen();
        if (screen == nullptr) return Outcome::Failed("no party screen is open");
        // Settled now and copied into the report, since by then no screen may be showing to tell
        // the two apart.
        const std::string name = screen == popup_.Get() ? "the stage party popup" : "the party panel";
        engine::Ref<CanvasGroupControl> shown = screen;
        // Shared by two lambdas that outlive this method, hence the shared pointer. Once it is set
        // the button is not offered again, and the plan waits for the closing fade to stop taking
        // touches.
        auto tapped = std::make_shared<bool>(false);
        return Start([shown, tapped] { return *tapped ? nullptr : Child(shown.Get(), "Button_Close"); },
                     [shown] { return !Showing(shown.Get()); }, [name] { return "party: " + name + " is closed"; },
                     nullptr, [tapped](engine::GameObject&) { *tapped = true; });
    }

    Outcome Pick(CanvasGroupControl& screen, PartySettingManager& formation, const std::string& id) {
        engine::GameObject* card = nullptr;
        if (engine::RecyclingGridView* grid = formation.loopGridView.Get()) {
            // The grid recycles its items, so just the cards now in view have an object to tap. An
            // id further down the list fails as "no card shows", even when the player owns that
            // character.
            for (int index : grid->ShownIndices()) {
                engine::GameObject* item = grid->ShownItem(index);
                auto* shown = item != nullptr ? item->GetComponent<PartyMiniCardItem>() : nullptr;
                // An inactive item may still carry the id of a card it displayed before, so the id
                // alone does not make it a match.
                if (shown != nullptr && shown->id == id && item->ActiveInHierarchy()) card = item;
            }
        }
        if (card == nullptr) return Outcome::Failed("no card shows " + id);
        auto selected = [&formation, id] {
            const auto ids = formation.Get_SelectedCharacterIds();
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        // One verb both adds and removes, and this decides which. With the character in the party
        // it is true, the plan waits until the id is gone and reports "took ... out of"; otherwise
        // it waits for the id to appear and reports "picked ... for".
        const bool before = selected();
        engine::Ref<engine::GameObject> cardRef = card;
        engine::Ref<PartySettingManager> kept = &formation;
        engine::Ref<CanvasGroupControl> shown = &screen;
        return Start([cardRef, selected,
                      before]() -> engine::GameObject* { return selected() == before ? cardRef.Get() : nullptr; },
                     [selected, before] { return selected() != before; },
                     [this, kept, shown, id, before] {
                         return std::string("party: ") +
                                (before ? "took " + id + " out of " : "picked " + id + " for ") +
                                ScreenName(shown.Get()) + ": " + PartyLine(*kept);
                     },
                     nullptr);
    }

    Outcome Sort(PartySettingManager& formation, const std::string& name) {
        engine::Ref<PartySettingManager> kept = &formation;
        // The empty prefix means that the sort button lies directly under the formation; the
        // character list passes "Bottom/" for its own.
        return SortGrid(formation, "", name, [kept, name] {
            const engine::Text* caption = kept->txt_sort.Get();
            return "party: sorted by " + name + " (" + (caption != nullptr ? caption->text : "") + "): grid " +
                   GridLine(*kept) + "; " + PartyLine(*kept);
        });
    }

    Outcome Filter(PartySettingManager& formation, const std::string& jobWord, const std::string& tribeWord) {
        engine::Ref<PartySettingManager> kept = &formation;
        // The words are repeated as typed, so "all" stays "all" in the line, while the grid after
        // it lists what the filter let through.
        return FilterGrid(formation, "", jobWord, tribeWord, [kept, jobWord, tribeWord] {
            return "party: filtered to jobs " + jobWord + " and tribes " + tribeWord + ": grid " + GridLine(*kept) +
                   "; " + PartyLine(*kept);
        });
    }

    /// The open character list's sort, as the formation's.
    Outcome Sort(UIPanel_CharacterList& list, const std::string& name) {
        engine::Ref<UIPanel_CharacterList> kept = &list;
        // Unlike the formation's report this one has no party to add, so it ends with the grid.
        return SortGrid(list, "Bottom/", name, [kept, name] {
            const engine::Text* caption = kept->txt_sort.Get();
            return "collection: the list sorted by " + name + " (" + (caption != nullptr ? caption->text : "") +
                   "): " + GridLine(*kept);
        });
    }

    Outcome Filter(UIPanel_CharacterList& list, const std::string& jobWord, const std::string& tribeWord) {
        engine::Ref<UIPanel_CharacterList> kept = &list;
        return FilterGrid(list, "Bottom/", jobWord, tribeWord, [kept, jobWord, tribeWord] {
            return "collection: the list filtered to jobs " + jobWord + " and tribes " + tribeWord + ": " +
                   GridLine(*kept);
        });
    }

    /// Taps the sort button of `grid` (at `buttons` under it), then the order's toggle, until the
    /// grid takes the order. `Grid` is a formation or the character list.
    template <class Grid>
    Outcome SortGrid(Grid& grid, const std::string& buttons, const std::string& name,
                     std::function<std::string()> report) {
        // The position in kSortNames is the enum value, as in "Overall" at index 1. The cast needs
        // a name that is in the list: for any other the search gives 6, outside the six orders.
        const auto wanted =
            static_cast<CharacterSortType>(std::find(kSortNames.begin(), kSortNames.end(), name) - kSortNames.begin());
        engine::Ref<Grid> kept = &grid;
        // A grid already in this order needs no tap, and tapping its toggle could not be told from
        // doing nothing. The plan has neither taps nor a wait, so the line is printed at once.
        if (grid.sortType == wanted) return Start(nullptr, nullptr, std::move(report), nullptr);
        return Start(
            [kept, wanted, name, buttons]() -> engine::GameObject* {
                // Read from the screen on each call: with the order reached there is no tap, with
                // the sort popup off its button comes next, and with it on the toggle. No flag is
                // needed, since each tap changes what the next call sees.
                if (kept->sortType == wanted) return nullptr;
                Popup_CharacterSort* sort = kept->popup_sort.Get();
                if (sort == nullptr) return nullptr;
                if (!sort->isOn) return kept->GetGameObject().Find(buttons + "Button_Sort");
                return sort->GetGameObject().Find("Toggle_" + name);
            },
            [kept, wanted] { return kept->sortType == wanted; }, std::move(report), nullptr);
    }

    /// Opens the filter of `grid`, sets its toggles to the jobs and tribes and confirms.
    template <class Grid>
    Outcome FilterGrid(Grid& grid, const std::string& buttons, const std::string& jobWord, const std::string& tribeWord,
                       std::function<std::string()> report) {
        Popup_Filtering* filter = grid.popup_filtering.Get();
        // Told apart from a filter that is merely closed, which the plan opens by itself.
        if (filter == nullptr) return Outcome::Failed("the screen has no filter");
        const std::vector<std::string> jobs = NamesOf<CharacterDatas::JobType>(jobWord);
        const std::vector<std::string> tribes = NamesOf<CharacterDatas::TribeType>(tribeWord);
        engine::Ref<Grid> kept = &grid;
        engine::Ref<Popup_Filtering> popup = filter;
        // Keeps the plan from starting over: confirming closes the popup, and a closed popup
        // otherwise means that the filter button is to be tapped.
        auto confirmed = std::make_shared<bool>(false);
        // Compares without regard to order, as the popup may hold its names in the order they were
        // switched on. The lists are taken by value because they are sorted here.
        auto same = [](std::vector<std::string> a, std::vector<std::string> b) {
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            return a == b;
        };
        return Start(
            [kept, popup, jobs, tribes, confirmed, buttons]() -> engine::GameObject* {
                if (*confirmed) return nullptr;
                if (!Showing(popup.Get())) return kept->GetGameObject().Find(buttons + "Button_Filter");
                // Jobs are put right before tribes, one toggle per call. Each call starts again at
                // the first group, so a toggle that changed along with another is caught before
                // Confirm is reached.
                for (JobTribeToggleGroup* group : {popup->jobfilter.Get(), popup->tribefilter.Get()}) {
                    if (engine::GameObject* next =
                            NextToggle(*group, group == popup->jobfilter.Get() ? jobs : tribes)) {
                        return next;
                    }
                }
                // Reached when neither group has a toggle left to change.
                return popup->GetGameObject().Find("Button_Confirm");
            },
            [popup, jobs, tribes, same] { return same(popup->jobs, jobs) && same(popup->tribes, tribes); },
            std::move(report), nullptr,
            [confirmed](engine::GameObject& target) {
                // Called for every tap of the plan, including the toggles and the filter button,
                // so the name is needed to single out the one that ends the tapping.
                if (target.Name() == "Button_Confirm") *confirmed = true;
            });
    }

    /// Taps the named tab of the encyclopedia's details until it is on.
    Outcome EncyclopediaTab(const std::string& name) {
        auto* panel = engine::Engine::Current().FindObjectOfType<UIPanel_Encyclopedia>(true);
        Encyclopedia_Details* details = panel != nullptr ? panel->details.Get() : nullptr;
        // CheckTab let just the four names through, so the search finds one: "album" gives index
        // 2.
        const auto index = static_cast<std::size_t>(
            std::find(kEncyclopediaTabs.begin(), kEncyclopediaTabs.end(), name) - kEncyclopediaTabs.begin());
        if (details == nullptr || !Showing(details)) return Outcome::Failed("the encyclopedia's details are not open");
        // The list is the screen's own and may be shorter than the four names or have gaps, so the
        // index is tested against it.
        if (index >= details->tabs.size() || details->tabs[index].Get() == nullptr) {
            return Outcome::Failed("the details have no " + name + " tab");
        }
        engine::Ref<engine::Toggle> tab = details->tabs[index];
        engine::Ref<Encyclopedia_Details> kept = details;
        // A tab that is already on is not tapped, and the line follows at once.
        return Start([tab]() -> engine::GameObject* { return tab->IsOn() ? nullptr : &tab->GetGameObject(); },
                     [tab] { return tab->IsOn(); },
                     [kept, name] {
                         const engine::Text* hero = kept->text_name.Get();
                         return "collection: the encyclopedia's " + name + " tab is open on " +
                                (hero != nullptr ? hero->text : std::string());
                     });
    }

    /// The toggle of `group` to tap next for it to show exactly `wanted`; none when it does.
    static engine::GameObject* NextToggle(JobTribeToggleGroup& group, const std::vector<std::string>& wanted) {
        // Judged by number alone: as many names as toggles means the whole group is wanted.
        const bool every = wanted.size() == group.toggles.size();
        JobTribeToggle* all = group.toggle_all.Get();
        if (all != nullptr) {
            // For the whole group one tap on the common toggle is tried before the single ones.
            // For a part of it that toggle must be off first; the single toggles are then compared
            // as they stand after that tap.
            if (every && !all->isOn) return &all->GetGameObject();
            if (!every && all->isOn) return &all->GetGameObject();
        }
        for (const auto& ref : group.toggles) {
            JobTribeToggle* toggle = ref.Get();
            if (toggle == nullptr) continue;
            const bool want = std::find(wanted.begin(), wanted.end(), group.NameOf(*toggle)) != wanted.end();
            // Gives the first toggle that differs, so repeated calls work through the group. With
            // "a" wanted, "a" off and "b" on, the first call gives "a", the next "b", and the
            // third nothing.
            if (toggle->isOn != want) return &toggle->GetGameObject();
        }
        return nullptr;
    }

    Outcome AutoDeploy(CanvasGroupControl& screen, PartySettingManager& formation) {
        engine::Ref<PartySettingManager> kept = &formation;
        engine::Ref<CanvasGroupControl> shown = &screen;
        // Nothing on the screen tells that the deployment has run, as it may leave the party as it
        // was, so the tap itself is remembered. The report comes on the call after it, when the
        // input has been handled.
        auto tapped = std::make_shared<bool>(false);
        return Start([kept, tapped] { return *tapped ? nullptr : kept->GetGameObject().Find("Button_AutoDeploy"); },
                     nullptr,
                     [this, kept, shown] {
                         return "party: auto-deployed for " + ScreenName(shown.Get()) + ": " + PartyLine(*kept);
                     },
                     nullptr, [tapped](engine::GameObject&) { *tapped = true; });
    }

    Outcome Preset(int number) {
        engine::Ref<UIPopup_StagePartySetting> popup = popup_;
        auto applied = std::make_shared<bool>(false);
        // Looked up anew at each use, as the picker's list fills and empties while the plan runs.
        // Null means that there is no picker or that it has no list.
        auto rows = [popup]() -> engine::RecyclingListView* {
            UIPopup_PartyPresetOption* picker = popup->popup_preset.Get();
            return picker != nullptr ? picker->listView.Get() : nullptr;
        };
        return Start(
            [popup, applied, rows, number]() -> engine::GameObject* {
                if (*applied) return nullptr;
                engine::RecyclingListView* list = rows();
                // An empty list is taken as a closed picker, so the button that opens it is
                // tapped. The same sign is used at the end: after Apply the plan waits until the
                // list is empty again.
                if (list == nullptr || list->ItemCount() == 0) return Child(popup.Get(), "Button_Preset");
                // Presets count from 1 and rows from 0, so preset 3 is row 2. A row that is not in
                // view gives no target, and the plan waits, as `applied` is still false.
                engine::GameObject* row = list->ShownItem(number - 1);
                return row != nullptr ? row->Find("Button_Apply") : nullptr;
            },
            [applied, rows] { return *applied && (rows() == nullptr || rows()->ItemCount() == 0); },
            [popup, number] {
                return "party: preset " + std::to_string(number) + " applied to stage " +
                       std::to_string(popup->data.id) + ": " + PartyLine(*popup->partySettingMng);
            },
            nullptr,
            [applied](engine::GameObject& target) {
                // The tap that opens the picker arrives here too and must not count as the choice.
                if (target.Name() == "Button_Apply") *applied = true;
            });
    }

    Outcome Tab(int number) {
        engine::Ref<UIPanel_Party> panel = panel_;
        return Start(
            [panel, number]() -> engine::GameObject* {
                // The tab objects carry the preset's number, so preset 2 is "Tabs/Tab2". With that
                // preset already current there is no tap and the line is printed at once.
                return panel->curpreset == number ? nullptr : Child(panel.Get(), "Tabs/Tab" + std::to_string(number));
            },
            [panel, number] { return panel->curpreset == number; },
            [this] { return "party: tab " + ScreenName(panel_.Get()) + ": " + PartyLine(*panel_->partySettingMng); },
            nullptr);
    }

    Outcome Save() {
        engine::Ref<UIPanel_Party> panel = panel_;
        // Ends with the tap, like Fight, so the line gives the party as it was when the button was
        // pressed. It says "saving" because the outcome is not known at that point.
        return Start([panel] { return Child(panel.Get(), "Button_Save"); }, nullptr,
                     [this] {
                         PartySettingManager& formation = *panel_->partySettingMng;
                         // The button is still tapped with an empty party; this just words the
                         // line for it.
                         if (formation.Get_SelectedCharacterIds().empty()) {
                             return "party: nothing to save in " + ScreenName(panel_.Get());
                         }
                         return "party: saving " + ScreenName(panel_.Get()) + ": " + PartyLine(formation);
                     },
                     [] { return true; });
    }

    Outcome Rename(const std::string& typed) {
        engine::Ref<UIPanel_Party> panel = panel_;
        auto asked = std::make_shared<bool>(false);
        // The plan takes two taps: Rename on the panel, then accept in the question. Its `settled`
        // is false throughout, so a call without a target waits, and the sole way out is the
        // second tap through `doneWithTap`.
        return Start(
            [panel, asked, typed]() -> engine::GameObject* {
                MessageBox* box = OpenDialog();
                // A dialog that is open before our own tap belongs to something else, so nothing
                // is tapped until it has gone. After the tap the next dialog is taken for the
                // rename question.
                if (!*asked) return box != nullptr ? nullptr : Child(panel.Get(), "Button_Rename");
                // The question may need a few frames to come up; until its accept button is there
                // the plan waits.
                if (box == nullptr || box->btn_accept.Get() == nullptr) return nullptr;
                // The question empties its field when it opens: the label is typed now.
                if (engine::InputField* field = box->Get_Inputfield()) field->SetText(typed);
                // The label is set again on each call that gets here, so a tap that misses and is
                // repeated still sends the full text.
                return &box->btn_accept->GetGameObject();
            },
            [] { return false; },
            [this, typed] {
                // Made before accept is tapped, so the preset's number and party are those the
                // question was about.
                return "party: renaming preset " + std::to_string(panel_->curpreset) + " to \"" + typed +
                       "\": " + PartyLine(*panel_->partySettingMng);
            },
            [asked] { return *asked; },
            [asked](engine::GameObject& target) {
                // Set after the first tap has landed, which turns `doneWithTap` true for the
                // second and makes accept the last one.
                if (target.Name() == "Button_Rename") *asked = true;
            });
    }

    // The lobby's own popup or the one made here; set again on each lobby load, and tested for
    // null in Begin before use.
    engine::Ref<UIPopup_StagePartySetting> popup_;
    engine::Ref<UIPanel_Party> panel_;
    // Null between actions. Perform takes its presence as the sign that an action is under way, so
    // each way of finishing one has to reset it.
    std::unique_ptr<Plan> plan_;
};

}  // namespace

std::unique_ptr<ActionGroup> MakePartyActions() { return std::make_unique<PartyActions>(); }

}  // namespace plumvale::client
