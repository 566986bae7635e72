// The large view of one drawn character.
#include "shop/GachaDirection.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Axis.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "gamedata/tables/GameDataManager.h"

namespace plumvale {

namespace {

// Presents one drawn character at a time and calls back once the player has dismissed it. Open
// readies the texts, particles and slide positions, and must come before Set, which does nothing
// on a closed view. Set loads the figure, colours and texts and starts a routine that slides the
// blocks in and then plays the particles of the grade. A tap slides the blocks back, and after a
// pause the stored callback runs, which may call Set again for another card. Close stops whatever
// is still running and puts the blocks back where Open found them.
void ShowParticle(const std::vector<engine::Ref<engine::ParticleSystem>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    if (engine::ParticleSystem* particle = list[index].Get()) {
        particle->GetGameObject().SetActive(true);
        particle->Play();
    }
}

}  // namespace

void GachaDirection::Start() {
    // The figure grows from nothing each time a character is set.
    if (spine.Get() == nullptr || scaleRecorded_) return;
    // Read before the figure is shrunk, since afterwards it would be zero and the growing tween
    // would have no size to reach. The flag keeps a second run from recording the shrunken scale.
    scale = spine->GetGameObject().GetTransform().LocalScale();
    scaleRecorded_ = true;
    SetFigureY(0.0f);
    spine->GetGameObject().GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

// Changes the height alone and takes x and z from the recorded scale. With a recorded scale of (2,
// 2, 2), y = 0 gives (2, 0, 2), a figure that is flat yet has its full width ready for the tween
// to y = 2.
void GachaDirection::SetFigureY(float y) {
    if (spine.Get() == nullptr) return;
    engine::Transform& transform = spine->GetGameObject().GetTransform();
    transform.SetLocalScale({scale.x, y, scale.z});
}

void GachaDirection::Open() {
    CanvasGroupControl::Open();
    // Gathered on the first Open and reused afterwards, so a scaler added to the children later is
    // not picked up.
    if (objectscaler.empty()) {
        for (ObjectScaler* scaler : GetGameObject().GetComponentsInChildren<ObjectScaler>(true)) {
            objectscaler.emplace_back(scaler);
        }
    }
    for (auto& scaler : objectscaler) {
        if (scaler.Get() != nullptr) scaler->ControlSize();
    }
    for (auto* text : {text_starcandy.Get(), text_name.Get(), text_tribe_job.Get()}) {
        if (text != nullptr) text->text.clear();
    }
    HideParticles();
    // The current positions become the slides' starting points. Close rewinds the blocks before
    // emptying this list, so the next Open records the resting positions again and not a
    // half-finished slide.
    if (slides_.empty()) {
        auto add = [this](const engine::Ref<engine::RectTransform>& rect, bool vertical) {
            if (rect.Get() != nullptr) slides_.push_back({rect, vertical, rect->AnchoredPosition()});
        };
        for (const auto& rect : right) add(rect, false);
        add(rt_name, false);
        add(bottom, true);
        add(left, false);
    }
    isOpen = true;
    if (obj_touch.Get() != nullptr) obj_touch->SetActive(false);
}

void GachaDirection::Slides(bool forward) {
    for (auto& tween : tweens) tween.Kill();
    tweens.clear();
    for (const Slide& slide : slides_) {
        engine::RectTransform* rect = slide.rect.Get();
        if (rect == nullptr) continue;
        // Sliding in ends at 0 on the slide's own axis, and sliding out ends at the recorded
        // start. A block recorded at x = 600 moves to 0 and later back to 600, its y untouched.
        const float to = forward ? 0.0f : (slide.vertical ? slide.from.y : slide.from.x);
        engine::Tween tween = slide.vertical ? engine::UiTweens::MoveAnchoredY(*rect, to, kSlideSeconds)
                                             : engine::UiTweens::MoveAnchoredX(*rect, to, kSlideSeconds);
        tween.SetEase(engine::Ease::QuintIn);
        // The tap object appears when the left block has arrived, so a tap cannot come in before
        // that. The callback holds a Ref to the object and checks it, because the object may be
        // gone by then.
        if (forward && slide.rect == left) {
            engine::Ref<engine::GameObject> touch = obj_touch;
            tween.OnCompleted([touch] {
                if (engine::GameObject* object = touch.Get()) object->SetActive(true);
            });
        }
        tweens.push_back(tween);
    }
}

void GachaDirection::KillSlides(bool rewind) {
    for (auto& tween : tweens) tween.Kill();
    tweens.clear();
    if (rewind) {
        for (const Slide& slide : slides_) {
            if (slide.rect.Get() != nullptr) slide.rect->SetAnchoredPosition(slide.from);
        }
    }
}

void GachaDirection::HideParticles() {
    for (const auto* list : {&particles_back, &particles_front}) {
        for (const auto& particle : *list) {
            if (particle.Get() != nullptr) particle->GetGameObject().SetActive(false);
        }
    }
}

void GachaDirection::Close() {
    // Routines stop first, so a dismissal still waiting cannot run `action` after the view has
    // closed. The rewind needs `slides_`, which is why the list is emptied after it.
    StopAllRoutines();
    KillSlides(true);
    slides_.clear();
    character_tween.Kill();
    character_tween = {};
    SetFigureY(0.0f);
    isOpen = false;
    CanvasGroupControl::Close();
}

void GachaDirection::Set(const CharacterDatas::CharacterInfo& info, bool own, std::int32_t candycount,
                         std::function<void()> next) {
    // On a closed view `next` is dropped without being called, so a caller that waits for it must
    // call Open first.
    if (!isOpen) return;
    action = std::move(next);
    const GameDataManager* tables = GameDataManager::Instance();
    const std::string key = tables != nullptr ? tables->GetCharacterStoryModeSpineKey(info.id) : std::string();
    // With no key for the character, the figure's skeleton and height are left alone while the
    // texts and colours below still change.
    if (!key.empty() && spine.Get() != nullptr) {
        spine->resourcekey = key;
        spine->Set(0.0f, true);
        SetFigureY(0.0f);
        character_tween.Kill();
        character_tween = engine::Tweens::ScaleAxis(spine->GetGameObject(), engine::Axis::Y, scale.y, kSlideSeconds)
                              .SetEase(engine::Ease::QuintIn);
    }
    // Grades count from 1 and the lists from 0, so grade 1 uses entry 0. A grade beyond `colors`
    // leaves the previous outline colour in place.
    const int colour = info.grade - 1;
    if (uIColorChanger.empty()) {
        for (UIColorChanger* changer : GetGameObject().GetComponentsInChildren<UIColorChanger>(true)) {
            uIColorChanger.emplace_back(changer);
        }
    }
    for (auto& changer : uIColorChanger) {
        if (changer.Get() != nullptr) changer->Change(colour);
    }
    if (colour >= 0 && colour < static_cast<int>(colors.size())) outline_tribe_job = colors[colour];

    // A routine left from the previous card would otherwise play the particles of the old grade
    // over this one.
    StopRoutine(viewRoutine);
    viewRoutine = StartRoutine(ViewRoutine(info.grade));

    if (text_name.Get() != nullptr) text_name->text = info.Get_Name();
    if (text_tribe_job.Get() != nullptr) {
        text_tribe_job->text = engine::Format("{0} {1}", info.Get_TribeName(), info.Get_JobName());
    }
    const bool showCandy = own && candycount > 0;
    if (starcandy.Get() != nullptr) starcandy->SetActive(showCandy);
    if (showCandy && text_starcandy.Get() != nullptr) {
        text_starcandy->text =
            engine::Format(engine::Localization::GetTranslation("UI_Lobby/Gacha_Starcandy"), candycount);
    }
}

engine::Routine GachaDirection::ViewRoutine(int grade) {
    Slides(true);
    // Waits exactly as long as the slides take, so the particles start once the blocks are in
    // place.
    co_await engine::WaitForSeconds(kSlideSeconds);
    ShowParticle(particles_back, grade - 1);
    ShowParticle(particles_front, grade - 1);
}

void GachaDirection::OnClick() {
    // Stopped before the particles are hidden, or the routine could wake later and show them again
    // during the dismissal. Hiding the tap object at the end keeps a second tap from starting a
    // second dismissal.
    StopRoutine(viewRoutine);
    StartRoutine(DismissRoutine());
    HideParticles();
    SetFigureY(0.0f);
    if (obj_touch.Get() != nullptr) obj_touch->SetActive(false);
}

engine::Routine GachaDirection::DismissRoutine() {
    Slides(false);
    co_await engine::WaitForSeconds(kDismissSeconds);
    // Taken first: the next card's Set gives a new one.
    std::function<void()> next = std::move(action);
    // A moved-from function has no guaranteed content, so it is emptied explicitly. This must
    // happen before the call, or it would wipe the callback that a Set made inside `next` has just
    // stored.
    action = nullptr;
    if (next) next();
}

void GachaDirection::SetTextlanguage(std::shared_ptr<const engine::FontAsset> nameFont) { font = std::move(nameFont); }

// A clone starts closed, with no callback, tweens or routine taken from its source. The gathered
// lists are emptied too, so that it collects the changers, scalers and slide positions from its
// own children.
void GachaDirection::OnCloned(const engine::CloneMap&) {
    action = nullptr;
    character_tween = {};
    tweens.clear();
    slides_.clear();
    uIColorChanger.clear();
    objectscaler.clear();
    viewRoutine = {};
    isOpen = false;
}

}  // namespace plumvale
