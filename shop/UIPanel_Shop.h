// UIPanel_Shop: the lobby's shop panel: its body loaded on opening, purchases through the quantity
// box, the draw presentation and the reward popup, and the recovery of a drawn purchase the server
// still holds unconfirmed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "gamedata/definitions/GoodsData.h"
#include "gamedata/tables/SD_ShopItemInfo.h"
#include "protocol/Messages.h"
#include "shop/IGachaDirecting.h"
#include "ui/UIPanel.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {

class ShopContent;

/// A stack panel. Every purchase runs: quantity box, buy request, shop-state request (256),
/// presentation (draw products only), reward popup, the card's refresh, the pending-result reset.
/// The player state changes only in the replies' callbacks. Main thread only.
class UIPanel_Shop final : public engine::Copyable<UIPanel_Shop, UIPanel> {
public:
    static constexpr const char* kComponentName = "UIPanel_Shop";
    /// The body's template address.
    static constexpr const char* kContentAddress = "Shop/ShopContent";

    using Product = SD_ShopItemInfo::RowData;

    /// The loaded body; none while closed.
    engine::Ref<ShopContent> content;
    /// The product of the last purchase started; not owned (a row of the static tables).
    const Product* curtargetproduct = nullptr;
    /// Run once after the next purchase is shown (the card redraws its stock), then cleared.
    std::function<void()> onpurchaseresult;
    /// The scene's reward popup, found on first use.
    engine::Ref<UIPopup_Reward> ur;
    /// The scene's draw presentation, found on first use; none in a scene without one.
    engine::Ref<IGachaDirecting> ug;
    /// The quantity on the slider; kept between purchases.
    std::int32_t buyqty = 0;

    /// Loads the body when there is none, opens through the stack, then `CheckUnprocessedGacha`.
    void Open() override;
    /// `Open()`, then the page of `category` ("MileageShop").
    void Open(const std::string& category);
    /// `Open()`, then the first page.
    void OpenFirstCategory();
    /// `Open()`, then page `index` (the first one for an index outside the toggles).
    void OpenCatogoryIndex(std::int32_t index);
    /// Destroys the body, then closes through the stack.
    void Close() override;

    /// A card's buy button: checks the wallet for one unit (else the `NotEnoughWealth` alert) and
    /// opens the quantity box. `callback` runs once after the purchase is shown.
    void OnClickBuyProduct(const Product* product, const std::string& name, std::function<void()> callback);
    /// Queues the recovery box when the shop counters hold a drawn result not yet confirmed.
    void CheckUnprocessedGacha();
    void OpenBuyItemSliderMessageBox(const std::string& name);
    void OnSliderValueChanged(float value);
    void SendBuyItemData(bool ok);
    /// Remaining stock of `curtargetproduct` in its period; -1 for no limit.
    std::int64_t CheckItemStock() const;

    /// Shows a purchase: the product's goods `buyqty` times, and the drawn characters with their
    /// `starcandy` once, through the presentation when something was drawn. With `add` the player
    /// state is credited the same way.
    void ShowBuyItems(const Product* product, const std::vector<std::string>& gachalist, std::int64_t starcandy,
                      bool add, std::int32_t buyqty);
    /// The reward popup with `items` times `buyqty` followed by `drawn` once (credited so with
    /// `add`), the purchase's callback, then the pending-result reset.
    void ShowRewardPanel(const GoodsInfo::GoodsData& items, bool add, std::int32_t buyqty,
                         const GoodsInfo::GoodsData& drawn = {});
    void Resp_UnprocessedGacha(const pt::PtResponse& reply);

    void OnCloned(const engine::CloneMap& map) override;

protected:
    /// Puts the shop's category jump in front of the registered jump targets.
    void Awake() override;

private:
    ShopContent* EnsureContent();
    UIPopup_Reward* RewardPopup();
    IGachaDirecting* Presentation();
    void Resp_ItemBuy(const pt::PtGachaCharacterResult& reply, const Product* product, std::int32_t quantity);

    /// A recovery box is waiting for its answer.
    bool recoveryQueued_ = false;
};

}  // namespace plumvale
