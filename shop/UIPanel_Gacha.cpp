// The gacha screen: tabs, draw buttons and the jump-link entry.
#include "shop/UIPanel_Gacha.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/text/Localization.h"
#include "shop/ShopJumpTargets.h"

namespace plumvale {

// Routes the two toggles, the jump link and a tab's prices into one shared pair of draw buttons.
// Choosing a tab stores two draw actions bound to it, then sets the tab with a price callback;
// when the prices come back through that callback, SetPrice puts them on the buttons together with
// the stored actions. The toggle handlers, the actions and the callback hold a Ref and look their
// target up again when they run, so one that is gone is passed over.
void UIPanel_Gacha::Awake() {
    UIPanel::Awake();
    ShopJumpTargets::Register();
    engine::Ref<UIPanel_Gacha> self(this);
    if (engine::Toggle* toggle = toggle_character.Get()) {
        toggle->onValueChanged.Add([self](bool on) {
            if (UIPanel_Gacha* screen = self.Get()) screen->OnValueChangedCharacterGacha(on);
        });
    }
    if (engine::Toggle* toggle = toggle_starcandy.Get()) {
        toggle->onValueChanged.Add([self](bool on) {
            if (UIPanel_Gacha* screen = self.Get()) screen->OnValueChangedCandyGacha(on);
        });
    }
}

GachaPanel::PriceAction UIPanel_Gacha::PriceCallback() {
    engine::Ref<UIPanel_Gacha> self(this);
    return [self](GoodsInfo::GoodsType type, std::int64_t price1, std::int64_t price10) {
        if (UIPanel_Gacha* screen = self.Get()) screen->SetPrice(type, price1, price10);
    };
}

void UIPanel_Gacha::SetTab(GachaPanel& tab, int index) {
    engine::Ref<GachaPanel> target(&tab);
    action_once = [target] {
        if (GachaPanel* active = target.Get()) active->DrawGachaOnce();
    };
    action_ten = [target] {
        if (GachaPanel* active = target.Get()) active->DrawGachaTenth();
    };
    // Comes after both actions are stored: if the tab reports its prices during this call,
    // SetPrice runs at once and would otherwise give the buttons the previous tab's draws.
    tab.Set(PriceCallback(), index);
}

void UIPanel_Gacha::Open() {
    UIPanel::Open();
    if (engine::Toggle* toggle = toggle_character.Get()) toggle->SetIsOn(true);
    // Called directly so that the first page is set even when the toggle was already on and
    // reports no change.
    OnValueChangedCharacterGacha(true);
    for (auto& slide : movingPanel) {
        if (MovingPanel* panel = slide.Get()) {
            panel->Set();
            panel->PlayInAnimation();
        }
    }
}

GachaPanel* UIPanel_Gacha::Tab(const std::string& openpanel) const {
    if (openpanel == kCharacter) return gacha_character.Get();
    return gacha_starcandy.Get();
}

// The character tab is also the answer when neither toggle is on or the candy toggle is unset.
GachaPanel* UIPanel_Gacha::ActiveTab() const {
    const engine::Toggle* candy = toggle_starcandy.Get();
    if (candy != nullptr && candy->IsOn()) return gacha_starcandy.Get();
    return gacha_character.Get();
}

void UIPanel_Gacha::Open(const std::string& openpanel, int index) {
    UIPanel::Open();
    const bool character = openpanel == kCharacter;
    GachaPanel* tab = Tab(openpanel);
    if (tab == nullptr) return;
    // Switching a toggle on runs its handler first (that tab on its first page, the other closed).
    if (engine::Toggle* toggle = (character ? toggle_character : toggle_starcandy).Get()) toggle->SetIsOn(true);
    // Has to come last, since the toggle's handler sets page 0: with index 2 the tab gets 0 and
    // then 2.
    SetTab(*tab, index);
}

void UIPanel_Gacha::OnValueChangedCharacterGacha(bool on) {
    Gacha_Character* tab = gacha_character.Get();
    if (tab == nullptr) return;
    if (!on) {
        tab->Close();
        return;
    }
    SetTab(*tab, 0);
}

void UIPanel_Gacha::OnValueChangedCandyGacha(bool on) {
    Gacha_StarCandy* tab = gacha_starcandy.Get();
    if (tab == nullptr) return;
    if (!on) {
        tab->Close();
        return;
    }
    SetTab(*tab, 0);
}

void UIPanel_Gacha::SetPrice(GoodsInfo::GoodsType pricetype, std::int64_t price1, std::int64_t price10) {
    if (GachaButton* once = btn_once.Get()) {
        if (engine::Text* title = once->text_title.Get())
            title->text = engine::Localization::GetTranslation("UI_Lobby/Gacha_Once");
        once->Set(pricetype, price1, action_once);
    }
    if (GachaButton* ten = btn_tenTime.Get()) {
        if (engine::Text* title = ten->text_title.Get())
            title->text = engine::Localization::GetTranslation("UI_Lobby/Gacha_Tenth");
        ten->Set(pricetype, price10, action_ten);
    }
}

// The copied actions are bound to the source panel's tab, so the clone drops them and gets its own
// at its next SetTab.
void UIPanel_Gacha::OnCloned(const engine::CloneMap& map) {
    UIPanel::OnCloned(map);
    action_once = nullptr;
    action_ten = nullptr;
}

}  // namespace plumvale
