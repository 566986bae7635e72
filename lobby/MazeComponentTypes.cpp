// Registration of the maze panel's, the dungeon panel's and the theme theatre's component types.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/assets/registry/FieldCodec.h"
#include "gamedata/tables/StageMapInfo.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/MazeDirecting.h"
#include "lobby/MazeLobbyMonster.h"
#include "lobby/MazeMap.h"
#include "lobby/MazeMapInfo.h"
#include "lobby/Panel_MazeCharacterDetail.h"
#include "lobby/ThemeTheater.h"
#include "lobby/UIPanel_Dungeon.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPanel_ThemeTheater.h"
#include "ui/UiComponentTypes.h"

namespace engine {

/// A battle map written in its stored form ({"namekey", "RoundResources", "effects"}).
template <>
struct FieldCodec<plumvale::StageDatas::MapInfo> {
    using Stored = plumvale::StageDatas::MapInfo;
    // Binds quoted names to the members and methods of the maze, dungeon and theme components, so
    // they can be reached by name. A codec tells the registry how a map value is read, resolved
    // and described, and the registration function then goes through the component types one after
    // another. Fields common to panels go through a helper, and fields declared in a base class
    // are bound by naming that base.
    static std::string TypeName() { return "MapInfo"; }
    // Goes through the map type's own JSON conversion, so a value that does not fit fails the way
    // that conversion fails; the read context plays no part.
    static Stored Read(const nlohmann::json& value, TemplateReadContext&) { return value.get<Stored>(); }
    // The stored and the resolved form are one type here, so resolving is a plain copy that needs
    // nothing from the build context.
    static Stored Resolve(const Stored& stored, const TemplateBuildContext&) { return stored; }
    // The return converts the map implicitly through its own JSON writer, the counterpart of the
    // read above.
    static nlohmann::json Describe(const Stored& value) { return value; }
};

}  // namespace engine

namespace plumvale {

// Each entry pairs a quoted name with a member pointer. Renaming the C++ member leaves the quoted
// name as it was, while changing the quoted name changes what a lookup has to use.
void RegisterMazeComponentTypes() {
    using engine::ComponentRegistry;
    // The type of `mapinfo` is the one the codec above is written for. C++ wants that
    // specialization declared before its first use, so it has to stay ahead of this function.
    ComponentRegistry::Register<MazeMapInfo>(MazeMapInfo::kComponentName).Field("mapinfo", &MazeMapInfo::mapinfo);
    ComponentRegistry::Register<MazeMap>(MazeMap::kComponentName)
        .Field("transforms", &MazeMap::transforms)
        .Field("monster", &MazeMap::monster);
    ComponentRegistry::Register<MazeLobbyMonster>(MazeLobbyMonster::kComponentName)
        .Field("sprite_job", &MazeLobbyMonster::sprite_job)
        .Field("sprite_tribe", &MazeLobbyMonster::sprite_tribe)
        .Field("character", &MazeLobbyMonster::character);
    // Kept in a variable because `CurveField` below takes the registration as an argument instead
    // of being chained on it.
    auto directing = ComponentRegistry::Register<MazeDirecting>(MazeDirecting::kComponentName);
    // `speed`, `delay` and `PlayDirecting` are named through the base `PanelButtonDirecting`; the
    // four transforms belong to the derived class.
    directing.Field("speed", &PanelButtonDirecting::speed, 0.05f)
        .Field("delay", &PanelButtonDirecting::delay, 0.04f)
        .Field("rt_rewards", &MazeDirecting::rt_rewards)
        .Field("rt_readyBtn", &MazeDirecting::rt_readyBtn)
        .Field("rt_left", &MazeDirecting::rt_left)
        .Field("rt_right", &MazeDirecting::rt_right)
        .Operation("PlayDirecting", &PanelButtonDirecting::PlayDirecting);
    CurveField(directing, "ease", &PanelButtonDirecting::ease);
    ComponentRegistry::Register<Panel_MazeCharacterDetail>(Panel_MazeCharacterDetail::kComponentName)
        .Field("canvas", &Panel_MazeCharacterDetail::canvas)
        .Field("movingPanel", &Panel_MazeCharacterDetail::movingPanel)
        .Operation("Open", &Panel_MazeCharacterDetail::Open)
        .Operation("Close", &Panel_MazeCharacterDetail::Close);

    // `OnClickMonster` is the one operation in this function that takes an argument, hence its
    // `<int>`.
    auto maze = ComponentRegistry::Register<UIPanel_Maze>(UIPanel_Maze::kComponentName);
    PanelFields(maze)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("recttransforms", &UIPanel_Maze::recttransforms)
        .Field("rt", &UIPanel_Maze::rt)
        .Field("sprite_hiddenReward", &UIPanel_Maze::sprite_hiddenReward)
        .Field("text_usercombat", &UIPanel_Maze::text_usercombat)
        .Field("text_requiredcombat", &UIPanel_Maze::text_requiredcombat)
        .Field("text_mazelevel", &UIPanel_Maze::text_mazelevel)
        .Field("mapSpawnSpot", &UIPanel_Maze::mapSpawnSpot)
        .Field("detail", &UIPanel_Maze::detail)
        .Field("mazedirecting", &UIPanel_Maze::mazedirecting)
        .Operation<int>("OnClickMonster", &UIPanel_Maze::OnClickMonster)
        .Operation("OnClickReady", &UIPanel_Maze::OnClickReady)
        .Operation("OnClickGiveUp", &UIPanel_Maze::OnClickGiveUp);

    auto dungeon = ComponentRegistry::Register<UIPanel_Dungeon>(UIPanel_Dungeon::kComponentName);
    // `nameID` and `addopenpanel` are bound again for each panel type, because a binding belongs
    // to the registration of one component type.
    PanelFields(dungeon)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("maze", &UIPanel_Dungeon::maze)
        .Field("panel_theme", &UIPanel_Dungeon::panel_theme)
        .Operation("OnClickMaze", &UIPanel_Dungeon::OnClickMaze)
        .Operation("OnClickThemeTeather", &UIPanel_Dungeon::OnClickThemeTeather);

    auto theatre = ComponentRegistry::Register<UIPanel_ThemeTheater>(UIPanel_ThemeTheater::kComponentName);
    PanelFields(theatre)
        .Field("nameID", &UIPanel::nameID)
        .Field("addopenpanel", &UIPanel::addopenpanel, true)
        .Field("themeParent", &UIPanel_ThemeTheater::themeParent)
        .Field("themeAddress", &UIPanel_ThemeTheater::themeAddress)
        .Field("obj_btns", &UIPanel_ThemeTheater::obj_btns)
        .Field("episode_manager", &UIPanel_ThemeTheater::episode_manager)
        .Field("stageselection", &UIPanel_ThemeTheater::stageselection)
        .Operation("CloseStory", &UIPanel_ThemeTheater::CloseStory)
        .Operation("OnClickStory", &UIPanel_ThemeTheater::OnClickStory)
        .Operation("OnClickEnter", &UIPanel_ThemeTheater::OnClickEnter);
    // Registered without `PanelFields`, unlike the three panels above: it has just its own two
    // fields and no operations.
    ComponentRegistry::Register<ThemeTheater>(ThemeTheater::kComponentName)
        .Field("tr_theme", &ThemeTheater::tr_theme)
        .Field("id", &ThemeTheater::id);
}

}  // namespace plumvale
