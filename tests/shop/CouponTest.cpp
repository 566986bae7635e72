// The menu's coupon page: redeeming a typed code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "protocol/ResultCode.h"
#include "shop/Menu_Coupon.h"
#include "tests/shop/ShopFixture.h"

namespace plumvale::test {
namespace {

class CouponTest : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        page = &Make<Menu_Coupon>("GUI/Prefabs/Shop/Menu_Coupon.prefab");
        page->Open();
        Step();
    }
    engine::InputField& Input() { return *page->input; }

    Menu_Coupon* page = nullptr;
};

TEST_F(CouponTest, AValidCodeCreditsItsGoodsOnceAndEmptiesTheField) {
    // Text left from an earlier visit must be gone once the page opens again.
    Input().SetTextWithoutNotify("typed before");
    page->Open();
    EXPECT_EQ(Input().GetText(), "");
    // Starting from 10 shows that the 300 are added to the balance and do not replace it.
    User().diamond.value(10);
    Input().SetTextWithoutNotify("WELCOME");
    pt::PtGoodsPackageResp reply;
    reply.set_diamond(300);
    (*reply.mutable_materials()).Add();
    reply.mutable_materials(0)->set_key("mat_ore");
    reply.mutable_materials(0)->set_value(2);
    Answer(kCoupon, reply);
    page->OnButtonClick_Use();
    Settle();
    EXPECT_EQ(Sent<pt::PtString>(kCoupon).value(), "WELCOME");
    EXPECT_EQ(User().diamond.value(), 310);
    EXPECT_EQ(User().Get_MaterialItemQty("mat_ore"), 2);
    EXPECT_EQ(Input().GetText(), "");
    // The diamonds come before the material, and having no item id they leave the middle part
    // empty.
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"Diamond::300", "Material:mat_ore:2"}));
}

TEST_F(CouponTest, RefusalsShowTheirMessageAndKeepTheText) {
    const struct {
        const char* typed;
        pt::PtResultCode code;
        const char* term;
    } cases[] = {{"", pt::CouponInvalid, "SystemAlert/CouponInvalid"},
                 {"WELCOME", pt::CouponAlreadyUsed, "SystemAlert/CouponAlreadyUsed"},
                 {"OLD", pt::CouponExpired, "SystemAlert/CouponExpired"}};
    // Index of the request to inspect; it moves on once per case, so each typed text is compared
    // with its own request.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        // The empty text is sent like the others: it is the server that refuses it, not the page.
        Input().SetTextWithoutNotify(c.typed);
        Refuse(kCoupon, c.code);
        // The expected error is announced before the button is used, since the refusal is logged
        // while the reply is handled.
        ExpectError(ResultCodeName(c.code));
        page->OnButtonClick_Use();
        Settle();
        EXPECT_EQ(Sent<pt::PtString>(kCoupon, sent++).value(), c.typed);
        EXPECT_EQ(DialogText(), Text(c.term)) << c.typed;
        // The text stays so that the player can correct it; a successful redeem is what empties
        // the field.
        EXPECT_EQ(Input().GetText(), c.typed);
        // The message is dismissed before the next case, so DialogText cannot read the old one.
        ASSERT_TRUE(DialogReader::Answer(true));
        Step();
    }
    EXPECT_EQ(User().diamond.value(), 0);
    EXPECT_TRUE(reward->items.empty());
}

}  // namespace
}  // namespace plumvale::test
