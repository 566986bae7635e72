// Registration of the battle scene's component types with their fields and operations.
#include "battle_scene/BattleSceneComponentTypes.h"

#include <string>
#include <vector>

#include "battle_scene/ArrowPointer.h"
#include "battle_scene/BattleHud.h"
#include "battle_scene/BattleLogManager.h"
#include "battle_scene/BattleLogNode.h"
#include "battle_scene/BoardPresentation.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/CharacterDirecting.h"
#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/CharacterTile.h"
#include "battle_scene/DirectingGraph.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/FighterRoundPiece.h"
#include "battle_scene/HandSlot.h"
#include "battle_scene/HeadlessBoardTiles.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/InteractiveCanvas.h"
#include "battle_scene/PanelBottomReady.h"
#include "battle_scene/PanelBottomRun.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelCharacterDetail.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelOption.h"
#include "battle_scene/PanelSynergyDetail.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/RoundProgress.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/SidePanelTweener.h"
#include "battle_scene/StageRewardItemNode.h"
#include "battle_scene/StatusProfileCard.h"
#include "battle_scene/SynergyManager.h"
#include "battle_scene/SynergyNodes.h"
#include "battle_scene/TutorialBlockText.h"
#include "battle_scene/UIConditionStatus.h"
#include "battle_scene/UIInGameWealth.h"
#include "battle_scene/UISellCharacter.h"
#include "battle_scene/UISynergy.h"
#include "battle_scene/UI_BossStatus.h"
#include "battle_scene/UserCostManager.h"
#include "battle_scene/VisualSimulatorLoader.h"
#include "battle_view/BattleViewComponentTypes.h"
#include "engine/assets/registry/ComponentRegistry.h"
#include "engine/media/SoundClipField.h"
#include "ui/RewardItemIcon.h"
#include "ui/TweenButton.h"
#include "ui/UiComponentTypes.h"
#include "ui/VolumeControl.h"

namespace engine {

/// One directed object of the battle scene's directing: its key and an object of the same file.
template <>
struct FieldCodec<plumvale::DirectingObjectData> {
    // The form between reading and building: the key is already final, while the target is still
    // the stored form of a reference, because the object it names exists only once the template is
    // built.
    struct Stored {
        std::string key;
        FieldCodec<Ref<GameObject>>::Stored target;
    };
    static std::string TypeName() { return "directed object"; }
    // Parses one entry without creating anything. An entry may leave out "target", which keeps the
    // stored reference in its default state; a member other than "key" and "target" is handed to
    // the strict check as unknown.
    static Stored Read(const nlohmann::json& value, TemplateReadContext& context) {
        detail::CheckKnownMembers(value, {"key", "target"});
        Stored stored;
        strict_json::ReadField(value, "key", stored.key);
        auto target = value.find("target");
        if (target != value.end()) {
            // The inner codec does not know under which member it was called, so its JSON error is
            // passed on together with the name "target".
            try {
                stored.target = FieldCodec<Ref<GameObject>>::Read(*target, context);
            } catch (const nlohmann::json::exception& e) {
                strict_json::Rethrow("target", e);
            }
        }
        return stored;
    }
    // Turns the stored form into the real one with the help of the build context. The stored form
    // is only read, so one parsed entry can serve several builds.
    static plumvale::DirectingObjectData Resolve(const Stored& stored, const TemplateBuildContext& build) {
        plumvale::DirectingObjectData data;
        data.key = stored.key;
        data.value.target = FieldCodec<Ref<GameObject>>::Resolve(stored.target, build);
        return data;
    }
    // Ignores the object and gives JSON null for every value.
    static nlohmann::json Describe(const plumvale::DirectingObjectData&) { return nullptr; }
};

}  // namespace engine

namespace plumvale {
namespace {

using engine::ComponentRegistry;

// Registers the flow, the board, the hand and their helpers. Each string is the name by which data
// refers to a type, field or operation, so it must stay the same when the C++ member behind it is
// renamed.
void RegisterBoard() {
    // `OnRoundStart` is exposed as an operation, so it can be started by name as well as by a
    // direct call.
    ComponentRegistry::Register<InGameFlowManager>("InGameFlowManager")
        .Field("directingManager", &InGameFlowManager::directingManager)
        .Field("sfx_victoryonshot", &InGameFlowManager::sfx_victoryonshot)
        .Operation("OnRoundStart", &InGameFlowManager::OnRoundStart);
    // Registered by name alone: this type takes no values from data, as is also the case for the
    // other registrations here without `Field` or `Operation`.
    ComponentRegistry::Register<InGameCharacterManager>("InGameCharacterManager");
    ComponentRegistry::Register<HeadlessBoardTiles>("HeadlessBoardTiles");
    // The name comes from the class's own constant, so code that uses the constant and the
    // registration cannot drift apart.
    ComponentRegistry::Register<CharacterTile>(CharacterTile::kComponentName)
        .Field("TileNum", &CharacterTile::TileNum)
        .Field("baseColor", &CharacterTile::baseColor, engine::Color::White())
        .Field("focusColor", &CharacterTile::focusColor, engine::Color::White());
    ComponentRegistry::Register<CharacterSpawner>("CharacterSpawner");
    ComponentRegistry::Register<FighterRoundPiece>("FighterRoundPiece");
    ComponentRegistry::Register<HeadlessRankUpEffect>("HeadlessRankUpEffect");
    ComponentRegistry::Register<UserCostManager>("UserCostManager").Field("textCost", &UserCostManager::textCost);
    ComponentRegistry::Register<HandSlot>("HandSlot").Field("index", &HandSlot::index);
    ComponentRegistry::Register<UIUserHand>("UIUserHand");
    // The two material values are registered with 0.06 and 0.02, and both are floats like the
    // other decimal values in these registrations; `tutorialSteps` is given without such a value.
    ComponentRegistry::Register<ArrowPointer>("ArrowPointer")
        .Field("materialmove", &ArrowPointer::materialmove, 0.06f)
        .Field("materialLength", &ArrowPointer::materialLength, 0.02f)
        .Field("tutorialSteps", &ArrowPointer::tutorialSteps);
    ComponentRegistry::Register<UIInGameWealth>("UIInGameWealth")
        .Field("TextCharacterCount", &UIInGameWealth::TextCharacterCount);
    ComponentRegistry::Register<VisualSimulatorLoader>("VisualSimulatorLoader");
    ComponentRegistry::Register<SimulatorEntry>("SimulatorEntry");
}

void RegisterShop() {
    // The registration is kept in a variable because `PanelFields` takes it as an argument. That
    // helper adds what the panels share and returns something the panel's own fields can be
    // chained to, so it comes first in the chain.
    auto shop = ComponentRegistry::Register<PanelCharacterBuy>("PanelCharacterBuy");
    PanelFields(shop)
        .Field("text_cost", &PanelCharacterBuy::text_cost)
        .Field("sFx_refresh", &PanelCharacterBuy::sFx_refresh)
        .Field("button_refresh", &PanelCharacterBuy::button_refresh)
        .Setter<std::vector<std::string>>("custombuylist",
                                          [](PanelCharacterBuy& panel, const std::vector<std::string>& ids) {
                                              // Data gives one flat list, the panel holds rows of
                                              // six: index 7 goes to row 7 / 6 = 1, column 7 % 6 =
                                              // 1. Entries from the 13th on are ignored, and a
                                              // shorter list leaves the remaining slots as they
                                              // were.
                                              for (std::size_t i = 0; i < ids.size() && i < 12; ++i) {
                                                  panel.custombuylist[i / 6][i % 6] = ids[i];
                                              }
                                          })
        .Operation("OnClickedRefreshButton", &PanelCharacterBuy::OnClickedRefreshButton)
        .Operation("OnClickedLockBtn", &PanelCharacterBuy::OnClickedLockBtn)
        .Operation("OnClickedRefreshButton_Tutorial", &PanelCharacterBuy::OnClickedRefreshButton_Tutorial);
    // The battle log's side slide uses this component: `BattleLogManager` looks for it on its own
    // object when it wakes, and opens and closes without a slide when it is missing.
    ComponentRegistry::Register<SidePanelTweener>("SidePanelTweener")
        .Field("MoveAmount", &SidePanelTweener::MoveAmount, 200)
        .Field("Side", &SidePanelTweener::Side, SidePanelTweener::Direct_Side::Left)
        .Field("duration_Open", &SidePanelTweener::duration_Open, 0.3f)
        .Field("duration_Close", &SidePanelTweener::duration_Close, 0.3f);
    // Buying is exposed as the operation `AddCharacterOnHand`; the node's grade effects and its
    // sound come from data.
    ComponentRegistry::Register<CharacterBuyNode>("CharacterBuyNode")
        .Field("gradeEffects", &CharacterBuyNode::gradeEffects)
        .Field("sFx_buy", &CharacterBuyNode::sFx_buy)
        .Operation("AddCharacterOnHand", &CharacterBuyNode::AddCharacterOnHand);
    // A panel like the shop, so it gets the shared panel fields too. Its focus and unfocus
    // handlers are operations, which lets them be triggered by name.
    auto sell = ComponentRegistry::Register<UISellCharacter>("UISellCharacter");
    PanelFields(sell)
        .Field("Image", &UISellCharacter::Image)
        .Field("FocusColor", &UISellCharacter::FocusColor, engine::Color::White())
        .Field("sfx_sell", &UISellCharacter::sfx_sell)
        .Operation("OnFocus", &UISellCharacter::OnFocus)
        .Operation("UnFocus", &UISellCharacter::UnFocus);
}

// Registers the types that direct the stage. `InitStageObjects` sits on the manager, and the codec
// for directed objects at the top describes how one key and target pair is read.
void RegisterDirecting() {
    ComponentRegistry::Register<DirectingManager>("DirectingManager")
        .Field("InitStageObjects", &DirectingManager::InitStageObjects)
        .Field("sfx_battle_start", &DirectingManager::sfx_battle_start)
        .Operation("OnDirectingEnd", &DirectingManager::OnDirectingEnd)
        .Operation("PlayBattleStartSFX", &DirectingManager::PlayBattleStartSFX);
    ComponentRegistry::Register<DirectingGraph>("DirectingGraph");
    // The only directing type here whose field comes with a number: a delay of 0.2.
    ComponentRegistry::Register<CharacterDirecting>("CharacterDirecting")
        .Field("delay", &CharacterDirecting::delay, 0.2f);
    ComponentRegistry::Register<TutorialBlockText>("TutorialBlockText").Field("text", &TutorialBlockText::text);
}

// Registers the HUD's parts. `BattleHud` finds most of them by type at run time, so a scene needs
// the components to exist but no references from the HUD to them.
void RegisterHud() {
    // No fields are registered, because the HUD's lookups are private and fill themselves on first
    // use.
    ComponentRegistry::Register<BattleHud>("BattleHud");

    // The variable lets the registration go on after the chain ends: the curve is added through
    // the helper `CurveField`, which takes the registration as its first argument.
    auto ready = ComponentRegistry::Register<PanelBottomReady>("PanelBottomReady");
    ready.Field("animationTime", &PanelBottomReady::animationTime, 0.25f)
        .Field("yValue", &PanelBottomReady::yValue, -250.0f)
        .Operation("Open", &PanelBottomReady::Open)
        .Operation("Close", &PanelBottomReady::Close);
    // Curves go through their own helper instead of `Field`; a new curve member should follow the
    // same path as those of the run panel and the boss banner.
    CurveField(ready, "showupCurve", &PanelBottomReady::showupCurve);

    // Uses the same distance, -250, and the same time, 0.25, as the ready panel, though its time
    // field is called `duration` and not `animationTime`. Changing one panel's motion does not
    // change the other's.
    auto run = ComponentRegistry::Register<PanelBottomRun>("PanelBottomRun");
    run.Field("arroweffect", &PanelBottomRun::arroweffect)
        .Field("cardeffect", &PanelBottomRun::cardeffect)
        .Field("yValue", &PanelBottomRun::yValue, -250.0f)
        .Field("duration", &PanelBottomRun::duration, 0.25f)
        .Operation("Open", &PanelBottomRun::Open)
        .Operation("Close", &PanelBottomRun::Close)
        .Operation("HideArrow", &PanelBottomRun::HideArrow);
    CurveField(run, "curve_showup", &PanelBottomRun::curve_showup);

    // `Grayscale` is passed as a `std::string`, since a bare literal would arrive as a character
    // pointer and not as a string object.
    auto card = ComponentRegistry::Register<StatusProfileCard>("StatusProfileCard");
    card.Field("image_character", &StatusProfileCard::image_character)
        .Field("effectTargetIndex", &StatusProfileCard::effectTargetIndex)
        .Field("grayscale", &StatusProfileCard::grayscale, std::string("Grayscale"));
    // Array members are registered through `ArrayField`, apart from the chain of single fields.
    ArrayField(card, "image_ranks", &StatusProfileCard::image_ranks);

    // Both bar timings, the delay and the progress duration, are registered with 0.2, and the size
    // with 100 by 10.
    auto bars = ComponentRegistry::Register<UIConditionStatus>("UIConditionStatus");
    bars.Field("size_x", &UIConditionStatus::size_x, 100.0f)
        .Field("size_y", &UIConditionStatus::size_y, 10.0f)
        .Field("Mp", &UIConditionStatus::Mp)
        .Field("DirectDelay", &UIConditionStatus::DirectDelay, 0.2f)
        .Field("DirectProgressDuration", &UIConditionStatus::DirectProgressDuration, 0.2f);
    // An easing kind has its own helper as well; it is registered here with `Linear`.
    EaseField(bars, "easeType", &UIConditionStatus::easeType, engine::Ease::Linear);

    // The banner that `BattleHud::ShowBoss` searches for, even while inactive. Its icon uses two
    // curves, for rotation and scale, and its bar a third; the two durations are separate fields,
    // so they can be tuned independently.
    auto boss = ComponentRegistry::Register<UI_BossStatus>("UI_BossStatus");
    boss.Field("image_character", &UI_BossStatus::image_character)
        .Field("grayscale", &UI_BossStatus::grayscale, std::string("Grayscale"))
        .Field("duration_icon", &UI_BossStatus::duration_icon, 0.5f)
        .Field("duration_bar", &UI_BossStatus::duration_bar, 0.5f);
    CurveField(boss, "curve_icon_rotation", &UI_BossStatus::curve_icon_rotation);
    CurveField(boss, "curve_icon_scale", &UI_BossStatus::curve_icon_scale);
    CurveField(boss, "curve_bar", &UI_BossStatus::curve_bar);

    // Receives the round count through `BattleHud::SetRoundProgress`; only the icon sprite comes
    // from data.
    ComponentRegistry::Register<RoundProgress>("RoundProgress")
        .Field("SpriteRoundIcon", &RoundProgress::SpriteRoundIcon);

    // `nodePrefab` has to be set for the log to show anything: without it `CreateNodes` clears the
    // old rows and stops. The tabs and the layout are not registered, as the manager finds them
    // itself when it wakes.
    auto log = ComponentRegistry::Register<BattleLogManager>("BattleLogManager");
    PanelFields(log)
        .Field("nodePrefab", &BattleLogManager::nodePrefab)
        .Operation("ChangeLogType", &BattleLogManager::ChangeLogType);
    // The row's public references are deliberately absent from the registration, since `FindParts`
    // assigns all of them from the object's children when the row wakes and would overwrite values
    // from data.
    ComponentRegistry::Register<BattleLogNode>("BattleLogNode");

    // The panel that `BattleHud` closes only while it is open and switches to its tutorial press
    // through `SetTutorial`.
    auto detail = ComponentRegistry::Register<PanelCharacterDetail>("PanelCharacterDetail");
    PanelFields(detail)
        .Field("shadow_left", &PanelCharacterDetail::shadow_left)
        .Field("shadow_right", &PanelCharacterDetail::shadow_right)
        .Field("closeDuration", &PanelCharacterDetail::closeDuration, 0.17f);
    ArrayField(detail, "vOffsetPos", &PanelCharacterDetail::vOffsetPos);

    // The class lives in the nested namespace `InGameVisual`, but its registered name is the bare
    // class name.
    ComponentRegistry::Register<InGameVisual::SynergyManager>("SynergyManager");
    // The icon nodes, the detail nodes and the step colours are arrays and therefore follow the
    // chain as `ArrayField` calls. The types of the nodes are registered separately just below.
    auto synergy = ComponentRegistry::Register<UISynergy>("UISynergy");
    synergy.Field("toggle_synergy", &UISynergy::toggle_synergy)
        .Field("image_nosynergy", &UISynergy::image_nosynergy)
        .Operation("OnValueChangedSynergyToggle", &UISynergy::OnValueChangedSynergyToggle);
    ArrayField(synergy, "nodes_icon", &UISynergy::nodes_icon);
    ArrayField(synergy, "nodes_detail", &UISynergy::nodes_detail);
    ArrayField(synergy, "StepColor", &UISynergy::StepColor);
    ComponentRegistry::Register<SynergyIconNode>("SynergyIconNode").Field("CgContent", &SynergyIconNode::CgContent);
    ComponentRegistry::Register<SynergyDetailNode>("SynergyDetailNode");
    // Each of the two toggles, friend and enemy, has its own handler among the operations, so a
    // toggle has to be connected to the matching name.
    auto synergyPanel = ComponentRegistry::Register<PanelSynergyDetail>("PanelSynergyDetail");
    PanelFields(synergyPanel)
        .Field("toggle_friend", &PanelSynergyDetail::toggle_friend)
        .Field("toggle_enemy", &PanelSynergyDetail::toggle_enemy)
        .Operation("OnFriendValueChanged", &PanelSynergyDetail::OnFriendValueChanged)
        .Operation("OnEnemyValueChanged", &PanelSynergyDetail::OnEnemyValueChanged);

    // Sound has four handlers: an on/off switch and a volume for music, and the same pair for
    // effects. Connecting a slider to a switch's handler would call the wrong operation, so the
    // `Volume` suffix matters.
    auto options = ComponentRegistry::Register<PanelOption>("PanelOption");
    PanelFields(options)
        .Field("volume_bgm", &PanelOption::volume_bgm)
        .Field("volume_audio", &PanelOption::volume_audio)
        .Field("toggle_bgm", &PanelOption::toggle_bgm)
        .Field("toggle_audio", &PanelOption::toggle_audio)
        .Operation("OnChange_BGM", &PanelOption::OnChange_BGM)
        .Operation("OnChange_AudioFX", &PanelOption::OnChange_AudioFX)
        .Operation("OnChange_ZoomEffect", &PanelOption::OnChange_ZoomEffect)
        .Operation("OnChange_BGMVolume", &PanelOption::OnChange_BGMVolume)
        .Operation("OnChange_AudioFXVolume", &PanelOption::OnChange_AudioFXVolume)
        .Operation("OnClickedGiveUp", &PanelOption::OnClickedGiveUp);
    // The zoom toggles form an array but share a single operation, `OnChange_ZoomEffect`.
    ArrayField(options, "toggles_zoom", &PanelOption::toggles_zoom);
}

// Registers the panels that end a battle. Their callbacks, such as `onRetry` and `onReturn`, are
// not fields: `BattleHud::BindResults` assigns them at run time, so data only connects buttons to
// the operations listed here.
void RegisterResults() {
    // The largest panel of the group: three button objects, the reward grid with its icon
    // template, two spines, and the texts and slider for level and experience. The operations
    // cover the skip and the three buttons.
    auto victory = ComponentRegistry::Register<PanelVictory>("PanelVictory");
    PanelFields(victory)
        .Field("prefab_rewardIcon", &PanelVictory::prefab_rewardIcon)
        .Field("tf_panel", &PanelVictory::tf_panel)
        .Field("tf_btnRetry", &PanelVictory::tf_btnRetry)
        .Field("tf_btnGoBack", &PanelVictory::tf_btnGoBack)
        .Field("tf_btnNext", &PanelVictory::tf_btnNext)
        .Field("tf_layoutGrid", &PanelVictory::tf_layoutGrid)
        .Field("spine_curtain", &PanelVictory::spine_curtain)
        .Field("spine_popup", &PanelVictory::spine_popup)
        .Field("text_userLevel", &PanelVictory::text_userLevel)
        .Field("text_SP", &PanelVictory::text_SP)
        .Field("text_progressExp", &PanelVictory::text_progressExp)
        .Field("text_exp", &PanelVictory::text_exp)
        .Field("sliderExp", &PanelVictory::sliderExp)
        .Operation("SkipAllDirecting", &PanelVictory::SkipAllDirecting)
        .Operation("OnClickedRetry", &PanelVictory::OnClickedRetry)
        .Operation("OnClickReturnLobby", &PanelVictory::OnClickReturnLobby)
        .Operation("OnClickNext", &PanelVictory::OnClickNext);
    // A reward entry of its own type; it is registered without the shared panel fields because it
    // is a node and not a panel.
    ComponentRegistry::Register<StageRewardItemNode>("StageRewardItemNode")
        .Field("img_first", &StageRewardItemNode::img_first)
        .Field("text_first", &StageRewardItemNode::text_first)
        .Field("itemicon", &StageRewardItemNode::itemicon)
        .Field("particlesystem", &StageRewardItemNode::particlesystem);

    // The operation name ending in "Paenl" matches the method's spelling. Correcting one string
    // alone would cut off any button that refers to it.
    auto defeat = ComponentRegistry::Register<PanelDefeat>("PanelDefeat");
    PanelFields(defeat)
        .Field("spine_char", &PanelDefeat::spine_char)
        .Field("spine_curtain", &PanelDefeat::spine_curtain)
        .Field("text_SP", &PanelDefeat::text_SP)
        .Field("btnGoCM", &PanelDefeat::btnGoCM)
        .Field("btnRetry", &PanelDefeat::btnRetry)
        .Operation("OnClickedRetry", &PanelDefeat::OnClickedRetry)
        .Operation("OnClickReturnLobby", &PanelDefeat::OnClickReturnLobby)
        .Operation("OnClickOpenCharacterManagementPaenl", &PanelDefeat::OnClickOpenCharacterManagementPaenl);
    // Has a single operation and no fields of its own. The lobby action it holds,
    // `action_load_lobby`, is set by `BattleHud::BindResults`.
    auto giveUp = ComponentRegistry::Register<PanelGiveup>("PanelGiveup");
    PanelFields(giveUp).Operation("OnClickedAcceptForgive", &PanelGiveup::OnClickedAcceptForgive);
}

void RegisterLoader() {
    // Registered under the constant `kObjectName`, so the component's name follows the object name
    // used by the class. The fade duration is given as the integer 1, unlike the float durations
    // elsewhere.
    ComponentRegistry::Register<SceneLoadScreen>(SceneLoadScreen::kObjectName)
        .Field("interactiveCanvas", &SceneLoadScreen::interactiveCanvas)
        .Field("fadeDuration", &SceneLoadScreen::fadeDuration, 1);
    // The canvas that `SceneLoadScreen` refers to through its `interactiveCanvas` field, which is
    // why both are registered together.
    ComponentRegistry::Register<InteractiveCanvas>("InteractiveCanvas")
        .Field("cG", &InteractiveCanvas::cG)
        .Field("spineCharacter", &InteractiveCanvas::spineCharacter)
        .Field("textspine", &InteractiveCanvas::textspine)
        .Operation("ClickSpine", &InteractiveCanvas::ClickSpine);
}

}  // namespace

// Can be called from several places: the first call registers everything and later ones return at
// once. The flag is a plain bool without a lock, so calls must not overlap on different threads.
void RegisterBattleSceneComponentTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that comes back here during registration returns
    // instead of registering the types twice.
    registered = true;
    // Brings in the battle view's types as well, so a caller needs only this one function for both
    // sets.
    RegisterBattleViewComponentTypes();
    RegisterBoard();
    RegisterShop();
    RegisterDirecting();
    RegisterHud();
    RegisterResults();
    RegisterLoader();
}

}  // namespace plumvale
