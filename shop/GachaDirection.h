// GachaDirection: the large view of one drawn character: its figure, name, tribe and job, the
// grade's colours and particles, and the star candy an owned character turns into.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FontAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/definitions/CharacterInfo.h"
#include "ui/CanvasGroupControl.h"
#include "ui/DynamicLoadSpineUI.h"
#include "ui/ObjectScaler.h"
#include "ui/UIColorChanger.h"

namespace plumvale {

/// Opened by the draw presentation, set once per card, dismissed by its tap object. The slides
/// take 0.15 s (ease QuintIn) on the scaled clock; the rectangles slide in from where the scene
/// placed them and back there when dismissed. Main thread only.
class GachaDirection : public engine::Copyable<GachaDirection, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "GachaDirection";
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kDismissSeconds = 0.5f;

    engine::Ref<DynamicLoadSpineUI> spine;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_tribe_job;
    /// The outline colour of the tribe and job text by grade (index grade - 1).
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::RectTransform>> right;
    engine::Ref<engine::RectTransform> rt_name;
    engine::Ref<engine::RectTransform> bottom;
    engine::Ref<engine::RectTransform> left;
    engine::Ref<engine::GameObject> starcandy;
    engine::Ref<engine::Text> text_starcandy;
    engine::Ref<engine::GameObject> obj_touch;
    /// One particle system per grade (index grade - 1).
    std::vector<engine::Ref<engine::ParticleSystem>> particles_back;
    std::vector<engine::Ref<engine::ParticleSystem>> particles_front;

    std::vector<engine::Ref<UIColorChanger>> uIColorChanger;
    std::vector<engine::Ref<ObjectScaler>> objectscaler;
    /// Runs once the view has been dismissed.
    std::function<void()> action;
    /// The figure's y scale growing back to `scale.y`.
    engine::Tween character_tween;
    /// The running slides.
    std::vector<engine::Tween> tweens;
    /// The figure's scale as the scene set it.
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    bool isOpen = false;
    engine::RoutineHandle viewRoutine;
    /// The name font of the opening language (the headless texts have no font of their own).
    std::shared_ptr<const engine::FontAsset> font;
    /// The tribe and job text's outline colour (its font material's, headless).
    engine::Color outline_tribe_job = engine::Color::White();

    /// Fades in with the texts emptied, the particles hidden, the slides ready and the tap object
    /// hidden.
    void Open() override;
    /// Slides and figure back where they started, `isOpen` false, fade out.
    void Close() override;
    /// Nothing unless open. Shows `info` (never null) with its grade's look; `candycount` star
    /// candy shows only for an owned character when above 0. `next` runs after the dismissal.
    void Set(const CharacterDatas::CharacterInfo& info, bool own, std::int32_t candycount, std::function<void()> next);
    /// The tap object: slides back, and `action` 0.5 s later.
    void OnClick();
    void SetTextlanguage(std::shared_ptr<const engine::FontAsset> nameFont);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Start() override;

private:
    struct Slide {
        engine::Ref<engine::RectTransform> rect;
        bool vertical = false;
        engine::Vector2 from;
    };

    void Slides(bool forward);
    void KillSlides(bool rewind);
    void HideParticles();
    engine::Routine ViewRoutine(int grade);
    engine::Routine DismissRoutine();
    void SetFigureY(float y);

    std::vector<Slide> slides_;
    bool scaleRecorded_ = false;
};

}  // namespace plumvale
