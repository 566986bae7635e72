// The client's battle: the scene's parts made in code and the player's goods before and after.
#include "app/client/ClientBattle.h"

#include <sstream>
#include <vector>

#include "app/client/ClientActions.h"
#include "battle_scene/ArrowPointer.h"
#include "battle_scene/BattleHud.h"
#include "battle_scene/BoardPresentation.h"
#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/CharacterDirecting.h"
#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/DirectingGraph.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/HeadlessBoardTiles.h"
#include "battle_scene/InGameCharacterManager.h"
#include "battle_scene/InGameFlowManager.h"
#include "battle_scene/PanelCharacterBuy.h"
#include "battle_scene/PanelDefeat.h"
#include "battle_scene/PanelVictory.h"
#include "battle_scene/StageRewardItemNode.h"
#include "battle_scene/UISellCharacter.h"
#include "battle_scene/UserCostManager.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/UserDataManager.h"
#include "ui/ButtonDirecting.h"
#include "ui/TweenButton.h"

namespace plumvale::client {
namespace {

engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
    return engine::GameObject::Create(name, &parent);
}

template <class T>
T& ChildWith(const std::string& name, engine::GameObject& parent) {
    return Child(name, parent).AddComponent<T>();
}

void BuildShop() {
    auto& panelObject = engine::GameObject::Create("PanelCharacterBuy");
    panelObject.AddComponent<engine::CanvasGroup>();
    Child("Unlock", panelObject);
    Child("Lock", panelObject);
    for (int j = 1; j <= PanelCharacterBuy::kNodeCount; ++j) {
        auto& node = Child("Node", Child("NodePos" + std::to_string(j), panelObject));
        node.AddComponent<engine::Button>();
        node.AddComponent<ButtonDirecting>();
        ChildWith<engine::RectTransform>("RectField", node);
        auto& contents = Child("Contents", node);
        Child("SpineUI", contents);
        ChildWith<engine::Text>("CharacterName", contents);
        ChildWith<engine::Text>("CostCount", contents);
        ChildWith<engine::Image>("TribeIcon", contents);
        ChildWith<engine::Image>("JobIcon", contents);
        ChildWith<engine::Image>("EmptyImage", node);
        node.AddComponent<CharacterBuyNode>();
    }
    auto& refresh = ChildWith<TweenButton>("Refresh", panelObject);
    auto& panel = panelObject.AddComponent<PanelCharacterBuy>();
    engine::Ref<PanelCharacterBuy> ref(panel);
    refresh.onClickEvent.Bind("OnClickedRefreshButton", [ref] {
        if (PanelCharacterBuy* shop = ref.Get()) shop->OnClickedRefreshButton();
    });
    panel.button_refresh = refresh;
}

void BuildResultPanels() {
    auto& victoryRoot = engine::GameObject::Create(PanelVictory::kObjectName);
    victoryRoot.AddComponent<engine::CanvasGroup>();
    ChildWith<engine::Text>("Text_LvValue", victoryRoot);
    ChildWith<engine::Text>("Text_progressExp", victoryRoot);
    ChildWith<engine::Text>("TextExpValue", victoryRoot);
    ChildWith<engine::Slider>("Bar", victoryRoot);
    auto& entry = Child("Entry", victoryRoot);
    entry.AddComponent<StageRewardItemNode>();
    entry.SetActive(false);
    auto& grid = Child("Grid", victoryRoot);
    auto& retry = Child("Retry", victoryRoot);
    ChildWith<engine::Text>("Text_SP", Child("Image_SP", retry));
    auto& next = Child("Next", victoryRoot);
    auto& back = Child("Back", victoryRoot);
    auto& victory = victoryRoot.AddComponent<PanelVictory>();
    victory.prefab_rewardIcon = entry;
    victory.tf_layoutGrid = grid;
    victory.tf_btnRetry = retry;
    victory.tf_btnNext = next;
    victory.tf_btnGoBack = back;
    victory.ImmediateltyClose();

    auto& defeatRoot = engine::GameObject::Create("PanelDefeat");
    defeatRoot.AddComponent<engine::CanvasGroup>();
    auto& defeatCost = ChildWith<engine::Text>("Text_SP", Child("Image_SP", defeatRoot));
    auto& defeat = defeatRoot.AddComponent<PanelDefeat>();
    defeat.text_SP = defeatCost;
    defeat.ImmediateltyClose();
}

}  // namespace

void BuildBattleScene() {
    auto& scene = engine::GameObject::Create("BattleScene");
    scene.AddComponent<SkillEventSubject>();
    scene.AddComponent<InGameTimeController>();
    scene.AddComponent<BattleHud>();
    engine::GameObject::Create("Tiles").AddComponent<HeadlessBoardTiles>();
    engine::GameObject::Create("Board").AddComponent<InGameCharacterManager>();
    // The game's fighter pieces from the piece templates (the spawner's own factory).
    engine::GameObject::Create("Spawner").AddComponent<CharacterSpawner>();
    engine::GameObject::Create("RankUpEffect").AddComponent<HeadlessRankUpEffect>();
    engine::GameObject::Create("Cost").AddComponent<UserCostManager>();
    BuildShop();
    auto& directingObject = engine::GameObject::Create("Directing");
    auto& directing = directingObject.AddComponent<DirectingManager>();
    directingObject.AddComponent<DirectingGraph>();
    auto& chesses = engine::GameObject::Create("Chesses");
    chesses.AddComponent<CharacterDirecting>();
    directing.InitStageObjects.push_back({"Chesses", {engine::Ref<engine::GameObject>(chesses), {}, {}}});
    engine::GameObject::Create("Arrow").AddComponent<ArrowPointer>();
    // The drop target of a sale; it shows only while a drag runs.
    auto& sell = engine::GameObject::Create("SellButton");
    sell.SetTag(UISellCharacter::kTag);
    sell.AddComponent<engine::CanvasGroup>();
    sell.AddComponent<engine::Image>();
    sell.AddComponent<UISellCharacter>();
    BuildResultPanels();
    engine::GameObject::Create("Flow").AddComponent<InGameFlowManager>();
}

PlayerSnapshot PlayerSnapshot::Take() {
    UserDataManager& user = UserDataManager::Instance();
    PlayerSnapshot s;
    s.amounts = {{"gold", user.gold.value()},
                 {"diamond", user.diamond.value()},
                 {"artifact seals", user.artifactseal.value()},
                 {"enhance stones", user.enhancestone.value()},
                 {"high enhance stones", user.highenhancestone.value()},
                 {"costume tickets", user.costumeticket.value()},
                 {"sweep tickets", user.sweepticket.value()},
                 {"star candy", user.starcandy.value()},
                 {"maze coins", user.mazecoin.value()},
                 {"mileage", user.mileage.value()},
                 {"stamina", user.cur_staminapoint.value()},
                 {"level", user.level.value()},
                 {"exp", user.exp.value()}};
    for (const auto& [id, count] : user.materialitems) s.amounts["material " + id] = count;
    for (const auto& [id, count] : user.characterPieces) s.amounts["pieces of " + id] = count;
    s.normalStageId = user.normalStageId;
    s.hardStageId = user.hardStageId;
    return s;
}

std::string PlayerSnapshot::ChangesTo(const PlayerSnapshot& after) const {
    std::vector<std::string> changes;
    auto add = [&](const std::string& name, std::int64_t from, std::int64_t to) {
        if (from == to) return;
        std::ostringstream line;
        line << name << " " << from << " -> " << to << " (" << (to > from ? "+" : "") << (to - from) << ")";
        changes.push_back(line.str());
    };
    for (const auto& [name, to] : after.amounts) {
        auto found = amounts.find(name);
        add(name, found != amounts.end() ? found->second : 0, to);
    }
    for (const auto& [name, from] : amounts) {
        if (!after.amounts.contains(name)) add(name, from, 0);
    }
    auto stage = [&](const std::string& name, std::int32_t from, std::int32_t to) {
        if (from != to) changes.push_back(name + " " + std::to_string(from) + " -> " + std::to_string(to));
    };
    stage("last cleared normal stage", normalStageId, after.normalStageId);
    stage("last cleared hard stage", hardStageId, after.hardStageId);
    return changes.empty() ? "nothing" : Joined(changes);
}

}  // namespace plumvale::client
