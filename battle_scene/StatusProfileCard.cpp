// StatusProfileCard: filling the card, its grey state and its press.
#include "battle_scene/StatusProfileCard.h"

#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IHudPiece.h"
#include "battle_scene/UIConditionStatus.h"
#include "battle_view/SceneLookup.h"
#include "client/assets/AddressablesManager.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

void StatusProfileCard::Awake() {
    engine::GameObject& root = GetGameObject();
    if (!image_profile) {
        if (engine::GameObject* o = root.Find("CharacterProfile")) image_profile = o->GetComponent<engine::Image>();
    }
    for (std::size_t i = 0; i < image_ranks.size(); ++i) {
        if (image_ranks[i]) continue;
        if (engine::GameObject* o = root.Find("RankIcon" + std::to_string(i + 1))) {
            image_ranks[i] = o->GetComponent<engine::Image>();
        }
    }
    if (UIConditionStatus* status = conditionStatus()) status->Initialize();
}

UIConditionStatus* StatusProfileCard::conditionStatus() {
    if (!status_) {
        if (auto* found = GetGameObject().GetComponentInChildren<UIConditionStatus>(true)) status_ = *found;
    }
    return status_.Get();
}

void StatusProfileCard::SetData(IBoardPiece& character, const std::string& /*id*/, int rank, FocusCallback focus,
                                std::function<void()> unfocus) {
    GetGameObject().SetActive(true);
    target_ = RefTo(character);
    focus_ = std::move(focus);
    unfocus_ = std::move(unfocus);
    pressed_ = false;
    SetGrey(false);
    if (engine::Image* portrait = image_profile.Get()) {
        const std::shared_ptr<const CharacterSettingData>& data = character.ServerData();
        const CharacterSettingData::CharacterInfo* info = data ? data->infodata() : nullptr;
        if (info != nullptr) {
            AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardMini(rank, data->cur_costume), *portrait,
                                                             false);
        }
    }
    for (std::size_t i = 0; i < image_ranks.size(); ++i) {
        if (engine::Image* star = image_ranks[i].Get()) star->GetGameObject().SetActive(static_cast<int>(i) < rank);
    }
    IHudPiece* piece = HudPieceOf(character);
    UIConditionStatus* status = conditionStatus();
    if (piece == nullptr || status == nullptr) return;
    status->SetEvent(*piece);
    engine::Ref<StatusProfileCard> self(*this);
    status->onHPZero = [self] {
        if (StatusProfileCard* card = self.Get()) card->SetGrey(true);
    };
    piece->SetStatusProfileCard(this);
}

void StatusProfileCard::SetGrey(bool grey) {
    grey_ = grey;
    if (engine::Image* portrait = image_profile.Get()) portrait->material = grey ? grayscale : std::string();
}

void StatusProfileCard::ConditionVisible(bool on) {
    if (UIConditionStatus* status = conditionStatus()) status->SetVisible(on);
}

void StatusProfileCard::SetInActive() { GetGameObject().SetActive(false); }

void StatusProfileCard::OnPress() {
    if (grey_ || !target_) return;
    pressed_ = true;
    if (focus_) focus_(*this);
}

void StatusProfileCard::OnRelease() {
    if (!pressed_) return;
    pressed_ = false;
    if (unfocus_) unfocus_();
}

bool StatusProfileCard::ReceivesPointer(engine::PointerEventType type) const {
    return Enabled() && (type == engine::PointerEventType::Down || type == engine::PointerEventType::Up);
}

void StatusProfileCard::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) OnPress();
    if (event.type == engine::PointerEventType::Up) OnRelease();
}

void StatusProfileCard::OnCloned(const engine::CloneMap& map) {
    image_profile = map.Remap(image_profile);
    for (auto& star : image_ranks) star = map.Remap(star);
    target_ = nullptr;
    status_ = nullptr;
    focus_ = {};
    unfocus_ = {};
    grey_ = pressed_ = false;
}

}  // namespace plumvale
