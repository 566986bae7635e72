// UIPanel_Gacha: the lobby's gacha screen: the character and star-candy tabs and the two draw
// buttons that act on the active tab.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "gamedata/definitions/GoodsType.h"
#include "shop/GachaPanel.h"
#include "shop/Gacha_Character.h"
#include "shop/Gacha_StarCandy.h"
#include "ui/MovingPanel.h"
#include "ui/UIPanel.h"

namespace plumvale {

/// A stack panel. It always opens on the character tab's first page, unless a jump link names a
/// tab and a page. Main thread only.
class UIPanel_Gacha final : public engine::Copyable<UIPanel_Gacha, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Gacha";
    static constexpr const char* kCharacter = "Character";

    engine::Ref<engine::Toggle> toggle_character;
    engine::Ref<engine::Toggle> toggle_starcandy;
    engine::Ref<Gacha_Character> gacha_character;
    engine::Ref<Gacha_StarCandy> gacha_starcandy;
    engine::Ref<GachaButton> btn_once;
    engine::Ref<GachaButton> btn_tenTime;
    std::vector<engine::Ref<MovingPanel>> movingPanel;

    std::function<void()> action_once;
    std::function<void()> action_ten;

    /// Opens through the stack on the character tab's first page, then plays the slides.
    void Open() override;
    /// The jump link's entry: the character tab for "Character", the star-candy tab for any other
    /// text, on page `index`; no slides.
    void Open(const std::string& openpanel, int index);
    void OnValueChangedCharacterGacha(bool on);
    void OnValueChangedCandyGacha(bool on);
    void SetPrice(GoodsInfo::GoodsType pricetype, std::int64_t price1, std::int64_t price10);

    /// The tab of `openpanel` (as `Open(openpanel, index)` picks it); none when unset.
    GachaPanel* Tab(const std::string& openpanel) const;
    /// The active tab: the one whose toggle is on.
    GachaPanel* ActiveTab() const;

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Binds the toggles to the tab handlers and registers the gacha jump targets.
    void Awake() override;

private:
    void SetTab(GachaPanel& tab, int index);
    GachaPanel::PriceAction PriceCallback();
};

}  // namespace plumvale
