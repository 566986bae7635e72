// The character draw presentation.
#include "shop/UIPanel_GachaDirecting.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"
#include "engine/assets/FontAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemLanguage.h"
#include "engine/core/Wait.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/LobbyHub.h"

namespace plumvale {

namespace {

// Plays a character draw as a chain of steps, each started by the one before. Set fills the cards
// and schedules the curtain; once it has closed, a tap opens it and starts IntroRoutine, which
// leads to CardRoutine by itself or by its skip. A second tap walks the characters through
// NextCard and ShowLargeView until OnButtonSkip ends the reveal. The steps share infos, own,
// highestgrade and index, which Set resets, so Set has to run first. Callbacks left with buttons,
// videos and animations hold a Ref and look the panel up again when they fire.
constexpr const char* kLog = "[UIPanel_GachaDirecting] ";

/// A video of the presentation as a file under the local storage folder.
std::string LocalVideo(const std::string& relative) {
    return (std::filesystem::path(engine::Application::PersistentDataPath()) / relative).string();
}

engine::SoundClip LobbyMusicOfScene() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) return {};
    for (LobbyHub* hub : engine->FindObjectsOfType<LobbyHub>(true)) {
        // A hub already waiting to be destroyed is passed over. Without a usable hub the result is
        // an empty clip, and Close then looks again.
        if (!hub->IsPendingDestroy()) return hub->LobbyMusic();
    }
    return {};
}

void ShowEffect(engine::ParticleSystem* effect) {
    if (effect == nullptr) return;
    effect->GetGameObject().SetActive(true);
    effect->Play();
    if (auto* scaler = effect->GetComponent<ObjectScaler>()) scaler->ControlSize();
}

}  // namespace

void UIPanel_GachaDirecting::Awake() {
    gachavideo_day = {"Gacha/Background/Day.mp4", "Gacha/Background/Day_Loop.mp4"};
    gachavideo_night = {"Gacha/Background/Night.mp4", "Gacha/Background/Night_Loop.mp4"};
    bgm_lobby = LobbyMusicOfScene();
}

void UIPanel_GachaDirecting::Play(const engine::SoundClip& clip) {
    if (clip.data == nullptr) return;
    if (AudioFXManager* effectsPlayer = AudioFXManager::Instance()) effectsPlayer->PlayOneShot(clip, 0.0f);
}

void UIPanel_GachaDirecting::Open() {
    if (!fontfile.empty()) {
        const std::string language(engine::SystemLanguageName(engine::Application::GetSystemLanguage()));
        const std::string address = "Fonts/" + language + "/" + fontfile;
        AddressablesManager& assets = *AddressablesManager::Instance();
        if (assets.CheckVaildKey(address)) {
            // Remembered for Close, which releases this address and clears it.
            fontpath = address;
            if (directing.Get() != nullptr) directing->SetTextlanguage(assets.LoadAsset<engine::FontAsset>(fontpath));
        } else {
            // A device language without a name font keeps the texts' own.
            PrintLog::LogWarning(std::string(kLog) + "no name font " + address);
        }
    }
    // The cards and the figure start transparent; CardRoutine brings both into view.
    if (itemParent.Get() != nullptr) itemParent->SetAlpha(0.0f);
    if (spine_nururing.Get() != nullptr) spine_nururing->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    CanvasGroupControl::Open();
}

void UIPanel_GachaDirecting::Set(std::vector<const CharacterDatas::CharacterInfo*> drawn, std::vector<bool> owned,
                                 std::function<void()> onOneMore, std::function<void()> completed) {
    // A one-more draw sets it again while it still plays.
    StopAllRoutines();
    // The delayed curtain start is an Invoke with its own id, so it is cancelled separately from
    // the routines. An id of 0 means that none is pending.
    if (curtainInvoke_ != 0) CancelInvoke(curtainInvoke_);
    curtainInvoke_ = 0;
    DropCharacterVideo();

    Open();
    if (BGMManager* music = BGMManager::Instance()) music->Stop();
    if (videolooper_bg.Get() != nullptr) videolooper_bg->StopVideo();

    infos.clear();
    own.clear();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const CharacterDatas::CharacterInfo* info = drawn[i];
        if (info == nullptr || info->grade < 1 || info->grade > 3) {
            PrintLog::LogError(std::string(kLog) + "card " + std::to_string(i) + " has no character of grade 1 to 3");
            continue;
        }
        if (infos.size() >= items.size()) {
            PrintLog::LogError(std::string(kLog) + "no slot for card " + std::to_string(i) + " (" + info->id + ")");
            continue;
        }
        infos.push_back(info);
        // infos and own are packed in step, while owned is read at the draw's own index. If the
        // second of three cards is left out, slot 1 holds card 2 and reads owned[2]. A missing
        // flag counts as not owned.
        own.push_back(i < owned.size() && owned[i]);
    }
    oneMore = std::move(onOneMore);
    onCompleted = std::move(completed);
    highestgrade = 0;
    index = 0;
    stepCompleted_ = false;

    // A presentation that is set again midway may still have its touch handler attached, and that
    // handler would answer the next tap along with the new one.
    if (btn_touch.Get() != nullptr) btn_touch->onClick.RemoveAll();
    if (touchcircle.Get() != nullptr) touchcircle->SetActive(false);
    if (btns.Get() != nullptr) btns->SetActive(false);
    if (btn_skip.Get() != nullptr) btn_skip->GetGameObject().SetActive(false);
    OffGradeEffects();

    for (std::size_t i = 0; i < items.size(); ++i) {
        GachaCharacterItem* card = items[i].Get();
        if (card == nullptr) continue;
        if (i >= infos.size()) {
            card->GetGameObject().SetActive(false);
            continue;
        }
        card->GetGameObject().SetActive(true);
        card->OffEffects();
        const std::int32_t grade = infos[i]->grade;
        // An owned character passes its star candy, 18 for grade 2 with the default table; a new
        // one passes 0.
        card->Set(infos[i]->id, own[i], own[i] ? Get_CharacterStarCandy(grade) : 0);
        highestgrade = std::max(highestgrade, grade);
    }

    if (engine::SkeletonGraphic* skeleton = curtain.Get()) {
        // With no playable card highestgrade stays 0 and this asks for "Grade0". A refused skin is
        // only logged, and the curtain still plays.
        if (!skeleton->State().SetSkin("Grade" + std::to_string(highestgrade))) {
            PrintLog::LogWarning(std::string(kLog) + "the curtain has no skin Grade" + std::to_string(highestgrade));
        }
        skeleton->State().SetToSetupPose();
        skeleton->State().ClearTrack();
        if (curtainscaler.Get() == nullptr) curtainscaler = skeleton->GetComponent<ObjectScaler>();
        if (curtainscaler.Get() != nullptr) curtainscaler->ControlSize();
        engine::Ref<UIPanel_GachaDirecting> self(this);
        skeleton->State().OnComplete([self](const engine::TrackEntry& entry) {
            // Only the end of "close" moves the presentation on. OnCurtainClosed then detaches
            // this callback, before a tap can play "open".
            if (entry.animation != "close") return;
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->OnCurtainClosed();
        });
        curtainInvoke_ = Invoke(
            [self] {
                UIPanel_GachaDirecting* panel = self.Get();
                if (panel == nullptr) return;
                // The invoke is spent once it runs, so its id is cleared and a later Set or Close
                // has nothing to cancel.
                panel->curtainInvoke_ = 0;
                if (engine::SkeletonGraphic* shown = panel->curtain.Get()) shown->State().SetAnimation("close", false);
            },
            kCurtainDelaySeconds);
    }

    // A draw whose best grade is 1 has no intro sound; grade 3 takes entry 1, provided the list is
    // that long.
    if (highestgrade >= 2 && static_cast<std::size_t>(highestgrade - 2) < clips_intro.size()) {
        Play(clips_intro[highestgrade - 2]);
    }
    if (engine::Image* white = image_white.Get()) {
        white->SetColor(engine::Color::White());
        engine::UiTweens::Fade(*white, 0.01f, 0.75f).SetEase(engine::Ease::Linear);
    }
    if (itemParent.Get() != nullptr) itemParent->SetAlpha(0.0f);
    if (directing.Get() != nullptr) directing->Close();
}

void UIPanel_GachaDirecting::OffGradeEffects() {
    for (auto& effect : effects) {
        if (effect.Get() == nullptr) continue;
        effect->Stop();
        effect->GetGameObject().SetActive(false);
    }
}

void UIPanel_GachaDirecting::OnCurtainClosed() {
    if (curtain.Get() != nullptr) curtain->State().OnComplete(nullptr);
    // The effects come in pairs at highestgrade - 2 and highestgrade, so grade 3 shows 1 and 3.
    // Checking the larger index against the size covers both.
    if (highestgrade >= 2 && static_cast<std::size_t>(highestgrade) < effects.size()) {
        ShowEffect(effects[highestgrade - 2].Get());
        ShowEffect(effects[highestgrade].Get());
    }
    // Set removed the touch handlers, so a tap has an effect only from here on, once the curtain
    // is shut.
    if (btn_touch.Get() != nullptr) {
        engine::Ref<UIPanel_GachaDirecting> self(this);
        btn_touch->onClick.Add([self] {
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->OnCurtainOpen();
        });
    }
    if (touchcircle.Get() != nullptr) touchcircle->SetActive(true);
}

void UIPanel_GachaDirecting::OnCurtainOpen() {
    OffGradeEffects();
    if (touchcircle.Get() != nullptr) touchcircle->SetActive(false);
    if (curtain.Get() != nullptr) curtain->State().SetAnimation("open", false);
    Play(clip_curtainopen);
    // Keeps a second tap from starting a second intro; CardRoutine later gives the same button its
    // next task.
    if (btn_touch.Get() != nullptr) btn_touch->onClick.RemoveAll();
    // The handle is kept so that OnIntroSkip can stop this routine alone.
    introRoutine = StartRoutine(IntroRoutine());
}

// Entry 0 of the pair plays once during the intro and entry 1 loops behind the cards. Set admits
// grades up to 3, so the night pair means that a grade 3 was drawn.
const std::array<std::string, 2>& UIPanel_GachaDirecting::VideoPair() const {
    return highestgrade > 2 ? gachavideo_night : gachavideo_day;
}

void UIPanel_GachaDirecting::PlayBackground(const std::string& video, bool loop) {
    if (videolooper_bg.Get() != nullptr) videolooper_bg->PlayVideo(LocalVideo(video), loop, false, 0.0f);
}

// The intro is timed by its waits and not by the end of the video: the skip button appears after
// 0.1 seconds and the cards follow 5.8 seconds later, about 5.9 in all.
engine::Routine UIPanel_GachaDirecting::IntroRoutine() {
    const std::size_t music = highestgrade > 2 ? 1 : 0;
    if (music < clips_bgm.size() && clips_bgm[music].data != nullptr) {
        if (BGMManager* player = BGMManager::Instance()) player->Play(clips_bgm[music]);
    }
    PlayBackground(VideoPair()[0], false);
    co_await engine::WaitForSeconds(kSkipShownSeconds);
    if (btn_skip.Get() != nullptr) {
        // An earlier presentation leaves OnButtonSkip attached here, which would jump straight to
        // the end of the reveal instead of skipping the intro.
        btn_skip->onClick.RemoveAll();
        engine::Ref<UIPanel_GachaDirecting> self(this);
        btn_skip->onClick.Add([self] {
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->OnIntroSkip();
        });
        btn_skip->GetGameObject().SetActive(true);
    }
    co_await engine::WaitForSeconds(kIntroSeconds);
    StartRoutine(CardRoutine(VideoPair()[1]));
}

void UIPanel_GachaDirecting::OnIntroSkip() {
    // Without this the waiting intro would reach its end later and start a second CardRoutine over
    // the first.
    StopRoutine(introRoutine);
    if (videolooper_bg.Get() != nullptr) videolooper_bg->StopVideo();
    StartRoutine(CardRoutine(VideoPair()[1]));
}

engine::Routine UIPanel_GachaDirecting::CardRoutine(std::string loopVideo) {
    if (btn_skip.Get() != nullptr) {
        // From here the skip button ends the whole reveal instead of the intro. It stays hidden
        // until OnCharacterReveal shows it again.
        btn_skip->onClick.RemoveAll();
        engine::Ref<UIPanel_GachaDirecting> self(this);
        btn_skip->onClick.Add([self] {
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->OnButtonSkip();
        });
        btn_skip->GetGameObject().SetActive(false);
    }
    PlayBackground(loopVideo, true);
    if (engine::Image* flash = img_flash.Get()) {
        flash->SetColor(engine::Color::White());
        engine::UiTweens::Fade(*flash, 0.0f, 0.25f);
    }
    Play(clip_gachanururing);
    if (engine::SkeletonGraphic* reveal = spine_nururing.Get()) {
        reveal->SetDefaultMix(0.0f);
        reveal->State().SetAnimation("Contact", false);
        reveal->SetColor(engine::Color::White());
        // The figure starts to fade about 3 seconds in, half a second after the cards begin to
        // appear at 2.5, and is transparent at about 3.25.
        engine::UiTweens::ColorTo(*reveal, {1.0f, 1.0f, 1.0f, 0.0f}, 0.25f).SetDelay(3.0f);
    }
    co_await engine::WaitForSeconds(kCardsShownSeconds);
    if (itemParent.Get() != nullptr) engine::UiTweens::Fade(*itemParent, 1.0f, 0.25f);
    // Set keeps infos no longer than items, so the index is in range. An unset slot still gets its
    // sound and its gap, and ten cards take 1.5 seconds either way.
    for (std::size_t i = 0; i < infos.size(); ++i) {
        if (items[i].Get() != nullptr) items[i]->ShowCard();
        Play(clip_showcard);
        co_await engine::WaitForSeconds(kCardGapSeconds);
    }
    // Armed only after the last card's gap, so a tap cannot start the large views while cards are
    // still appearing.
    if (btn_touch.Get() != nullptr) {
        btn_touch->onClick.RemoveAll();
        engine::Ref<UIPanel_GachaDirecting> self(this);
        btn_touch->onClick.Add([self] {
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->OnCharacterReveal();
        });
    }
}

void UIPanel_GachaDirecting::OnCharacterReveal() {
    if (btn_touch.Get() != nullptr) {
        btn_touch->GetGameObject().SetActive(false);
        btn_touch->onClick.RemoveAll();
    }
    if (btn_skip.Get() != nullptr) btn_skip->GetGameObject().SetActive(true);
    if (directing.Get() != nullptr) directing->Open();
    NextCard();
}

// Runs once for the reveal and again from the callback that ShowLargeView gives to the large view.
// ShowLargeView advances index, so with two cards the first two calls show them and the third
// finds index 2 past the end and finishes the reveal.
void UIPanel_GachaDirecting::NextCard() {
    if (index < 0 || static_cast<std::size_t>(index) >= infos.size()) {
        OnButtonSkip();
        return;
    }
    const CharacterDatas::CharacterInfo& info = *infos[index];
    VideoRenderTexture* surface = videolooper_character.Get();
    // Grades 1 and 2 go straight to the large view. So does grade 3 when there is no video
    // surface, because no stop callback would come to continue the walk.
    if (info.grade <= 2 || surface == nullptr) {
        ShowLargeView();
        return;
    }
    // The folder follows the language stored in the save data, whereas Open picks the name font by
    // the system language.
    const std::string language(SystemLanguageName(LocalSaveDataManager::Instance().Get_Localize()));
    surface->PlayVideo(LocalVideo("Gacha/Character/" + language + "/" + info.resource_key + ".mp4"), false, true,
                       kCharacterVideoSeconds);
    if (btn_skip.Get() != nullptr) btn_skip->GetGameObject().SetActive(false);
    engine::Ref<UIPanel_GachaDirecting> self(this);
    // The large view waits for the video to stop. Until then index still points at this card,
    // which ShowLargeView relies on.
    surface->onStop = [self] {
        UIPanel_GachaDirecting* panel = self.Get();
        if (panel == nullptr) return;
        if (panel->btn_skip.Get() != nullptr) panel->btn_skip->GetGameObject().SetActive(true);
        panel->ShowLargeView();
    };
}

void UIPanel_GachaDirecting::ShowLargeView() {
    if (index < 0 || static_cast<std::size_t>(index) >= infos.size()) return;
    const std::size_t card = static_cast<std::size_t>(index);
    const CharacterDatas::CharacterInfo& info = *infos[card];
    const std::int32_t candy = own[card] ? Get_CharacterStarCandy(info.grade) : 0;
    engine::Ref<UIPanel_GachaDirecting> self(this);
    if (directing.Get() != nullptr) {
        directing->Set(info, own[card], candy, [self] {
            if (UIPanel_GachaDirecting* panel = self.Get()) panel->NextCard();
        });
    }
    Play(clip_earncharacter);
    if (items[card].Get() != nullptr) items[card]->ShowCharacterWithAni();
    // Advanced last, because the lines above work on the current card while the next NextCard call
    // must find the following one.
    ++index;
}

void UIPanel_GachaDirecting::OnButtonSkip() {
    if (btn_skip.Get() != nullptr) btn_skip->GetGameObject().SetActive(false);
    if (directing.Get() != nullptr) directing->Close();
    // Turns up the cards whose large view was skipped as well, so the summary is complete wherever
    // index had got to.
    for (auto& card : items) {
        if (card.Get() != nullptr) card->ShowCharacter();
    }
    ITutorialManager& tutorial = TutorialHooks::TutorialManager();
    // Outside a tutorial the presentation ends with the buttons. During one they are left hidden
    // and the tutorial's step is completed instead.
    if (!tutorial.isPlaying()) {
        if (btns.Get() != nullptr) btns->SetActive(true);
        return;
    }
    // The last card's dismissal and the skip button both end here: one step per presentation.
    if (stepCompleted_) return;
    // Set before the call, so that coming back here from within it does not complete another step.
    stepCompleted_ = true;
    tutorial.ForceCompleteCallNaniCurrentStep();
}

void UIPanel_GachaDirecting::DropCharacterVideo() {
    if (VideoRenderTexture* surface = videolooper_character.Get()) {
        // An attached onStop marks a video that NextCard started. It is removed before the stop,
        // as it would otherwise open a large view for the presentation being dropped.
        if (surface->onStop) {
            surface->onStop = nullptr;
            surface->StopVideo();
        }
    }
}

void UIPanel_GachaDirecting::Close() {
    StopAllRoutines();
    if (curtainInvoke_ != 0) CancelInvoke(curtainInvoke_);
    curtainInvoke_ = 0;
    // A closing animation still under way would otherwise arm the touch button after the panel has
    // closed.
    if (curtain.Get() != nullptr) curtain->State().OnComplete(nullptr);
    DropCharacterVideo();
    // Awake may have found no lobby hub, so the clip is looked up once more. If there is still
    // none, no lobby music is started.
    if (bgm_lobby.data == nullptr) bgm_lobby = LobbyMusicOfScene();
    if (BGMManager* music = BGMManager::Instance(); music != nullptr && bgm_lobby.data != nullptr) {
        music->Play(bgm_lobby);
    }
    if (videolooper_bg.Get() != nullptr) videolooper_bg->StopVideo();
    if (!fontpath.empty()) {
        AddressablesManager::Instance()->Release(fontpath);
        fontpath.clear();
    }
    for (auto& card : items) {
        if (card.Get() != nullptr) card->OffEffects();
    }
    OffGradeEffects();
    // Moved out and cleared before the call, so one Set gets at most one completion even if the
    // callback closes the panel again. The explicit null is needed because a moved-from
    // std::function has an unspecified state.
    std::function<void()> completed = std::move(onCompleted);
    onCompleted = nullptr;
    if (completed) completed();
    CanvasGroupControl::Close();
}

void UIPanel_GachaDirecting::SetActiveOneMoreButton(bool on) {
    if (btn_onemore.Get() != nullptr) btn_onemore->SetActive(on);
}

void UIPanel_GachaDirecting::SetOnMoreQty(std::int64_t qty) {
    if (text_qty.Get() != nullptr) text_qty->text = engine::NumberFormat::Format(qty, "N0");
    if (btn_onemore.Get() == nullptr) return;
    if (onemoreCSF.Get() == nullptr) onemoreCSF = btn_onemore->GetComponentInChildren<engine::FitToContent>(true);
    // The new number can change the width of the text, so the button is laid out again at once.
    if (auto* rect = btn_onemore->GetComponent<engine::RectTransform>()) engine::Layout::RebuildNow(*rect);
}

void UIPanel_GachaDirecting::OnButtonOneMore() {
    if (oneMore) oneMore();
}

std::int32_t UIPanel_GachaDirecting::Get_CharacterStarCandy(std::int32_t grade) const {
    // Grade 1 reads entry 0, hence the range test before subtracting; any other grade gives 0
    // instead of reading outside the table.
    if (grade < 1 || grade > static_cast<std::int32_t>(candycount_grade.size())) return 0;
    return candycount_grade[grade - 1];
}

// The callbacks, the routine handle and the invoke id belong to the source's presentation, and a
// clone that kept them could report to the source's caller. The cached scaler and fitter are
// dropped so that the clone finds those of its own objects.
void UIPanel_GachaDirecting::OnCloned(const engine::CloneMap&) {
    oneMore = nullptr;
    onCompleted = nullptr;
    infos.clear();
    own.clear();
    introRoutine = {};
    scalers.clear();
    curtainscaler = {};
    onemoreCSF = {};
    curtainInvoke_ = 0;
}

}  // namespace plumvale
