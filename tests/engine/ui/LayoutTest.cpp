// Layout groups and content fitting: children in sibling order, alignment and padding, grids
// by constraint, sizes that fit the content, the frame's layout pass and immediate rebuilds.
#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ChildAlignment;
using engine::ColumnLayout;
using engine::FitMode;
using engine::FitToContent;
using engine::GameObject;
using engine::GridConstraint;
using engine::GridLayout;
using engine::Layout;
using engine::RectTransform;
using engine::RowLayout;
using engine::Vector2;
using engine::test::MakeRect;
using engine::test::NearVec;

class LayoutTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        box = &RectTransform::Create("Box");
        box->SetSizeDelta({200, 100});  // (-100, -50) to (100, 50)
    }
    RectTransform& Child(const char* name, Vector2 size) {
        return MakeRect(box->GetGameObject(), name, {500, 500}, size);
    }
    static Vector2 LowerLeft(const RectTransform& r) { return r.CornerInParent(); }

    RectTransform* box = nullptr;
};

TEST_F(LayoutTest, RowPlacesChildrenInSiblingOrderWithPaddingAndSpacing) {
    auto& row = box->GetGameObject().AddComponent<RowLayout>();
    row.padding.left = 10;
    row.spacing = 5;
    RectTransform& a = Child("A", {50, 20});
    RectTransform& b = Child("B", {30, 40});
    RectTransform& hidden = Child("Hidden", {1000, 1000});
    hidden.GetGameObject().SetActive(false);
    Layout::RebuildNow(*box);
    NearVec(LowerLeft(a), {-90, 30});
    NearVec(LowerLeft(b), {-35, 10});

    // Sibling order decides; alignment centres the block and each child across the row.
    b.GetGameObject().SetAsFirstSibling();
    row.childAlignment = ChildAlignment::MiddleCenter;
    Layout::RebuildNow(*box);
    // Block 30 + 5 + 50 = 85 wide in the padded 190: starts at -90 + (190 - 85) / 2.
    NearVec(LowerLeft(b), {-37.5f, -20});
    NearVec(LowerLeft(a), {-2.5f, -10});
    NearVec(row.PreferredSize(), {10 + 85, 40});
}

TEST_F(LayoutTest, ColumnStacksDownwardsAndFitsItsHeightToTheChildren) {
    auto& column = box->GetGameObject().AddComponent<ColumnLayout>();
    column.padding = {5, 5, 10, 10};
    column.spacing = 4;
    column.childAlignment = ChildAlignment::UpperRight;
    auto& fit = box->GetGameObject().AddComponent<FitToContent>();
    fit.verticalFit = FitMode::Preferred;
    RectTransform& a = Child("A", {50, 20});
    RectTransform& b = Child("B", {30, 40});
    Layout::RebuildNow(*box);
    // 10 + 20 + 4 + 40 + 10 = 84 high, the width kept; centred on its pivot.
    NearVec(box->Size(), {200, 84});
    NearVec(LowerLeft(a), {100 - 5 - 50, 42 - 10 - 20});
    NearVec(LowerLeft(b), {100 - 5 - 30, 42 - 10 - 20 - 4 - 40});
}

TEST_F(LayoutTest, FramePassLaysOutAfterLateUpdateNestedGroupsFirst) {
    auto& outer = box->GetGameObject().AddComponent<ColumnLayout>();
    outer.spacing = 0;
    RectTransform& inner = Child("Inner", {0, 0});
    inner.GetGameObject().AddComponent<RowLayout>().spacing = 2;
    auto& fit = inner.GetGameObject().AddComponent<FitToContent>();
    fit.horizontalFit = FitMode::Preferred;
    fit.verticalFit = FitMode::Preferred;
    MakeRect(inner.GetGameObject(), "X", {0, 0}, {10, 30});
    MakeRect(inner.GetGameObject(), "Y", {0, 0}, {20, 30});
    RectTransform& after = Child("After", {40, 10});
    NearVec(inner.Size(), {0, 0});
    Step();
    // The inner row is fitted to 32 x 30 before the column stacks it.
    NearVec(inner.Size(), {32, 30});
    NearVec(LowerLeft(inner), {-100, 20});
    NearVec(LowerLeft(after), {-100, 10});
}

TEST_F(LayoutTest, GridFillsCellsByItsConstraint) {
    auto& grid = box->GetGameObject().AddComponent<GridLayout>();
    grid.cellSize = {40, 40};
    grid.spacing = {10, 10};
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = &Child("Cell", {5, 5});
    struct Case {
        const char* name;
        GridConstraint constraint;
        engine::GridAxis axis;
        Vector2 fourth;  // lower-left corner of child 3
        Vector2 preferred;
    };
    const Case cases[] = {
        // 200 wide: 4 cells of 40 + 10 fit in a row.
        {"flexible rows", GridConstraint::Flexible, engine::GridAxis::Horizontal, {-100 + 150, 10}, {190, 90}},
        {"two columns", GridConstraint::FixedColumns, engine::GridAxis::Horizontal, {-100 + 50, -40}, {90, 140}},
        {"two rows, by column", GridConstraint::FixedRows, engine::GridAxis::Vertical, {-100 + 50, -40}, {140, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.constraint = c.constraint;
        grid.startAxis = c.axis;
        Layout::RebuildNow(*box);
        NearVec(cells[3]->Size(), {40, 40});
        NearVec(LowerLeft(*cells[0]), {-100, 10});
        NearVec(LowerLeft(*cells[3]), c.fourth);
        NearVec(grid.PreferredSize(), c.preferred);
    }
}

TEST_F(LayoutTest, ATextIsMeasuredByTheHeadlessFontAndFittedToIt) {
    struct Case {
        const char* text;
        bool richText;
        Vector2 size;  // at font size 20: 10 per character, 20 per line
    };
    const Case cases[] = {
        {"", true, {0, 20}},
        {"Hello", true, {50, 20}},
        {"<color=#FF685E>3</color>/5", true, {30, 20}},
        {"<color=#FF685E>3</color>/5", false, {260, 20}},
        {"a < b <3 <", true, {100, 20}},  // a '<' that opens no tag is drawn
        {"<b>one</b>\nthree", true, {50, 40}},
        {"\xED\x95\x9C\xEA\xB8\x80!", true, {30, 20}},  // two Hangul syllables and "!"
    };
    auto& text = box->GetGameObject().AddComponent<engine::Text>();
    text.fontSize = 20;
    auto& fit = box->GetGameObject().AddComponent<FitToContent>();
    fit.horizontalFit = FitMode::Preferred;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        text.richText = c.richText;
        NearVec(text.PreferredSize(), c.size);
        Layout::RebuildNow(*box);
        NearVec(box->Size(), {c.size.x, 100});
    }
    fit.verticalFit = FitMode::Preferred;
    Layout::RebuildNow(*box);
    NearVec(box->Size(), {30, 20});
    text.SetEnabled(false);  // a disabled text sizes nothing
    text.text = "Hello";
    Layout::RebuildNow(*box);
    NearVec(box->Size(), {30, 20});
}

}  // namespace
