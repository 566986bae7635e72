// The defeat and give-up panels.
#include "battle_scene/PanelDefeat.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "battle_scene/ChildLookup.h"
#include "battle_scene/IBattleEntries.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// Drives the defeat panel and the give-up confirmation. Enabling the defeat panel starts loading
// its character figure, and Open then plays the animations and writes the retry cost; the give-up
// panel adds sounds to opening, closing and accepting. Button handlers run callbacks set from
// outside, and an unset callback makes them do nothing.
void PanelDefeat::OnEnable() {
    CanvasGroupControl::OnEnable();
    if (prepared_) return;
    // Set before the lookups, so a missing character record or skeleton is not tried again on the
    // next enable.
    prepared_ = true;
    engine::GameObject& self = GetGameObject();
    if (spine_char.Get() == nullptr)
        spine_char = FindDescendantComponent<engine::SkeletonGraphic>(self, "SpineCharacter");
    if (spine_curtain.Get() == nullptr) {
        spine_curtain = FindDescendantComponent<engine::SkeletonGraphic>(self, "CurtainSpine");
    }
    std::string id = UserDataManager::Instance().represent_character.ValueOrEmpty();
    if (id.empty()) id = std::string(UserDataManager::kDefaultCharacter);
    const auto* info = GameDataManager::Instance()->Get_CharacterInfo(id);
    if (info == nullptr || spine_char.Get() == nullptr) return;
    AddressablesManager::Instance()->LoadAsset_SkeletonData(info->Get_PathSpine(), *spine_char, kFigureSkin,
                                                            kFigureAnimation, 0.0f, true);
}

void PanelDefeat::Open() {
    CanvasGroupControl::Open();
    // The load begun in OnEnable may still be running, so each skeleton is animated only once
    // loaded. The figure's animation name is also passed to the load itself.
    if (spine_curtain.Get() != nullptr && spine_curtain->IsLoaded())
        spine_curtain->State().SetAnimation("close", false);
    if (spine_char.Get() != nullptr && spine_char->IsLoaded()) spine_char->State().SetAnimation(kFigureAnimation, true);
    const std::int64_t cost = stageCost ? stageCost() : RoundFlowStageCost();
    if (text_SP.Get() == nullptr) return;
    if (cost > 0) {
        text_SP->text = engine::NumberFormat::Format(cost, "N0");
    } else if (engine::GameObject* badge = text_SP->GetGameObject().Parent()) {
        // A cost of zero or less hides the whole badge, not just the number.
        badge->SetActive(false);
    }
}

void PanelDefeat::OnClickedRetry() {
    if (onRetry) onRetry();
}
void PanelDefeat::OnClickReturnLobby() {
    if (onReturn) onReturn();
}
void PanelDefeat::OnClickOpenCharacterManagementPaenl() {
    if (OnGoCharacterManagement) OnGoCharacterManagement();
}

void PanelDefeat::OnCloned(const engine::CloneMap& map) {
    spine_char = map.Remap(spine_char);
    spine_curtain = map.Remap(spine_curtain);
    text_SP = map.Remap(text_SP);
    btnGoCM = map.Remap(btnGoCM);
    btnRetry = map.Remap(btnRetry);
    // The clone has its own skeletons, so its first enable must prepare them again.
    prepared_ = false;
}

void PanelGiveup::Open() {
    CanvasGroupControl::Open();
    AudioFXManager::Instance()->PlayOneShot(std::string(kOpenSound), 0.0f);
}

void PanelGiveup::Close() {
    CanvasGroupControl::Close();
    AudioFXManager::Instance()->PlayOneShot(std::string(kCloseSound), 0.0f);
}

void PanelGiveup::OnClickedAcceptForgive() {
    AudioFXManager::Instance()->PlayOneShot(std::string(kAcceptSound), 0.0f);
    if (action_load_lobby) action_load_lobby();
}

}  // namespace plumvale
