// The goods icon (tiered pictures, amounts, names, recycled icons) and the goods tooltip (what a
// press shows and where the text block goes).
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/Ui.h"
#include "player/UserDataManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "ui/ItemIcon.h"
#include "ui/Popup_ItemToolTip.h"

namespace plumvale {
namespace {

using engine::Vector2;
using GoodsInfo::GoodsType;
using GoodsInfo::Item;

// Drives goods icons built on the sample tables and checks their pictures, amount texts and press
// tooltip. SetUp starts the UI event system and makes a camera canvas; MakeIcon hangs an icon on
// it, a test gives that icon an Item, and the result is read straight from the icon's fields. For
// the tooltip tests, Press and Release post pointer events at the icon and step the engine, after
// which the tooltip singleton is read. The item has to be set before the press, because its kind
// decides whether a tooltip appears and its contents decide the words.
class GoodsIconTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        engine::UiEventSystem::Start();
        engine::GameObject& eye = engine::GameObject::Create("Camera");
        eye.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        canvas = &engine::test::MakeCanvas("Canvas", 0, engine::CanvasRenderMode::ScreenCamera, camera);
    }

    /// An icon of 100 x 100 at `position` from the canvas centre.
    ItemIcon& MakeIcon(Vector2 position = {0, 0}) {
        engine::Image& picture = engine::test::MakeGraphic(canvas->GetGameObject(), "Icon", position, {100, 100});
        ItemIcon& icon = picture.GetGameObject().AddComponent<ItemIcon>();
        icon.img_icon = picture;
        icon.txt_qty = engine::test::MakeGraphic<engine::Text>(picture.GetGameObject(), "Qty", {0, -40}, {100, 20});
        // The amount text covers the strip from -50 to -30 of the icon's own height. With ray
        // casts off, only the picture can take a press there.
        icon.txt_qty->raycastTarget = false;
        return icon;
    }

    // The icon's local origin is turned into a screen point, so the press lands on the icon
    // wherever a test placed it. The event is only posted here; the step lets the event system
    // deliver it before the test looks.
    void Press(ItemIcon& icon) {
        engine::Input::Post(engine::InputEvent::PointerDown(engine::UiSpace::LocalToScreen(*icon.rt(), {0, 0}), 0));
        Step();
    }
    void Release(ItemIcon& icon) {
        engine::Input::Post(engine::InputEvent::PointerUp(engine::UiSpace::LocalToScreen(*icon.rt(), {0, 0}), 0));
        Step();
    }

    // Dereferences the singleton, so it suits tests that expect a tooltip. The test for its
    // absence searches the engine's objects by type instead.
    static Popup_ItemToolTip& Tooltip() { return *Popup_ItemToolTip::Instance(); }

    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Gold and diamonds change picture at different amounts, so each row checks both paths for one
// amount. Zero and negative amounts give an empty path.
TEST_F(GoodsIconTest, TieredPicturesAtTheirBoundaries) {
    struct Case {
        std::int64_t amount;
        const char* gold;
        const char* diamond;
    };
    // The rows pair the last amount of one tier with the first of the next: 299 diamonds are still
    // tier 1 and 300 are tier 2, while 2999 gold is tier 1 and 3000 is tier 2. From 1000 diamonds
    // and from 100000 gold the top tier 4 applies.
    const Case cases[] = {
        {-5, "", ""},
        {0, "", ""},
        {1, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_1.png"},
        {299, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_1.png"},
        {300, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_2.png"},
        {999, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_3.png"},
        {1000, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_4.png"},
        {2999, "GUI/Icons/Wealth/Gold_1.png", "GUI/Icons/Wealth/Diamond_4.png"},
        {3000, "GUI/Icons/Wealth/Gold_2.png", "GUI/Icons/Wealth/Diamond_4.png"},
        {99999, "GUI/Icons/Wealth/Gold_3.png", "GUI/Icons/Wealth/Diamond_4.png"},
        {100000, "GUI/Icons/Wealth/Gold_4.png", "GUI/Icons/Wealth/Diamond_4.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemIcon::Get_GoldIconPathWithQty(c.amount), c.gold) << c.amount;
        EXPECT_EQ(ItemIcon::Get_DiaIconPathWithQty(c.amount), c.diamond) << c.amount;
    }
}

// One icon goes through all the kinds in turn, so each Set must also undo what the one before it
// left: picture, text and tooltip flag.
TEST_F(GoodsIconTest, PictureAndAmountByKind) {
    ItemIcon& icon = MakeIcon();
    icon.Set(Item(GoodsType::Gold, 12345));
    EXPECT_EQ(icon.img_icon->SpriteId(), "Gold_3");
    EXPECT_EQ(icon.txt_qty->text, "12,345");
    EXPECT_TRUE(icon.tooltip);

    // The prefix is joined to the formatted amount with a space, so "x" and 12345 read "x 12,345".
    icon.SetWithPrefix(Item(GoodsType::Gold, 12345), "x");
    EXPECT_EQ(icon.txt_qty->text, "x 12,345");

    // An amount of 0 has no tier, so the picture is removed and the text is empty rather than "0".
    icon.Set(Item(GoodsType::Gold, 0));
    EXPECT_EQ(icon.img_icon->sprite, nullptr);
    EXPECT_EQ(icon.txt_qty->text, "");

    // A character shows neither an amount nor a tooltip. Its sprite id is built from the key with
    // a suffix, unlike the material below, whose key is the sprite id itself.
    icon.Set(Item(GoodsType::Character, "hero_bramble"));
    EXPECT_EQ(icon.img_icon->SpriteId(), "hero_bramble_Basic_3");
    EXPECT_EQ(icon.txt_qty->text, "");
    EXPECT_FALSE(icon.tooltip);

    icon.SetWithName(Item(GoodsType::Material, "mat_flower", 4));
    EXPECT_EQ(icon.img_icon->SpriteId(), "mat_flower");
    EXPECT_EQ(icon.txt_qty->text, "Wildflower 4");
    EXPECT_TRUE(icon.tooltip);
}

// Covers keys that have no table row: the icon must not keep showing the goods it displayed
// before.
TEST_F(GoodsIconTest, AMissingRowClearsTheRecycledIcon) {
    ItemIcon& icon = MakeIcon();
    for (auto kind : {GoodsType::Material, GoodsType::CharacterPiece}) {
        // Gold fills the icon first. Without a sprite and a text to lose, the checks for empty
        // ones below would prove nothing.
        icon.Set(Item(GoodsType::Gold, 500));
        ASSERT_NE(icon.img_icon->sprite, nullptr);
        icon.Set(Item(kind, "no_such_row", 3));
        EXPECT_EQ(icon.img_icon->sprite, nullptr);
        EXPECT_EQ(icon.txt_qty->text, "");
        // The item is stored even when its row is not found; only the display is cleared.
        EXPECT_EQ(icon.item, Item(kind, "no_such_row", 3));
    }
}

TEST_F(GoodsIconTest, TheTooltipSitsBesideTheIconAndFlipsNearTheRightEdge) {
    // The text block is 360 x 180 (the tooltip canvas); the icon 100 x 100.
    ItemIcon& left = MakeIcon({0, 0});
    left.Set(Item(GoodsType::Gold, 10));
    Press(left);
    // This reference is read again after the second press, so the test relies on the tooltip
    // object outliving its hiding.
    engine::RectTransform& texts = *Tooltip().rt_texts;
    EXPECT_EQ(Tooltip().canvas->Alpha(), 1.0f);
    // Left edge 10 left of the icon's right edge (50); bottom 5 above its top (50).
    engine::test::NearVec(texts.AnchoredPosition(), {40 + 180, 55 + 90});
    Release(left);
    EXPECT_EQ(Tooltip().canvas->Alpha(), 0.0f);

    // The block would start at 740 and end at 1100, past 960. Flipped, it ends at 740 and its
    // centre is at 560; the height rule stays the same, giving -200 + 145 = -55.
    ItemIcon& right = MakeIcon({700, -200});
    right.Set(Item(GoodsType::Gold, 10));
    Press(right);
    // 700 + 50 + 360 would pass the half width (960): the right edge goes 10 left of 750.
    engine::test::NearVec(texts.AnchoredPosition(), {740 - 180, -200 + 55 + 90});
    Release(right);
}

// The icon is off centre at (300, 100) on a canvas made without a camera. The block still lands at
// (0, 0), so the icon's place has no say here.
TEST_F(GoodsIconTest, WithoutACameraCanvasTheBlockIsCentred) {
    engine::Canvas& overlay = engine::test::MakeCanvas("Overlay", 5);
    engine::Image& picture = engine::test::MakeGraphic(overlay.GetGameObject(), "Icon", {300, 100}, {100, 100});
    ItemIcon& icon = picture.GetGameObject().AddComponent<ItemIcon>();
    icon.img_icon = picture;
    icon.Set(Item(GoodsType::Gold, 10));
    Press(icon);
    engine::test::NearVec(Tooltip().rt_texts->AnchoredPosition(), {0, 0});
}

TEST_F(GoodsIconTest, PressingShowsWhatThePlayerOwns) {
    // The player owns 1234 pieces while the icon below stands for 5. The tooltip must show the
    // owned count, not the icon's amount.
    UserDataManager::Instance().Set_CharacterPieceQty("hero_bramble", 1234);
    ItemIcon& icon = MakeIcon();
    icon.Set(Item(GoodsType::CharacterPiece, "hero_bramble", 5));
    EXPECT_EQ(icon.img_icon->SpriteId(), "hero_bramble");
    Press(icon);
    EXPECT_EQ(Tooltip().text_name->text, "Bramble Piece");
    EXPECT_EQ(Tooltip().text_ownQty->text, "Owned: 1,234");
    Release(icon);

    // A background still opens the tooltip, with an empty name and an owned count of 0.
    icon.Set(Item(GoodsType::Background, "bg_meadow"));
    Press(icon);
    EXPECT_EQ(Tooltip().canvas->Alpha(), 1.0f);
    EXPECT_EQ(Tooltip().text_name->text, "");
    EXPECT_EQ(Tooltip().text_ownQty->text, "Owned: 0");
    Release(icon);
}

TEST_F(GoodsIconTest, ACharacterIconShowsNoTooltip) {
    ItemIcon& icon = MakeIcon();
    icon.Set(Item(GoodsType::Character, "hero_bramble"));
    Press(icon);
    // Searching by type shows that the press did not even bring a tooltip object into being, which
    // is stronger than finding one hidden.
    EXPECT_TRUE(GetEngine().FindObjectsOfType<Popup_ItemToolTip>().empty());
    Release(icon);
}

}  // namespace
}  // namespace plumvale
