// The shop's body: pages, product grid and wallet display.
#include "shop/ShopContent.h"

#include <array>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/PrintLog.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "player/UserDataManager.h"
#include "shop/ShopItem.h"

namespace plumvale {
namespace {

using Category = SD_ShopItemInfo::Category;

// Switches the shop between its pages. A toggle's key goes to OnChangeContent, which shows the
// page object, fills the product list, moves the wallet listener to the page's currency and then
// sets the grid's count. The grid asks back for its cards through OnGetItemByIndex, which reads
// that same list, so list and count have to change together. Intialize must run before toggles or
// grid can reach the body, and OnDestroy cuts the links to the wallet and the buttons.
struct Page {
    const char* key;
    Category category;
};
// A key must equal the toggle's key and the page dictionary's key exactly. One that is absent here
// can still show its page object, but its grid stays empty.
constexpr std::array<Page, 5> kPages = {{{"GrowthShop", Category::GrowthShop},
                                         {"WealthShop", Category::WealthShop},
                                         {"MazeCoinShop", Category::MazeCoinShop},
                                         {"StarCandyShop", Category::StarCandyShop},
                                         {"MileageShop", Category::MileageShop}}};

}  // namespace

void ShopContent::Intialize() {
    // The callbacks below outlive this call, so they hold a checked reference and do nothing, or
    // give no card, once the body is gone.
    engine::Ref<ShopContent> self(this);
    for (const auto& button : btns) {
        if (ShopCategoryButton* b = button.Get()) {
            b->onChanged = [self](const std::string& key) {
                if (ShopContent* content = self.Get()) content->OnChangeContent(key);
            };
        }
    }
    if (engine::RecyclingGridView* grid = loopgridview.Get()) {
        grid->Initialize(0, [self](engine::RecyclingGridView& view, int index, int row, int column) {
            ShopContent* content = self.Get();
            return content != nullptr ? content->OnGetItemByIndex(view, index, row, column) : nullptr;
        });
    }
}

void ShopContent::OnChangeContent(const std::string& key) {
    curkey = key;
    for (const auto& button : btns) {
        ShopCategoryButton* b = button.Get();
        if (b == nullptr || b->key != key) continue;
        // Opening by index arrives here without a click, so the toggle has to be set to match. A
        // notifying change would call onChanged and enter this method a second time.
        if (engine::Toggle* toggle = b->toggle()) toggle->SetIsOnWithoutNotify(true);
    }
    PrintLog::Log("OnChangeContent : " + key);

    for (const auto& [pageKey, page] : dic_content) {
        if (engine::GameObject* object = page.Get()) object->SetActive(false);
    }
    if (auto shown = dic_content.find(curkey); shown != dic_content.end()) {
        if (engine::GameObject* object = shown->second.Get()) object->SetActive(true);
    }

    // The grid is emptied while the old list is still in place, so its count does not exceed the
    // list at any point of the switch.
    GridViewClear();
    // A page that is not a product page shows no products (not the previous page's).
    listitemdatas.clear();
    for (const Page& page : kPages) {
        if (curkey != page.key) continue;
        curcategory = page.category;
        if (const GameDataManager* data = GameDataManager::Instance()) {
            listitemdatas = data->Get_ShopItemListByCategory(page.category);
        }
    }

    // Dropping the old subscription first keeps a change of the previous page's currency from
    // overwriting the amount shown for this one.
    wealthListener_.Reset();
    UserDataManager& user = UserDataManager::Instance();
    BV_ObscuredLong* wallet = nullptr;
    const char* icon = nullptr;
    // Holds which redraw method fits the currency, so one listener below serves all three. For
    // growth, wealth and unknown pages the wallet stays null and the frame is hidden.
    void (ShopContent::*redraw)() = nullptr;
    if (curkey == "MazeCoinShop") {
        wallet = &user.mazecoin;
        icon = "GUI/Icons/Shop/MazeCoin.png";
        redraw = &ShopContent::OnChangedMazeCoin;
    } else if (curkey == "StarCandyShop") {
        wallet = &user.starcandy;
        icon = "GUI/Icons/Shop/StarCandy.png";
        redraw = &ShopContent::OnChangedStarCandy;
    } else if (curkey == "MileageShop") {
        wallet = &user.mileage;
        icon = "GUI/Icons/Shop/Mileage.png";
        redraw = &ShopContent::OnChangedMileage;
    }
    if (engine::GameObject* frame = obj_wealthframe.Get()) frame->SetActive(wallet != nullptr);
    if (wallet != nullptr) {
        if (engine::Image* image = img_wealthicon.Get()) {
            AddressablesManager::Instance()->LoadAsset_Image(icon, *image, false);
        }
        engine::Ref<ShopContent> self(this);
        wealthListener_ = wallet->Subscribe([self, redraw] {
            if (ShopContent* content = self.Get()) (content->*redraw)();
        });
        // Draws the present amount at once; the listener covers the later changes.
        ShowWealth(wallet->value());
    }

    if (engine::RecyclingGridView* grid = loopgridview.Get()) {
        // Comes last because a count above zero lets the grid ask for cards, which need the new
        // list.
        grid->SetItemCount(static_cast<int>(listitemdatas.size()));
    }
}

void ShopContent::OpenFirstCategory() { OpenCategoryIndex(0); }

void ShopContent::OpenCategoryIndex(int index) {
    if (btns.empty()) return;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With five toggles, 3 opens the fourth, while 5 and -1 both fall back to the first.
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < btns.size();
    ShopCategoryButton* button = btns[inside ? static_cast<std::size_t>(index) : 0].Get();
    if (button != nullptr) OnChangeContent(button->key);
}

void ShopContent::GridViewClear() {
    engine::RecyclingGridView* grid = loopgridview.Get();
    if (grid == nullptr) return;
    grid->SetItemCount(0);
    // The name must be the one OnGetItemByIndex takes cards by, or another pool would be emptied.
    grid->EmptyPool(kCardTemplate);
}

engine::GameObject* ShopContent::OnGetItemByIndex(engine::RecyclingGridView& view, int index, int, int) {
    // Refuses an index outside the current list, for which there is no product to put on a card.
    if (index < 0 || static_cast<std::size_t>(index) >= listitemdatas.size()) return nullptr;
    engine::GameObject* item = view.TakeItem(kCardTemplate);
    ShopItem* card = item != nullptr ? item->GetComponent<ShopItem>() : nullptr;
    if (card == nullptr) return nullptr;
    card->Set(listitemdatas[static_cast<std::size_t>(index)]);
    return item;
}

void ShopContent::OnChangedStarCandy() { ShowWealth(UserDataManager::Instance().starcandy.value()); }
void ShopContent::OnChangedMazeCoin() { ShowWealth(UserDataManager::Instance().mazecoin.value()); }
void ShopContent::OnChangedMileage() { ShowWealth(UserDataManager::Instance().mileage.value()); }

void ShopContent::ShowWealth(std::int64_t amount) {
    if (engine::Text* text = txt_wealthqty.Get()) text->text = engine::NumberFormat::Format(amount, "N0");
}

void ShopContent::OnDestroy() {
    // The wallets belong to the user data, not to this body, so the subscription is ended here
    // rather than left to call back.
    wealthListener_.Reset();
    for (const auto& button : btns) {
        if (ShopCategoryButton* b = button.Get()) b->onChanged = nullptr;
    }
}

}  // namespace plumvale
