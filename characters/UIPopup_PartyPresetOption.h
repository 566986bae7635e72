// UIPopup_PartyPresetOption: the preset picker: presets 1 to 5 with their members and combat
// power; the chosen line-up goes to the caller.
#pragma once

#include <functional>

#include "characters/PartyPresetItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListView.h"
#include "ui/CanvasGroupControl.h"

namespace plumvale {

/// Rows exist only while the picker is open (from `Set` to `Close`). Main thread only.
class UIPopup_PartyPresetOption final : public engine::Copyable<UIPopup_PartyPresetOption, CanvasGroupControl> {
public:
    static constexpr const char* kComponentName = "UIPopup_PartyPresetOption";
    static constexpr const char* kRowTemplate = "PartyPresetItem";
    static constexpr int kPresetCount = 5;

    engine::Ref<engine::RecyclingListView> listView;
    /// When the list holds no template named "PartyPresetItem", a copy of this one becomes it
    /// when the component is first enabled.
    std::shared_ptr<const engine::ObjectTemplate> prefab_row;
    PartyPresetItem::Callback action;

    /// Shows the five presets, keeps the callback and fades in.
    void Set(PartyPresetItem::Callback callback);
    /// Gives the callback the line-up (none for a preset never saved), then closes.
    void Action(const PartyPresetItem::LineUp& ids);
    /// No rows, fade out.
    void Close() override;

    /// The row of preset `index` + 1; none while closed.
    engine::GameObject* FillRow(engine::RecyclingListView& view, int index);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;

private:
    bool listReady_ = false;
    bool showing_ = false;
};

}  // namespace plumvale
