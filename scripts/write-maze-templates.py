#!/usr/bin/env python3
"""Writes the sample catalogue's maze and dungeon templates and their catalogue entries.

The dungeon panel, the maze panel, the theme theatre with its theme, the standing monster, the
26 maze maps "GUI/Prefabs/Maze/MazeMap1" to "MazeMap26" (8 spawn points, a camera, the battle
map), and the battle skeletons of the maze tables' characters the sample lacked (the first
hero's bones and animations, skins Star1 to Star3). Run from the repository root; it rewrites the files and the entries it owns and keeps the
rest of data/catalogue/catalogue.json as it is.
"""
import json
import os

CATALOGUE = "data/catalogue"
MAP_COUNT = 26
SPAWN_POINTS = 8
# The maze tables' characters without a battle skeleton of their own in the sample.
MAZE_SKELETONS = ["hero_fennel", "hero_nettle", "hero_quill", "hero_thistle", "mon_bat", "mon_golem"]
UI = 5


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), stretch=False, pivot=None):
    fields = {"anchorMin": [0, 0] if stretch else list(anchor), "anchorMax": [1, 1] if stretch else list(anchor),
              "sizeDelta": [0, 0] if stretch else list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    if not stretch:
        fields["anchoredPosition"] = list(pos)
    return {"type": "RectTransform", "fields": fields}


def node(name, components=None, children=None, layer=UI, **extra):
    out = {"name": name, "layer": layer}
    out.update(extra)
    out["components"] = components or []
    if children:
        out["children"] = children
    return out


def ref(path, component=None):
    out = {"object": path}
    if component:
        out["component"] = component
    return out


def call(path, component, operation, argument=None):
    out = {"object": path, "component": component, "operation": operation}
    if argument is not None:
        out["argument"] = argument
    return out


def text(name, size, pos, value="", font=24):
    return node(name, [rect(size, pos), {"type": "Text", "fields": {"text": value, "fontSize": font, "alignment": 4}}])


def image(name, size, pos, children=None, raycast=False):
    return node(name, [rect(size, pos), {"type": "Image", "fields": {"raycastTarget": raycast}}], children)


def button(name, size, pos, on_click, label):
    return node(name, [rect(size, pos), {"type": "Image"}, {"type": "Button", "fields": {"onClick": on_click}}],
                [text("Text_Label", (size[0], size[1]), (0, 0), label)])


def item_icon(root, name, pos):
    path = root + "/" + name
    return node(name, [rect((100, 100), pos), {"type": "Image", "fields": {"raycastTarget": False}},
                       {"type": "ItemIcon", "fields": {"img_icon": ref(path, "Image"),
                                                       "txt_qty": ref(path + "/Text_Qty")}}],
                [text("Text_Qty", (100, 30), (0, -40), "", 20)])


def canvas_group(alpha=0):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha, "blocksRaycasts": alpha > 0}}


def template(root):
    return {"format": 1, "root": root}


# ---- the maze panel -------------------------------------------------------------------------------

def maze_panel():
    root = "UIPanel_Maze"
    areas = [node("Area_%d" % i, [rect((140, 180), (0, 0)), {"type": "Image", "fields": {"color": [1, 1, 1, 0]}},
                                  {"type": "Button", "fields": {"onClick": [
                                      call(root, "UIPanel_Maze", "OnClickMonster", i)]}}])
             for i in range(SPAWN_POINTS)]
    detail_root = root + "/Detail"
    ranks = [node("Rank_%d" % k, [rect((40, 40), (-40 + 40 * k, 0))], [image("Icon", (36, 36), (0, 0))])
             for k in range(3)]
    stat_texts = [("Title_Attack", -160), ("Value_Attack", -160), ("Title_AttackDelay", -200),
                  ("Value_AttackDelay", -200), ("Title_PDef", -240), ("Value_PDef", -240), ("Title_MDef", -280),
                  ("Value_MDef", -280)]
    contents = node("Contents", [rect((600, 900), (0, 0))], [
        node("RankIcons", [rect((120, 40), (0, 380))], ranks),
        image("CharacterImage", (400, 500), (0, 100)),
        image("SkillIcon", (80, 80), (-220, -340)),
        image("StatIcon_PAtk", (32, 32), (-260, -160)),
        image("StatIcon_MAtk", (32, 32), (-260, -160)),
        image("JobIcon", (60, 60), (-220, 300)),
        image("TribeIcon", (60, 60), (220, 300)),
        *[text(name, (200, 36), (-100 if name.startswith("Title") else 100, y)) for name, y in stat_texts],
        text("SkillTitle", (400, 36), (40, -330)),
        text("SkillDes", (400, 80), (40, -390), "", 18),
        text("CharacterName", (400, 48), (0, 430), "", 32),
        text("JobName", (160, 30), (-220, 250)),
        text("TribeName", (160, 30), (220, 250)),
        text("HpValue", (200, 30), (-100, -120)),
        text("MpValue", (200, 30), (100, -120)),
    ])
    # Against the right edge, clear of the click areas in the middle of the screen.
    detail = node("Detail", [rect((600, 900), (-20, 0), anchor=(1, 0.5), pivot=(1, 0.5)), canvas_group(0),
                             {"type": "MovingPanel", "fields": {"direction": 0, "time": 0.25}},
                             {"type": "Panel_MazeCharacterDetail",
                              "fields": {"canvas": ref(detail_root, "CanvasGroup"),
                                         "movingPanel": ref(detail_root, "MovingPanel")}}],
                  [contents, button("Button_Close", (80, 80), (250, 410),
                                    [call(detail_root, "Panel_MazeCharacterDetail", "Close")], "X")])
    # The sides rest against the top corners (x 0), the rewards on the bottom edge (y 124); each
    # starts off screen.
    left = node("Left", [rect((360, 420), (-400, -40), anchor=(0, 1), pivot=(0, 1))], [
        text("Text_MazeLevel", (340, 48), (0, 160), "", 30),
        text("Text_UserCombat", (340, 36), (0, 80)),
        text("Text_RequiredCombat", (340, 36), (0, 30)),
        button("Button_GiveUp", (220, 80), (0, -120), [call(root, "UIPanel_Maze", "OnClickGiveUp")], "Give up"),
    ])
    rewards_root = root + "/Rewards"
    rewards = node("Rewards", [rect((560, 120), (0, -200), anchor=(0.5, 0), pivot=(0.5, 0))],
                   [item_icon(rewards_root, "Reward_%d" % k, (-210 + 140 * k, 0)) for k in range(4)])
    right = node("Right", [rect((300, 400), (400, -40), anchor=(1, 1), pivot=(1, 1))])
    ready = node("Button_Ready", [rect((260, 100), (-40, 300), anchor=(1, 0), pivot=(1, 0)), {"type": "Image"},
                                  {"type": "Button", "fields": {"onClick": [call(root, "UIPanel_Maze", "OnClickReady")]}}],
                 [text("Text_Label", (260, 100), (0, 0), "Ready")])
    panel = {"closewithdeactivate": True, "nameID": "Maze",
             "recttransforms": [ref(root + "/ClickAreas/Area_%d" % i, "RectTransform") for i in range(SPAWN_POINTS)],
             "rt": ref(root + "/ClickAreas", "RectTransform"),
             "sprite_hiddenReward": {"asset": "GUI/Icons/Maze/HiddenReward.png"},
             "text_usercombat": ref(root + "/Left/Text_UserCombat"),
             "text_requiredcombat": ref(root + "/Left/Text_RequiredCombat"),
             "text_mazelevel": ref(root + "/Left/Text_MazeLevel"),
             "mapSpawnSpot": ref(root + "/MapSpot"),
             "detail": ref(detail_root, "Panel_MazeCharacterDetail"),
             "mazedirecting": ref(root, "MazeDirecting")}
    directing = {"rt_rewards": ref(rewards_root, "RectTransform"),
                 "rt_readyBtn": ref(root + "/Button_Ready", "RectTransform"),
                 "rt_left": ref(root + "/Left", "RectTransform"), "rt_right": ref(root + "/Right", "RectTransform")}
    return template(node(root, [rect(None, stretch=True), canvas_group(0),
                                {"type": "UIPanel_Maze", "fields": panel},
                                {"type": "MazeDirecting", "fields": directing}],
                         [node("MapSpot", [], layer=0), node("ClickAreas", [rect(None, stretch=True)], areas), left,
                          rewards, right, ready, detail]))


# ---- the dungeon panel, the theatre and its theme ------------------------------------------------

def dungeon_panel():
    root = "UIPanel_Dungeon"
    entrance = root + "/Button_Maze"
    maze = node("Button_Maze", [rect((520, 360), (0, 220)), {"type": "Image"},
                                {"type": "Button", "fields": {"onClick": [call(root, "UIPanel_Dungeon", "OnClickMaze")]}},
                                {"type": "MazeEnterance", "fields": {
                                    "backColors": [[0.38, 0.62, 0.35, 1], [0.86, 0.6, 0.22, 1], [0.45, 0.45, 0.5, 1]],
                                    "outlineColors": [[0.2, 0.4, 0.18, 1], [0.6, 0.38, 0.1, 1], [0.25, 0.25, 0.3, 1]],
                                    "image_background": ref(entrance, "Image"),
                                    "outline": ref(entrance + "/Outline", "Image"),
                                    "text_mazeCount": ref(entrance + "/Text_MazeCount"),
                                    "text_mazeState": ref(entrance + "/Text_MazeState")}}],
                [image("Outline", (530, 370), (0, 0)), text("Text_MazeState", (480, 60), (0, 40), "", 32),
                 text("Text_MazeCount", (480, 40), (0, -40))])
    theme = button("Button_Theme", (520, 360), (0, -220), [call(root, "UIPanel_Dungeon", "OnClickThemeTeather")],
                   "Theme")
    fields = {"closewithdeactivate": True, "nameID": "Dungeon", "maze": ref(entrance, "MazeEnterance")}
    return template(node(root, [rect(None, stretch=True), canvas_group(0),
                                {"type": "UIPanel_Dungeon", "fields": fields}], [maze, theme]))


def theme_theatre_panel():
    root = "UIPanel_ThemeTheater"
    episodes = root + "/Episodes"
    item = episodes + "/List/EpisodeItem"
    episode_item = node("EpisodeItem", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [1000, 180]}},
        {"type": "Image", "fields": {"color": [0.95, 0.93, 0.88, 1]}},
        {"type": "EpisodeItem", "fields": {
            "image_thumb": ref(item + "/Image_Thumb", "Image"), "text_title": ref(item + "/Text_Title"),
            "text_chapter": ref(item + "/Text_Chapter"), "locked": ref(item + "/Locked"),
            "newMark": ref(item + "/NewMark"), "reward": ref(item + "/Reward", "ItemIcon"),
            "text_lockcon": ref(item + "/Locked/Text_LockCondition")}}], [
        image("Image_Thumb", (160, 160), (-400, 0)), text("Text_Chapter", (400, 40), (0, 40)),
        text("Text_Title", (400, 40), (0, -20)), item_icon(item, "Reward", (300, 0)),
        image("NewMark", (40, 40), (-470, 70)),
        node("Button_Enter", [rect((180, 80), (400, 0)), {"type": "Image"}, {"type": "Button", "fields": {
            "onClick": [call(item, "EpisodeItem", "OnClickEnterButton")]}}]),
        image("Locked", (1000, 180), (0, 0), [text("Text_LockCondition", (600, 40), (0, 0))]),
    ])
    list_view = node("List", [rect((1020, 1000), (0, 0)), {"type": "RectMask"},
                              {"type": "ScrollRect", "fields": {"content": ref(episodes + "/List/Content",
                                                                                "RectTransform"),
                                                                 "horizontal": False}},
                              {"type": "RecyclingListView", "fields": {"scroll": ref(episodes + "/List"),
                                                                        "templates": [ref(item)], "paddings": [10]}}],
                     [node("Content", [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                                            "pivot": [0.5, 1],
                                                                            "sizeDelta": [0, 0]}}]), episode_item])
    episode_list = node("Episodes", [rect((1040, 1100), (0, -40)), canvas_group(0),
                                     {"type": "Episode_Manager", "fields": {
                                         "listView": ref(episodes + "/List", "RecyclingListView"),
                                         "themeEpisode": True, "firstShownItemCount": 3}}],
                        [list_view, button("Button_Back", (160, 70), (-420, 520),
                                           [call(root, "UIPanel_ThemeTheater", "CloseStory")], "Back")])
    buttons = node("Buttons", [rect((800, 120), (0, -600))], [
        button("Button_Story", (300, 100), (-200, 0), [call(root, "UIPanel_ThemeTheater", "OnClickStory")], "Story"),
        button("Button_Enter", (300, 100), (200, 0), [call(root, "UIPanel_ThemeTheater", "OnClickEnter")], "Enter"),
    ])
    fields = {"closewithdeactivate": True, "nameID": "ThemeTheater", "themeParent": ref(root + "/ThemeParent"),
              "themeAddress": "GUI/Prefabs/Theme/Theme_1.prefab", "obj_btns": ref(root + "/Buttons"),
              "episode_manager": ref(episodes, "Episode_Manager")}
    return template(node(root, [rect(None, stretch=True), canvas_group(0),
                                {"type": "UIPanel_ThemeTheater", "fields": fields}],
                         [node("ThemeParent", [rect(None, stretch=True)]), buttons, episode_list]))


def theme():
    root = "Theme_1"
    return template(node(root, [rect(None, stretch=True),
                                {"type": "ThemeTheater", "fields": {"tr_theme": ref(root + "/Scene"), "id": "1"}}],
                         [image("Scene", (1080, 1400), (0, 100))]))


# ---- the standing monster and the maps -----------------------------------------------------------

def lobby_monster():
    root = "MazeLobbyMonster"
    return template(node(root, [{"type": "MazeLobbyMonster", "fields": {
        "sprite_job": ref(root + "/Job", "SpriteRenderer"), "sprite_tribe": ref(root + "/Tribe", "SpriteRenderer"),
        "character": ref(root + "/Character")}}], [
        node("Character", [], layer=0),
        node("Job", [{"type": "SpriteRenderer", "fields": {"sortingLayer": "IngameLayer_Contents"}}], layer=0,
             transform={"position": [-0.4, 1.4, 0]}),
        node("Tribe", [{"type": "SpriteRenderer", "fields": {"sortingLayer": "IngameLayer_Contents"}}], layer=0,
             transform={"position": [0.4, 1.4, 0]}),
    ], layer=0))


def maze_map(number):
    root = "MazeMap%d" % number
    # Two rows of four below the screen's middle, each map shifted a little so that no two maps
    # look alike.
    shift = (number % 5) * 0.1
    spots = [node("Spot_%d" % i, [], layer=0,
                  transform={"position": [round(-2.4 + 1.6 * (i % 4) + shift, 2), round(-0.2 - 1.8 * (i // 4), 2), 0]})
             for i in range(SPAWN_POINTS)]
    mapinfo = {"namekey": "MapName/MazeMap%d" % number,
               "RoundResources": [{"Round": 0, "Level": 2, "VideoId": "", "naniscript_pre": "", "naniscript_post": "",
                                   "MapId": "WorldTree_Day", "BGMId": "BGM_Battle_1"}],
               "effects": []}
    return template(node(root, [
        {"type": "MazeMap", "fields": {"transforms": [ref(root + "/Spots/Spot_%d" % i) for i in range(SPAWN_POINTS)],
                                       "monster": {"asset": "GUI/Prefabs/Maze/MazeLobbyMonster.prefab"}}},
        {"type": "MazeMapInfo", "fields": {"mapinfo": mapinfo}}], [
        node("Camera", [{"type": "Camera", "fields": {"orthographicSize": 5.4, "depth": 1}}], layer=0,
             transform={"position": [0, 0, -10]}),
        node("Spots", [], spots, layer=0),
    ], layer=0))


def write(path, data):
    full = os.path.join(CATALOGUE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=1, ensure_ascii=False)
        out.write("\n")
    return os.path.getsize(full)


def main():
    files = {
        "GUI/Prefabs/Maze/UIPanel_Maze.prefab": ("GUI/Prefabs/Maze/UIPanel_Maze.json", maze_panel()),
        "GUI/Prefabs/Maze/UIPanel_Dungeon.prefab": ("GUI/Prefabs/Maze/UIPanel_Dungeon.json", dungeon_panel()),
        "GUI/Prefabs/Theme/UIPanel_ThemeTheater.prefab": ("GUI/Prefabs/Theme/UIPanel_ThemeTheater.json",
                                                          theme_theatre_panel()),
        "GUI/Prefabs/Theme/Theme_1.prefab": ("GUI/Prefabs/Theme/Theme_1.json", theme()),
        "GUI/Prefabs/Maze/MazeLobbyMonster.prefab": ("GUI/Prefabs/Maze/MazeLobbyMonster.json", lobby_monster()),
    }
    for n in range(1, MAP_COUNT + 1):
        files["GUI/Prefabs/Maze/MazeMap%d" % n] = ("GUI/Prefabs/Maze/MazeMap%d.json" % n, maze_map(n))
    entries = []
    for address, (path, data) in files.items():
        entries.append({"address": address, "kind": "template", "labels": ["default"], "size": write(path, data),
                        "path": path})
    with open(os.path.join(CATALOGUE, "SpineCharacter/Ingame/hero_bramble.json"), encoding="utf-8") as source:
        base = json.load(source)
    for key in MAZE_SKELETONS:
        skeleton = dict(base, skins=["Star1", "Star2", "Star3"])
        path = "SpineCharacter/Ingame/%s.json" % key
        entries.append({"address": "SpineCharacter/Ingame/%s.asset" % key, "kind": "skeleton",
                        "labels": ["default"], "size": write(path, skeleton), "path": path})
    hidden = {"id": "HiddenReward", "size": [100, 100]}
    entries.append({"address": "GUI/Icons/Maze/HiddenReward.png", "kind": "sprite", "labels": ["default"],
                    "size": write("GUI/Icons/Maze/HiddenReward.json", hidden),
                    "path": "GUI/Icons/Maze/HiddenReward.json"})

    catalogue_path = os.path.join(CATALOGUE, "catalogue.json")
    with open(catalogue_path, encoding="utf-8") as source:
        text = source.read()
    catalogue = json.loads(text)
    owned = {entry["address"] for entry in entries}
    kept = [entry for entry in catalogue["entries"] if entry["address"] not in owned]
    catalogue["entries"] = kept + entries
    # The catalogue's own layout: one entry per block, short lists on one line.
    lines = ['{', '  "format": %d,' % catalogue["format"], '  "entries": [']
    blocks = []
    for entry in catalogue["entries"]:
        members = []
        for key, value in entry.items():
            members.append('      "%s": %s' % (key, json.dumps(value, ensure_ascii=False)))
        blocks.append('    {\n' + ',\n'.join(members) + '\n    }')
    lines.append(',\n'.join(blocks))
    lines.append('  ]')
    lines.append('}')
    with open(catalogue_path, "w", encoding="utf-8") as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == "__main__":
    main()
