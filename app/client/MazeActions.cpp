// The dungeon's actions: the lobby's dungeon button, the maze entrance, the maze panel's monsters,
// Ready and give up, and the theme theatre with its side stories and stage map; each taps what a
// player would and reports what the screen then shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client/ClientActions.h"
#include "engine/core/Scene.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/definitions/EnumText.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyShowing.h"
#include "lobby/MazeEnterance.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "player/UserDataManager.h"
#include "ui/UIPanel.h"

namespace plumvale::client {
namespace {

// An empty string means the word is accepted; otherwise the text is the complaint. The range
// bounds the word and nothing more: "monster 12" passes here and still fails in Monster when the
// panel has fewer areas.
std::string CheckMonster(const ScriptAction& action) {
    return IsWhole(Word(action, 0), 1, 12) ? "" : "monster takes a click area from 1";
}
// The bare verb passes as well, since Theme gives it a meaning of its own: opening the theatre
// from the dungeon panel. `||` binds tighter than `?:`, so either test is enough for the empty
// string.
std::string CheckTheme(const ScriptAction& action) {
    return action.words.empty() || IsOneOf(Word(action, 0), {"story", "stages"}) ? "" : "theme takes story or stages";
}

// Takes null so that the result of Screen can be passed straight in.
bool Shows(CanvasGroupControl* block) { return block != nullptr && lobby::Showing(*block); }

/// Not yet while `panel` is on the panel stack but still fading in (or back in, as the panel above
/// it closes); failed with `why` when it is not on the stack at all.
Outcome NotShown(UIPanel* panel, const std::string& why) {
    // A null `panel` matches no entry, so a screen that was not found at all ends in the failure
    // below instead of being waited for.
    for (const engine::Ref<UIPanel>& open : UIPanel::openpanels()) {
        if (panel != nullptr && open.Get() == panel) return Outcome::NotYet();
    }
    return Outcome::Failed(why);
}

template <class T>
T* Screen() {
    // A result says that the object exists, not that the player sees it; callers put it through
    // Shows before treating the screen as open.
    return engine::Engine::Current().FindObjectOfType<T>(true);
}

engine::GameObject* Child(engine::Component* owner, const std::string& path) {
    // A null owner gives a null child, so the tap lambdas can pass on a screen that has gone since
    // they were made.
    return owner != nullptr ? owner->GetGameObject().Find(path) : nullptr;
}

// A label that is missing reads as empty text, which lets the report lines be joined without a
// test for each label.
std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : ""; }

/// "Ready (Enter); chance 1, used 0" of the entrance and the maze record.
std::string EntranceLine(const MazeEnterance& entrance) {
    std::string line =
        std::string(MazeEnterance::StateName(entrance.mazeState)) + " (" + Shown(entrance.text_mazeState) + ")";
    // The count is added while its label is active in the hierarchy, so text left in a hidden
    // label stays out of the line.
    if (entrance.text_mazeCount.Get() != nullptr && entrance.text_mazeCount->GetGameObject().ActiveInHierarchy()) {
        line += ", " + entrance.text_mazeCount->text;
    }
    // The record may be null; the line then ends with what the entrance itself displays. The floor
    // is added under has_stage, so a record without a stage gives chance and used but no floor
    // number.
    const std::shared_ptr<pt::PtMazeMeta>& maze = UserDataManager::Instance().mazedata;
    if (maze != nullptr) {
        line += "; chance " + std::to_string(maze->chance()) + ", used " + std::to_string(maze->consumption());
        if (maze->has_stage()) line += ", floor " + std::to_string(maze->stage().stage());
    }
    return line;
}

/// "floor 1 of 3 (Floor 1 / 3) on MazeMap7: 1. hero_nettle rank 1 at cell 11, ...; rewards 500
/// Gold, 20 MazeCoin, a hidden reward; power 1,234 of 3,500".
std::string PanelLine(UIPanel_Maze& panel) {
    const GameDataManager* data = GameDataManager::Instance();
    // Without the data manager the total reads 0, as in "floor 1 of 0", and the rest of the line
    // is still built.
    std::string line = "floor " + std::to_string(UIPanel_Maze::CurrentFloor()) + " of " +
                       std::to_string(data != nullptr ? data->Get_MazeStageInfoCount() : 0) + " (" +
                       Shown(panel.text_mazelevel) + ") on " + panel.lineup.mapId + ":";
    const MazeMap* map = panel.curMap.Get();
    // The line-up is matched to the map by count, not by identity: with three monsters in the
    // line-up and two on the map, the third is marked "(not standing)". Without a map each of them
    // is marked.
    const std::size_t standing = map != nullptr ? map->monsters.size() : 0;
    const auto& monsters = panel.lineup.monsters.characters;
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        line += (i == 0 ? " " : ", ") + std::to_string(i + 1) + ". " + monsters[i].id + " rank " +
                std::to_string(monsters[i].rank) + " at cell " + std::to_string(monsters[i].position);
        if (i >= standing) line += " (not standing)";
    }
    std::vector<std::string> rewards;
    for (const engine::Ref<ItemIcon>& ref : panel.rewards) {
        const ItemIcon* icon = ref.Get();
        // Icons that are missing or have their image switched off are skipped, so a slot not in
        // use adds no reward.
        if (icon == nullptr || icon->img_icon.Get() == nullptr || !icon->img_icon->Enabled()) continue;
        // The sprite is tested before the item, so an icon drawn as hidden is reported as hidden
        // even if it holds an item. The null test keeps an icon without a sprite from matching a
        // panel whose hidden sprite is unset.
        if (icon->img_icon->sprite != nullptr && icon->img_icon->sprite == panel.sprite_hiddenReward) {
            rewards.emplace_back("a hidden reward");
        } else if (icon->item) {
            rewards.push_back(std::to_string(icon->item->qty) + " " + MemberName(icon->item->type));
        }
    }
    return line + "; rewards " + (rewards.empty() ? std::string("none") : Joined(rewards)) + "; power " +
           Shown(panel.text_usercombat) + " of " + Shown(panel.text_requiredcombat);
}

/// "Golem rank 3: HP 1,200, MP 100, P ATK 80, attack delay 1.2 s, P DEF 30, M DEF 20".
std::string DetailLine(const Panel_MazeCharacterDetail& detail) {
    // The rank is not read as a number but counted from the rank icons that are switched on: three
    // active icons give "rank 3". Null entries count as 0.
    int rank = 0;
    for (const auto& icon : detail.imgRankIcons) rank += icon.Get() != nullptr && icon->ActiveSelf() ? 1 : 0;
    return Shown(detail.textcharacterName) + " rank " + std::to_string(rank) + ": HP " + Shown(detail.textHp) +
           ", MP " + Shown(detail.textMp) + ", " + Shown(detail.textAttackTitle) + " " + Shown(detail.textAttackValue) +
           ", attack delay " + Shown(detail.textAttackDelayValue) + ", P DEF " + Shown(detail.textPDefValue) +
           ", M DEF " + Shown(detail.textMDefValue);
}

/// Lives for one run of the client; acts on the lobby's dungeon, maze and theatre panels.
class MazeActions final : public LobbyPlanGroup {
public:
    // Begin has a branch for each of these but the last and hands whatever is left to Theme, so a
    // verb added here needs its own branch there.
    std::vector<Verb> Verbs() const override {
        return {{"dungeon", 0, nullptr}, {"maze", 0, nullptr},   {"monster", 1, &CheckMonster},
                {"ready", 0, nullptr},   {"giveup", 0, nullptr}, {"theme", 1, &CheckTheme}};
    }

    // Clearing the remembered line makes Watch print the floor again in the new scene, even when
    // it reads the same as before. The diamond balance is kept across scenes.
    void OnSceneLoaded(engine::Scene& scene, ActionContext& context) override {
        LobbyPlanGroup::OnSceneLoaded(scene, context);
        shownFloor_.clear();
    }

    /// The maze panel as it opens or shows another floor (also when the entrance opens it by
    /// itself after a won floor), and the diamonds a bought entry takes.
    void Watch(ActionContext& context) override {
        UIPanel_Maze* panel = context.objects.Find<UIPanel_Maze>(true);
        std::string floor;
        // The line stays empty until the panel is shown and has its map, so a half-built panel is
        // not reported.
        if (panel != nullptr && Shows(panel) && panel->curMap.Get() != nullptr) floor = PanelLine(*panel);
        // The whole line is compared, so a change in power or rewards prints it again, not just a
        // new floor. Closing the panel stores the empty line without printing, and reopening on
        // the same floor then counts as a change.
        if (floor != shownFloor_) {
            shownFloor_ = floor;
            if (!floor.empty()) context.print("maze: the panel shows " + floor);
        }
        const std::int64_t diamonds = UserDataManager::Instance().diamond.value();
        // While no maze panel object exists the balance is just taken over, so a change made in
        // that time is not later taken for a paid entry.
        if (panel == nullptr) diamonds_ = diamonds;
        // A change is printed while the dungeon panel is shown: going from 300 to 250 gives "50
        // diamonds paid (300 -> 250)".
        if (diamonds != diamonds_ && Shows(Screen<UIPanel_Dungeon>())) {
            context.print("maze: " + std::to_string(diamonds_ - diamonds) + " diamonds paid (" +
                          std::to_string(diamonds_) + " -> " + std::to_string(diamonds) + ")");
        }
        // Taken over on each call, printed or not, so a change is reported at most once and one
        // made under another screen is dropped.
        diamonds_ = diamonds;
    }

private:
    // Chooses the plan for the verb. The numbers and words have their form checked by the
    // functions in Verbs; whether the screen can take the action is decided in the methods called
    // here.
    Outcome Begin(const ScriptAction& action, ActionContext&) override {
        const std::string& verb = action.verb;
        if (verb == "dungeon") return Dungeon();
        if (verb == "maze") return Maze();
        if (verb == "monster") return Monster(Whole(Word(action, 0)));
        if (verb == "ready") return Ready();
        if (verb == "giveup") return GiveUp();
        return Theme(Word(action, 0));
    }

    Outcome Dungeon() {
        // The tap target is looked up inside the lambda instead of now, so it is found in the
        // lobby as it stands when the tap is due.
        return Start(
            {{nullptr, TapOf([] { return Child(Screen<Lobby>(), "Buttons/Button_Dungeon"); })}},
            [] { return Shows(Screen<UIPanel_Dungeon>()); },
            [] {
                const UIPanel_Dungeon* dungeon = Screen<UIPanel_Dungeon>();
                // This dereference needs the condition above to hold: Shows is false for a null
                // panel. The entrance has no such cover and is tested below.
                const MazeEnterance* entrance = dungeon->maze.Get();
                return "dungeon: the maze entrance shows " +
                       (entrance != nullptr ? EntranceLine(*entrance) : std::string("nothing"));
            });
    }

    /// The entrance button: the panel opens (a start or a run), or a dialog asks (a bought entry,
    /// no entries left); the panel's line is the watch's.
    Outcome Maze() {
        UIPanel_Dungeon* dungeon = Screen<UIPanel_Dungeon>();
        if (!Shows(dungeon)) return NotShown(dungeon, "the dungeon panel is not open");
        engine::Ref<UIPanel_Dungeon> shown(dungeon);
        // Taken before the tap, because the tap can change the state, count and record this line
        // describes. The report then tells what the entrance looked like when it was pressed.
        const std::string before = dungeon->maze.Get() != nullptr ? EntranceLine(*dungeon->maze) : "?";
        // The panel of a run given up may still be fading out when the box comes.
        return Start(
            {{nullptr, TapOf([shown] { return Child(shown.Get(), "Button_Maze"); })}},
            [] { return OpenDialog() != nullptr || OpenPanel() != nullptr; },
            [before] {
                // The dialog is asked about first, so with a box over a panel that still counts as
                // shown the answer is "asks".
                return "maze: the entrance, " + before + ", " +
                       (OpenDialog() != nullptr ? "asks" : "opened the maze panel");
            });
    }

    // Asks for the map as well as the visible panel, because the actions on it work with the
    // floor's content. Null sends Monster, Ready and GiveUp to NoPanel.
    static UIPanel_Maze* OpenPanel() {
        UIPanel_Maze* panel = Screen<UIPanel_Maze>();
        return Shows(panel) && panel->curMap.Get() != nullptr ? panel : nullptr;
    }
    // A panel on the stack gives "not yet", so a script may name an action right after the one
    // that opens the maze; off the stack it is a failure.
    static Outcome NoPanel() { return NotShown(Screen<UIPanel_Maze>(), "the maze panel is not open"); }

    Outcome Monster(int number) {
        UIPanel_Maze* panel = OpenPanel();
        if (panel == nullptr) return NoPanel();
        // Areas are numbered from 1 for the script and from 0 in the list: monster 1 is index 0. A
        // number below 1 would wrap to a huge unsigned value and be refused by the bound that
        // follows.
        const std::size_t index = static_cast<std::size_t>(number - 1);
        if (index >= panel->recttransforms.size() || panel->recttransforms[index].Get() == nullptr ||
            !panel->recttransforms[index]->GetGameObject().ActiveInHierarchy()) {
            // Reached for an index past the list, a missing area or one that is switched off, as
            // when the floor has fewer monsters than the panel has areas.
            return Outcome::Failed("the maze panel shows no monster " + std::to_string(number));
        }
        engine::Ref<engine::RectTransform> area = panel->recttransforms[index];
        engine::Ref<UIPanel_Maze> shown(panel);
        return Start(
            {{nullptr, TapOf([area] { return area.Get() != nullptr ? &area->GetGameObject() : nullptr; })}},
            [shown] { return shown.Get() != nullptr && shown->detail.Get() != nullptr && shown->detail->isOpen; },
            [shown, number] {
                // The detail is read once it says it is open, so the values are those of the
                // monster just tapped.
                return "maze: monster " + std::to_string(number) + " is " + DetailLine(*shown->detail);
            });
    }

    Outcome Ready() {
        UIPanel_Maze* panel = OpenPanel();
        if (panel == nullptr) return NoPanel();
        engine::Ref<UIPanel_Maze> shown(panel);
        return Start(
            {{nullptr, TapOf([shown] { return Child(shown.Get(), "Button_Ready"); })}},
            [] { return Shows(Screen<UIPopup_StagePartySetting>()); },
            [] {
                const UIPopup_StagePartySetting& popup = *Screen<UIPopup_StagePartySetting>();
                // With no rounds the report says 0 enemies in 0 round(s), as the size test keeps
                // rounds[0] from being read on an empty list.
                const auto& rounds = popup.data.battleinfo.rounds;
                return "maze: the party popup is open on floor " + std::to_string(popup.data.id) + ", " +
                       std::to_string(rounds.empty() ? 0 : rounds[0].characters.size()) + " enemies in " +
                       std::to_string(rounds.size()) + " round(s)";
            });
    }

    Outcome GiveUp() {
        UIPanel_Maze* panel = OpenPanel();
        if (panel == nullptr) return NoPanel();
        engine::Ref<UIPanel_Maze> shown(panel);
        // The plan ends when the dialog is up and has no report of its own. The question is left
        // unanswered here, so the run is not yet given up when this action is done.
        return Start(
            {{nullptr, TapOf([shown] { return Child(shown.Get(), "Left/Button_GiveUp"); })}},
            [] { return OpenDialog() != nullptr; }, nullptr);
    }

    Outcome Theme(const std::string& which) {
        // The bare verb starts from the dungeon panel, while "story" and "stages" start from the
        // theatre it opens.
        if (which.empty()) {
            UIPanel_Dungeon* dungeon = Screen<UIPanel_Dungeon>();
            if (!Shows(dungeon)) return Outcome::Failed("the dungeon panel is not open");
            engine::Ref<UIPanel_Dungeon> shown(dungeon);
            return Start(
                {{nullptr, TapOf([shown] { return Child(shown.Get(), "Button_Theme"); })}},
                [] { return Shows(Screen<UIPanel_ThemeTheater>()); },
                [] {
                    const UIPanel_ThemeTheater& theatre = *Screen<UIPanel_ThemeTheater>();
                    const ThemeTheater* theme = theatre.theme.Get();
                    return "theme: the theatre shows theme " + (theme != nullptr ? theme->id : std::string("none")) +
                           " with its scene" +
                           (theatre.obj_btns.Get() != nullptr && theatre.obj_btns->ActiveSelf()
                                ? " and its Story and Enter buttons"
                                : "");
                });
        }
        UIPanel_ThemeTheater* theatre = Screen<UIPanel_ThemeTheater>();
        if (!Shows(theatre)) return NotShown(theatre, "the theme theatre is not open");
        engine::Ref<UIPanel_ThemeTheater> shown(theatre);
        if (which == "story") {
            return Start(
                {{nullptr, TapOf([shown] { return Child(shown.Get(), "Buttons/Button_Story"); })}},
                [shown] {
                    return shown.Get() != nullptr && shown->episode_manager.Get() != nullptr &&
                           shown->episode_manager->IsOpen();
                },
                [shown] {
                    const Episode_Manager& list = *shown->episode_manager;
                    return "theme: the side stories of chapter " + shown->theme->id + " list " +
                           std::to_string(list.curList.size()) + " episode(s); the scene is hidden";
                });
        }
        // From the story list, its back button first brings the scene and the buttons back.
        std::vector<Step> steps;
        // Decided once, when the action begins: with the story list open the plan has two taps,
        // Back and then Enter; otherwise Enter alone.
        if (shown->episode_manager.Get() != nullptr && shown->episode_manager->IsOpen()) {
            steps.push_back({nullptr, TapOf([shown] { return Child(shown.Get(), "Episodes/Button_Back"); })});
        }
        // This step carries a condition, unlike the others: Enter waits until the button group is
        // active in the hierarchy, which it need not be straight after Back.
        steps.push_back({[shown] {
                             return shown.Get() != nullptr && shown->obj_btns.Get() != nullptr &&
                                    shown->obj_btns->ActiveInHierarchy();
                         },
                         TapOf([shown] { return Child(shown.Get(), "Buttons/Button_Enter"); })});
        return Start(
            std::move(steps),
            [] {
                auto* map = Screen<UIPanel_StageSelection>();
                // The village is part of the condition because the report reads its number through
                // the pointer without a test.
                return Shows(map) && map->Get_CurVillage() != nullptr;
            },
            [] {
                UIPanel_StageSelection& map = *Screen<UIPanel_StageSelection>();
                // Any type other than the theme one is worded as the adventure.
                return "theme: the stage map shows village " + std::to_string(map.Get_CurVillage()->villageNum) +
                       (map.type == pt::Theme ? " of the theme stages" : " of the adventure");
            });
    }

    // The line Watch last saw on the panel; empty while no floor is shown.
    std::string shownFloor_;
    // The balance at the last Watch, against which the next one is compared.
    std::int64_t diamonds_ = 0;
};

}  // namespace

std::unique_ptr<ActionGroup> MakeMazeActions() { return std::make_unique<MazeActions>(); }

}  // namespace plumvale::client
