// The price tag: hidden without a currency, else the currency's small icon and the grouped price.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "ui/PriceTag.h"

namespace plumvale {
namespace {

// Checks that a price tag turns a currency and an amount into an icon and a text, and hides itself
// when there is no currency. The fixture wires an image and a text into the tag, and the test
// drives one tag through several Set calls in a row, so each call must replace what the last one
// left.
class PriceTagTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        auto& root = engine::RectTransform::Create("PriceTag").GetGameObject();
        tag = &root.AddComponent<PriceTag>();
        icon = &engine::RectTransform::Create("Icon", &root).GetGameObject().AddComponent<engine::Image>();
        price = &engine::RectTransform::Create("Price", &root).GetGameObject().AddComponent<engine::Text>();
        tag->image_currency = icon;
        tag->text_price = price;
    }
    PriceTag* tag = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* price = nullptr;
};

TEST_F(PriceTagTest, ShowsTheCurrencysSmallIconAndTheGroupedPrice) {
    // A price of 0 gives an empty text, yet the tag stays active and its icon is still set. It
    // follows 1500, so the old "1,500" has to be cleared.
    const struct {
        GoodsInfo::GoodsType type;
        std::int64_t price;
        const char* shown;
        const char* sprite;
    } cases[] = {{GoodsInfo::GoodsType::Diamond, 1500, "1,500", "costume_goods_diamond_small"},
                 {GoodsInfo::GoodsType::Gold, 0, "", "costume_goods_gold_small"},
                 {GoodsInfo::GoodsType::CostumeTicket, 7, "7", "costume_goods_costumeticket_small"}};
    for (const auto& c : cases) {
        tag->Set(c.type, c.price);
        EXPECT_TRUE(tag->GetGameObject().ActiveSelf());
        EXPECT_EQ(price->text, c.shown) << c.price;
        ASSERT_NE(icon->sprite, nullptr) << c.sprite;
        EXPECT_EQ(icon->sprite->name, c.sprite);
    }
    EXPECT_EQ(icon->GetComponent<engine::RectTransform>()->SizeDelta(), engine::Vector2(40, 40));
    // Gives a fade of up to a quarter second time to end before the alpha is read.
    StepFor(0.25);
    EXPECT_FLOAT_EQ(icon->GetColor().a, 1.0f);

    // The same 1500 was shown for Diamond, so the currency alone decides the hiding.
    tag->Set(GoodsInfo::GoodsType::None, 1500);
    EXPECT_FALSE(tag->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace plumvale
