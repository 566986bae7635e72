// UI_BossStatus: binding to the boss, the entrance and the cut-in hiding.
#include "battle_scene/UI_BossStatus.h"

#include "assets/AddressablesManager.h"
#include "battle_scene/HudEase.h"
#include "battle_scene/IBoardPiece.h"
#include "battle_scene/IHudPiece.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "player/CharacterSettingData.h"

namespace plumvale {

// Binds the boss banner to one boss and runs its entrance. Set subscribes to the skill events,
// ties the bars' callbacks to the portrait, starts the entrance, then connects the bars to the
// boss's piece and loads the portrait. PlayEntrance closes the bars, spins and grows the portrait,
// and then opens the bars to the scale that Awake recorded. The skill events hide the bars at
// their start and show them again at their end.
void UI_BossStatus::Awake() {
    // Recorded before any entrance, because PlayEntrance sets the x scale to 0; read after that, a
    // closed bar would pass for the full width.
    if (UIConditionStatus* bars = conditionstatus()) localScale_ = bars->GetGameObject().GetTransform().LocalScale();
}

UIConditionStatus* UI_BossStatus::conditionstatus() {
    if (!conditionstatus_) {
        if (auto* found = GetGameObject().GetComponentInChildren<UIConditionStatus>(true)) conditionstatus_ = *found;
    }
    return conditionstatus_.Get();
}

void UI_BossStatus::Set(IBoardPiece* boss) {
    SubscribeEventSubject();
    if (boss == nullptr || boss->CharacterId().empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    UIConditionStatus* bars = conditionstatus();
    if (bars != nullptr) {
        bars->Initialize();
        // The callbacks hold a Ref and look the image up on each call, so they do nothing once the
        // portrait is gone.
        engine::Ref<engine::Image> portrait = image_character;
        bars->onVisible = [portrait](bool on) {
            if (engine::Image* image = portrait.Get()) image->GetGameObject().SetActive(on);
        };
        const std::string grey = grayscale;
        bars->onHPZero = [portrait, grey] {
            if (engine::Image* image = portrait.Get()) image->material = grey;
        };
        bars->SetVisible(true);
    }
    PlayEntrance();
    if (bars != nullptr) {
        if (IHudPiece* piece = HudPieceOf(*boss)) bars->SetEvent(*piece);
    }
    if (engine::Image* image = image_character.Get()) {
        const std::shared_ptr<const CharacterSettingData>& data = boss->ServerData();
        const CharacterSettingData::CharacterInfo* info = data ? data->infodata() : nullptr;
        if (info != nullptr) {
            AddressablesManager::Instance()->LoadAsset_Image(info->Get_PathCardMini(info->Get_Grade(), "Basic"), *image,
                                                             true);
        }
        // Takes off the grey that onHPZero may have left on the portrait from an earlier boss.
        image->material.clear();
    }
}

void UI_BossStatus::PlayEntrance() {
    engine::Image* image = image_character.Get();
    UIConditionStatus* bars = conditionstatus();
    if (bars != nullptr) {
        bars->GetGameObject().GetTransform().SetLocalScale({0.0f, localScale_.y, localScale_.z});
    }
    if (image == nullptr) return;
    engine::GameObject& portrait = image->GetGameObject();
    engine::Transform& tf = portrait.GetTransform();
    // Ends the tweens of an entrance still running, so a second Set does not leave two of them
    // writing the same scale and rotation.
    engine::Tweens::Kill(portrait);
    tf.SetLocalScale({0.0f, 0.0f, 0.0f});
    tf.SetLocalEulerAngles({0.0f, 0.0f, kStartRotation});
    EaseBy(engine::Tweens::Scale(portrait, 1.0f, duration_icon), curve_icon_rotation).SetIgnoreWorldTimeScale(true);
    engine::Ref<UIConditionStatus> barsRef(bars);
    // The settings are copied into locals because the completion callback runs after this method
    // has returned.
    const engine::Vector3 scale = localScale_;
    const float barSeconds = duration_bar;
    const engine::Curve barCurve = curve_bar;
    // The bars open from this tween's completion, so the two steps run one after the other: with
    // the default 0.5 s each, the portrait turns from -90 to 0 degrees in the first half second
    // and the bars reach full width after one second.
    EaseBy(engine::Tweens::FromTo(
               portrait,
               [](engine::GameObject& o, float z) {
                   o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, z});
               },
               kStartRotation, 0.0f, duration_icon),
           curve_icon_scale)
        .SetIgnoreWorldTimeScale(true)
        .OnCompleted([barsRef, scale, barSeconds, barCurve] {
            if (UIConditionStatus* b = barsRef.Get()) {
                EaseBy(engine::Tweens::ScaleAxis(b->GetGameObject(), engine::Axis::X, scale.x, barSeconds), barCurve)
                    .SetIgnoreWorldTimeScale(true);
            }
        });
}

void UI_BossStatus::SubscribeEventSubject() {
    if (SkillEventSubject* hub = es.Get()) hub->Add(*this);
}

void UI_BossStatus::UnSubscribeEventSubject() {
    if (SkillEventSubject* hub = es.Get()) hub->Remove(*this);
}

void UI_BossStatus::OnSkillEventStart(eSubscriberType /*type*/) {
    if (!GetGameObject().ActiveInHierarchy() || !Enabled()) return;
    if (UIConditionStatus* bars = conditionstatus()) bars->SetVisible(false);
}

void UI_BossStatus::OnSKillEventEnd() {
    if (UIConditionStatus* bars = conditionstatus()) bars->SetVisible(true);
}

void UI_BossStatus::OnCloned(const engine::CloneMap& map) {
    // The copy must point at its own portrait, not at the original's. The cached bars are dropped,
    // so conditionstatus() finds the copy's own on next use.
    image_character = map.Remap(image_character);
    conditionstatus_ = nullptr;
}

}  // namespace plumvale
