// The maze panel: the floor's map with its standing monsters, the click areas, the rewards, the
// powers, the monster detail, the entry animation, Ready and give up.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "assets/AddressablesManager.h"
#include "battle_scene/FindChildDeep.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/definitions/GoodsDataWithType.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyDialogs.h"
#include "lobby/LobbyEase.h"
#include "lobby/SceneLookup.h"
#include "lobby/UIPanel_Maze.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "net/RestAPIRequest.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

/// The map is a world object with its own camera: under a canvas drawn through a camera (world
/// units a canvas unit well below 1) it keeps world scale 1, else its spawn points would shrink
/// towards the camera's centre.
void KeepWorldScale(engine::GameObject& object) {
    // Each local axis is divided by the parent's world scale: under a parent at 0.01, a local 1
    // becomes 100 and the world scale is 1 again. It starts from the current local scale, so it
    // may run only once per object; a second call would turn 100 into 10000.
    engine::Transform& t = object.GetTransform();
    engine::Transform* parent = t.Parent();
    if (parent == nullptr) return;
    const engine::Vector3 above = parent->LossyScale();
    // An axis the parent has flattened to 0 keeps its local value, as dividing by it would give an
    // infinite scale.
    auto divide = [](float s, float by) { return by != 0.0f ? s / by : s; };
    t.SetLocalScale(
        {divide(t.LocalScale().x, above.x), divide(t.LocalScale().y, above.y), divide(t.LocalScale().z, above.z)});
}

using Stats = CharacterDatas::Stats;

// A reference with no live text is passed over, so callers fill a whole panel without testing each
// label.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

// Null stands both for tables that are not there and for an id without a definition, so the caller
// has one case to test.
const CharacterDatas::CharacterInfo* InfoOf(std::string_view id) {
    const GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
}

}  // namespace

// ---- MazeLobbyMonster ---------------------------------------------------------------------------

bool MazeLobbyMonster::Set(const std::string& characterId, std::int32_t characterRank) {
    // Id and rank are kept before the lookup, so they name the requested monster even when the
    // call fails.
    id = characterId;
    rank = characterRank;
    const CharacterDatas::CharacterInfo* info = InfoOf(characterId);
    if (info == nullptr) {
        PrintLog::LogError("[MazeLobbyMonster] no character definition for " + characterId);
        // False travels up through `MazeMap::SetMonsters` to `UIPanel_Maze::Set`, which then drops
        // the whole map and does not open the panel.
        return false;
    }
    AddressablesManager& assets = *AddressablesManager::Instance();
    if (engine::SpriteRenderer* job = sprite_job.Get()) assets.LoadAsset_Sprite(info->Get_JobIconPath(false), *job);
    if (engine::SpriteRenderer* tribe = sprite_tribe.Get()) {
        assets.LoadAsset_Sprite(info->Get_TribeIconPath(false), *tribe);
    }
    engine::GameObject* figure = character.Get();
    // Without a separate figure object the skeleton goes on the monster's own object.
    if (figure == nullptr) figure = &GetGameObject();
    engine::SkeletonRenderer* skeleton = figure->GetComponent<engine::SkeletonRenderer>();
    if (skeleton == nullptr) skeleton = &figure->AddComponent<engine::SkeletonRenderer>();
    const std::string address = info->Get_PathSpine();
    // The rank picks the skin by name: rank 3 asks for "Star3".
    assets.LoadAsset_SkeletonData(address, *skeleton, engine::Format("Star{0}", characterRank), 0.2f);
    if (!skeleton->IsLoaded()) {
        // The monster still stands (icons, click area); only its figure is missing.
        PrintLog::LogWarning("[MazeLobbyMonster] no skeleton at " + address);
        return true;
    }
    // The animation state is touched only after the `IsLoaded` test above, since a renderer
    // without data has no "Idle" to play.
    skeleton->State().SetAnimation("Idle", true);
    // The group sits on the monster's own object even when the skeleton is on another one, and an
    // existing group is reused rather than doubled.
    engine::SortingGroup* group = GetGameObject().GetComponent<engine::SortingGroup>();
    if (group == nullptr) group = &GetGameObject().AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(kSortingLayer);
    return true;
}

// The copied references still point at the source's parts; each is turned into the matching part
// of the clone, or `Set` would draw on the template.
void MazeLobbyMonster::OnCloned(const engine::CloneMap& map) {
    sprite_job = map.Remap(sprite_job);
    sprite_tribe = map.Remap(sprite_tribe);
    character = map.Remap(character);
}

// ---- MazeMap ------------------------------------------------------------------------------------

void MazeMap::Awake() {
    // Joining here is paired with leaving in `OnDestroy`. For a map without a camera `cam` stays
    // empty, and `UIPanel_Maze::SetMonsterClickObect` then shows the click areas without moving
    // them.
    if (engine::Camera* camera = GetGameObject().GetComponentInChildren<engine::Camera>(true)) {
        cam = camera;
        camera->cullingMask = engine::Layers::kBuiltinMask;
        engine::Letterbox::Join(*camera, {0.5f, 0.5f});
    }
    if (MazeMapInfo* info = GetComponent<MazeMapInfo>()) mapinfo = info;
}

// `UIPanel_Maze::DestroyMap` already takes the camera out before it destroys the map, so this can
// be the second `Leave` for one camera; it does the work when the map goes by another way.
void MazeMap::OnDestroy() {
    if (engine::Camera* camera = cam.Get()) engine::Letterbox::Leave(*camera);
}

// Monsters that are already gone are skipped, and the emptied list makes a repeated call do
// nothing.
void MazeMap::ClearMonsters() {
    for (const engine::Ref<MazeLobbyMonster>& standing : monsters) {
        if (MazeLobbyMonster* live = standing.Get()) engine::Destroy(live->GetGameObject());
    }
    monsters.clear();
}

// Entry i of `monsters` is entry i of `characters`; `UIPanel_Maze::OnClickMonster` uses one index
// for both lists, so no entry may be skipped or reordered here.
bool MazeMap::SetMonsters(const std::vector<StageDatas::Character>& characters) {
    ClearMonsters();
    if (characters.size() > transforms.size()) {
        PrintLog::LogWarning(engine::Format("[MazeMap] {0} monsters on {1} spawn points: {1} stand", characters.size(),
                                            transforms.size()));
    }
    // The shorter list decides: 12 monsters on 10 spawn points give 10 standing, 5 monsters on 12
    // points give 5 and leave the rest bare.
    const std::size_t count = std::min(characters.size(), transforms.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* spot = transforms[i].Get();
        // A missing template and a dead spawn point both give null here and end in the error
        // below.
        engine::GameObject* made = monster != nullptr && spot != nullptr ? &monster->Instantiate(spot) : nullptr;
        MazeLobbyMonster* standing = made != nullptr ? made->GetComponent<MazeLobbyMonster>() : nullptr;
        if (standing == nullptr) {
            PrintLog::LogError("[MazeMap] the monster template makes no MazeLobbyMonster");
            return false;
        }
        // The monster is listed before it is set up, so one whose `Set` fails is still found and
        // destroyed by `ClearMonsters`.
        monsters.emplace_back(*standing);
        if (!standing->Set(characters[i].id, characters[i].rank)) return false;
    }
    return true;
}

// The spawn points are the clone's own after remapping. Camera and map info are emptied because
// `Awake` finds them again, and the monster list because its entries stand on the source map.
void MazeMap::OnCloned(const engine::CloneMap& map) {
    for (auto& spot : transforms) spot = map.Remap(spot);
    cam = {};
    mapinfo = {};
    monsters.clear();
}

// ---- MazeDirecting ------------------------------------------------------------------------------

void MazeDirecting::Set() {
    // Builds the entry animation paused, in the order left side, rewards, Ready button, right
    // side. The steps follow one another with `delay` between them, so the whole lasts
    // `kStartDelay` + 4 * `kStepSeconds` + 3 * `delay`, whichever parts exist.
    Clear();
    // The button is shrunk to nothing now, because its step further down only gives the end scale
    // of 1.
    if (engine::RectTransform* ready = rt_readyBtn.Get()) ready->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // `UIPanel_Maze::Start` builds the sequence and `UIPanel_Maze::Set` plays it for each floor
    // shown, so it has to outlive its first run.
    sequence.SetKeepWhenDone(true);
    sequence.Pause();
    sequence.AppendInterval(kStartDelay);
    bool first = true;
    // The gap is put before a step rather than after it, and the first step has none, so no idle
    // time trails the last one. `wait` must count in the same way.
    const auto step = [&](engine::Tween tween) {
        if (!first) sequence.AppendInterval(delay);
        first = false;
        sequence.Append(lobby::Eased(std::move(tween), ease));
    };
    // A missing part keeps its slot, so the timing stays the same.
    const auto wait = [&] {
        if (!first) sequence.AppendInterval(delay);
        first = false;
        sequence.AppendInterval(kStepSeconds);
    };
    if (engine::RectTransform* left = rt_left.Get()) {
        step(engine::UiTweens::MoveAnchoredX(*left, 0.0f, kStepSeconds));
    } else {
        wait();
    }
    if (engine::RectTransform* row = rt_rewards.Get()) {
        step(engine::UiTweens::MoveAnchoredY(*row, kRewardsY, kStepSeconds));
    } else {
        wait();
    }
    if (engine::RectTransform* ready = rt_readyBtn.Get()) {
        step(engine::Tweens::Scale(ready->GetGameObject(), 1.0f, kStepSeconds));
    } else {
        wait();
    }
    if (engine::RectTransform* right = rt_right.Get()) {
        step(engine::UiTweens::MoveAnchoredX(*right, 0.0f, kStepSeconds));
    } else {
        wait();
    }
    AddSequence(sequence);
}

void MazeDirecting::OnCloned(const engine::CloneMap& map) {
    rt_rewards = map.Remap(rt_rewards);
    rt_readyBtn = map.Remap(rt_readyBtn);
    rt_left = map.Remap(rt_left);
    rt_right = map.Remap(rt_right);
    // The copied sequences and tweens move the source's parts; a clone starts without them and
    // gets its own from `Set`.
    sequences.clear();
    tweens.clear();
}

// ---- Panel_MazeCharacterDetail ------------------------------------------------------------------

void Panel_MazeCharacterDetail::Awake() { FindParts(); }

// Parts are looked up by object name, so these strings must match the names in the template. A
// name that is not found leaves an empty reference, which the filling code skips. `canvas` and
// `movingPanel` are not looked up here: they come with the template.
void Panel_MazeCharacterDetail::FindParts() {
    engine::GameObject& root = GetGameObject();
    const auto image = [&root](const char* name) {
        engine::Image* part = FindChildComponent<engine::Image>(root, name);
        return part != nullptr ? engine::Ref<engine::Image>(*part) : engine::Ref<engine::Image>();
    };
    const auto text = [&root](const char* name) {
        engine::Text* part = FindChildComponent<engine::Text>(root, name);
        return part != nullptr ? engine::Ref<engine::Text>(*part) : engine::Ref<engine::Text>();
    };
    if (engine::GameObject* ranks = root.Find("Contents/RankIcons")) {
        // Slot k is the "Icon" under the k-th child; the loop ends at the shorter of the two, so
        // spare slots stay as they are.
        for (std::size_t k = 0; k < imgRankIcons.size() && k < ranks->ChildCount(); ++k) {
            imgRankIcons[k] = ranks->GetChild(k).FindChild("Icon");
        }
    }
    imgCharacterIllust = image("CharacterImage");
    imgSkillIcon = image("SkillIcon");
    imgPAttack = image("StatIcon_PAtk");
    imgMAttack = image("StatIcon_MAtk");
    imgJob = image("JobIcon");
    imgTribe = image("TribeIcon");
    textAttackTitle = text("Title_Attack");
    textAttackValue = text("Value_Attack");
    textAttackDelayValue = text("Value_AttackDelay");
    textPDefValue = text("Value_PDef");
    textMDefValue = text("Value_MDef");
    textSkillName = text("SkillTitle");
    textSkillDes = text("SkillDes");
    textcharacterName = text("CharacterName");
    textJob = text("JobName");
    textTribe = text("TribeName");
    textHp = text("HpValue");
    textMp = text("MpValue");
    // These titles are the same for every monster and are written once; the attack title depends
    // on the attack type and is left to `SetResources`.
    SetText(text("Title_AttackDelay"), lobby::Tr("Stats/AttackDelay"));
    SetText(text("Title_PDef"), lobby::Tr("Stats/P_DEF"));
    SetText(text("Title_MDef"), lobby::Tr("Stats/M_DEF"));
}

// May be called while already open, as happens when a second monster is clicked: the panel is then
// made visible and set again, but the slide-in is played only when coming from closed.
void Panel_MazeCharacterDetail::Open() {
    if (engine::CanvasGroup* group = canvas.Get()) {
        group->SetAlpha(1.0f);
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    MovingPanel* moving = movingPanel.Get();
    if (moving != nullptr) moving->Set();
    if (isOpen) return;
    if (moving != nullptr) moving->PlayInAnimation();
    isOpen = true;
}

// Closing works through the canvas group alone and leaves the object active. Raycasts are turned
// off too, because a group with alpha 0 would still catch clicks meant for the monsters behind it.
void Panel_MazeCharacterDetail::Close() {
    if (engine::CanvasGroup* group = canvas.Get()) {
        group->SetAlpha(0.0f);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    isOpen = false;
}

void Panel_MazeCharacterDetail::SetResources(const CharacterSettingData& data, std::int32_t rank) {
    // The first `rank` icons are lit: rank 3 turns on slots 0, 1 and 2 and turns off the others
    // left from the monster shown before.
    for (std::size_t k = 0; k < imgRankIcons.size(); ++k) {
        if (engine::GameObject* icon = imgRankIcons[k].Get()) icon->SetActive(static_cast<int>(k) < rank);
    }
    const CharacterDatas::CharacterInfo* info = data.infodata();
    AddressablesManager& assets = *AddressablesManager::Instance();
    if (info != nullptr) {
        if (engine::Image* illust = imgCharacterIllust.Get())
            assets.LoadAsset_NativeSizeImage(info->Get_PathIllust(rank), *illust, true);
    }
    // A character without a definition counts as physical, so exactly one of the two attack icons
    // is on.
    const bool magic = info != nullptr && info->AtkType() == CharacterDatas::AttackType::Magic;
    if (engine::Image* icon = imgMAttack.Get()) icon->GetGameObject().SetActive(magic);
    if (engine::Image* icon = imgPAttack.Get()) icon->GetGameObject().SetActive(!magic);
    // The cast drops the fraction instead of rounding: 153.9 is shown as 153.
    const auto whole = [&data, rank](Stats stat) { return static_cast<std::int64_t>(data.Get_Stats(stat, rank)); };
    SetText(textAttackTitle, lobby::Tr(magic ? "Stats/M_ATK" : "Stats/P_ATK"));
    SetText(textAttackValue, std::to_string(whole(magic ? Stats::M_ATK : Stats::P_ATK)));
    // The delay is the one stat shown with a decimal ("F1", so 2 reads as 2.0), since whole
    // seconds would hide the differences.
    SetText(textAttackDelayValue,
            engine::Format(lobby::Tr("UI_Lobby/Stat_Second"),
                           engine::NumberFormat::Format(data.Get_Stats(Stats::AttackDelay, rank), "F1")));
    SetText(textPDefValue, std::to_string(whole(Stats::P_DEF)));
    SetText(textMDefValue, std::to_string(whole(Stats::M_DEF)));
    SetText(textcharacterName, lobby::Tr("CharacterName/" + data.id));
    SetText(textHp, engine::NumberFormat::Format(whole(Stats::HP), "N0"));
    SetText(textMp, engine::NumberFormat::Format(whole(Stats::MP), "N0"));
    // From here on everything is read from the definition, so there is nothing to fill without
    // one.
    if (info == nullptr) return;
    const CharacterDatas::SkillInfo& skill = info->Get_ActiveSkillInfo();
    SetText(textSkillName, skill.Get_Name());
    SetText(textSkillDes, data.GetCharacterActiveSkillDesc(data.activeskill_level));
    if (engine::Image* icon = imgSkillIcon.Get()) assets.LoadAsset_Image(skill.Get_IconPath(), *icon, false);
    if (engine::Image* tribe = imgTribe.Get()) assets.LoadAsset_Image(info->Get_TribeIconPath(false), *tribe, false);
    if (engine::Image* job = imgJob.Get()) assets.LoadAsset_Image(info->Get_JobIconPath(false), *job, false);
    SetText(textTribe, lobby::Tr("Job_Tribe/" + info->tribe));
    SetText(textJob, lobby::Tr("Job_Tribe/" + info->job));
}

// Only references set in the template need remapping; the images and texts are found again by
// `FindParts` when the clone awakes.
void Panel_MazeCharacterDetail::OnCloned(const engine::CloneMap& map) {
    canvas = map.Remap(canvas);
    movingPanel = map.Remap(movingPanel);
    for (auto& icon : imgRankIcons) icon = map.Remap(icon);
}

// ---- UIPanel_Maze -------------------------------------------------------------------------------

Lobby* UIPanel_Maze::lob() { return lobby::FindInScene(lob_); }

UIPopup_StagePartySetting* UIPanel_Maze::popup_partySetting() { return lobby::FindInScene(popup_); }

bool UIPanel_Maze::IsMapId(std::string_view mapId) {
    constexpr std::string_view prefix = "MazeMap";
    // One to three digits must follow the prefix: "MazeMap7" passes, while "MazeMap",
    // "MazeMap1234" and "MazeMap/a" do not. Only the form is checked, so "MazeMap999" passes too
    // and is left to the load to settle.
    if (mapId.size() <= prefix.size() || mapId.size() > prefix.size() + 3 || !mapId.starts_with(prefix)) return false;
    return std::all_of(mapId.begin() + static_cast<std::ptrdiff_t>(prefix.size()), mapId.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Floor 1 stands in both when no maze data is there and when it holds no stage, as after a
// give-up.
int UIPanel_Maze::CurrentFloor() {
    const std::shared_ptr<pt::PtMazeMeta>& maze = UserDataManager::Instance().mazedata;
    return maze != nullptr && maze->has_stage() ? maze->stage().stage() : 1;
}

void UIPanel_Maze::Awake() {
    UIPanel::Awake();
    // The icons' order in the hierarchy becomes the order of the reward slots. Hidden ones have to
    // be included, because `SetRewards` hides unused icons.
    rewards.clear();
    for (ItemIcon* icon : GetGameObject().GetComponentsInChildren<ItemIcon>(true)) rewards.emplace_back(*icon);
}

void UIPanel_Maze::Start() {
    if (MazeDirecting* directing = mazedirecting.Get()) directing->Set();
}

// Shows one floor: first its table row and map, then the monsters, click areas, rewards and powers
// that depend on them, and the opening last. Each early return comes before `Open` and before the
// lobby closes, so a floor that cannot be built leaves the player in the lobby.
void UIPanel_Maze::Set(const MazeLineUp& shown) {
    lineup = shown;
    const int floor = CurrentFloor();
    const GameDataManager* data = GameDataManager::Instance();
    // Null when the floor has no row; `SetRewards`, `SetCombat` and `MakeStageInfo` each cope with
    // that, so it does not stop the panel.
    curData = data != nullptr ? data->Get_MazeStageInfo(floor) : nullptr;
    SetText(text_mazelevel, engine::Format(lobby::Tr("UI_Lobby/Maze_StageTitle"), floor,
                                           data != nullptr ? data->Get_MazeStageInfoCount() : 0));

    // The old map goes before the new id is checked, so a refused line-up does not leave the
    // previous floor's monsters clickable.
    DestroyMap();
    // The stored text comes from the server: its map id names one of the map templates, nothing
    // else of the folder.
    if (!IsMapId(lineup.mapId)) {
        PrintLog::LogError("[UIPanel_Maze] \"" + lineup.mapId + "\" is not a maze map");
        return;
    }
    const std::string address = kMapFolder + lineup.mapId;
    engine::GameObject* made = AddressablesManager::Instance()->Instantiate(address, mapSpawnSpot.Get());
    MazeMap* map = made != nullptr ? made->GetComponent<MazeMap>() : nullptr;
    if (made != nullptr) {
        // The object is remembered before its `MazeMap` is tested, so `DestroyMap` can also remove
        // one that lacks the component.
        mapObject_ = made;
        // The scale must be right before `SetMonsterClickObect` reads the spawn points' world
        // positions.
        KeepWorldScale(*made);
    }
    if (map == nullptr) {
        if (made != nullptr) PrintLog::LogError("[UIPanel_Maze] " + address + " has no MazeMap");
        DestroyMap();
        return;
    }
    curMap = map;

    // One entry per monster of the line-up, in the same order, including those that find no spawn
    // point; `OnClickMonster` relies on the matching index.
    datas.clear();
    for (const StageDatas::Character& monster : lineup.monsters.characters) {
        datas.push_back(std::make_shared<CharacterSettingData>(monster.id));
    }
    if (!map->SetMonsters(lineup.monsters.characters)) {
        DestroyMap();
        return;
    }
    SetMonsterClickObect(static_cast<int>(lineup.monsters.characters.size()));
    SetRewards();
    SetCombat();

    // A close still fading out (a run given up, a new one bought at once) would swallow the
    // opening and then hide the new floor: it ends here.
    const auto& stack = UIPanel::openpanels();
    // A panel that still reports open but is no longer in the stack is one on its way out; one
    // that is in the stack is simply refilled and keeps its alpha.
    const bool stacked = std::any_of(stack.begin(), stack.end(), [this](const auto& panel) { return panel.Is(this); });
    if (!stacked && IsOpen()) {
        KillFades();
        if (engine::CanvasGroup* group = canvasGroup()) group->SetAlpha(0.0f);
    }
    Open();
    if (MazeDirecting* directing = mazedirecting.Get()) directing->PlayDirecting();
    // `Close` is the counterpart and opens the lobby again.
    if (Lobby* lobby = lob()) lobby->Close();
    TutorialHooks::TutorialManager().StartTutorial(kTutorialKey);
}

void UIPanel_Maze::SetMonsterClickObect(int count) {
    // The buttons are collected on first use. An area without a button still gets an empty entry,
    // so `buttons[i]` belongs to `recttransforms[i]`.
    if (buttons.empty()) {
        for (const engine::Ref<engine::RectTransform>& area : recttransforms) {
            engine::RectTransform* live = area.Get();
            engine::Button* button = live != nullptr ? live->GetGameObject().GetComponent<engine::Button>() : nullptr;
            buttons.push_back(button != nullptr ? engine::Ref<engine::Button>(*button) : engine::Ref<engine::Button>());
        }
    }
    MazeMap* map = curMap.Get();
    const std::size_t spots = map != nullptr ? map->transforms.size() : 0;
    if (spots > recttransforms.size()) {
        PrintLog::LogWarning(
            engine::Format("[UIPanel_Maze] {0} spawn points, {1} click areas", spots, recttransforms.size()));
    }
    engine::Camera* mapCamera = map != nullptr ? map->cam.Get() : nullptr;
    engine::RectTransform* panel = rt.Get();
    for (std::size_t i = 0; i < recttransforms.size(); ++i) {
        engine::RectTransform* area = recttransforms[i].Get();
        if (area == nullptr) continue;
        // An area needs both a spawn point and a monster: 5 monsters on 12 points show areas 0 to
        // 4, 8 monsters on 6 points show 0 to 5. The others are switched off, as they may be on
        // from the last floor.
        const bool shown = i < spots && static_cast<int>(i) < count;
        area->GetGameObject().SetActive(shown);
        engine::GameObject* spot = shown ? map->transforms[i].Get() : nullptr;
        if (spot == nullptr || mapCamera == nullptr || panel == nullptr) continue;
        // Two cameras are involved: the map's own turns the spawn point into a screen point, and
        // the one the panel is drawn with turns that into the panel's coordinates.
        const engine::Vector3 screen = mapCamera->WorldToScreenPoint(spot->GetTransform().Position());
        area->SetAnchoredPosition(engine::UiSpace::ScreenToLocal(*panel, {screen.x, screen.y},
                                                                 engine::UiSpace::CameraFor(panel->GetGameObject())));
    }
}

// All slots are emptied and hidden first, so a floor with fewer rewards shows nothing of the one
// before. The floor's items then fill the slots in order, and a special floor adds the hidden
// reward after them.
void UIPanel_Maze::SetRewards() {
    for (const engine::Ref<ItemIcon>& ref : rewards) {
        if (ItemIcon* icon = ref.Get()) {
            icon->Clear();
            icon->SetVisible(false);
        }
    }
    std::size_t next = 0;
    if (curData != nullptr && curData->Reward() != nullptr) {
        for (const GoodsInfo::Item& item : GoodsInfo::GoodsDataWithType(*curData->Reward()).itemlist) {
            // Items beyond the last slot are not shown.
            if (next >= rewards.size()) break;
            if (ItemIcon* icon = rewards[next].Get()) {
                icon->Set(item);
                icon->SetVisible(true);
            }
            // The slot is used up even if its icon is gone, so items keep their own positions.
            ++next;
        }
    }
    const std::shared_ptr<pt::PtMazeMeta>& maze = UserDataManager::Instance().mazedata;
    const bool special = maze != nullptr && maze->has_stage() && maze->stage().isspecial();
    // With 3 items and 5 slots the hidden reward takes slot 3; when the items fill every slot it
    // is left out.
    if (special && next < rewards.size()) {
        if (ItemIcon* icon = rewards[next].Get()) {
            icon->Set(sprite_hiddenReward, 0);
            icon->SetVisible(true);
        }
    }
}

// The player's power is the sum of `overall` over party preset 0: members of 1200 and 800 show as
// 2,000. Without that preset it is 0, as is the required power without a floor row.
void UIPanel_Maze::SetCombat() {
    const UserDataManager& user = UserDataManager::Instance();
    std::int64_t power = 0;
    if (const std::vector<std::string>* party = user.Get_PartyPreset(0)) {
        // Ids the roster does not hold count nothing.
        for (const std::string& id : *party) {
            if (auto record = user.Get_CharacterData(std::string_view(id))) power += record->overall;
        }
    }
    SetText(text_usercombat, engine::NumberFormat::Format(power, "N0"));
    SetText(text_requiredcombat, engine::NumberFormat::Format(curData != nullptr ? curData->Combat() : 0, "N0"));
}

void UIPanel_Maze::OnClickMonster(int index) {
    MazeMap* map = curMap.Get();
    // The index is checked against the standing monsters, which may be fewer than the line-up, and
    // against `datas`. The line-up needs no check of its own, since `datas` has one entry for each
    // of its characters.
    if (index < 0 || map == nullptr || static_cast<std::size_t>(index) >= map->monsters.size() ||
        static_cast<std::size_t>(index) >= datas.size()) {
        return;
    }
    Panel_MazeCharacterDetail* panel = detail.Get();
    if (panel == nullptr) return;
    panel->Open();
    panel->SetResources(*datas[static_cast<std::size_t>(index)],
                        lineup.monsters.characters[static_cast<std::size_t>(index)].rank);
}

// Puts the floor into the form of an ordinary stage with a single round that holds the whole
// line-up. Without a floor row or map info the matching fields keep their defaults.
StageDatas::StageInfo UIPanel_Maze::MakeStageInfo() const {
    StageDatas::StageInfo info;
    if (curData != nullptr) {
        info.id = curData->Stage();
        info.combat = curData->Combat();
        if (curData->Reward() != nullptr) info.reward = *curData->Reward();
    }
    const MazeMap* map = curMap.Get();
    if (const MazeMapInfo* mapInfo = map != nullptr ? map->mapinfo.Get() : nullptr) info.mapinfo = mapInfo->mapinfo;
    StageDatas::Round round;
    round.characters = lineup.monsters.characters;
    info.battleinfo.rounds.push_back(std::move(round));
    return info;
}

void UIPanel_Maze::OnClickReady() {
    UIPopup_StagePartySetting* popup = popup_partySetting();
    if (popup == nullptr) {
        PrintLog::LogError("[UIPanel_Maze] no stage party popup in the scene");
        return;
    }
    // The stage is put together anew at each click, so the popup gets the line-up and floor shown
    // now.
    popup->Set(MakeStageInfo());
}

void UIPanel_Maze::OnClickGiveUp() {
    // The answer and the server's reply both come later, when the panel may be gone; the callbacks
    // hold a reference they can test instead of `this`.
    engine::Ref<UIPanel_Maze> self(*this);
    lobby::QueueYesNo("MessageBox/Title_MazeGiveup", "MessageBox/Desc_MazeGiveup", [self](bool yes) {
        if (!yes || self.Get() == nullptr) return;
        RestAPIRequest::Instance()->Req_MazeGiveup([self](const pt::PtResponse&) {
            // The local stage is cleared only once the reply has come, and even if the panel is
            // gone by then, so `CurrentFloor` and `SetRewards` no longer see the abandoned run.
            if (const std::shared_ptr<pt::PtMazeMeta>& maze = UserDataManager::Instance().mazedata) maze->clear_stage();
            if (UIPanel_Maze* panel = self.Get()) panel->Close();
        });
    });
}

void UIPanel_Maze::Close() {
    if (Lobby* lobby = lob()) lobby->Open();
    // The map is a world object with its own camera and would not fade with the canvas, so it goes
    // at once, before the panel's own close.
    DestroyMap();
    UIPanel::Close();
}

// Works from the object and not from `curMap`, so a template without a `MazeMap` is removed as
// well. With no map it only resets the references, which lets `Set` call it freely.
void UIPanel_Maze::DestroyMap() {
    if (engine::GameObject* map = mapObject_.Get()) {
        // The map's camera leaves the letterbox now, not at the end of the frame.
        if (MazeMap* live = map->GetComponent<MazeMap>()) {
            live->ClearMonsters();
            if (engine::Camera* camera = live->cam.Get()) engine::Letterbox::Leave(*camera);
        }
        engine::Destroy(*map);
    }
    // Destruction waits for the end of the frame, so the references are emptied by hand; a click
    // in the same frame then finds no map.
    mapObject_ = {};
    curMap = {};
}

// Template references are remapped, while what is made at run time starts empty: `Awake` refills
// `rewards`, `SetMonsterClickObect` the buttons and `Set` the rest. Keeping `mapObject_` would let
// the clone destroy the source's map.
void UIPanel_Maze::OnCloned(const engine::CloneMap& map) {
    for (auto& area : recttransforms) area = map.Remap(area);
    buttons.clear();
    rt = map.Remap(rt);
    text_usercombat = map.Remap(text_usercombat);
    text_requiredcombat = map.Remap(text_requiredcombat);
    text_mazelevel = map.Remap(text_mazelevel);
    rewards.clear();
    mapSpawnSpot = map.Remap(mapSpawnSpot);
    detail = map.Remap(detail);
    mazedirecting = map.Remap(mazedirecting);
    datas.clear();
    curMap = {};
    curData = nullptr;
    lob_ = {};
    popup_ = {};
    mapObject_ = {};
}

}  // namespace plumvale
