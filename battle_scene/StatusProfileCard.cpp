// StatusProfileCard: filling the card, its grey state and its press.
#include "battle_scene/StatusProfileCard.h"

#include "assets/AddressablesManager.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IHudPiece.h"
#include "battle_scene/UIConditionStatus.h"
#include "battle_view/SceneLookup.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

// Runs a portrait card bound to one board piece. Awake finds the images, and SetData then connects
// callbacks, pictures and bars, and may be called again to show another piece. Pointer events
// drive focus and unfocus, with `isFocus` pairing them and `onGray` blocking new presses. When the
// bars report zero HP, the card turns grey and gives up its focus.
void StatusProfileCard::Awake() {
    engine::GameObject& root = GetGameObject();
    if (!image_character) {
        if (engine::GameObject* o = root.Find("CharacterProfile")) image_character = o->GetComponent<engine::Image>();
    }
    for (std::size_t i = 0; i < image_ranks.size(); ++i) {
        // References already set are kept; only gaps are filled by name. The names count from 1,
        // so index 0 looks for "RankIcon1".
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

// Resets the focus and grey flags before anything is shown, so state from an earlier piece does
// not carry over. An earlier press is dropped without calling an unfocus callback.
void StatusProfileCard::SetData(IBoardPiece& character, const std::string& id, int rank, FocusCallback focus,
                                std::function<void()> unfocus) {
    focus_ = std::move(focus);
    unfocus_ = std::move(unfocus);
    target_ = RefTo(character);
    isFocus = false;
    onGray = false;
    GetGameObject().SetActive(true);
    UpdateResources(id, rank);
    PutGrayOnCard(false);
    UIConditionStatus* status = conditionStatus();
    if (status == nullptr) return;
    // The handler holds a reference that can be checked, not `this`, so it does nothing if the
    // card is gone when HP reaches zero.
    engine::Ref<StatusProfileCard> self(*this);
    status->onHPZero = [self] {
        if (StatusProfileCard* card = self.Get()) {
            // Unfocusing here ends a press that is still held when the piece falls; the later
            // pointer release then finds `isFocus` false and does nothing.
            card->PutGrayOnCard(true);
            card->SetUnFocusCharacter();
        }
    };
    // A piece without a HUD side gets no bar events, but the bars are still made visible below.
    if (IHudPiece* piece = HudPieceOf(character)) {
        status->SetEvent(*piece);
        piece->SetStatusProfileCard(this);
    }
    status->SetVisible(true);
}

// With missing game data or an unknown id the portrait is left as it was. Stars are enabled by
// index below `rank`: rank 2 turns on indexes 0 and 1 and turns off index 2.
void StatusProfileCard::UpdateResources(const std::string& id, int rank) {
    if (engine::Image* portrait = image_character.Get()) {
        const GameDataManager* data = GameDataManager::Instance();
        if (const CharacterDatas::CharacterInfo* info = data != nullptr ? data->Get_CharacterInfo(id) : nullptr) {
            AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardMini(rank, "Basic"), *portrait, true);
        }
    }
    for (std::size_t i = 0; i < image_ranks.size(); ++i) {
        if (engine::Image* star = image_ranks[i].Get()) star->SetEnabled(static_cast<int>(i) < rank);
    }
}

void StatusProfileCard::PutGrayOnCard(bool on) {
    onGray = on;
    const std::string material = on ? grayscale : std::string();
    if (engine::Image* portrait = image_character.Get()) portrait->material = material;
    for (const engine::Ref<engine::Image>& ref : image_ranks) {
        engine::Image* star = ref.Get();
        if (star == nullptr) continue;
        // Greying touches just the stars in view, but clearing covers all of them. A card greyed
        // at rank 3 and reused at rank 1 thus leaves no grey material on its hidden stars.
        if (!on || (star->Enabled() && star->GetGameObject().ActiveInHierarchy())) star->material = material;
    }
}

void StatusProfileCard::ConditionVisible(bool on) {
    if (UIConditionStatus* status = conditionStatus()) status->SetVisible(on);
}

void StatusProfileCard::SetInActive() { GetGameObject().SetActive(false); }

// The callback runs before `isFocus` is set, so during it the card still counts as unfocused.
void StatusProfileCard::SetFocusCharacter() {
    if (onGray) return;
    if (focus_) focus_(*this);
    isFocus = true;
}

// Does not test `onGray`, because the zero-HP handler greys the card first and must still be able
// to end the focus.
void StatusProfileCard::SetUnFocusCharacter() {
    PrintLog::Log("StatusProfileCard: unfocus");
    if (!isFocus) return;
    if (unfocus_) unfocus_();
    isFocus = false;
}

void StatusProfileCard::UpdateHPProgress(int cur, int max, bool showDirect) {
    if (UIConditionStatus* status = conditionStatus()) status->UpdateHPProgress(cur, max, showDirect);
}

void StatusProfileCard::UpdateMPProgress(float cur, int max, bool showDirect) {
    if (UIConditionStatus* status = conditionStatus()) status->UpdateMPProgress(cur, max, showDirect);
}

bool StatusProfileCard::ReceivesPointer(engine::PointerEventType type) const {
    return Enabled() && (type == engine::PointerEventType::Down || type == engine::PointerEventType::Up);
}

void StatusProfileCard::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) SetFocusCharacter();
    if (event.type == engine::PointerEventType::Up) SetUnFocusCharacter();
}

// Scene images are mapped to the copy's own, while piece, callbacks and flags are dropped: a clone
// starts unbound and needs its own SetData. The bars are found again on first use.
void StatusProfileCard::OnCloned(const engine::CloneMap& map) {
    image_character = map.Remap(image_character);
    for (auto& star : image_ranks) star = map.Remap(star);
    target_ = nullptr;
    status_ = nullptr;
    focus_ = {};
    unfocus_ = {};
    isFocus = onGray = false;
}

}  // namespace plumvale
