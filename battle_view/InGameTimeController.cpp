// The battle speed, the world time scale and skill time.
#include "battle_view/InGameTimeController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "battle_view/BackgroundDirector.h"
#include "battle_view/SkillEventSubject.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSettings.h"

namespace plumvale {
namespace {

// std::to_chars writes the shortest form that reads back to the same float, whatever the locale:
// 1.0 gives "x1" and 1.5 gives "x1.5". If the conversion fails, only "x" is left.
std::string SpeedLabel(float speed) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, speed);
    return "x" + std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

void InGameTimeController::Awake() { engine::TweenSettings::ResetDefaults(); }

void InGameTimeController::Start() {
    const std::string& scene = engine::Engine::Current().ActiveScene().Name();
    // Leaving here keeps the index at its initial 0, which is speed 1, and the label unwritten
    // until something calls SetMode.
    if (scene.find(kSimulatorScenePart) != std::string::npos) return;
    SetMode(TextGameSpeed(), LocalSaveDataManager::Instance().Get_SpeedModeState());
}

void InGameTimeController::Add(IInGameTimeFollower& follower) {
    list_follower.push_back(RefTo(follower));
    // A follower that joins in the middle of a cut-in goes unscaled at once, involved or not; the
    // filter by caster and targets runs only when the cut-in starts.
    follower.SetUnScaledTime(isUnscaledTime);
}

void InGameTimeController::Remove(IInGameTimeFollower& follower) {
    // One call drops one entry, so a follower added twice stays registered until a second call.
    // One that is not in the list is ignored.
    auto found = std::find_if(list_follower.begin(), list_follower.end(),
                              [&](const engine::Ref<IInGameTimeFollower>& entry) { return entry.Is(&follower); });
    if (found != list_follower.end()) list_follower.erase(found);
}

void InGameTimeController::SetTimeScale(bool value) {
    const float speed = value ? speedValues[static_cast<std::size_t>(curSpeedIndex)] : speedValues[0];
    SetNormalTimeScale(speed);
    SetSkillTimeScale(speed);
}

void InGameTimeController::SetMode(engine::Text* label, std::int32_t index) {
    // Every later lookup in speedValues relies on this range check, because the index may come
    // from saved data: 3 or -1 becomes 0.
    curSpeedIndex = index >= 0 && index < static_cast<std::int32_t>(speedValues.size()) ? index : 0;
    IInGameFlow* flow = flowManager.Get();
    // Outside a running round only the index and the label change; OnRoundStart applies the speed
    // later.
    if (flow != nullptr && flow->GetGameState() == eGameState::RoundInProgress) SetTimeScale(true);
    if (label != nullptr) label->text = SpeedLabel(speedValues[static_cast<std::size_t>(curSpeedIndex)]);
}

void InGameTimeController::OnClickedGameSpeedButton() {
    SkillEventSubject* subject = skillsubject.Get();
    // During a cut-in the world scale must stay 0. SetMode would set it to the chosen speed while
    // the round runs and start the world moving again.
    if (subject != nullptr && subject->isEventActivated()) return;
    const std::int32_t next = (curSpeedIndex + 1) % static_cast<std::int32_t>(speedValues.size());
    SetMode(TextGameSpeed(), next);
    // Saves the index after SetMode has checked it, so the stored value is in range.
    LocalSaveDataManager::Instance().Set_SpeedModeState(curSpeedIndex);
}

void InGameTimeController::OnSkillEventStart(const IFighterPiece* caster,
                                             const std::vector<const IFighterPiece*>& targets) {
    // Set before the loop, so that a follower registered from here on gets unscaled time from Add.
    isUnscaledTime = true;
    SetNormalTimeScale(0.0f);
    engine::TweenSettings::SetNewTweensIgnoreWorldTimeScale(true);
    // The skill speed still holds what SetTimeScale last gave it: with index 1 in a running round,
    // new tweens play at 1.5 while the world stands still.
    engine::TweenSettings::SetGlobalSpeed(skillTimeScale);
    const BackgroundDirector* background = bd.Get();
    // Walks a copy, so a follower may add or remove registrations while it is being told.
    for (const auto& entry : std::vector(list_follower)) {
        IInGameTimeFollower* follower = entry.Get();
        if (follower == nullptr) {
            PrintLog::LogError("InGameTimeController: a destroyed follower is still registered");
            continue;
        }
        const auto* piece = dynamic_cast<const IFighterPiece*>(follower);
        // The null test comes first, so a follower that is not a piece cannot match a null caster.
        const bool involved =
            piece != nullptr && (piece == caster || std::find(targets.begin(), targets.end(), piece) != targets.end());
        if (involved || (background != nullptr && dynamic_cast<const BackgroundDirector*>(follower) == background)) {
            follower->SetUnScaledTime(true);
        }
    }
}

void InGameTimeController::OnSKillEventEnd() {
    isUnscaledTime = false;
    // Only the world scale needs restoring, since the cut-in never changed the skill speed.
    SetNormalTimeScale(speedValues[static_cast<std::size_t>(curSpeedIndex)]);
    SetTweensToWorldTime();
    TellAll(false);
}

void InGameTimeController::EndSkillTimeOutsideBattle() {
    isUnscaledTime = false;
    SetTimeScale(false);
    SetTweensToWorldTime();
    TellAll(false);
}

void InGameTimeController::OnRoundStart() {
    SetTimeScale(true);
    SetTweensToWorldTime();
}

void InGameTimeController::OnRoundEnd() {
    SetTimeScale(false);
    // Followers have to register again for the next round.
    list_follower.clear();
}

void InGameTimeController::OnReturnToLobby() {
    SetTimeScale(false);
    isUnscaledTime = false;
    SetTweensToWorldTime();
}

float InGameTimeController::NormalTimeScale() const { return engine::Time::TimeScale(); }

void InGameTimeController::SetNormalTimeScale(float scale) { engine::Time::SetTimeScale(scale); }

engine::Text* InGameTimeController::TextGameSpeed() {
    if (engine::Text* kept = text_gamespeed.Get()) return kept;
    engine::GameObject* button = engine::Engine::Current().Find(kSpeedButtonName);
    // A missing button leaves null in the cache, so the next call searches again; SetMode skips
    // the label meanwhile.
    engine::Text* found = button != nullptr ? button->GetComponentInChildren<engine::Text>() : nullptr;
    text_gamespeed = found;
    return found;
}

void InGameTimeController::SetSkillTimeScale(float value) {
    // The member and the engine's factor are written together here and nowhere else in this class,
    // which keeps them equal.
    skillTimeScale = value;
    engine::Time::SetSkillTimeFactor(value);
}

void InGameTimeController::SetTweensToWorldTime() {
    engine::TweenSettings::SetNewTweensIgnoreWorldTimeScale(false);
    engine::TweenSettings::SetGlobalSpeed(1.0f);
}

void InGameTimeController::TellAll(bool unscaled) {
    for (const auto& entry : std::vector(list_follower)) {
        if (IInGameTimeFollower* follower = entry.Get()) {
            follower->SetUnScaledTime(unscaled);
        } else {
            PrintLog::LogError("InGameTimeController: a destroyed follower is still registered");
        }
    }
}

SkillEventSubject* InGameTimeController::SkillSubject() { return skillsubject.Get(); }

}  // namespace plumvale
