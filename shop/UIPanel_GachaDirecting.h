// UIPanel_GachaDirecting: the full-screen presentation of a character draw: the curtain of the
// highest grade, the tap, the day or night background video, the cards turning up, each character
// in the large view (grade 3 after its own video) and the summary with the star candy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FitToContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/GachaCharacterItem.h"
#include "shop/GachaDirection.h"
#include "shop/IGachaDirecting.h"
#include "ui/CanvasGroupControl.h"
#include "ui/ObjectScaler.h"
#include "ui/VideoRenderTexture.h"

namespace plumvale {

/// A lobby-scene panel found by its interface. Its waits run on the scaled clock. The videos are
/// local files under the application's persistent data folder: the background pairs at their
/// texts, the grade-3 characters' at "Gacha/Character/<stored language>/<resource key>.mp4".
/// Cards the slots cannot hold, characters the table lacks and grades outside 1 to 3 are left out
/// of the presentation (logged); the caller has applied them already. Main thread only.
class UIPanel_GachaDirecting : public engine::Copyable<UIPanel_GachaDirecting, CanvasGroupControl>,
                               public IGachaDirecting {
public:
    static constexpr const char* kComponentName = "UIPanel_GachaDirecting";
    static constexpr float kCurtainDelaySeconds = 0.25f;
    static constexpr float kSkipShownSeconds = 0.1f;
    static constexpr float kIntroSeconds = 5.8f;
    static constexpr float kCardsShownSeconds = 2.5f;
    static constexpr float kCardGapSeconds = 0.15f;
    static constexpr float kCharacterVideoSeconds = 7.0f;

    /// Grade effects: 0 and 2 of grade 2, 1 and 3 of grade 3.
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    engine::Ref<engine::Image> image_white;
    engine::Ref<GachaDirection> directing;
    engine::Ref<engine::CanvasGroup> itemParent;
    std::vector<engine::Ref<GachaCharacterItem>> items;
    engine::Ref<engine::Button> btn_skip;
    engine::Ref<engine::GameObject> btns;
    engine::Ref<engine::GameObject> btn_onemore;
    engine::Ref<engine::Text> text_qty;
    /// Skins "Grade1" to "Grade3", animations "close" and "open".
    engine::Ref<engine::SkeletonGraphic> curtain;
    engine::Ref<engine::Button> btn_touch;
    engine::Ref<engine::GameObject> touchcircle;
    engine::SoundClip clip_curtainopen;
    engine::SoundClip clip_showcard;
    engine::SoundClip clip_earncharacter;
    engine::SoundClip clip_gachanururing;
    /// 0 for grade 2, 1 for grade 3.
    std::vector<engine::SoundClip> clips_intro;
    /// 0 day, 1 night.
    std::vector<engine::SoundClip> clips_bgm;
    engine::Ref<VideoRenderTexture> videolooper_bg;
    engine::Ref<VideoRenderTexture> videolooper_character;
    engine::Ref<engine::Image> img_flash;
    /// Animation "Contact".
    engine::Ref<engine::SkeletonGraphic> spine_nururing;
    /// The name font's file name in each language's folder "Fonts/<language>/".
    std::string fontfile;

    std::function<void()> oneMore;
    std::function<void()> onCompleted;
    std::vector<const CharacterDatas::CharacterInfo*> infos;
    std::vector<bool> own;
    std::int32_t highestgrade = 0;
    std::int32_t index = 0;
    std::array<std::int32_t, 3> candycount_grade{9, 18, 300};
    /// The address of the name font loaded for this opening; empty when none.
    std::string fontpath;
    std::array<std::string, 2> gachavideo_day;
    std::array<std::string, 2> gachavideo_night;
    engine::SoundClip bgm_lobby;
    engine::RoutineHandle introRoutine;
    std::vector<engine::Ref<ObjectScaler>> scalers;
    engine::Ref<ObjectScaler> curtainscaler;
    engine::Ref<engine::FitToContent> onemoreCSF;

    void Set(std::vector<const CharacterDatas::CharacterInfo*> infos, std::vector<bool> own,
             std::function<void()> onOneMore, std::function<void()> onCompleted) override;
    void SetActiveOneMoreButton(bool on) override;
    /// `text_qty` = `qty` as "N0", the button's layout refreshed.
    void SetOnMoreQty(std::int64_t qty) override;
    void OnButtonOneMore();
    /// Ends the reveal: the summary, or in a tutorial its step completed (once a presentation).
    void OnButtonSkip();
    /// Loads the name font of the system language (none when the catalogue has no folder for that
    /// language, logged as a warning), fades in.
    void Open() override;
    /// Lobby music back, videos stopped, font released, effects off, `onCompleted` once, fade out.
    void Close() override;
    /// The star candy of an owned character of `grade`; 0 outside 1 to 3.
    std::int32_t Get_CharacterStarCandy(std::int32_t grade) const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void OffGradeEffects();
    void OnCurtainClosed();
    void OnCurtainOpen();
    engine::Routine IntroRoutine();
    void OnIntroSkip();
    engine::Routine CardRoutine(std::string loopVideo);
    void OnCharacterReveal();
    void NextCard();
    void ShowLargeView();
    const std::array<std::string, 2>& VideoPair() const;
    void PlayBackground(const std::string& video, bool loop);
    void DropCharacterVideo();
    void Play(const engine::SoundClip& clip);

    engine::InvokeId curtainInvoke_ = 0;
    bool stepCompleted_ = false;
};

}  // namespace plumvale
