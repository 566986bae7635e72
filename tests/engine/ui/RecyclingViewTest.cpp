// Recycling list and grid views (the visible window, pools by template name, counts that keep
// or reset the position, refreshes, variable lengths, content-size changes) and the snap view.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Copyable.h"
#include "engine/core/Time.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::GameObject;
using engine::ItemTemplate;
using engine::RectTransform;
using engine::RecyclingGridView;
using engine::RecyclingListView;
using engine::ScrollAxis;
using engine::ScrollRect;
using engine::SnapScrollView;
using engine::UiSpace;
using engine::Vector2;
using engine::test::MakeCanvas;
using engine::test::MakeGraphic;
using engine::test::MakeRect;
using engine::test::NearVec;

/// On every item template; counts the copies that come alive.
class Row final : public engine::Copyable<Row> {
public:
    int* made = nullptr;
    int index = -1;
    void Awake() override {
        if (made != nullptr) ++*made;
    }
};

class RecyclingViewTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    /// A view of `viewport` size at the screen's centre whose content starts at the top (or the
    /// left for a horizontal one), with an inactive template "Row" of `item` size.
    template <class View>
    View& MakeView(ScrollAxis axis, Vector2 viewport, Vector2 item, float padding = 0.0f) {
        RectTransform& frame = MakeRect(canvas->GetGameObject(), "View", {0, 0}, viewport);
        auto& scroll = frame.GetGameObject().AddComponent<ScrollRect>();
        RectTransform& content = RectTransform::Create("Content", frame);
        if (axis == ScrollAxis::Vertical) {
            content.SetAnchors({0, 1}, {1, 1});
            content.SetPivot({0.5f, 1});
        } else {
            content.SetAnchors({0, 0}, {0, 1});
            content.SetPivot({0, 0.5f});
        }
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        scroll.content = content;
        RectTransform& row = MakeRect(frame.GetGameObject(), "Row", {0, 0}, item);
        row.GetGameObject().AddComponent<engine::Image>();
        row.GetGameObject().AddComponent<Row>().made = &made;
        row.GetGameObject().SetActive(false);
        auto& view = frame.GetGameObject().AddComponent<View>();
        view.templates.push_back(ItemTemplate{row.GetGameObject(), padding});
        return view;
    }

    GameObject* Provide(engine::RecyclingView& view, int index) {
        asked.push_back(index);
        GameObject* item = view.TakeItem("Row");
        if (item != nullptr) item->GetComponent<Row>()->index = index;
        return item;
    }

    void Hear(engine::RecyclingView& view) {
        view.onContentSizeChanged.Add([this] { ++sizeChanges; });
    }

    engine::Canvas* canvas = nullptr;
    std::vector<int> asked;
    int made = 0;
    int sizeChanges = 0;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

TEST_F(RecyclingViewTest, ThousandItemListAsksOnlyForTheVisibleWindowAndReusesItems) {
    auto& list = MakeView<RecyclingListView>(ScrollAxis::Vertical, {300, 500}, {300, 100});
    Hear(list);
    list.Initialize(1000, [this](RecyclingListView& v, int i) { return Provide(v, i); });

    EXPECT_EQ(asked, Range(0, 5));
    EXPECT_EQ(made, 5);
    EXPECT_EQ(list.ShownIndices(), Range(0, 5));
    EXPECT_EQ(list.FirstVisibleIndex(), 0);
    ScrollRect& scroll = *list.GetGameObject().GetComponent<ScrollRect>();
    EXPECT_NEAR(scroll.ContentSize().y, 100000.0f, 1e-2f);
    // Row 3 hangs 300 below the viewport's top edge (y 790).
    NearVec(UiSpace::ScreenCenterOf(RectTransform::Of(*list.ShownItem(3))), {960, 790 - 350});
    EXPECT_EQ(list.ShownItem(3)->GetComponent<Row>()->index, 3);

    // Scrolled 250 down: rows 2 to 7 overlap the viewport; 0 and 1 are reused for 5 and 6.
    asked.clear();
    list.SetScrollOffset(250);
    EXPECT_EQ(asked, Range(5, 8));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(list.ShownIndices(), Range(2, 8));
    EXPECT_EQ(list.FirstVisibleIndex(), 2);
    EXPECT_EQ(list.PoolSize("Row"), 0);

    // More items "without moving": the same rows stay, nobody is asked, the first index stays.
    asked.clear();
    list.SetItemCount(2000, true);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(list.FirstVisibleIndex(), 2);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 250.0f);
    EXPECT_NEAR(scroll.ContentSize().y, 200000.0f, 1e-2f);
    EXPECT_EQ(sizeChanges, 1);

    // Dragging the list (here: its normalised position) moves the window too.
    asked.clear();
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(list.FirstVisibleIndex(), 1995);
    EXPECT_EQ(asked, Range(1995, 2000));
    EXPECT_EQ(made, 6);

    // Resetting the position goes back to the start.
    asked.clear();
    list.SetItemCount(2000, false);
    EXPECT_EQ(list.FirstVisibleIndex(), 0);
    EXPECT_EQ(asked, Range(0, 5));
    EXPECT_EQ(made, 6);

    // Fewer items than fit: only those exist, and the position is clamped.
    list.SetItemCount(3, true);
    EXPECT_EQ(list.ShownIndices(), Range(0, 3));
    EXPECT_EQ(list.PoolSize("Row"), 3);
    EXPECT_EQ(list.MaxScrollOffset(), 0.0f);
}

TEST_F(RecyclingViewTest, WindowMarginWidensWhatIsAskedFor) {
    auto& list = MakeView<RecyclingListView>(ScrollAxis::Vertical, {300, 500}, {300, 100});
    list.windowMargin = 150;
    list.Initialize(100, [this](RecyclingListView& v, int i) { return Provide(v, i); });
    EXPECT_EQ(asked, Range(0, 7));
    asked.clear();
    list.ScrollToIndex(50);
    EXPECT_EQ(list.FirstVisibleIndex(), 50);
    EXPECT_EQ(asked, Range(48, 57));  // [4850, 5650) around the viewport
}

TEST_F(RecyclingViewTest, RefreshingPoolsAndProvidersThatGiveNothing) {
    auto& list = MakeView<RecyclingListView>(ScrollAxis::Vertical, {300, 500}, {300, 100});
    bool skipTwo = false;
    list.Initialize(10, [&](RecyclingListView& v, int i) {
        GameObject* item = Provide(v, i);
        return skipTwo && i == 2 ? nullptr : item;
    });
    GameObject* three = list.ShownItem(3);

    asked.clear();
    list.RefreshItem(3);
    list.RefreshItem(8);  // not shown: nothing
    EXPECT_EQ(asked, (std::vector<int>{3}));
    EXPECT_EQ(list.ShownItem(3), three);

    asked.clear();
    skipTwo = true;
    list.RefreshAll();
    EXPECT_EQ(asked, Range(0, 5));
    EXPECT_EQ(list.ShownItem(2), nullptr);
    EXPECT_EQ(list.ShownIndices(), (std::vector<int>{0, 1, 3, 4}));
    // The item taken for 2 and not returned went back to the pool.
    EXPECT_EQ(list.PoolSize("Row"), 1);
    EXPECT_EQ(made, 5);

    list.EmptyPool("Row");
    EXPECT_EQ(list.PoolSize("Row"), 0);
    engine::Ref<GameObject> shown = *list.ShownItem(0);
    list.DestroyAllItems();
    EXPECT_TRUE(list.ShownIndices().empty());
    Step();
    EXPECT_FALSE(shown.IsAlive());
    asked.clear();
    list.RefreshAll();
    EXPECT_EQ(asked, Range(0, 5));
    EXPECT_EQ(made, 9);  // new copies for the four shown

    ExpectError("no item template named 'Missing'");
    EXPECT_EQ(list.TakeItem("Missing"), nullptr);
}

TEST_F(RecyclingViewTest, ItemsOfDifferentLengthsMoveTheOnesAfterThem) {
    auto& list = MakeView<RecyclingListView>(ScrollAxis::Vertical, {300, 500}, {300, 100}, 10);
    list.Initialize(20, [this](RecyclingListView& v, int i) {
        GameObject* item = Provide(v, i);
        if (i == 1) RectTransform::Of(*item).SetHeight(150);
        return item;
    });
    // 110 per row with its padding, 160 for row 1: row 2 starts 270 down.
    EXPECT_FLOAT_EQ(list.ItemLength(1), 160.0f);
    auto top = [&](int i) { return RectTransform::Of(*list.ShownItem(i)).WorldCorners()[1].y; };
    EXPECT_NEAR(top(0), 790.0f, 1e-3f);
    EXPECT_NEAR(top(1), 790.0f - 110, 1e-3f);
    EXPECT_NEAR(top(2), 790.0f - 270, 1e-3f);
    EXPECT_EQ(list.ShownIndices(), Range(0, 5));  // 0..4 start above 500
}

TEST_F(RecyclingViewTest, HorizontalStripGrowsWithoutMovingAndScrollsToItsEnd) {
    auto& strip = MakeView<RecyclingListView>(ScrollAxis::Horizontal, {700, 150}, {100, 100}, 10);
    strip.orientation = ScrollAxis::Horizontal;
    Hear(strip);
    strip.Initialize(0, [this](RecyclingListView& v, int i) { return Provide(v, i); });
    strip.ScrollToStart();
    for (int k = 0; k < 10; ++k) strip.SetItemCount(k + 1, true);
    EXPECT_EQ(sizeChanges, 10);
    EXPECT_EQ(strip.FirstVisibleIndex(), 0);
    EXPECT_EQ(strip.ShownIndices(), Range(0, 7));  // 7 x 110 = 770 > 700
    strip.ScrollToEnd();
    EXPECT_FLOAT_EQ(strip.ScrollOffset(), 1100.0f - 700.0f);
    EXPECT_EQ(strip.FirstVisibleIndex(), 3);
    EXPECT_EQ(strip.ShownIndices(), Range(3, 10));
    // The last item's right edge meets the viewport's (its padding after it).
    float right = RectTransform::Of(*strip.ShownItem(9)).WorldCorners()[2].x;
    EXPECT_NEAR(right, 960.0f + 350 - 10, 1e-3f);
}

TEST_F(RecyclingViewTest, GridAsksByRowAndColumnForVisibleLines) {
    auto& grid = MakeView<RecyclingGridView>(ScrollAxis::Vertical, {300, 200}, {100, 100});
    grid.perLine = 3;
    std::vector<std::pair<int, int>> cells;
    grid.Initialize(10, [&](RecyclingGridView& v, int index, int row, int column) {
        cells.emplace_back(row, column);
        return Provide(v, index);
    });
    EXPECT_EQ(asked, Range(0, 6));
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    NearVec(UiSpace::ScreenCenterOf(RectTransform::Of(*grid.ShownItem(4))), {960, 640 - 150});
    grid.ScrollToIndex(9);  // line 3 cannot reach the top: the end of the range
    EXPECT_FLOAT_EQ(grid.ScrollOffset(), 200.0f);
    EXPECT_EQ(grid.ShownIndices(), Range(6, 10));
    EXPECT_EQ(grid.FirstVisibleIndex(), 6);
    EXPECT_EQ(grid.RowOf(7), 2);
    EXPECT_EQ(grid.ColumnOf(7), 1);
}

class SnapScrollViewTest : public RecyclingViewTest {
protected:
    void SetUp() override {
        RecyclingViewTest::SetUp();
        RectTransform& frame = MakeRect(canvas->GetGameObject(), "Banner", {0, 0}, {400, 300});
        scroll = &frame.GetGameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform& content = RectTransform::Create("Content", frame);
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
        content.SetSizeDelta({0, 0});
        content.SetAnchoredPosition({0, 0});
        scroll->content = content;
        for (int i = 0; i < 3; ++i) {
            MakeGraphic(content.GetGameObject(), "Slide" + std::to_string(i), {0, 0}, {400, 300});
        }
        snap = &frame.GetGameObject().AddComponent<SnapScrollView>();
        snap->onPageSettled.Add([this](int page) { settled.push_back(page); });
        Step();
    }
    /// The slide whose centre is at the viewport's centre.
    std::string Showing() { return engine::UiEventSystem::RaycastAll({960, 540}).front().object->Name(); }

    ScrollRect* scroll = nullptr;
    SnapScrollView* snap = nullptr;
    std::vector<int> settled;
};

TEST_F(SnapScrollViewTest, GoesToTheNextPageAndReportsWhenSettled) {
    EXPECT_EQ(snap->PageCount(), 3);
    EXPECT_EQ(Showing(), "Slide0");
    engine::Time::SetTimeScale(0.0f);  // settling runs on real time
    snap->GoToNext();
    EXPECT_TRUE(snap->IsSettling());
    Step(7);
    EXPECT_TRUE(settled.empty());
    Step();  // 8 x 1/32 s = 0.25 s
    EXPECT_EQ(settled, (std::vector<int>{1}));
    EXPECT_EQ(Showing(), "Slide1");
    snap->GoToNext();
    StepFor(0.25);
    snap->GoToNext();  // on the last page, without wrapping: nothing
    EXPECT_FALSE(snap->IsSettling());
    snap->wrap = true;
    snap->GoToNext();
    StepFor(0.25);
    EXPECT_EQ(settled, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Showing(), "Slide0");
}

TEST_F(SnapScrollViewTest, ReinitialiseAfterTheSlidesChanged) {
    snap->GoToPage(2, true);
    EXPECT_EQ(Showing(), "Slide2");
    scroll->content->GetGameObject().GetChild(1).SetActive(false);
    snap->Reinitialize();
    EXPECT_EQ(snap->PageCount(), 2);
    EXPECT_EQ(snap->CurrentPage(), 0);
    EXPECT_EQ(Showing(), "Slide0");
    snap->GoToNext();
    StepFor(0.25);
    EXPECT_EQ(Showing(), "Slide2");
    EXPECT_EQ(settled, (std::vector<int>{1}));
}

TEST_F(SnapScrollViewTest, ASwipeSettlesOnTheNextPage) {
    DragFrom({960, 540}, {880, 540});
    EXPECT_EQ(snap->CurrentPage(), 1);
    StepFor(0.25);
    EXPECT_EQ(settled, (std::vector<int>{1}));
    EXPECT_EQ(Showing(), "Slide1");
    // A short push settles back on the page it started from.
    DragFrom({960, 540}, {990, 540});
    StepFor(0.25);
    EXPECT_EQ(settled, (std::vector<int>{1, 1}));
    EXPECT_EQ(Showing(), "Slide1");
}

}  // namespace
