// The hand's slot views.
#include "battle_scene/HandSlot.h"

#include <string>
#include <utility>

#include "assets/AddressablesManager.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/InGameCharacterManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {
namespace {

// Shows the bench: the hand's change event reaches UIUserHand, which looks up the piece at that
// slot and passes it to the HandSlot to draw. A fade is asked for separately through FadeOutSlot
// and reports back by callback, and the next SetCharacter with a piece undoes what the fade left
// behind. The slots are collected in Awake and the event is joined in Start, so the views are in
// place before the first change arrives.
constexpr float kFadeSeconds = 0.25f;

template <class T>
engine::Ref<T> ChildComponent(engine::GameObject& object, const char* name) {
    engine::GameObject* child = object.Find(name);
    return child != nullptr ? engine::Ref<T>(child->GetComponent<T>()) : engine::Ref<T>();
}

void ResetLook(engine::Graphic* graphic) {
    if (graphic == nullptr) return;
    // The running fade is stopped first, as it would otherwise go on changing the colour set
    // below. Alpha and scale are then restored, since a finished fade-out leaves both at 0.
    engine::Tweens::Kill(*graphic);
    graphic->SetEnabled(true);
    graphic->SetColor(engine::Color::White());
    graphic->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

void HandSlot::Awake() {
    characterImage = ChildComponent<engine::Image>(GetGameObject(), "CharacterCard");
    characterName = ChildComponent<engine::Text>(GetGameObject(), "CharacterName");
    rectTransform = GetComponent<engine::RectTransform>();
}

void HandSlot::SetCharacter(IBoardPiece* piece) {
    SlotCharacter = piece != nullptr ? RefTo(*piece) : engine::Ref<IBoardPiece>();
    engine::Image* image = characterImage.Get();
    engine::Text* name = characterName.Get();
    if (piece == nullptr) {
        // Only switched off here; ResetLook switches it on again when the next piece arrives.
        if (image != nullptr) image->SetEnabled(false);
        if (name != nullptr) name->SetEnabled(false);
        return;
    }
    ResetLook(image);
    ResetLook(name);
    if (name != nullptr) name->text = engine::Localization::GetTranslation("CharacterName/" + piece->CharacterId());
    const GameDataManager* data = GameDataManager::Instance();
    // Without the tables or an entry for this id, no card image is requested, while the name above
    // is already set.
    const auto* info = data != nullptr ? data->Get_CharacterInfo(piece->CharacterId()) : nullptr;
    if (image != nullptr && info != nullptr) {
        AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardInGame(piece->Rank()), *image, false);
    }
}

void HandSlot::FadeInOut(bool fadeIn, std::function<void()> callback) {
    const float alpha = fadeIn ? 1.0f : 0.0f;
    if (engine::Image* image = characterImage.Get()) {
        // World time scale is ignored so that the fade keeps its 0.25 s when battle time is slowed
        // or stopped.
        engine::UiTweens::Fade(*image, alpha, kFadeSeconds).SetIgnoreWorldTimeScale();
        engine::Tweens::Scale(image->GetGameObject(), 0.0f, kFadeSeconds).SetIgnoreWorldTimeScale();
    }
    engine::Text* name = characterName.Get();
    if (name == nullptr) {
        // Without a name there is no tween to carry the callback, so it runs at once and the
        // caller is not left waiting.
        if (callback) callback();
        return;
    }
    engine::Tweens::Scale(name->GetGameObject(), 0.0f, kFadeSeconds).SetIgnoreWorldTimeScale();
    // The callback hangs on this one tween out of up to four, so it is not run once per tween.
    engine::UiTweens::Fade(*name, alpha, kFadeSeconds).SetIgnoreWorldTimeScale().OnCompleted(std::move(callback));
}

void UIUserHand::Awake() {
    for (int i = 1; i <= 6; ++i) {
        engine::GameObject* child = GetGameObject().Find("HandSlot_" + std::to_string(i));
        HandSlot* slot = child != nullptr ? child->GetComponent<HandSlot>() : nullptr;
        // Child names count from 1 and indices from 0: "HandSlot_1" gets index 0 and "HandSlot_6"
        // index 5. A missing child leaves an empty entry, which the methods below check for.
        if (slot != nullptr) slot->index = i - 1;
        hands[static_cast<std::size_t>(i - 1)] = slot;
    }
}

void UIUserHand::Start() {
    InGameCharacterManager* board = characterManager.Get();
    if (board == nullptr) return;
    // The listener holds a reference that can be tested instead of `this`, so an event that runs
    // after the view is gone does nothing.
    engine::Ref<UIUserHand> self(*this);
    subscription_ = board->hand().event_handUpdate.Add([self](int index) {
        if (UIUserHand* view = self.Get()) view->UpdateHands(index);
    });
}

void UIUserHand::OnDestroy() {
    // An id of 0 means Start never subscribed, for example because it found no board.
    if (InGameCharacterManager* board = characterManager.Get(); board != nullptr && subscription_ != 0) {
        board->hand().event_handUpdate.Remove(subscription_);
    }
}

void UIUserHand::UpdateHands(int index) {
    if (index < 0 || index >= 6) return;
    HandSlot* slot = hands[static_cast<std::size_t>(index)].Get();
    if (slot == nullptr) return;
    IBoardPiece* piece = nullptr;
    InGameCharacterManager* board = characterManager.Get();
    // `piece` stays null without a board or for a free slot, and SetCharacter then blanks the
    // view.
    if (board != nullptr) board->hand().GetHand(index, piece);
    slot->SetCharacter(piece);
}

void UIUserHand::FadeOutSlot(int index, std::function<void()> done) {
    HandSlot* slot = index >= 0 && index < 6 ? hands[static_cast<std::size_t>(index)].Get() : nullptr;
    if (slot == nullptr) {
        // An index out of range or a missing slot still completes, so a caller that waits for the
        // fade can go on.
        if (done) done();
        return;
    }
    slot->FadeInOut(false, std::move(done));
}

}  // namespace plumvale
