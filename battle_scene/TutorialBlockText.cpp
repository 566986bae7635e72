// The tutorial's blocking notice.
#include "battle_scene/TutorialBlockText.h"

#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// Alpha 0 keeps the notice invisible until the first Show, which sets it back to opaque white.
void TutorialBlockText::Start() {
    if (engine::Text* t = text.Get()) t->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void TutorialBlockText::SubscribeEventSubject() {
    if (SkillEventSubject* s = subject.Get()) s->Add(*this);
}

void TutorialBlockText::UnSubscribeEventSubject() {
    if (SkillEventSubject* s = subject.Get()) s->Remove(*this);
}

void TutorialBlockText::OnSkillEventStart(eSubscriberType) {
    // Complete jumps to the end state, alpha 0 at y 200, so the text vanishes at once; Kill would
    // leave it half faded on screen.
    if (seq_processing.IsActive()) seq_processing.Complete();
}

void TutorialBlockText::Show() {
    // The Exist test keeps repeated calls from subscribing this notice twice.
    if (SkillEventSubject* s = subject.Get(); s != nullptr && !s->Exist(*this)) s->Add(*this);
    // Kill leaves the text wherever the old run had brought it, so colour and height are both
    // reset below before the new run starts.
    if (seq_processing.IsActive()) seq_processing.Kill();
    engine::Text* t = text.Get();
    if (t == nullptr) return;
    engine::GameObject& object = t->GetGameObject();
    t->SetColor(engine::Color::White());
    engine::Vector3 position = object.GetTransform().LocalPosition();
    // Only y is reset; x and z keep their scene values.
    position.y = 0.0f;
    object.GetTransform().SetLocalPosition(position);
    seq_processing = engine::Tweens::NewSequence();
    // Join runs the rise alongside the fade. With the cubic ease, half time (0.25 s) is only 0.125
    // of the way: alpha 0.875 at y 25, so the text stays readable early on.
    seq_processing.Append(engine::UiTweens::Fade(*t, 0.0f, 0.5f).SetEase(engine::Ease::CubicIn))
        .Join(engine::Tweens::MoveLocalAxis(object, engine::Axis::Y, 200.0f, 0.5f).SetEase(engine::Ease::CubicIn));
}

}  // namespace plumvale
