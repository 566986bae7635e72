// PanelCharacterBuy: drawing offers, reroll, lock, opening and the tutorial's scripted fills.
#include "battle_scene/PanelCharacterBuy.h"

#include <string>

#include "battle_scene/CharacterBuyNode.h"
#include "battle_scene/IBattleParty.h"
#include "battle_scene/IBattleTutorial.h"
#include "battle_scene/SidePanelTweener.h"
#include "battle_scene/UserCostManager.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/TweenButton.h"

namespace plumvale {

namespace {
// Fills and sells the shop's offers through one path: a fill writes party ids into the nodes, a
// reroll charges the wallet first and then fills, and the round flow calls whatever action_refresh
// holds. The tutorial swaps in its own fill and button listener, and count_refresh_tutotrial walks
// the scripted rows until the last one puts the normal pair back. Both the round flow and the
// reroll button advance that same counter. Awake has to find the nodes and lock images before any
// fill or lock change can show.
const std::vector<std::string> kNoParty;
constexpr const char* kRefreshStep = "Step_Refresh1";
}  // namespace

int PanelCharacterBuy::GetMaxNodeCount(int partySize) {
    // Index 0 is filler so that the party size can index directly: a party of 4 reads entry 4 and
    // gets 3 offers. Sizes below 1 or above 8 never reach the table.
    static constexpr std::array<int, 9> kOffers{0, 1, 2, 3, 3, 4, 4, 5, 6};
    return partySize >= 1 && partySize <= 8 ? kOffers[static_cast<std::size_t>(partySize)] : 0;
}

void PanelCharacterBuy::Awake() {
    engine::GameObject& self = GetGameObject();
    for (int j = 0; j < kNodeCount; ++j) {
        engine::GameObject* pos = self.FindChild("NodePos" + std::to_string(j + 1));
        if (pos != nullptr && pos->ChildCount() > 0) {
            NodeRects[static_cast<std::size_t>(j)] = pos->GetChild(0).GetComponent<CharacterBuyNode>();
        }
    }
    self.VisitSubtree([this](const engine::GameObject& object) {
        auto* found = const_cast<engine::GameObject*>(&object);
        if (object.Name() == "Unlock") lockImage[0] = found;
        if (object.Name() == "Lock") lockImage[1] = found;
        // The walk never stops early, so if several objects share a name the last one visited is
        // kept.
        return true;
    });
    // Runs after the search, so that the two images agree with the unlocked state from the start.
    SetLock(false);
    panelTweener = self.GetComponent<SidePanelTweener>();
    const GameDataManager* data = GameDataManager::Instance();
    const auto* row = data != nullptr ? data->Get_LevelInfo(UserDataManager::Instance().level.value()) : nullptr;
    // Without game data or a row for the level, the price keeps its preset value.
    if (row != nullptr) refreshCost = row->ReRollCost();
    if (engine::Text* label = text_cost.Get()) label->text = "x" + std::to_string(refreshCost);
    // A fill assigned before the panel wakes, such as the tutorial's, is not overwritten.
    if (!action_refresh) action_refresh = [this] { SetCharacterNodes(); };
}

void PanelCharacterBuy::Start() {
    if (UserCostManager* wallet = costManager_.Get()) {
        // The handle is kept in a member so that the subscription lasts beyond this call.
        costChanged_ = wallet->CurCost.Subscribe([this] { RefreshNodesBtn(); });
    }
}

engine::RandomSource& PanelCharacterBuy::Random() { return random_ != nullptr ? *random_ : engine::Random::Source(); }

const std::vector<std::string>& PanelCharacterBuy::PartySetting() {
    IBattleParty* party = party_.Get();
    return party != nullptr ? party->PartySetting() : kNoParty;
}

void PanelCharacterBuy::Open() {
    CanvasGroupControl::Open();
    for (const auto& node : NodeRects) {
        if (CharacterBuyNode* offer = node.Get()) offer->SetSpineVisible(true);
    }
    SidePanelTweener* slide = panelTweener.Get();
    if (slide == nullptr) {
        // Without the side panel's slide the grade effects show at once.
        ShowGradeEffects();
        return;
    }
    engine::Ref<PanelCharacterBuy> self(*this);
    // The tween may end after the panel is gone, so the callback checks a reference instead of
    // using this.
    slide->PlayOpenTween([self] {
        if (PanelCharacterBuy* panel = self.Get()) panel->ShowGradeEffects();
    });
}

void PanelCharacterBuy::Close() {
    CanvasGroupControl::Close();
    for (const auto& node : NodeRects) {
        if (CharacterBuyNode* offer = node.Get()) {
            offer->SetSpineVisible(false);
            offer->SetEffectActive(false);
        }
    }
    if (SidePanelTweener* slide = panelTweener.Get()) slide->PlayCloseTween();
}

void PanelCharacterBuy::ShowGradeEffects() {
    for (const auto& node : NodeRects) {
        CharacterBuyNode* offer = node.Get();
        if (offer != nullptr && !offer->IsEmpty()) offer->SetEffectActive(true);
    }
}

// Needs a non-empty party, because the pick indexes it directly. Both callers make sure of that:
// SetCharacterNodes by an offer count of 0, the tutorial fill by its own check.
void PanelCharacterBuy::DrawInto(CharacterBuyNode& node) {
    const std::vector<std::string>& party = PartySetting();
    const int pick = Random().Range(0, static_cast<int>(party.size()));
    node.SetData(party[static_cast<std::size_t>(pick)], 1, IsOpen());
}

void PanelCharacterBuy::SetCharacterNodes() {
    const int offers = GetMaxNodeCount(static_cast<int>(PartySetting().size()));
    for (int i = 0; i < kNodeCount; ++i) {
        CharacterBuyNode* node = NodeRects[static_cast<std::size_t>(i)].Get();
        if (node == nullptr) continue;
        if (i < offers) {
            DrawInto(*node);
        } else {
            // Nodes past the offer count are emptied explicitly, or they would keep the offers of
            // the previous fill.
            node->SetNodeEmpty(true);
        }
    }
}

void PanelCharacterBuy::PlayRefreshSound() {
    if (!sFx_refresh) return;
    if (AudioFXManager* sound = AudioFXManager::Instance()) sound->PlayOneShot(sFx_refresh, 0.0f);
}

void PanelCharacterBuy::RefreshCharacterNodes(bool isFree, bool playSound) {
    if (!isFree) {
        UserCostManager* wallet = costManager_.Get();
        // Charging comes first and can refuse; the old offers then stay and no sound plays.
        if (wallet == nullptr || !wallet->SubCost(refreshCost)) return;
    }
    SetCharacterNodes();
    if (playSound) PlayRefreshSound();
}

void PanelCharacterBuy::SetLock(bool locked) {
    isLocked_ = locked;
    if (engine::GameObject* unlock = lockImage[0].Get()) unlock->SetActive(!locked);
    if (engine::GameObject* lock = lockImage[1].Get()) lock->SetActive(locked);
}

void PanelCharacterBuy::RefreshNodesBtn() {
    for (const auto& node : NodeRects) {
        if (CharacterBuyNode* offer = node.Get()) offer->UpdateButtonCost();
    }
}

void PanelCharacterBuy::PlayDirecting(eDirectingType type) {
    if ((type == eDirectingType::StageInit || type == eDirectingType::SetNextRound) && !IsOpen()) Open();
}

void PanelCharacterBuy::KeepOrRefreshForNextRound() {
    if (isLocked_) {
        // The lock covers one round only: releasing it here means the next call draws again unless
        // the player locks once more.
        SetLock(false);
    } else if (action_refresh) {
        // Called through a copy because the tutorial fill assigns a new action_refresh after its
        // last row, which would destroy the function object while it is still running.
        auto refresh = action_refresh;
        refresh();
    }
}

void PanelCharacterBuy::SetTutorialMethodes(IBattleTutorial* tutorial) {
    tutorial_ = tutorial != nullptr ? RefTo(*tutorial) : engine::Ref<IBattleTutorial>();
    count_refresh_tutotrial = 0;
    if (TweenButton* button = button_refresh.Get()) {
        // The normal reroll is switched off rather than removed, so the last scripted row can
        // switch it on again. With both active, one click would reroll twice.
        button->onClickEvent.SetBoundEnabled(0, false);
        tutorialListener_ = button->onClickEvent.Add([this] { OnClickedRefreshButton_Tutorial(); });
    }
    action_refresh = [this] { SetCharacterNodes_Tutorial(); };
}

void PanelCharacterBuy::CheckAndRefresh(bool isFree, bool playSound) {
    IBattleTutorial* tutorial = tutorial_.Get();
    // In any other step a click on the reroll button does nothing and costs nothing.
    if (tutorial == nullptr || !tutorial->IsCurrentStep(kRefreshStep)) return;
    RefreshCharacterNodes_Tutorial(isFree, playSound);
}

void PanelCharacterBuy::RefreshCharacterNodes_Tutorial(bool isFree, bool playSound) {
    // Once both rows are used this is an ordinary reroll, and the tutorial step is not completed
    // from here.
    if (count_refresh_tutotrial >= static_cast<int>(custombuylist.size())) {
        RefreshCharacterNodes(isFree, playSound);
        return;
    }
    if (!isFree) {
        UserCostManager* wallet = costManager_.Get();
        if (wallet == nullptr || !wallet->SubCost(refreshCost)) return;
    }
    SetCharacterNodes_Tutorial();
    if (playSound) PlayRefreshSound();
    // Reached only after the charge and the fill, so a player who is short of currency stays in
    // the step.
    if (IBattleTutorial* tutorial = tutorial_.Get()) tutorial->ForceCompleteCallNaniCurrentStep();
}

void PanelCharacterBuy::SetCharacterNodes_Tutorial() {
    if (count_refresh_tutotrial >= static_cast<int>(custombuylist.size())) {
        SetCharacterNodes();
        return;
    }
    // The row fills all six nodes whatever the party size; GetMaxNodeCount plays no part in a
    // scripted fill.
    const auto& row = custombuylist[static_cast<std::size_t>(count_refresh_tutotrial)];
    for (int i = 0; i < kNodeCount; ++i) {
        CharacterBuyNode* node = NodeRects[static_cast<std::size_t>(i)].Get();
        if (node == nullptr) continue;
        const std::string& entry = row[static_cast<std::size_t>(i)];
        if (UserDataManager::Instance().Get_CharacterData(entry) != nullptr) {
            node->SetData(entry, 1, IsOpen());
            continue;
        }
        std::string message = kTutorialGridError;
        message.replace(message.find("{0}"), 3, entry);
        PrintLog::LogError(message);
        // Drawing a replacement from an empty party would index out of range, so the node is
        // emptied instead.
        if (PartySetting().empty()) {
            node->SetNodeEmpty(true);
        } else {
            DrawInto(*node);
        }
    }
    // With two rows, the first fill moves the counter from 0 to 1 and the second to 2, which
    // equals the list size and restores the normal fill and reroll listener.
    ++count_refresh_tutotrial;
    if (count_refresh_tutotrial >= static_cast<int>(custombuylist.size())) {
        action_refresh = [this] { SetCharacterNodes(); };
        if (TweenButton* button = button_refresh.Get()) {
            button->onClickEvent.Remove(tutorialListener_);
            button->onClickEvent.SetBoundEnabled(0, true);
        }
    }
}

}  // namespace plumvale
