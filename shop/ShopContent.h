// ShopContent: the shop's body: the page toggles, the grid of product cards and the wallet display
// of the page's currency.
#pragma once

#include <string>
#include <vector>

#include "core/ComponentSubscription.h"
#include "core/SerializedDictionary.h"
#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/SD_ShopItemInfo.h"
#include "shop/ShopCategoryButton.h"

namespace plumvale {

/// The component of the template "Shop/ShopContent", made by the shop panel on opening and
/// destroyed when it closes. The grid's card template is named "ShopItem". Main thread only.
class ShopContent final : public engine::Copyable<ShopContent> {
public:
    static constexpr const char* kComponentName = "ShopContent";
    static constexpr const char* kCardTemplate = "ShopItem";

    using Category = SD_ShopItemInfo::Category;
    using Product = SD_ShopItemInfo::RowData;

    engine::Ref<engine::RecyclingGridView> loopgridview;
    /// Page key -> the page's object; every page is hidden but the current one.
    SerializedDictionary<std::string, engine::Ref<engine::GameObject>> dic_content;
    std::vector<engine::Ref<ShopCategoryButton>> btns;
    engine::Ref<engine::GameObject> obj_wealthframe;
    engine::Ref<engine::Image> img_wealthicon;
    engine::Ref<engine::Text> txt_wealthqty;

    /// The products of the current page, in table order; rows of the static tables.
    std::vector<const Product*> listitemdatas;
    std::string curkey;
    Category curcategory = Category::None;

    /// Points every toggle at `OnChangeContent` and starts the grid empty.
    void Intialize();
    /// Shows the page of `key`: its toggle on (without notifying), its page object, its products
    /// and, for the maze-coin, star-candy and mileage pages, that wallet amount.
    void OnChangeContent(const std::string& key);
    void OpenFirstCategory();
    /// The page of toggle `index`; the first toggle's for an index outside them.
    void OpenCategoryIndex(int index);
    /// Empties the grid and its pool of cards.
    void GridViewClear();
    /// The grid's card for product `index`.
    engine::GameObject* OnGetItemByIndex(engine::RecyclingGridView& view, int index, int row, int column);

    void OnChangedStarCandy();
    void OnChangedMazeCoin();
    void OnChangedMileage();

protected:
    void OnDestroy() override;

private:
    void ShowWealth(std::int64_t amount);

    ComponentSubscription wealthListener_;
};

}  // namespace plumvale
