// One card of the character draw's summary row.
#include "shop/GachaCharacterItem.h"

#include <string>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Axis.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {

namespace {

// Takes a summary card from its reset state through its back to its face, and blinks the star
// candy of an owned character. A side is hidden by an x scale of 0 with y and z left alone, so
// turning is a tween of that one axis. Set comes first: it resets the card and stores the data,
// ownership and count that the later steps read. Tweens that are still running are stopped before
// the values they drive are written directly.
void SetScaleX(engine::Graphic* graphic, float x) {
    if (graphic == nullptr) return;
    engine::Transform& transform = graphic->GetGameObject().GetTransform();
    engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale({x, scale.y, scale.z});
}

engine::Tween TurnX(engine::Graphic& graphic, float x) {
    return engine::Tweens::ScaleAxis(graphic.GetGameObject(), engine::Axis::X, x, GachaCharacterItem::kTurnSeconds)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

void GachaCharacterItem::Set(std::string_view id, bool owned, std::int32_t starcandyCount) {
    if (id.empty()) return;
    // Reset before the lookup, so that an unknown id leaves a blank card and not the previous
    // character.
    ResetCard();
    count = starcandyCount;
    own = owned;
    const GameDataManager* tables = GameDataManager::Instance();
    data = tables != nullptr ? tables->Get_CharacterInfo(id) : nullptr;
    if (data == nullptr) {
        PrintLog::LogError("[GachaCharacterItem] no character " + std::string(id));
        return;
    }
    AddressablesManager& assets = *AddressablesManager::Instance();
    if (engine::Image* back = image_back.Get()) {
        // The grade picks the file: grade 3 loads back3.png.
        assets.LoadAsset_Image("GUI/Characters/Mini_Back/back" + std::to_string(data->grade) + ".png", *back, false);
    }
    if (engine::Image* face = image_character.Get()) {
        assets.LoadAsset_Image(data->Get_PathCardMini(data->grade, "Basic"), *face, false);
    }
}

void GachaCharacterItem::ShowCard() {
    engine::Image* back = image_back.Get();
    if (back == nullptr) return;
    engine::Ref<GachaCharacterItem> self(this);
    // The effect waits for the back to finish turning. By then the card may be gone, or Set may
    // have found no character, so both are checked.
    TurnX(*back, 1.0f).OnCompleted([self] {
        GachaCharacterItem* card = self.Get();
        if (card == nullptr || card->data == nullptr) return;
        // Grade 2 gives index 0 and grade 3 gives 1; grade 1 gives -1, which the range check turns
        // away.
        const int index = card->data->grade - 2;
        if (index < 0 || index >= static_cast<int>(card->fxs.size())) return;
        if (engine::ParticleSystem* fx = card->fxs[index].Get()) {
            fx->GetGameObject().SetActive(true);
            fx->Play();
        }
    });
}

void GachaCharacterItem::ShowCharacterWithAni() {
    engine::Image* back = image_back.Get();
    engine::Image* face = image_character.Get();
    if (back == nullptr || face == nullptr) return;
    // The steps run one after another: 0.15 s for the back, 0.15 s for the face and a 0.1 s pause,
    // 0.4 s in all.
    engine::Tweens::NewSequence().Append(TurnX(*back, 0.0f)).Append(TurnX(*face, 1.0f)).AppendInterval(0.1f);
}

void GachaCharacterItem::ShowCharacter() {
    // OnDisable is where the blink ends along with the card, so none is started on a card that is
    // already inactive.
    if (!GetGameObject().ActiveInHierarchy()) return;
    if (engine::Image* face = image_character.Get()) {
        engine::Tweens::Kill(face->GetGameObject());
        face->GetGameObject().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    ItemIcon* icon = starcandy.Get();
    if (!own || icon == nullptr) return;
    icon->GetGameObject().SetActive(true);
    if (icon->txt_qty.Get() != nullptr) icon->txt_qty->text = "x" + std::to_string(count);
    // A repeated call would otherwise leave two endless blinks driving the same alphas.
    KillBlink();
    engine::Image* picture = icon->img_icon.Get();
    engine::Text* amount = icon->txt_qty.Get();
    if (picture == nullptr || amount == nullptr) return;
    constexpr float kFadeSeconds = 0.75f;
    seq_starcandy = engine::Tweens::NewSequence();
    // Join runs the amount's fade together with the picture's. One round is 1 s visible, 0.75 s
    // fading out, 2 s hidden and 0.75 s fading in, 4.5 s in all.
    seq_starcandy.AppendInterval(1.0f)
        .Append(engine::UiTweens::Fade(*picture, 0.0f, kFadeSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::UiTweens::Fade(*amount, 0.0f, kFadeSeconds).SetEase(engine::Ease::Linear))
        .AppendInterval(2.0f)
        .Append(engine::UiTweens::Fade(*picture, 1.0f, kFadeSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::UiTweens::Fade(*amount, 1.0f, kFadeSeconds).SetEase(engine::Ease::Linear));
    seq_starcandy.SetLoops(-1).SetTarget(GetGameObject());
}

void GachaCharacterItem::ResetCard() {
    KillBlink();
    if (ItemIcon* icon = starcandy.Get()) {
        // The blink may have been stopped halfway through a fade, so full opacity is restored for
        // the next showing.
        if (icon->img_icon.Get() != nullptr) icon->img_icon->SetColor(engine::Color::White());
        if (icon->txt_qty.Get() != nullptr) icon->txt_qty->SetColor(engine::Color::White());
        icon->GetGameObject().SetActive(false);
    }
    for (engine::Graphic* face :
         {static_cast<engine::Graphic*>(image_character.Get()), static_cast<engine::Graphic*>(image_back.Get())}) {
        // The turn is stopped first, or it would overwrite the scale of 0 set next. SetScaleX does
        // its own null check.
        if (face != nullptr) engine::Tweens::Kill(face->GetGameObject());
        SetScaleX(face, 0.0f);
    }
}

void GachaCharacterItem::OffEffects() {
    // ResetCard does not touch the effects, so reusing a card that has played one needs this call
    // as well.
    for (auto& fx : fxs) {
        if (fx.Get() != nullptr) fx->GetGameObject().SetActive(false);
    }
}

void GachaCharacterItem::KillBlink() {
    seq_starcandy.Kill();
    seq_starcandy = {};
}

void GachaCharacterItem::OnDisable() { KillBlink(); }

void GachaCharacterItem::OnCloned(const engine::CloneMap&) {
    // The clone drops the copied handle, since its KillBlink would otherwise act on the original's
    // sequence. With data null it plays no grade effect until its own Set.
    seq_starcandy = {};
    data = nullptr;
}

}  // namespace plumvale
