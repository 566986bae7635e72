// The reward popup: the strip's width, items popping in every 0.15 s and the strip following them
// from the eighth, the touch text's timing, appending until close and the close callback.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/Item_Reward.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale {
namespace {

using engine::Vector2;
using GoodsInfo::GoodsData;

// Follows a reward bundle through the popup: Set turns it into items, the strip is sized for them,
// and icons pop in one by one while time advances. The fixture builds the popup around a
// horizontal recycling list with one item template, and the tests read the items, icons, scroll
// offset and text alpha between steps. Size and padding feed both the fixture and the expected
// widths, where n items take n * 100 + (n - 1) * 20.
constexpr float kItemSize = 100.0f;
constexpr float kPadding = 20.0f;

class RewardPopupTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        engine::UiEventSystem::Start();
        engine::Canvas& canvas = engine::test::MakeCanvas("Canvas");
        engine::RectTransform& root = engine::test::MakeRect(canvas.GetGameObject(), "Popup", {0, 0}, {1920, 1080});
        engine::GameObject& object = root.GetGameObject();
        // Kept inactive while it is assembled, so that the popup and its list first become active
        // with their references filled in.
        object.SetActive(false);
        object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        popup = &object.AddComponent<UIPopup_Reward>();
        popup->itemsize = kItemSize;
        popup->title = engine::test::MakeGraphic(object, "Title", {0, 300}, {600, 100});
        popup->back = engine::test::MakeGraphic(object, "Back", {0, 0}, {1920, 400});
        popup->desc = engine::test::MakeGraphic<engine::Text>(object, "Desc", {0, -300}, {600, 60});

        engine::RectTransform& frame = engine::test::MakeRect(object, "Strip", {0, 0}, {800, 120});
        auto& scroll = frame.GetGameObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform& content = engine::RectTransform::Create("Content", frame);
        // Anchored to the strip's left edge and stretched over its height; with the pivot on the
        // left, the content grows to the right from the strip's start.
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        scroll.content = content;
        engine::Image& picture = engine::test::MakeGraphic(frame.GetGameObject(), UIPopup_Reward::kItemTemplate, {0, 0},
                                                           {kItemSize, kItemSize});
        auto& icon = picture.GetGameObject().AddComponent<RewardItemIcon>();
        icon.img_icon = picture;
        icon.txt_qty = engine::test::MakeGraphic<engine::Text>(picture.GetGameObject(), "Qty", {0, -40}, {100, 20});
        icon.clip = "AudioFiles/UISounds/ButtonAccept.wav";
        // The template is only a model for the items, so it is switched off and does not appear as
        // an extra one.
        picture.GetGameObject().SetActive(false);
        auto& list = frame.GetGameObject().AddComponent<engine::RecyclingListView>();
        list.orientation = engine::ScrollAxis::Horizontal;
        list.scroll = scroll;
        list.templates.push_back(engine::ItemTemplate{picture.GetGameObject(), kPadding});
        popup->listView = list;
        // The same object carries the scroll view and the list, so the width the tests read from
        // rt is that of the visible strip.
        popup->rt = frame;
        object.SetActive(true);
    }

    static GoodsData Gold(std::int64_t amount) {
        GoodsData data;
        data.Gold = amount;
        return data;
    }
    /// A bundle of `n` items (up to 10): gold and diamond, the seven sample materials, a piece.
    static GoodsData Bundle(int n) {
        // The kinds are added in a fixed order, so n is also the item count: Bundle(3) is 100
        // gold, 10 diamonds and 2 of mat_flower. Material i takes name i - 2, and stopping at i =
        // 8 keeps the index within the seven names.
        GoodsData data;
        static const char* kMaterials[] = {"mat_flower", "mat_cake", "mat_book", "mat_ribbon",
                                           "mat_star",   "mat_ore",  "mat_gear"};
        if (n > 0) data.Gold = 100;
        if (n > 1) data.Diamond = 10;
        for (int i = 2; i < n && i < 9; ++i) data.Materials.push_back({kMaterials[i - 2], i});
        if (n > 9) data.CharacterPieces.push_back({"hero_bramble", 3});
        return data;
    }

    int Visible() const {
        int n = 0;
        // An icon that exists has not necessarily popped in; its image must be enabled as well.
        // Entries whose object is gone are skipped.
        for (const auto& icon : popup->itemicons) {
            if (icon.Get() != nullptr && icon->img_icon->Enabled()) ++n;
        }
        return n;
    }

    UIPopup_Reward* popup = nullptr;
    /// The pop-in sounds played so far.
    static std::size_t Sounds() { return AudioFXManager::Instance()->Source().OneShotsPlayed().size(); }
};

TEST_F(RewardPopupTest, ThreeItemsFitWithoutScrolling) {
    popup->Set(Bundle(3), 1);
    // 3 * 100 + 2 * 20 = 340, below the maximum width, so the strip shrinks to its items.
    EXPECT_FLOAT_EQ(popup->rt->Size().x, 3 * kItemSize + 2 * kPadding);
    StepFor(1.0);
    EXPECT_EQ(Visible(), 3);
    EXPECT_FLOAT_EQ(popup->listView->ScrollOffset(), 0.0f);
    EXPECT_EQ(Sounds(), 3u);
}

TEST_F(RewardPopupTest, TenItemsPopInEveryTickAndTheStripFollowsFromTheEighth) {
    popup->Set(Bundle(10), 1);
    ASSERT_EQ(popup->items.size(), 10u);
    // Ten items would need 10 * 100 + 9 * 20 = 1180, so the width stops at the maximum of 820,
    // which is room for seven.
    EXPECT_FLOAT_EQ(popup->rt->Size().x, popup->maxsize);
    EXPECT_FLOAT_EQ(popup->maxsize, 7 * kItemSize + 6 * kPadding);

    // Item k is asked for at 0.15 k s (each wait ends on the first frame past it) and pops in one
    // wait later; from the eighth on, an item enters the strip when the strip scrolls to it, one
    // wait after it was added.
    const double wait = std::ceil(0.15 / FrameStep()) * FrameStep();
    std::vector<double> made;
    std::vector<float> offsets;
    const double start = engine::Time::UnscaledTime();
    // The condition doubles as a sampler: each time it runs, it notes the time for icons not seen
    // before and stores the scroll offset.
    ASSERT_TRUE(RunUntil(200, [&] {
        while (made.size() < popup->itemicons.size()) made.push_back(engine::Time::UnscaledTime() - start);
        offsets.push_back(popup->listView->ScrollOffset());
        return made.size() == 10 && Visible() == 10;
    }));
    for (std::size_t k = 0; k < made.size(); ++k) {
        // The first seven icons (k = 0 to 6) come after k waits; from k = 7 on there is one more,
        // so the seventh arrives after 6 waits and the eighth after 8.
        EXPECT_NEAR(made[k], wait * static_cast<double>(k < 7 ? k : k + 1), 1e-9) << k;
    }
    // Lets the last scroll finish before the strip is compared with its end position.
    StepFor(0.2);
    EXPECT_FLOAT_EQ(popup->listView->ScrollOffset(), popup->listView->MaxScrollOffset());
    EXPECT_GT(popup->listView->MaxScrollOffset(), 0.0f);
    EXPECT_TRUE(popup->listView->scroll->horizontal);
    // Up to the eighth item's arrival the strip stayed at its start.
    EXPECT_FLOAT_EQ(offsets[static_cast<std::size_t>(1.05 / FrameStep())], 0.0f);
}

TEST_F(RewardPopupTest, TheTouchTextAppearsAfterTheEntrance) {
    popup->Set(Bundle(9), 1);
    ASSERT_EQ(popup->items.size(), 9u);
    // Nine items put the start of the text's fade at 2.75 s. It is probed just before, just after,
    // and once the fade has had time to end.
    const double at = 0.25 * 9 + 0.5;
    StepFor(at - 0.05);
    EXPECT_EQ(popup->desc->Alpha(), 0.0f);
    EXPECT_EQ(popup->title->Alpha(), 1.0f);
    StepFor(0.1);
    EXPECT_GT(popup->desc->Alpha(), 0.0f);
    StepFor(0.25);
    EXPECT_EQ(popup->desc->Alpha(), 1.0f);
}

TEST_F(RewardPopupTest, AnEmptyBundleShowsOnlyTheTouchText) {
    // The width formula would give -20 for no items, so zero is a case of its own. The text's
    // delay shrinks to the fixed 0.5 s, which lies between the two checks below.
    popup->Set(GoodsData{}, 1);
    EXPECT_FLOAT_EQ(popup->rt->Size().x, 0.0f);
    StepFor(0.45);
    EXPECT_EQ(popup->desc->Alpha(), 0.0f);
    StepFor(0.35);
    EXPECT_EQ(popup->desc->Alpha(), 1.0f);
    EXPECT_TRUE(popup->itemicons.empty());
}

TEST_F(RewardPopupTest, AmountsAreMultipliedAndASecondSetAppendsUntilClose) {
    popup->Set(Gold(100), 5);
    StepFor(0.5);
    ASSERT_EQ(popup->itemicons.size(), 1u);
    EXPECT_EQ(popup->itemicons[0]->txt_qty->text, "500");
    // Set on an open popup appends, and the second gold entry stays an item of its own instead of
    // being merged with the first.
    popup->Set(Gold(7), 1);
    EXPECT_EQ(popup->items.size(), 2u);

    int closes = 0;
    popup->onClose = [&] { ++closes; };
    // The callback and the emptying of the list happen inside Close itself, before any frame runs;
    // the popup stops counting as open only after the steps below.
    popup->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(popup->items.empty());
    EXPECT_EQ(popup->listView->ItemCount(), 0);
    EXPECT_TRUE(popup->listView->ShownIndices().empty());
    StepFor(0.5);
    EXPECT_FALSE(popup->IsOpen());

    // Starts again from an empty list, so one item and not three. The callback is not assigned
    // again, yet the next Close still calls it.
    popup->Set(Gold(1), 1);
    EXPECT_EQ(popup->items.size(), 1u);
    StepFor(0.5);
    popup->Close();
    EXPECT_EQ(closes, 2);
}

TEST_F(RewardPopupTest, TheOlderRewardCellShowsOnlyTheCountAndHidesWhenOff) {
    auto& cell = engine::GameObject::Create("Item_Reward");
    auto& picture = engine::GameObject::Create("Picture", &cell).AddComponent<engine::Image>();
    auto& count = engine::GameObject::Create("Count", &cell).AddComponent<engine::Text>();
    auto& reward = cell.AddComponent<Item_Reward>();
    // Neither reference was assigned here: the cell finds its image and text among its own
    // children.
    EXPECT_EQ(reward.img_reward(), &picture);
    EXPECT_EQ(reward.t_count(), &count);
    reward.Set(true, "GUI/Icons/Wealth/Gold_1.png", "x30");
    EXPECT_EQ(count.text, "x30");
    EXPECT_EQ(picture.sprite, nullptr);  // the reward itself is not shown
    EXPECT_TRUE(cell.ActiveSelf());
    // Switching off hides the cell without writing the new count, so the old "x30" remains.
    reward.Set(false, "", "x99");
    EXPECT_FALSE(cell.ActiveSelf());
    EXPECT_EQ(count.text, "x30");
}

}  // namespace
}  // namespace plumvale
