// The level-up popup: filling, the opening animation, the row sequence and the tap that closes it.
#include "characters/UIPopup_LevelUp.h"

#include "core/PrintLog.h"
#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// Fills the level-up popup and runs it from opening to its own destruction. Set hides the level
// number, the rows and the hint and writes the values; Open fades the group in and starts PlayAni,
// whose title animation starts PlayRows when it completes. PlayRows ends by setting ableClose,
// which lets a click pass through OnScreenTouch to Close. Set has to run before Open, because the
// tweens grow from the zero scale and zero alpha it leaves.
constexpr const char* kTitleStart = "LevelUp_Start";
constexpr const char* kTitleLoop = "LevelUp_Roop";

void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

void ScaleNow(engine::GameObject* object, float scale) {
    if (object != nullptr) object->GetTransform().SetLocalScale({scale, scale, scale});
}

// Grows from whatever scale the object has now, so ScaleNow with 0 has to come first for the pop
// to be visible.
engine::Tween ScaleUp(engine::GameObject& object, float seconds) {
    return engine::Tweens::Scale(object, 1.0f, seconds)
        .SetEase(engine::Ease::Linear)
        .SetClock(engine::ClockType::Unscaled);
}

}  // namespace

// The slots are fixed: 0 maximum stamina, 1 refills, 2 cost. The two lookups are independent, so
// one missing row blanks just its own slots and the result still has three entries.
std::vector<std::string> UIPopup_LevelUp::Values(std::int32_t level) {
    std::vector<std::string> values(3);
    GameDataManager* data = GameDataManager::Instance();
    const auto* row = data != nullptr ? data->Get_LevelInfo(level) : nullptr;
    if (row != nullptr) {
        values[0] = engine::NumberFormat::Format(row->MaxSp(), "N0");
        values[2] = engine::NumberFormat::Format(row->Cost(), "N0");
    } else {
        PrintLog::LogWarning("[UIPopup_LevelUp] no level row for level " + std::to_string(level));
    }
    const std::int32_t refills = data != nullptr ? data->Get_StaminaRechargeCount(level) : -1;
    // Zero is a real count and is written as "0"; a negative one is taken as no row.
    if (refills >= 0) {
        values[1] = engine::NumberFormat::Format(refills, "N0");
    } else {
        PrintLog::LogWarning("[UIPopup_LevelUp] no stamina-buy row for level " + std::to_string(level));
    }
    return values;
}

engine::CanvasGroup* UIPopup_LevelUp::Group() {
    if (!cg.IsAlive()) cg = GetComponent<engine::CanvasGroup>();
    return cg.Get();
}

void UIPopup_LevelUp::Set(std::int32_t prevlevel, std::int32_t curlevel, bool open) {
    if (engine::Text* touch = text_touch.Get()) touch->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    ableClose = false;
    for (const auto& row : levelupList) ScaleNow(row.Get(), 0.0f);
    Write(text_nextLevel, engine::NumberFormat::Format(curlevel, "N0"));
    if (engine::Text* level = text_nextLevel.Get()) ScaleNow(&level->GetGameObject(), 0.0f);
    const std::vector<std::string> before = Values(prevlevel);
    const std::vector<std::string> after = Values(curlevel);
    // Text lists shorter than three are tolerated; a value without a text is dropped.
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i < text_prevValues.size()) Write(text_prevValues[i], before[i]);
        if (i < text_nextVales.size()) Write(text_nextVales[i], after[i]);
    }
    for (const auto& fx : particle_item) {
        if (engine::ParticleSystem* system = fx.Get()) system->Stop();
    }
    if (open) Open();
}

void UIPopup_LevelUp::Open() {
    engine::CanvasGroup* group = Group();
    if (group != nullptr) {
        engine::Tweens::Kill(*group);
        group->blocksRaycasts = true;
        group->interactable = true;
        engine::UiTweens::Fade(*group, 1.0f, kFadeSeconds).SetClock(engine::ClockType::Unscaled);
    }
    PlayAni();
}

void UIPopup_LevelUp::PlayAni() {
    if (engine::ParticleSystem* main = particle.Get()) {
        main->GetGameObject().SetActive(true);
        AudioFXManager::Instance()->PlayOneShot(sound, 0.0f);
        if (main->IsPlaying()) main->Stop();
        main->Play();
    } else {
        AudioFXManager::Instance()->PlayOneShot(sound, 0.0f);
    }
    if (engine::Text* level = text_nextLevel.Get()) {
        // Waits out the 0.25 s fade-in, then grows for 0.25 s, so the number is full size 0.5 s
        // after opening.
        ScaleUp(level->GetGameObject(), kFadeSeconds).SetDelay(kFadeSeconds);
    }
    engine::SkeletonGraphic* title = skeleton.Get();
    if (title == nullptr || !title->State().SetAnimation(kTitleStart, false)) {
        // Without its title the popup still plays its rows, or it could never close.
        PrintLog::LogWarning(std::string("[UIPopup_LevelUp] no title animation ") + kTitleStart);
        StartRoutine(PlayRows());
        return;
    }
    // The callback holds a Ref instead of this, because the popup may be destroyed before the
    // title completes.
    engine::Ref<UIPopup_LevelUp> self(this);
    title->State().OnComplete([self](const engine::TrackEntry& entry) {
        UIPopup_LevelUp* popup = self.Get();
        // The looping title completes too; without the name check its passes would start the rows
        // again.
        if (popup == nullptr || entry.animation != kTitleStart) return;
        if (engine::SkeletonGraphic* graphic = popup->skeleton.Get()) graphic->State().SetAnimation(kTitleLoop, true);
        popup->StartRoutine(popup->PlayRows());
    });
}

engine::Routine UIPopup_LevelUp::PlayRows() {
    for (std::size_t i = 0; i < levelupList.size(); ++i) {
        if (engine::GameObject* row = levelupList[i].Get()) ScaleUp(*row, kRowSeconds);
        if (i < particle_item.size()) {
            if (engine::ParticleSystem* fx = particle_item[i].Get()) fx->Play();
        }
        AudioFXManager::Instance()->PlayOneShot(sound_reward, 0.0f);
        // Real time, like the tweens: a scaled wait would not end at time scale 0, and the popup
        // could not be closed.
        co_await engine::WaitForSecondsRealtime(kRowSeconds);
    }
    if (engine::Text* touch = text_touch.Get()) {
        engine::UiTweens::Fade(*touch, 1.0f, kRowSeconds)
            .SetEase(engine::Ease::Linear)
            .SetClock(engine::ClockType::Unscaled);
    }
    co_await engine::WaitForSecondsRealtime(kRowSeconds);
    ableClose = true;
}

void UIPopup_LevelUp::OnScreenTouch() {
    if (!ableClose) return;
    if (engine::ParticleSystem* main = particle.Get()) {
        main->GetGameObject().SetActive(false);
        main->Stop();
    }
    // Cleared before the fade-out so that a second tap cannot start Close again.
    ableClose = false;
    Close();
}

void UIPopup_LevelUp::Close() {
    engine::CanvasGroup* group = Group();
    if (group == nullptr) {
        engine::Destroy(GetGameObject());
        return;
    }
    // Close is public and may come during the fade-in; the old fade must not pull the alpha back
    // towards 1.
    engine::Tweens::Kill(*group);
    engine::Ref<UIPopup_LevelUp> self(this);
    engine::UiTweens::Fade(*group, 0.0f, kFadeSeconds).SetClock(engine::ClockType::Unscaled).OnCompleted([self] {
        if (UIPopup_LevelUp* popup = self.Get()) engine::Destroy(popup->GetGameObject());
    });
}

bool UIPopup_LevelUp::ReceivesPointer(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Click;
}

void UIPopup_LevelUp::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Click) OnScreenTouch();
}

// The copied references still point into the template; Remap turns them to the clone's own
// objects. A new reference field needs a line here, or the copy would drive the template's object.
void UIPopup_LevelUp::OnCloned(const engine::CloneMap& map) {
    for (auto& row : levelupList) row = map.Remap(row);
    for (auto& text : text_prevValues) text = map.Remap(text);
    for (auto& text : text_nextVales) text = map.Remap(text);
    text_nextLevel = map.Remap(text_nextLevel);
    text_touch = map.Remap(text_touch);
    skeleton = map.Remap(skeleton);
    particle = map.Remap(particle);
    for (auto& fx : particle_item) fx = map.Remap(fx);
    cg = map.Remap(cg);
}

}  // namespace plumvale
