// UIPanel_Party: the party panel: five preset tabs over a party formation, saving the party as
// the chosen preset and renaming presets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "characters/PartySettingManager.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel. The tabs call `OnClick_PresetIndex` with their preset number; the preset maps
/// of the player state change only on a successful reply. Main thread only.
class UIPanel_Party final : public engine::Copyable<UIPanel_Party, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Party";
    static constexpr int kPresetCount = 5;

    /// The preset being edited, 1 to 5.
    std::int32_t curpreset = 1;
    /// The line-up sent by the last save or rename.
    std::vector<std::string> presetList;
    /// The labels of tabs 1 to 5.
    std::vector<engine::Ref<engine::Text>> partyLabels;
    engine::Ref<engine::Text> curLabel;
    engine::Ref<PartySettingManager> partySettingMng;
    /// The tab of preset 1.
    engine::Ref<engine::Toggle> toggle;

    /// The label shown for preset `index` without one of its own: the translated
    /// "UI_Lobby/PartyPreset" with the number.
    static std::string DefaultLabel(int index);

    /// Opens through the stack on tab 1 with a fresh formation of preset 1 and every tab's label.
    void Open() override;
    /// Empties the formation's grid, then closes through the stack.
    void Close() override;
    /// A tab: edits preset `index`, dropping unsaved changes. Outside 1 to 5 it does nothing.
    void OnClick_PresetIndex(std::int32_t index);
    /// Saves the party (when not empty) as the preset with the label shown.
    void OnClickSettingComplete();
    /// Asks for a label; yes saves the party (also an empty one) with the typed label.
    void OnClickEditPartyLabel();
    void Preset(std::int32_t index);
    void Preset(const std::vector<std::string>& ids);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Text* TabLabel(int index) const;
    void SendPreset(std::int32_t seq, std::string label, std::vector<std::string> lineup, bool rename);
};

}  // namespace plumvale
