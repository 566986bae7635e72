// RoundProgress: building the bar, its entrance and its step to the next round.
#include "battle_scene/RoundProgress.h"
#include "battle_scene/FindChildDeep.h"

#include <any>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {

namespace {

// Builds the round bar and animates it with two coroutines. Awake resolves the image references
// and registers the two messages. SetUI sizes the track and fills listRoundIcon_, the list that
// the reset, the entrance and the round step all read, so it has to run before them for icons to
// show. ResetDirecting hides what Entrance then reveals, while NextRound asks the flow found
// through flowManager which round to move to.
constexpr float kEntranceDrop = 80.0f;
constexpr float kEntranceSeconds = 0.8f;
constexpr float kFillSeconds = 1.0f;
constexpr float kHighlightSeconds = 0.5f;
constexpr float kStepSeconds = 0.46f;

engine::Tween FillTo(engine::Image& image, float fill, float seconds) {
    return engine::Tweens::To(image, &engine::Image::FillAmount, &engine::Image::SetFillAmount, fill, seconds);
}

}  // namespace

void RoundProgress::Awake() {
    const engine::GameObject& root = GetGameObject();
    Background_ = FindChildComponent<engine::Image>(root, "Background");
    ProgressBack_ = FindChildComponent<engine::Image>(root, "ProgressBack");
    ProgressBar_ = FindChildComponent<engine::Image>(root, "ProgressBar");
    CurRoundIcon_ = FindChildComponent<engine::Image>(root, "CurIcon");
    // The icon row lies under the first child, the same object the entrance slides, so the icons
    // travel with the bar.
    if (engine::GameObject* first = FirstChild()) tfIcons_ = first->FindChild("RoundIcons");
    RegisterMessage("ResetDirecting", [this] { ResetDirecting(); });
    RegisterMessage("PlayDirecting", [this](const std::any& argument) {
        // The pointer form of any_cast gives null on a type mismatch, so a message with another
        // argument is ignored instead of throwing.
        if (const auto* type = std::any_cast<eDirectingType>(&argument)) PlayDirecting(*type);
    });
    flowManager.Get();
}

engine::GameObject* RoundProgress::FirstChild() const {
    const engine::GameObject& root = GetGameObject();
    return root.ChildCount() > 0 ? &root.GetChild(0) : nullptr;
}

// For 5 rounds the background is 5 x 93 - 27 = 438 wide and the track 372, which is four gaps: the
// distance from the first icon's centre to the last one's.
void RoundProgress::SetUI(int totalRound) {
    totalRound_ = totalRound;
    const float n = static_cast<float>(totalRound);
    if (engine::Image* background = Background_.Get()) {
        background->GetRectTransform().SetSizeDelta({n * kIconGap - 27.0f, 100.0f});
    }
    for (engine::Image* track : {ProgressBack_.Get(), ProgressBar_.Get()}) {
        if (track != nullptr) track->GetRectTransform().SetSizeDelta({n * kIconGap - kIconGap, 8.0f});
    }
    if (engine::Image* bar = ProgressBar_.Get()) bar->SetFillAmount(0.0f);
    engine::GameObject* icons = tfIcons_.Get();
    for (int i = 0; i < totalRound && icons != nullptr; ++i) {
        engine::RectTransform& rect = engine::RectTransform::Create("Round_" + std::to_string(i + 1), *icons);
        rect.GetGameObject().SetSiblingIndex(i);
        auto& image = rect.GetGameObject().AddComponent<engine::Image>();
        image.sprite = SpriteRoundIcon;
        rect.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        rect.SetSizeDelta({kIconSize, kIconSize});
        // Centres the row on x = 0: with 5 rounds icon 0 lands at (0 - 2) x 93 = -186 and icon 4
        // at 186, the two ends of the 372 wide track.
        rect.GetTransform().SetLocalPosition({(static_cast<float>(i) - (n - 1.0f) * 0.5f) * kIconGap, 0.0f, 0.0f});
        // NextRound indexes this list by the zero-based round, so the order of insertion has to
        // stay the order of the rounds.
        listRoundIcon_.emplace_back(image);
    }
    if (engine::Image* highlight = CurRoundIcon_.Get(); highlight != nullptr && !listRoundIcon_.empty()) {
        highlight->GetTransform().SetLocalPosition(listRoundIcon_.front()->GetTransform().LocalPosition());
    }
}

void RoundProgress::ResetDirecting() {
    if (engine::GameObject* first = FirstChild()) first->GetTransform().SetLocalPosition({0.0f, kEntranceDrop, 0.0f});
    for (const auto& icon : listRoundIcon_) {
        if (icon) icon->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (engine::Image* highlight = CurRoundIcon_.Get()) highlight->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (engine::Image* back = ProgressBack_.Get()) back->SetFillAmount(0.0f);
}

void RoundProgress::PlayDirecting(eDirectingType type) {
    if (type == eDirectingType::SetNextRound) StartRoutine(NextRound());
    if (type == eDirectingType::StageInit) StartRoutine(Entrance());
}

engine::Routine RoundProgress::Entrance() {
    if (engine::GameObject* first = FirstChild()) {
        engine::Tweens::MoveLocalAxis(*first, engine::Axis::Y, 0.0f, kEntranceSeconds).SetIgnoreWorldTimeScale(true);
    }
    // Holds the rest back until the slide, which has the same length, has brought the bar to y =
    // 0.
    co_await engine::WaitForSecondsRealtime(kEntranceSeconds);
    // This fill keeps the tween layer's default clock.
    if (engine::Image* back = ProgressBack_.Get()) FillTo(*back, 1.0f, kFillSeconds);
    const float n = static_cast<float>(listRoundIcon_.size());
    // The whole loop takes one second for any number of icons. With 5, an icon starts every 0.2 s
    // and grows for 0.3 s, so neighbours overlap. An empty list skips the loop, and the divisions
    // by n with it. The list must not change while the routine waits here, because the loop's
    // iterators live across each wait.
    for (const auto& icon : listRoundIcon_) {
        if (icon) engine::Tweens::Scale(icon->GetGameObject(), 1.0f, 1.5f / n).SetIgnoreWorldTimeScale(true);
        co_await engine::WaitForSecondsRealtime(1.0f / n);
    }
    if (engine::Image* highlight = CurRoundIcon_.Get()) {
        engine::Tweens::Scale(highlight->GetGameObject(), 1.0f, kHighlightSeconds).SetIgnoreWorldTimeScale(true);
    }
}

engine::Routine RoundProgress::NextRound() {
    IDirectingFlow* flow = flowManager.Get();
    const int curRound = flow != nullptr ? flow->Round() : 0;
    const int icons = static_cast<int>(listRoundIcon_.size());
    engine::Image* bar = ProgressBar_.Get();
    engine::Image* highlight = CurRoundIcon_.Get();
    // The round is zero-based, so the icon just finished is curRound - 1; at round 0 there is none
    // to recolour.
    if (curRound >= 1 && curRound - 1 < icons && bar != nullptr) {
        if (engine::Image* done = listRoundIcon_[static_cast<std::size_t>(curRound - 1)].Get()) {
            engine::UiTweens::ColorTo(*done, bar->GetColor(), kStepSeconds).SetIgnoreWorldTimeScale(true);
        }
    }
    if (highlight != nullptr) engine::UiTweens::Fade(*highlight, 0.0f, kStepSeconds).SetIgnoreWorldTimeScale(true);
    co_await engine::WaitForSecondsRealtime(kStepSeconds);
    // A single-icon bar has no track to fill along.
    const float fill = icons > 1 ? static_cast<float>(curRound) / static_cast<float>(icons - 1) : 1.0f;
    if (bar != nullptr) FillTo(*bar, fill, kFillSeconds).SetIgnoreWorldTimeScale(true);
    co_await engine::WaitForSecondsRealtime(kFillSeconds);
    highlight = CurRoundIcon_.Get();
    // Past the last icon there is nothing to highlight, so the highlight stays faded out.
    if (highlight == nullptr || curRound < 0 || curRound >= icons ||
        !listRoundIcon_[static_cast<std::size_t>(curRound)]) {
        co_return;
    }
    engine::GameObject& object = highlight->GetGameObject();
    // The highlight is shrunk and moved while its alpha is 0, so the jump is not seen. World
    // position is used, so the two objects need not share a parent.
    object.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    object.GetTransform().SetPosition(listRoundIcon_[static_cast<std::size_t>(curRound)]->GetTransform().Position());
    engine::UiTweens::Fade(*highlight, 1.0f, kStepSeconds).SetIgnoreWorldTimeScale(true);
    engine::Tweens::Scale(object, 1.0f, kStepSeconds).SetIgnoreWorldTimeScale(true);
}

// A copy must not animate the icons of its source, so it starts with none and needs its own SetUI.
void RoundProgress::OnCloned(const engine::CloneMap& /*map*/) {
    listRoundIcon_.clear();
    totalRound_ = 0;
}

}  // namespace plumvale
