// The sort drop-down.
#include "characters/Popup_CharacterSort.h"

#include <iterator>
#include <utility>

#include "engine/core/ClockType.h"
#include "engine/core/CloneMap.h"
#include "engine/tween/Axis.h"
#include "engine/tween/Tweens.h"

namespace plumvale {

// Runs a drop-down in which a sort order's number is also the index of its toggle and of its
// caption. Creation reads the captions and subscribes to the toggles; after that the owner's `Set`
// stores a callback and flips the list open or closed. A toggle turning on sends its index to that
// callback and closes the list. `isOn` changes when a movement starts, not when its tween ends,
// and starting one kills the tween held from the last.
std::string Popup_CharacterSort::Name(SortType sort) {
    static constexpr const char* kNames[] = {"Grade", "Overall", "PATK", "MATK", "PDEF", "MDEF"};
    const auto index = static_cast<std::size_t>(sort);
    // A negative value becomes a huge index in the cast, so it also ends up as its number: 1 gives
    // "Overall", 6 gives "6".
    return index < std::size(kNames) ? kNames[index] : std::to_string(static_cast<int>(sort));
}

void Popup_CharacterSort::Awake() {
    if (!canvas.IsAlive()) canvas = GetComponent<engine::CanvasGroup>();
    if (!tk.IsAlive()) tk = GetComponent<TweenKill>();
    sorttypes.clear();
    engine::Ref<Popup_CharacterSort> self(this);
    for (const auto& toggle : toggles) {
        engine::Toggle* t = toggle.Get();
        const engine::Text* caption = t != nullptr ? t->GetComponentInChildren<engine::Text>(true) : nullptr;
        // A missing toggle or text still adds an empty entry, so caption i keeps belonging to
        // toggle i.
        sorttypes.push_back(caption != nullptr ? caption->text : std::string());
        if (t == nullptr) continue;
        t->onValueChanged.Add([self](bool on) {
            if (Popup_CharacterSort* popup = self.Get()) popup->OnClick_Accept(on);
        });
    }
}

engine::CanvasGroup* Popup_CharacterSort::Canvas() { return canvas.Get(); }

void Popup_CharacterSort::Hold(const engine::Tween& tween) {
    if (TweenKill* holder = tk.Get()) holder->Add(tween);
}

void Popup_CharacterSort::ShowCaption(int index) {
    if (index < 0 || index >= static_cast<int>(sorttypes.size())) return;
    if (engine::Text* caption = text_current.Get()) caption->text = sorttypes[static_cast<std::size_t>(index)];
}

void Popup_CharacterSort::CheckWithoutNotify(int index) {
    if (index < 0 || index >= static_cast<int>(toggles.size())) return;
    if (engine::Toggle* toggle = toggles[static_cast<std::size_t>(index)].Get()) toggle->SetIsOnWithoutNotify(true);
}

void Popup_CharacterSort::Set(SortType sort, Callback callback) {
    // A notifying check would run `OnClick_Accept`, calling the previous callback and closing the
    // list before `OnOff` looks at `isOn`.
    CheckWithoutNotify(static_cast<int>(sort));
    onSelect = std::move(callback);
    ShowCaption(static_cast<int>(sort));
    OnOff();
}

void Popup_CharacterSort::Reset(SortType sort) {
    CloseNoAnimation();
    CheckWithoutNotify(static_cast<int>(sort));
    ShowCaption(static_cast<int>(sort));
}

void Popup_CharacterSort::OnClick_Accept(bool on) {
    // In an exclusive group one pick also turns the old toggle off; that change must not count as
    // a choice.
    if (!on) return;
    if (onSelect) {
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            engine::Toggle* toggle = toggles[i].Get();
            if (toggle == nullptr || !toggle->IsOn()) continue;
            // Calls a copy, because the callback may reach `Set` and replace `onSelect` while it
            // is still running.
            Callback call = onSelect;
            call(static_cast<SortType>(i));
            ShowCaption(static_cast<int>(i));
            break;
        }
    }
    Close();
}

void Popup_CharacterSort::Open() {
    engine::CanvasGroup* group = Canvas();
    if (group == nullptr) return;
    if (TweenKill* holder = tk.Get()) holder->Kill();
    isOn = true;
    group->SetAlpha(1.0f);
    group->blocksRaycasts = true;
    group->interactable = true;
    engine::GameObject& object = GetGameObject();
    engine::Vector3 scale = object.GetTransform().LocalScale();
    // Only Y is flattened, so the list unfolds from zero height while X and Z keep their scale.
    scale.y = 0.0f;
    object.GetTransform().SetLocalScale(scale);
    Hold(engine::Tweens::ScaleAxis(object, engine::Axis::Y, 1.0f, kScaleSeconds).SetClock(engine::ClockType::Unscaled));
}

void Popup_CharacterSort::Close() {
    engine::CanvasGroup* group = Canvas();
    if (group == nullptr) return;
    if (TweenKill* holder = tk.Get()) holder->Kill();
    isOn = false;
    engine::Ref<Popup_CharacterSort> self(this);
    Hold(engine::Tweens::ScaleAxis(GetGameObject(), engine::Axis::Y, 0.0f, kScaleSeconds)
             .SetClock(engine::ClockType::Unscaled)
             .OnCompleted([self] {
                 // Alpha and input are switched off only here, which keeps the list visible while
                 // it shrinks. The popup may be gone by then, hence the check.
                 Popup_CharacterSort* popup = self.Get();
                 engine::CanvasGroup* g = popup != nullptr ? popup->Canvas() : nullptr;
                 if (g == nullptr) return;
                 g->SetAlpha(0.0f);
                 g->blocksRaycasts = false;
                 g->interactable = false;
             }));
}

// Sets the closed state directly, since no tween will finish it. The scale is left alone; `Open`
// restarts Y from zero.
void Popup_CharacterSort::CloseNoAnimation() {
    if (TweenKill* holder = tk.Get()) holder->Kill();
    isOn = false;
    engine::CanvasGroup* group = Canvas();
    if (group == nullptr) return;
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    group->interactable = false;
}

void Popup_CharacterSort::OnOff() {
    if (isOn) {
        Close();
    } else {
        Open();
    }
}

void Popup_CharacterSort::OnCloned(const engine::CloneMap& map) {
    text_current = map.Remap(text_current);
    for (auto& toggle : toggles) toggle = map.Remap(toggle);
    canvas = map.Remap(canvas);
    tk = map.Remap(tk);
}

}  // namespace plumvale
