// The battle loader: preload lists, the load routines and the loading canvas.
#include "battle_scene/SceneLoadScreen.h"

#include <optional>
#include <utility>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/BattleSceneComponentTypes.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/IBattleEntries.h"
#include "battle_scene/IDirectingFlow.h"
#include "battle_scene/RoundFlowEntries.h"
#include "core/PrintLog.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"

namespace plumvale {
namespace {

// Carries a battle or lobby load across a scene change behind a loading canvas. The battle entry
// points collect a PreloadSet and start LoadInGameRoutine, which fades the canvas in, loads the
// scene, preloads sprites and objects, fades out and runs a callback between the steps. The
// battle's record reaches the round flow only in the last callback, through WithEntries.
// LoadLobbyRoutine takes the same path without a preload. Both routines share interactiveCanvas,
// prefab_canvas and loading_, so loads must not overlap.
constexpr const char* kBattleScene = "InGame";
constexpr const char* kLobbyScene = "Lobby";
constexpr const char* kRankUpEffects[] = {"SumTrail", "CardSelect", "Evolution2", "Evolution3"};
constexpr const char* kBasic = "Basic";

template <class T>
T* InScene() {
    return engine::Engine::Current().FindObjectOfType<T>();
}

// Runs `enter` on the loaded scene's entries, or logs that it has none.
template <class F>
void WithEntries(F&& enter) {
    // The wrapper lives until `enter` returns, so an object that Find stores in it stays valid
    // during the call. For that reason `enter` must not keep the entries' address.
    std::unique_ptr<RoundFlowEntries> wrapper;
    IBattleEntries* entries = RoundFlowEntries::Find(wrapper);
    if (entries == nullptr) {
        PrintLog::LogError("[SceneLoadScreen] the loaded scene has no round flow");
        return;
    }
    enter(*entries);
}

}  // namespace

SceneLoadScreen& SceneLoadScreen::FindOrCreate() {
    if (auto* existing = InScene<SceneLoadScreen>()) return *existing;
    return engine::GameObject::Create(kObjectName).AddComponent<SceneLoadScreen>();
}

std::string SceneLoadScreen::ScenePath(const std::string& sceneName) { return "Scenes/" + sceneName + ".scene"; }

void SceneLoadScreen::Awake() {
    // The battle scene's file and its templates hold the battle's components.
    RegisterBattleSceneComponentTypes();
    // Only a root object is kept across scene loads here; a loader nested under another object
    // shares its parent's lifetime.
    if (GetGameObject().Parent() == nullptr) engine::DontDestroyOnLoad(GetGameObject());
}

void SceneLoadScreen::CollectCharacter(const std::string& id, bool partyMember, PreloadSet& set) {
    const CharacterDatas::CharacterInfo* info = GameDataManager::Instance()->Get_CharacterInfo(id);
    // An id without a table entry adds nothing and does not stop the rest of the list.
    if (info == nullptr) return;
    // Both references are used side by side below, so PreloadSet has to keep its elements in place
    // when a second key is inserted, as std::map does.
    AssetPathList& sprites = set[PreloadKind::Sprite];
    AssetPathList& objects = set[PreloadKind::Object];
    const bool monster = info->CharacterType() == CharacterDatas::CharacterType::Monster;
    // The costume departs from the basic one only for a party member with an owned record. It
    // affects the spot data and the two effects; the big and mini cards are requested with the
    // basic costume in either case.
    std::string costume = kBasic;
    if (partyMember) {
        if (auto owned = UserDataManager::Instance().Get_CharacterData(id)) costume = owned->GetCurrentCostumeID();
    }
    sprites.Add(info->Get_TribeIconPath(false));
    sprites.Add(info->Get_JobIconPath(false));
    sprites.Add(info->Get_PathCardBig(kBasic));
    objects.Add(info->Get_PathSpine());
    objects.Add(info->Get_PathSpotSOData(costume));
    sprites.Add(info->Get_ActiveSkillInfo().Get_IconPath());
    objects.Add(info->Get_PathBasicAttackEffect(costume));
    objects.Add(info->Get_PathSkillEffect(costume));
    if (!monster) {
        // Walks the voices from 0 up to but not including End, so the enumerators have to stay
        // contiguous with End last.
        for (int voice = 0; voice < static_cast<int>(eIngameVoice::End); ++voice) {
            objects.Add(info->Get_PathIngameVoiceClip(static_cast<eIngameVoice>(voice)));
        }
    }
    // Ranks 1 to 3 add nine sprites for a playable character and six for a monster, which has no
    // in-game card.
    for (int rank = 1; rank <= 3; ++rank) {
        if (!monster) sprites.Add(info->Get_PathCardInGame(rank));
        sprites.Add(info->Get_PathCardMini(rank, kBasic));
        sprites.Add(info->Get_PathIllust(rank));
    }
}

void SceneLoadScreen::CollectLoadList(const std::vector<std::string>& party, const StageDatas::StageInfo& info,
                                      PreloadSet& set) {
    // Naming the key creates the sprite list, so it exists even when no character below adds to
    // it.
    set[PreloadKind::Sprite];
    AssetPathList& objects = set[PreloadKind::Object];
    objects.Add(kPieceTemplate);
    objects.Add(kBattleBgm);
    for (const std::string& id : party) CollectCharacter(id, true, set);
    // An enemy that appears in several rounds goes through the collection once for each
    // appearance.
    for (const StageDatas::Round& round : info.battleinfo.rounds) {
        for (const StageDatas::Character& enemy : round.characters) CollectCharacter(enemy.id, false, set);
    }
    // Each id of a round is optional; an empty one is skipped so that no path is built from it.
    for (const StageDatas::RoundResources& entry : info.mapinfo.RoundResources) {
        if (!entry.MapId.empty()) objects.Add(StageDatas::RoundResources::GetMapPath(entry.MapId));
        if (!entry.BGMId.empty()) objects.Add(StageDatas::RoundResources::GetBGMPath(entry.BGMId));
        if (!entry.VideoId.empty()) objects.Add(StageDatas::RoundResources::GetVideoPath(entry.VideoId));
    }
    // Gives paths such as "Ingame_Resources/Effects/SumTrail.prefab".
    for (const char* effect : kRankUpEffects) objects.Add(std::string(kRankUpEffectPath) + effect + ".prefab");
}

bool SceneLoadScreen::LoadCanvasPrefabAsync() {
    auto canvas = AddressablesManager::Instance()->LoadAsset<engine::ObjectTemplate>(kCanvasTemplate);
    if (canvas == nullptr) return false;
    // Recorded only after the load succeeded, because ReleaseCanvas takes a non-empty address as
    // the sign that there is a template to release.
    prefab_canvas = kCanvasTemplate;
    return true;
}

void SceneLoadScreen::MakeCanvas() {
    // A canvas that is still up is reused as it stands, with its figure and alpha unchanged.
    if (interactiveCanvas.Get() != nullptr) return;
    engine::GameObject* made = nullptr;
    if (LoadCanvasPrefabAsync()) made = AddressablesManager::Instance()->Instantiate(kCanvasTemplate, &GetGameObject());
    if (made == nullptr) return;
    auto* canvas = made->GetComponent<InteractiveCanvas>();
    // The template may come without either component, so both are added on demand before the
    // canvas is used.
    if (canvas == nullptr) canvas = &made->AddComponent<InteractiveCanvas>();
    if (made->GetComponent<engine::CanvasGroup>() == nullptr) made->AddComponent<engine::CanvasGroup>();
    interactiveCanvas = *canvas;
    const std::string represent = UserDataManager::Instance().represent_character.ValueOrEmpty();
    // The figure is the player's representative character if it is set and owned; otherwise the
    // default character's spine is shown, provided its table entry exists.
    auto owned = represent.empty() ? nullptr : UserDataManager::Instance().Get_CharacterData(represent);
    if (owned != nullptr) {
        canvas->SetResource(*owned);
    } else if (const auto* info = GameDataManager::Instance()->Get_CharacterInfo(UserDataManager::kDefaultCharacter)) {
        canvas->SetResource(info->Get_PathSpine());
    }
    // A new canvas starts invisible and lets clicks through; the fade-in raises the alpha and
    // turns the blocking on.
    if (engine::CanvasGroup* group = canvas->canvasGroup()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
    }
}

engine::Sequence SceneLoadScreen::FadeInOutInteractiveCanvas(bool show) {
    engine::Sequence seq = engine::Tweens::NewSequence();
    InteractiveCanvas* canvas = interactiveCanvas.Get();
    if (canvas == nullptr) return seq;
    const float to = show ? 1.0f : 0.0f;
    // Whole seconds: half of the default 1 s is 0 s, not 0.5 s.
    const float half = static_cast<float>(fadeDuration / 2);
    engine::CanvasGroup* group = canvas->canvasGroup();
    // Input is blocked from the start of the fade-in. The fade-out leaves the block on, so it
    // lasts until the canvas is destroyed.
    if (show && group != nullptr) group->blocksRaycasts = true;
    bool first = true;
    // The first tween opens the sequence and the later ones join it, so they all start together
    // whichever parts the canvas has.
    auto add = [&](const engine::Tween& tween) {
        if (first) {
            seq.Append(tween);
        } else {
            seq.Join(tween);
        }
        first = false;
    };
    // With the default duration of 1 the spines get a 0 s tween while the group fades over 1 s; a
    // duration of 3 would give them 1 s. Each tween holds a Ref and checks it on every step, since
    // the graphic may be destroyed before the tween ends. Only the alpha of the current tint is
    // replaced.
    for (engine::SkeletonGraphic* spine : {canvas->Spine(), canvas->TextSpine()}) {
        if (spine == nullptr) continue;
        engine::Ref<engine::SkeletonGraphic> ref(*spine);
        add(engine::Tweens::FromTo(
            [ref](float a) {
                if (ref.Get() == nullptr) return;
                engine::Color tint = ref->State().Tint();
                tint.a = a;
                ref->State().SetTint(tint);
            },
            spine->State().Tint().a, to, half));
    }
    if (group != nullptr) {
        engine::Ref<engine::CanvasGroup> ref(*group);
        add(engine::Tweens::FromTo(
            [ref](float a) {
                if (ref.Get() != nullptr) ref->SetAlpha(a);
            },
            group->Alpha(), to, static_cast<float>(fadeDuration)));
    }
    // With no spine and no group, a zero interval still gives the sequence one element.
    if (first) seq.AppendInterval(0.0f);
    // Appended, not joined, so the canvas goes only after the longest fade has ended.
    if (!show) seq.AppendCall([this] { ReleaseCanvas(); });
    return seq;
}

// The order matters: the tweens are killed while their targets still exist, and the object is
// destroyed last.
void SceneLoadScreen::ReleaseCanvas() {
    InteractiveCanvas* canvas = interactiveCanvas.Get();
    if (canvas != nullptr) {
        if (engine::SkeletonGraphic* figure = canvas->Spine()) engine::Tweens::Kill(*figure);
        if (engine::CanvasGroup* group = canvas->canvasGroup()) engine::Tweens::Kill(*group);
    }
    if (!prefab_canvas.empty()) AddressablesManager::Instance()->Release(prefab_canvas);
    // Clearing the address keeps a second call from releasing the same load again.
    prefab_canvas.clear();
    if (canvas != nullptr) engine::Destroy(canvas->GetGameObject());
    // An empty reference makes the next MakeCanvas build a new canvas instead of returning early.
    interactiveCanvas = nullptr;
}

// The waits capture the routine's locals by reference: GCC 12 destroys a by-value capture of a
// co_await'ed temporary twice.
engine::Routine SceneLoadScreen::LoadInGameRoutine(std::string sceneName, PreloadSet set, Action onSceneLoaded,
                                                   Action onAssetsLoaded, Action onFadedOut) {
    loading_ = true;
    MakeCanvas();
    co_await FadeInOutInteractiveCanvas(true).WaitForEnd();
    auto load = AddressablesManager::Instance()->LoadScene(ScenePath(sceneName), false);
    // A null load is not waited for; the routine goes on with its callbacks.
    if (load != nullptr) co_await engine::WaitUntil([&load] { return load->IsDone(); });
    if (onSceneLoaded) onSceneLoaded();
    // Counts finished preloads. The code relies on each of the two calls reporting once, so the
    // wait below ends at 2. The callbacks share ownership of the counter, which keeps it valid for
    // them whatever happens to the routine.
    auto counter = std::make_shared<int>(0);
    AddressablesManager::Instance()->PreLoadAssetsAsync<engine::Sprite>(set[PreloadKind::Sprite].GetList(),
                                                                        [counter] { ++*counter; });
    AddressablesManager::Instance()->PreLoadAssetsAsync(set[PreloadKind::Object].GetList(), [counter] { ++*counter; });
    co_await engine::WaitUntil([&counter] { return *counter > 1; });
    // Runs while the canvas still covers the screen, so the first background is set out of sight.
    if (onAssetsLoaded) onAssetsLoaded();
    co_await FadeInOutInteractiveCanvas(false).WaitForEnd();
    // Cleared before the last callback, so code called from there sees IsLoading() as false.
    loading_ = false;
    if (onFadedOut) onFadedOut();
}

engine::Routine SceneLoadScreen::LoadLobbyRoutine(Action onComplete, Action onFadeInComplete) {
    loading_ = true;
    MakeCanvas();
    co_await FadeInOutInteractiveCanvas(true).WaitForEnd();
    auto load = AddressablesManager::Instance()->LoadScene(ScenePath(kLobbyScene), false);
    if (load != nullptr) co_await engine::WaitUntil([&load] { return load->IsDone(); });
    if (onComplete) onComplete();
    co_await FadeInOutInteractiveCanvas(false).WaitForEnd();
    loading_ = false;
    if (onFadeInComplete) onFadeInComplete();
}

void SceneLoadScreen::StartBattleLoad(std::vector<std::string> party, const StageDatas::StageInfo& info,
                                      std::function<void()> onFadedOut) {
    PreloadSet set;
    CollectLoadList(party, info, set);
    // A copy, because `info` is only a reference and the callback runs long after this function
    // has returned.
    std::optional<StageDatas::RoundResources> first;
    if (!info.mapinfo.RoundResources.empty()) first = info.mapinfo.RoundResources.front();
    auto onSceneLoaded = [] {
        if (auto* directing = InScene<DirectingManager>()) directing->ResetStageInitDirecting();
    };
    auto onAssetsLoaded = [first] {
        // A stage without round resources still loads; only the background step is left out, with
        // an error logged.
        if (!first) {
            PrintLog::LogError("[SceneLoadScreen] the stage's map has no round resources");
            return;
        }
        if (auto* flow = InScene<IDirectingFlow>()) flow->SetBackgroundResources(*first);
    };
    StartRoutine(LoadInGameRoutine(kBattleScene, std::move(set), onSceneLoaded, onAssetsLoaded, std::move(onFadedOut)));
}

void SceneLoadScreen::LoadInGame(std::vector<std::string> party, StageDatas::StageInfo info, pt::PtStageType type,
                                 VillageDifficulty diff, std::int32_t startCost, std::string token) {
    // Party and info are captured by value because the hand-over happens after the fade-out. The
    // inner lambda may capture by reference, since WithEntries calls it before returning. The
    // token comes last here but first in the entry's arguments.
    StartBattleLoad(party, info, [party, info, type, diff, startCost, token] {
        WithEntries(
            [&](IBattleEntries& entries) { entries.SetLoadedStageDatas(token, party, info, type, diff, startCost); });
    });
}

void SceneLoadScreen::LoadInGameMaze(std::vector<std::string> party, StageDatas::StageInfo info, std::int32_t startCost,
                                     std::string token) {
    // The same load as a stage battle; the maze entry takes no stage type or difficulty.
    StartBattleLoad(party, info, [party, info, startCost, token] {
        WithEntries([&](IBattleEntries& entries) { entries.SetLoadedMazeDatas(token, party, info, startCost); });
    });
}

void SceneLoadScreen::LoadTutorial(std::vector<std::string> party, StageDatas::StageInfo info, pt::PtStageType type,
                                   VillageDifficulty diff, std::int32_t startCost, std::string token) {
    // Differs from LoadInGame only in the entry called at the end.
    StartBattleLoad(party, info, [party, info, type, diff, startCost, token] {
        WithEntries(
            [&](IBattleEntries& entries) { entries.SetLoadedTutorial(token, party, info, type, diff, startCost); });
    });
}

void SceneLoadScreen::LoadVisualSimul(std::shared_ptr<BattleMode_CharacterGroup> group_left,
                                      std::shared_ptr<BattleMode_CharacterGroup> group_right) {
    PreloadSet set;
    set[PreloadKind::Sprite];
    set[PreloadKind::Object].Add(kPieceTemplate);
    set[PreloadKind::Object].Add(kSimulatorMap);
    // A missing group is skipped. Both sides are collected as non-members, so owned costumes play
    // no part.
    for (const auto& group : {group_left, group_right}) {
        if (group == nullptr) continue;
        for (const auto& character : group->Get_AllCharacter(true)) CollectCharacter(character->uid, false, set);
    }
    // There is no stage info here, so both middle callbacks are null and the loader neither resets
    // the directing nor sets a background. The captured pointers keep the groups alive until the
    // hand-over.
    StartRoutine(LoadInGameRoutine(kBattleScene, std::move(set), nullptr, nullptr, [group_left, group_right] {
        WithEntries([&](IBattleEntries& entries) { entries.OnStartSimulator(group_left, group_right); });
    }));
}

void SceneLoadScreen::LoadLobbyScene(Action onComplete, Action onFadeInComplete) {
    StartRoutine(LoadLobbyRoutine(std::move(onComplete), std::move(onFadeInComplete)));
}

}  // namespace plumvale
