// CharacterBuyNode: showing an offer, its button and the purchase.
#include "battle_scene/CharacterBuyNode.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "battle_scene/CharacterSpawner.h"
#include "battle_scene/FindChildDeep.h"
#include "battle_scene/UserCostManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/CharacterSettingData.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/ButtonDirecting.h"

namespace plumvale {

// Fills one shop offer, keeps its button in step with the currency and carries out the purchase.
// SetData looks up the definition and the player's record and builds the effect, skeleton, price
// and icons from them; UpdateButtonCost compares that price with the wallet, and
// AddCharacterOnHand charges it and passes the id and rank to the spawner. `info` doubles as the
// empty flag, so SetNodeEmpty and SetData must touch it in the right order. Awake finds the child
// parts, and later uses test them for null.
void CharacterBuyNode::Awake() {
    const engine::GameObject& self = GetGameObject();
    rectfield = FindChildComponent<engine::RectTransform>(self, "RectField");
    CharName = FindChildComponent<engine::Text>(self, "CharacterName");
    CharCost = FindChildComponent<engine::Text>(self, "CostCount");
    TribeIcon = FindChildComponent<engine::Image>(self, "TribeIcon");
    JobIcon = FindChildComponent<engine::Image>(self, "JobIcon");
    Empty = FindChildComponent<engine::Image>(self, "EmptyImage");
    contents = FindChildDeep(self, "Contents");
}

ButtonDirecting* CharacterBuyNode::btn() {
    if (btn_.Get() == nullptr) btn_ = GetGameObject().GetComponentInChildren<ButtonDirecting>(true);
    return btn_.Get();
}

// Reuses the cached graphic, else takes the one on "SpineUI", adding it if absent. Null when the
// contents or that child are missing, so callers must check.
engine::SkeletonGraphic* CharacterBuyNode::skeletonGraphic() {
    if (skeleton_.Get() != nullptr) return skeleton_.Get();
    engine::GameObject* holder = contents.Get() != nullptr ? contents->FindChild("SpineUI") : nullptr;
    if (holder == nullptr) return nullptr;
    engine::SkeletonGraphic* graphic = holder->GetComponent<engine::SkeletonGraphic>();
    if (graphic == nullptr) {
        graphic = &holder->AddComponent<engine::SkeletonGraphic>();
        graphic->allowMultipleCanvasRenderers = true;
    }
    skeleton_ = graphic;
    return graphic;
}

void CharacterBuyNode::SetData(const std::string& id, int rank, bool panelOpen) {
    // The previous offer's effect goes first; otherwise refilling the node would stack effects.
    // The reference is cleared because the new offer may have none.
    if (engine::GameObject* effect = curEffect.Get()) engine::Destroy(*effect);
    curEffect = nullptr;
    CharacterId = id;
    Rank = rank;
    const GameDataManager* data = GameDataManager::Instance();
    const CharacterDatas::CharacterInfo* definition = data != nullptr ? data->Get_CharacterInfo(id) : nullptr;
    SetNodeEmpty(false);
    // Must follow SetNodeEmpty, which clears `info` even when passed false; in the other order the
    // offer would count as empty and could not be bought.
    info = definition;
    if (engine::Text* name = CharName.Get()) name->text = engine::Localization::GetTranslation("CharacterName/" + id);

    if (definition == nullptr) PrintLog::LogWarning("CharacterBuyNode: no definition of " + id + ", not for sale");
    serverData = UserDataManager::Instance().Get_CharacterData(id);
    if (serverData == nullptr) PrintLog::LogWarning("CharacterBuyNode: " + id + " is not in the player's roster");
    const int grade = definition != nullptr ? definition->grade : 1;
    // Grade 3 takes index 1. Testing for a grade above 1 first keeps the subtraction from going
    // negative and wrapping in the cast; a grade beyond the list gets no effect.
    if (grade > 1 && static_cast<std::size_t>(grade - 2) < gradeEffects.size() && contents.Get() != nullptr) {
        if (engine::GameObject* effectTemplate = gradeEffects[static_cast<std::size_t>(grade - 2)].Get()) {
            engine::GameObject& effect = engine::Engine::Current().Instantiate(*effectTemplate, contents.Get());
            effect.SetSiblingIndex(1);
            curEffect = effect;
        }
    }
    // SetNodeEmpty ran before the new effect existed, so its visibility has to be set here.
    SetEffectActive(panelOpen);

    AddressablesManager* loader = AddressablesManager::Instance();
    if (definition != nullptr && loader != nullptr) {
        if (engine::SkeletonGraphic* graphic = skeletonGraphic()) {
            // A fixed skin wins, then the player's costume. An empty or "Basic" costume, or no
            // player record, falls back to the rank's skin: rank 1 gives "Star1".
            std::string skin = definition->spine_fixskin;
            if (skin.empty()) {
                skin = serverData != nullptr ? serverData->Get_CostumeSkinname() : "Basic";
                if (skin.empty() || skin == "Basic") skin = "Star" + std::to_string(rank);
            }
            loader->LoadAsset_SkeletonData(definition->Get_PathSpine(), *graphic, skin, "Idle", 0.0f, true);
        }
    }
    // Set before UpdateButtonCost, which reads it; -1 keeps an offer without a definition
    // unbuyable.
    cost = definition != nullptr ? definition->Get_SpawnCost(rank) : -1;
    if (engine::Text* price = CharCost.Get()) price->text = std::to_string(cost);
    UpdateButtonCost();
    if (definition != nullptr && loader != nullptr) {
        if (engine::Image* tribe = TribeIcon.Get())
            loader->LoadAsset_Image(definition->Get_TribeIconPath(false), *tribe, true);
        if (engine::Image* job = JobIcon.Get()) loader->LoadAsset_Image(definition->Get_JobIconPath(false), *job, true);
    }
}

void CharacterBuyNode::SetNodeEmpty(bool empty) {
    // Cleared in both directions: after a call with false the node still reports empty until
    // SetData assigns a definition.
    info = nullptr;
    if (engine::Image* image = Empty.Get()) image->GetGameObject().SetActive(empty);
    if (engine::RectTransform* field = rectfield.Get()) field->GetGameObject().SetActive(!empty);
    if (engine::GameObject* body = contents.Get()) body->SetActive(!empty);
    SetEffectActive(false);
}

void CharacterBuyNode::SetEffectActive(bool on) {
    if (engine::GameObject* effect = curEffect.Get()) effect->SetActive(on);
}

void CharacterBuyNode::SetSpineVisible(bool on) {
    engine::SkeletonGraphic* graphic = skeletonGraphic();
    if (graphic == nullptr) return;
    // The fade starts from the skeleton's present alpha and changes only that channel of the tint.
    engine::Tweens::To(
        *graphic, [](engine::SkeletonGraphic& g) { return g.State().Tint().a; },
        [](engine::SkeletonGraphic& g, float alpha) {
            engine::Color tint = g.State().Tint();
            tint.a = alpha;
            g.State().SetTint(tint);
        },
        on ? 1.0f : 0.0f, on ? kSpineFadeInSeconds : kSpineFadeOutSeconds)
        .SetClock(engine::ClockType::Unscaled);
}

void CharacterBuyNode::UpdateButtonCost() {
    UserCostManager* wallet = costManager_.Get();
    // With a price of 3, a wallet of 3 is enough and 2 is not; a price of 0 passes with an empty
    // wallet, while -1 fails whatever it holds.
    interactable_ = cost >= 0 && wallet != nullptr && wallet->CurCost.value() >= cost;
    if (ButtonDirecting* button = btn()) button->SetInteractable(interactable_);
}

void CharacterBuyNode::AddCharacterOnHand() {
    CharacterSpawner* spawner = characterSpawn_.Get();
    UserCostManager* wallet = costManager_.Get();
    if (IsEmpty() || cost < 0 || spawner == nullptr || wallet == nullptr) return;
    // Asked before SubCost, so a purchase that does not fit takes no currency.
    if (!spawner->CanAddCharacter(CharacterId, Rank)) return;
    if (!wallet->SubCost(cost)) return;
    spawner->AddUserCharacter(CharacterId, Rank, rectfield.Get());
    // Clears `info`, so a second call stops at the IsEmpty check although the id and cost remain
    // set.
    SetNodeEmpty(true);
    if (sFx_buy) {
        if (AudioFXManager* sound = AudioFXManager::Instance()) sound->PlayOneShot(sFx_buy, 0.0f);
    }
}

}  // namespace plumvale
