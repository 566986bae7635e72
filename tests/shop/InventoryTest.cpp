// The menu's inventory page: what the grid lists, the selection's detail and selling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "shop/InventoryItem.h"
#include "shop/InventoryItemList.h"
#include "shop/Menu_Inventory.h"
#include "tests/shop/ShopFixture.h"
#include "ui/SliderWithBtn.h"

namespace plumvale::test {
namespace {

// Drives the inventory page from the player's holdings to a finished sale. A test sets holdings,
// opens the page and steps a frame, after which Cells reads back what the grid lists. Cell finds
// one entry so that a click can select it, and the sale then runs through the message box's
// quantity slider to a request on kSell. The reply to that request has to be scripted before the
// dialog is accepted, and a cell has to be selected before selling starts.
class InventoryTest : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        page = &Make<Menu_Inventory>("GUI/Prefabs/Shop/Menu_Inventory.prefab");
    }
    engine::RecyclingGridView& Grid() { return *page->itemList->gridView; }
    /// The grid's cells as "type:id:qty", in order.
    std::vector<std::string> Cells() {
        std::vector<std::string> cells;
        for (int index : Grid().ShownIndices()) {
            const auto& item = Grid().ShownItem(index)->GetComponent<InventoryItem>()->curItem;
            cells.push_back(std::string(MemberName(item.type)) + ":" + item.id + ":" + std::to_string(item.qty));
        }
        return cells;
    }
    // Only cells the grid currently shows are searched, and a miss throws, which ends the test
    // instead of clicking the wrong cell. The empty default id matches currencies, whose cells
    // carry a type but no id.
    InventoryItem& Cell(GoodsInfo::GoodsType type, const std::string& id = "") {
        for (int index : Grid().ShownIndices()) {
            auto* cell = Grid().ShownItem(index)->GetComponent<InventoryItem>();
            if (cell->curItem.type == type && cell->curItem.id == id) return *cell;
        }
        throw std::runtime_error("no cell of " + std::string(MemberName(type)) + " " + id);
    }
    bool SellShown() { return page->btn_sell->GetGameObject().ActiveInHierarchy(); }
    /// Sells `qty` of the selection through the sell button, the slider and accept.
    void Sell(int qty) {
        page->OnClick_SellItem();
        Step();
        // A failed ASSERT here returns from this helper only, so the calling test still runs its
        // own checks afterwards.
        ASSERT_TRUE(DialogReader::IsShowing());
        MessageBox::Instance()->slider->MySlider->SetValue(static_cast<float>(qty));
        ASSERT_TRUE(DialogReader::Answer(true));
        Settle();
        Step();
    }

    Menu_Inventory* page = nullptr;
};

TEST_F(InventoryTest, TheGridListsMaterialsPiecesThenHeldSecondaryCurrencies) {
    page->Open();
    Step();
    EXPECT_TRUE(Cells().empty());
    EXPECT_TRUE(Visible(page->itemList->text_noitem));
    page->Close();

    User().gold.value(5000);
    User().diamond.value(70);
    User().Set_MaterialItemQty("mat_ore", 5);
    User().Set_MaterialItemQty("mat_book", 2);
    User().characterPieces.insert_or_assign("hero_bramble", 7);
    User().mileage.value(3);
    User().enhancestone.value(12);
    User().sweepticket.value(0);
    page->Open();
    Step();
    // Gold and diamond are held but get no cell, and neither does the sweep ticket at 0. Mileage
    // was set before the enhance stone yet is listed after it, so the order of the currencies does
    // not follow the order of assignment.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"Material:mat_ore:5", "Material:mat_book:2",
                                                 "CharacterPiece:hero_bramble:7", "EnhanceStone::12", "Mileage::3"}));
    EXPECT_FALSE(Visible(page->itemList->text_noitem));
    EXPECT_EQ(Shown(page->txt_itemname), Text("UI_Lobby/Name_NoSelectedItem"));
    EXPECT_FALSE(SellShown());
}

TEST_F(InventoryTest, OnlySellableItemsShowAPriceAndASellButton) {
    User().artifactseal.value(4);
    User().enhancestone.value(12);
    User().characterPieces.insert_or_assign("hero_bramble", 7);
    User().Set_MaterialItemQty("mat_unknown", 1);
    page->Open();
    Step();
    // The enhance stone is selected again before each unsellable item, so the button and price it
    // turned on must be turned off by the next click.
    const struct {
        GoodsInfo::GoodsType type;
        const char* id;
        bool sellable;
        const char* price;
    } cases[] = {{GoodsInfo::GoodsType::EnhanceStone, "", true, "20"},
                 {GoodsInfo::GoodsType::ArtifactSeal, "", false, ""},
                 {GoodsInfo::GoodsType::EnhanceStone, "", true, "20"},
                 {GoodsInfo::GoodsType::CharacterPiece, "hero_bramble", false, ""},
                 {GoodsInfo::GoodsType::EnhanceStone, "", true, "20"},
                 // No row: nothing of the previous selection stays to be sold.
                 {GoodsInfo::GoodsType::Material, "mat_unknown", false, "20"}};
    for (const auto& c : cases) {
        Cell(c.type, c.id).OnClick();
        EXPECT_EQ(SellShown(), c.sellable) << MemberName(c.type) << " " << c.id;
        EXPECT_EQ(page->obj_price->ActiveSelf(), c.sellable) << MemberName(c.type) << " " << c.id;
        // In the last case the text still reads "20" from the stone before it; only the inactive
        // obj_price keeps that price off the screen.
        EXPECT_EQ(Shown(page->txt_itemprice), c.price) << MemberName(c.type) << " " << c.id;
    }
    EXPECT_TRUE(Logs().Contains("mat_unknown"));
    ExpectError("without a sellable selection");
    // mat_unknown is still the last item clicked. Calling the handler directly bypasses the hidden
    // button, so the handler itself must refuse, logging an error and opening no dialog.
    page->OnClick_SellItem();
    Step();
    EXPECT_FALSE(DialogReader::IsShowing());
}

TEST_F(InventoryTest, SellingACurrencyCreditsTheRepliesValue) {
    User().enhancestone.value(12);
    User().gold.value(100);
    page->Open();
    Step();
    Cell(GoodsInfo::GoodsType::EnhanceStone).OnClick();
    pt::PtIntResp reply;
    reply.set_value(777);
    Answer(kSell, reply);
    page->OnClick_SellItem();
    Step();
    // The slider's upper end is the held quantity, 12.
    EXPECT_EQ(MessageBox::Instance()->slider->MySlider->MaxValue(), 12.0f);
    EXPECT_EQ(MessageBox::Instance()->Get_Text_Qty()->text, "20");
    MessageBox::Instance()->slider->MySlider->SetValue(5.0f);
    // The text is the total price, not the count: it opens at 20 for one stone and becomes 5 x 20
    // = 100.
    EXPECT_EQ(MessageBox::Instance()->Get_Text_Qty()->text, "100");
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    const auto sent = Sent<pt::PtShopReq>(kSell);
    // A currency has no id of its own, so its type name is sent as the item id.
    EXPECT_EQ(sent.itemid(), "EnhanceStone");
    EXPECT_EQ(sent.quantity(), 5);
    EXPECT_EQ(User().enhancestone.value(), 7);
    // The server's value is credited, not the price shown: 100 + 777 = 877, where the local price
    // would have given 200.
    EXPECT_EQ(User().gold.value(), 877);
}

TEST_F(InventoryTest, SellingAWholeStackRemovesItsCellAfterTheSuccessMessage) {
    User().Set_MaterialItemQty("mat_ore", 5);
    User().Set_MaterialItemQty("mat_book", 2);
    page->Open();
    Step();
    Cell(GoodsInfo::GoodsType::Material, "mat_ore").OnClick();
    pt::PtIntResp reply;
    reply.set_value(200);
    Answer(kSell, reply);
    Sell(5);
    EXPECT_FALSE(User().materialitems.contains("mat_ore"));
    EXPECT_EQ(User().gold.value(), 200);
    EXPECT_EQ(DialogText(), Text("MessageBox/DesSellItem"));
    // The stack has already left the user's data, but the grid keeps both cells until the success
    // message is answered.
    EXPECT_EQ(Cells().size(), 2u);
    ASSERT_TRUE(DialogReader::Answer(true));
    Step();
    EXPECT_EQ(Cells(), (std::vector<std::string>{"Material:mat_book:2"}));
    EXPECT_EQ(Shown(page->txt_itemname), Text("UI_Lobby/Name_NoSelectedItem"));
}

TEST_F(InventoryTest, ARefusedSaleChangesNothing) {
    User().Set_MaterialItemQty("mat_ore", 5);
    page->Open();
    Step();
    Cell(GoodsInfo::GoodsType::Material, "mat_ore").OnClick();
    Refuse(kSell, pt::NotEnoughItem);
    ExpectError("NotEnoughItem");
    Sell(3);
    EXPECT_EQ(DialogText(), Text("SystemAlert/NotEnoughItem"));
    // Holdings change only on a successful reply, so asking to sell 3 of 5 leaves all 5 and no
    // gold.
    EXPECT_EQ(User().Get_MaterialItemQty("mat_ore"), 5);
    EXPECT_EQ(User().gold.value(), 0);
}

}  // namespace
}  // namespace plumvale::test
