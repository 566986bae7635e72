// Between rounds: the round video with its panel, the wipe, and the map's spawn effects.
#include <utility>

#include "assets/AddressablesManager.h"
#include "battle_view/ScreenTransitioner.h"
#include "battle_view/StageMap.h"
#include "battle_view/VideoManager.h"
#include "battle_view/VideoPanel.h"
#include "core/PrintLog.h"
#include "engine/assets/VideoClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/media/ObjectPools.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"
#include "ui/BGMManager.h"
#include "ui/SpawnEffect.h"

namespace plumvale {

// Shows the panel at once and fades only the cover in. The video id plays no part here;
// VideoManager loads the clip. Earlier fades are stopped first, since the end of a running Close
// would hide the panel again.
void VideoPanel::Open(const std::string& /*videoID*/) {
    KillFades();
    if (engine::CanvasGroup* group = canvasGroup()) {
        group->blocksRaycasts = true;
        group->SetAlpha(1.0f);
    }
    if (engine::Image* cover = FadeImage.Get()) {
        cover->SetEnabled(true);
        engine::UiTweens::Fade(*cover, 1.0f, FadeDuration);
    }
}

// Meant for when the cover is opaque, so the swap to the pictures is not seen. The cover is
// switched off without changing its alpha, which lets Close switch it on again still opaque.
void VideoPanel::SetRawImage() {
    if (engine::Image* cover = FadeImage.Get()) cover->SetEnabled(false);
    if (engine::RawImage* backdrop = background_raw.Get()) backdrop->SetEnabled(true);
    if (engine::RawImage* picture = raw.Get()) picture->SetEnabled(true);
}

// Reverses Open: the pictures go off behind the cover, which then fades out to reveal the scene.
// The group is hidden only at the end of that fade, so the panel blocks input until then.
void VideoPanel::Close() {
    if (engine::RawImage* picture = raw.Get()) picture->SetEnabled(false);
    if (engine::RawImage* backdrop = background_raw.Get()) backdrop->SetEnabled(false);
    engine::Ref<engine::CanvasGroup> group = canvasGroup();
    auto hide = [group] {
        if (engine::CanvasGroup* canvas = group.Get()) {
            canvas->blocksRaycasts = false;
            canvas->SetAlpha(0.0f);
        }
    };
    engine::Image* cover = FadeImage.Get();
    // With no cover there is no fade whose end could hide the panel, so it is hidden right away.
    if (cover == nullptr) {
        hide();
        return;
    }
    cover->SetEnabled(true);
    engine::UiTweens::Fade(*cover, 0.0f, FadeDuration).OnCompleted(hide);
}

void VideoManager::Start() {
    videoplayer = GetComponent<engine::VideoPlayer>();
    audiosource = GetComponent<engine::AudioSource>();
    if (VideoPanel* panel = videoPanel.Get()) panel->Close();
}

void VideoManager::PlayVideoRoutine(const StageDatas::RoundResources& roundResources,
                                    std::function<void()> callbackVideoEnd) {
    StartRoutine(PlayVideo(roundResources, std::move(callbackVideoEnd)));
}

// Cover in, swap to the pictures, load, prepare, play, then callback, music and cover out. Each
// failure on the way skips only the playing, so the round goes on even without a video. The
// arguments are copies because the routine outlives the call.
engine::Routine VideoManager::PlayVideo(StageDatas::RoundResources roundResources,
                                        std::function<void()> callbackVideoEnd) {
    // Only copies from here on: the routine may run on another component than this one.
    engine::Ref<VideoPanel> panel = videoPanel;
    engine::Ref<engine::VideoPlayer> player = videoplayer;
    engine::Ref<engine::AudioSource> sound = audiosource;
    const float timeout = prepareTimeoutSeconds;
    if (VideoPanel* open = panel.Get()) open->Open(roundResources.VideoId);
    if (BGMManager* music = BGMManager::Instance()) music->Pasue();
    // Waits out the cover's fade, so that SetRawImage swaps behind an opaque picture. Without a
    // panel there is nothing to wait for.
    co_await engine::WaitForSeconds(panel.Get() != nullptr ? panel->FadeDuration : 0.0f);
    if (VideoPanel* shown = panel.Get()) shown->SetRawImage();

    const std::string address = StageDatas::RoundResources::GetVideoPath(roundResources.VideoId);
    AddressablesManager* loader = AddressablesManager::Instance();
    std::shared_ptr<engine::VideoClip> clip =
        loader != nullptr ? loader->LoadAsset<engine::VideoClip>(address) : nullptr;
    if (clip != nullptr && player.Get() != nullptr) {
        player->SetClip(clip, address);
        player->SetAudioOutput(engine::VideoAudioOutput::AudioSource);
        player->EnableAudioTrack(0, true);
        player->SetTargetAudioSource(0, sound.Get());
        player->Prepare();
        // Measured in unscaled time, so neither a pause nor the battle speed changes the timeout.
        const double deadline = engine::Time::UnscaledTime() + timeout;
        // The waits take `player` by reference: GCC 12 destroys a by-value capture of a wait
        // made inside co_await twice, which frees the handle's liveness token early.
        co_await engine::WaitUntil([&player, deadline] {
            // Four ways out: the player is gone, it is ready, it gave up preparing, or the
            // deadline passed. Only the second leads to playing, which is why the state is tested
            // again after the wait.
            engine::VideoPlayer* p = player.Get();
            return p == nullptr || p->IsPrepared() || !p->IsPreparing() || engine::Time::UnscaledTime() >= deadline;
        });
        if (player.Get() != nullptr && player->IsPrepared()) {
            player->Play();
            if (engine::AudioSource* source = sound.Get()) source->Play();
            // The null test also ends the wait when the player is destroyed during the video;
            // otherwise the callback would never come.
            co_await engine::WaitWhile([&player] { return player.Get() != nullptr && player->IsPlaying(); });
        } else {
            if (player.Get() != nullptr) player->Stop();
            PrintLog::LogError("VideoManager: the round video " + address + " did not prepare; skipped");
        }
    } else if (clip != nullptr) {
        PrintLog::LogError("VideoManager: no video player for " + address);
    }
    // Reached with or without a video. The callback runs before Close, so what it changes happens
    // while the panel is still up, and the music paused above resumes in every case.
    if (callbackVideoEnd) callbackVideoEnd();
    if (BGMManager* music = BGMManager::Instance()) music->Resume();
    if (VideoPanel* shown = panel.Get()) shown->Close();
}

void ScreenTransitioner::Start() {
    // The first child is taken as the wipe image. Without one imgTf stays empty and
    // StartTransition runs without movement.
    if (GetGameObject().ChildCount() > 0) imgTf = GetGameObject().GetChild(0).GetComponent<engine::RectTransform>();
}

// The image crosses from one screen width left to one width right, and the resources change at
// half time. At width 1920 it goes from -1920 to 1920 and passes 0, the centre, halfway; a
// tweeningCurve should therefore reach its middle value at half time too.
engine::Routine ScreenTransitioner::StartTransition(std::function<void()> changeResources) {
    const float width = static_cast<float>(engine::Screen::Width());
    engine::Tween move;
    if (engine::RectTransform* image = imgTf.Get()) {
        engine::GameObject& object = image->GetGameObject();
        // Moved out to the left before Open, so the image does not flash up where the last
        // transition left it.
        object.GetTransform().SetLocalPosition({-width, 0.0f, 0.0f});
        Open();
        move = engine::Tweens::MoveLocalAxis(object, engine::Axis::X, width, moveDuration);
        if (!tweeningCurve.Empty()) move.SetEase(tweeningCurve);
    } else {
        Open();
    }
    co_await engine::WaitForSeconds(moveDuration * 0.5f);
    if (changeResources) changeResources();
    // Waits for the second half of the move. The test skips a move that has already ended, and
    // without an image the screen closes right after the change.
    if (move.IsActive()) co_await move;
    Close();
}

void StageMap::SpawnEffect(eSpawnType type, engine::Transform& parent) {
    const auto index = static_cast<std::size_t>(type);
    // A negative type becomes a huge index through the cast, so this one comparison rejects both
    // ends of the range.
    if (index >= SpawnEffects.size() || SpawnEffects[index] == nullptr) {
        PrintLog::LogError("StageMap: no spawn effect " + std::to_string(index) + " on " + Name());
        return;
    }
    engine::GameObject& instance = engine::ObjectPools::Take(SpawnEffects[index], &parent.GetGameObject());
    // A pooled instance can still carry the scale and position of an earlier use, so both are
    // reset under the new parent.
    instance.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    instance.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The effect may end after the instance was destroyed, for example along with its parent; the
    // reference then yields null and nothing is returned to the pool.
    engine::Ref<engine::GameObject> kept(instance);
    auto giveBack = [kept] {
        if (engine::GameObject* object = kept.Get()) engine::ObjectPools::Return(*object);
    };
    // The namespace is needed because inside StageMap the plain name SpawnEffect means this
    // method, not the component class.
    if (auto* effect = instance.GetComponent<plumvale::SpawnEffect>()) {
        effect->StartEffect(giveBack);
    } else {
        PrintLog::LogError("StageMap: the spawn effect " + std::to_string(index) + " has no SpawnEffect");
        // No component will call giveBack later, so the instance goes back at once instead of
        // staying out of the pool.
        giveBack();
    }
}

}  // namespace plumvale
