// UIConditionStatus: bar sizes, the trailing-bar catch-up and the visibility of the bar pair.
#include "battle_scene/UIConditionStatus.h"

#include <cmath>

#include "battle_view/SceneLookup.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

// The list is gathered on first use and then kept, so images added later are not seen until
// Initialize or OnCloned clears it.
const std::vector<engine::Ref<engine::Image>>& UIConditionStatus::Renders() {
    if (ren_.empty()) {
        for (engine::Image* image : GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
            ren_.emplace_back(*image);
        }
    }
    return ren_;
}

void UIConditionStatus::Initialize() {
    // Clearing first forces a fresh search, so a second call picks up the current children.
    ren_.clear();
    for (const auto& image : Renders()) {
        const std::string& name = image->GetGameObject().Name();
        // Names must match exactly. If two children share a name, the later one in the list wins.
        if (name == kHpName) hp_ = image;
        if (name == kMpName) mp_ = image;
        if (name == kHpDirectName) hpDirect_ = image;
        if (name == kMpDirectName) mpDirect_ = image;
    }
    defaultsize_ = {size_x, size_y};
    for (engine::Image* bar : {hp_.Get(), mp_.Get(), hpDirect_.Get(), mpDirect_.Get()}) {
        if (bar != nullptr) bar->GetRectTransform().SetSizeDelta(defaultsize_);
    }
    SetVisible(false);
}

// The old piece is released first, because bound_ and boundIds_ have room for one piece only and
// its ids would be lost once overwritten.
void UIConditionStatus::SetEvent(IHudPiece& character) {
    ReleaseEvent();
    // The listeners hold a Ref and look it up at each call, so a notice that arrives after the
    // widget is gone does nothing.
    engine::Ref<UIConditionStatus> self(*this);
    bound_ = RefTo(character);
    // Slots 0, 1 and 2 hold the HP, MP and visibility ids; ReleaseEvent relies on the same order.
    boundIds_[0] = character.AddHpListener([self](int cur, int max, bool showDirect) {
        if (UIConditionStatus* status = self.Get()) status->UpdateHPProgress(cur, max, showDirect);
    });
    boundIds_[1] = character.AddMpListener([self](float cur, int max, bool showDirect) {
        if (UIConditionStatus* status = self.Get()) status->UpdateMPProgress(cur, max, showDirect);
    });
    boundIds_[2] = character.AddVisibleListener([self](bool on) {
        if (UIConditionStatus* status = self.Get()) status->SetVisible(on);
    });
}

void UIConditionStatus::ReleaseEvent() {
    // If the piece is already gone there is nothing to remove from, and only the stored binding is
    // cleared.
    if (IHudPiece* piece = bound_.Get()) {
        piece->RemoveHpListener(boundIds_[0]);
        piece->RemoveMpListener(boundIds_[1]);
        piece->RemoveVisibleListener(boundIds_[2]);
    }
    bound_ = nullptr;
    boundIds_ = {};
}

void UIConditionStatus::SetVisible(bool value) {
    for (const auto& ref : Renders()) {
        engine::Image* image = ref.Get();
        if (image == nullptr) continue;
        if (value) {
            image->SetEnabled(true);
            // Play resumes the image's paused animations and returns how many it found. With none,
            // no fade is left to bring the alpha back, so it is set to opaque here; otherwise the
            // running animation keeps control of it.
            if (engine::Tweens::Play(*image) == 0) image->SetAlpha(1.0f);
        } else {
            // Pausing instead of killing lets a later SetVisible(true) carry on from the same
            // point.
            engine::Tweens::Pause(*image);
            image->SetEnabled(false);
        }
    }
    if (onVisible) onVisible(value);
}

void UIConditionStatus::SetMPProgress(bool on) {
    if (engine::GameObject* mp = Mp.Get()) mp->SetActive(on);
}

// The result scales the full width: 30 of 120 gives 0.25, which is 25 units of a 100 wide bar.
float UIConditionStatus::Fraction(float cur, int max) {
    // A maximum of 0 (a piece whose stats are not set yet) shows an empty bar, never NaN.
    if (max <= 0 || !std::isfinite(cur)) return 0.0f;
    return cur / static_cast<float>(max);
}

void UIConditionStatus::SetWidth(engine::Image* bar, float width) {
    if (bar != nullptr) bar->GetRectTransform().SetSizeDelta({width, defaultsize_.y});
}

void UIConditionStatus::UpdateHPProgress(int cur, int max, bool showDirect) {
    // The trailing bar's width at this moment, possibly in the middle of a catch-up, is where the
    // next catch-up starts.
    const float presize = hpDirect_ ? hpDirect_->GetRectTransform().SizeDelta().x : 0.0f;
    const float width = Fraction(static_cast<float>(cur), max) * defaultsize_.x;
    // The front bar has to be resized before ShowDirect, which reads its target from that bar's
    // size.
    SetWidth(hp_.Get(), width);
    if (showDirect) ShowDirect(hp_.Get(), hpDirect_.Get(), presize, tweenseq_hp);
    // Fraction also returns 0 for a maximum of 0 or less, so such a report raises onHPZero as
    // well.
    if (width <= 0.0f && onHPZero) onHPZero();
}

void UIConditionStatus::UpdateMPProgress(float cur, int max, bool showDirect) {
    const float presize = mpDirect_ ? mpDirect_->GetRectTransform().SizeDelta().x : 0.0f;
    const float width = Fraction(cur, max) * defaultsize_.x;
    SetWidth(mp_.Get(), width);
    if (showDirect) {
        ShowDirect(mp_.Get(), mpDirect_.Get(), presize, tweenseq_mp);
    } else if (!tweenseq_mp.IsActive()) {
        SetWidth(mpDirect_.Get(), width);
    }
}

void UIConditionStatus::ShowDirect(engine::Image* front, engine::Image* trailing, float presize,
                                   engine::Sequence& sequence) {
    // On an inactive object the call ends before the Kill, so neither the trailing bar nor its
    // sequence changes.
    if (!GetGameObject().ActiveInHierarchy() || front == nullptr || trailing == nullptr) return;
    // The previous catch-up must stop first, or two sequences would write the same width.
    sequence.Kill();
    const float target = front->GetRectTransform().SizeDelta().x;
    // A gain has no loss to show. With the trailing bar at 40 and the front bar now at 70, the
    // trailing bar jumps to 70 and no sequence is started.
    if (target > trailing->GetRectTransform().SizeDelta().x) {
        SetWidth(trailing, target);
        return;
    }
    engine::RectTransform& rect = trailing->GetRectTransform();
    // Copied into a local so that the tween's setter captures a plain number and not the widget.
    const float height = defaultsize_.y;
    sequence = engine::Tweens::NewSequence();
    // Naming the trailing image as target ties the sequence to the object that SetVisible pauses
    // and resumes.
    sequence.SetIgnoreWorldTimeScale(true).SetTarget(*trailing);
    sequence.AppendInterval(DirectDelay);
    // Example with the default timings: a hit takes the bar from 100 to 60. The front is at 60 at
    // once, the trailing bar waits 0.2 s at 100, then shrinks to 60 in 0.2 s. If a second hit to
    // 30 comes while it is at 80, it waits again and runs from 80 to 30.
    sequence.Append(engine::Tweens::FromTo(
                        rect,
                        [height](engine::RectTransform& r, float w) {
                            r.SetSizeDelta({w, height});
                        },
                        presize, target, DirectProgressDuration)
                        .SetEase(easeType));
}

void UIConditionStatus::FadeOut() {
    for (const auto& ref : Renders()) {
        engine::Image* image = ref.Get();
        if (image == nullptr) continue;
        // The fade ends half a second later, when the image may be gone, so the callback keeps a
        // Ref and checks it.
        engine::Ref<engine::Image> held = ref;
        engine::UiTweens::Fade(*image, 0.0f, kFadeSeconds).SetIgnoreWorldTimeScale(true).OnCompleted([held] {
            if (engine::Image* i = held.Get()) i->SetEnabled(false);
        });
    }
}

void UIConditionStatus::FadeIn() {
    for (const auto& ref : Renders()) {
        engine::Image* image = ref.Get();
        if (image == nullptr) continue;
        // The fade starts from the current alpha, so it is set to 0 first to get the full 0 to 1
        // run.
        image->SetAlpha(0.0f);
        engine::UiTweens::Fade(*image, 1.0f, kFadeSeconds).SetIgnoreWorldTimeScale(true);
    }
}

// Drops what still points at the source widget, so the clone cannot resize the source's bars or
// stop its animations. The image list refills by itself through Renders, but the four bars are
// found only by Initialize, and a piece is followed only after SetEvent.
void UIConditionStatus::OnCloned(const engine::CloneMap& map) {
    Mp = map.Remap(Mp);
    ren_.clear();
    hp_ = hpDirect_ = mp_ = mpDirect_ = nullptr;
    tweenseq_hp = {};
    tweenseq_mp = {};
    // ReleaseEvent is not used here: the copied ids belong to the source's listeners, and removing
    // them would cut the source off from its piece.
    bound_ = nullptr;
    boundIds_ = {};
}

}  // namespace plumvale
