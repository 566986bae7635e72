// Popup_CharacterSort: the roster screens' sort drop-down: one toggle per sort order, the current
// order's caption, opened and closed with a quick vertical scale.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/CharacterSortType.h"
#include "ui/TweenKill.h"

namespace plumvale {

/// The toggles are expected to be exclusive (one toggle group); toggle i stands for sort order
/// i. The scale tweens take 0.1 s of unscaled time. Main thread only.
class Popup_CharacterSort final : public engine::Copyable<Popup_CharacterSort> {
public:
    static constexpr const char* kComponentName = "Popup_CharacterSort";
    static constexpr float kScaleSeconds = 0.1f;
    using SortType = CharacterSortType;
    using Callback = std::function<void(SortType)>;

    /// The order's enumeration name ("Grade", "Overall", "PATK", "MATK", "PDEF", "MDEF"), or its
    /// number for any other value.
    static std::string Name(SortType sort);

    engine::Ref<engine::Text> text_current;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    /// The captions: each toggle's child text, read when the component is created.
    std::vector<std::string> sorttypes;
    /// Its own canvas group and tween holder, taken from its object when left empty.
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<TweenKill> tk;
    bool isOn = false;
    Callback onSelect;

    /// Checks toggle `sort` without notifying, keeps the callback, shows the caption and opens the
    /// drop-down when closed or closes it when open.
    void Set(SortType sort, Callback callback);
    /// Closes at once, checks toggle `sort` without notifying and shows its caption.
    void Reset(SortType sort);
    /// Every toggle's value change: a toggle turning on reports the first checked toggle to the
    /// callback and shows its caption; any change closes the drop-down.
    void OnClick_Accept(bool on);

    void Open();
    void Close();
    void CloseNoAnimation();
    void OnOff();

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    void ShowCaption(int index);
    void CheckWithoutNotify(int index);
    engine::CanvasGroup* Canvas();
    void Hold(const engine::Tween& tween);
};

}  // namespace plumvale
