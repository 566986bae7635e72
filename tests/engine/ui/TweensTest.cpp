// The UI tween shortcuts: each moves its component's value to the end, runs on the clock it is
// given, and belongs to its component (kill by target, a destroyed component left untouched).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Tween;
using engine::Tweens;
using engine::UiTweens;
using engine::Vector2;

// Starts tweens on freshly built components, advances the engine a counted number of frames and
// compares the component's values with numbers worked out by hand. The linear one-second fade that
// stands at 0.5 after sixteen frames shows that a frame lasts 1/32 second, and the other step
// counts follow from it: eight frames are 0.25 s. A tween is looked up through the component it
// acts on as well as through the handle its shortcut returns.
class UiTweensTest : public engine::test::EngineTest {
protected:
    // The group gets a root object of its own with no canvas above it, which is enough because
    // only its alpha is read back.
    static CanvasGroup& MakeGroup(const std::string& name) {
        return RectTransform::Create(name).GetGameObject().AddComponent<CanvasGroup>();
    }
};

TEST_F(UiTweensTest, EveryShortcutReachesItsEndAndBelongsToItsComponent) {
    auto& canvas = engine::test::MakeCanvas("Canvas");
    auto& group = MakeGroup("Group");
    auto& image = engine::test::MakeGraphic(canvas.GetGameObject(), "Image", {0, 0}, {100, 50});
    auto& text = engine::test::MakeGraphic<engine::Text>(canvas.GetGameObject(), "Text", {0, 0}, {100, 50});
    auto& moved = engine::test::MakeRect(canvas.GetGameObject(), "Moved", {10, 20}, {100, 50});
    auto& split = engine::test::MakeRect(canvas.GetGameObject(), "Split", {10, 20}, {100, 50});
    auto& sized = engine::test::MakeRect(canvas.GetGameObject(), "Sized", {0, 0}, {100, 50});
    auto& wide = engine::test::MakeRect(canvas.GetGameObject(), "Wide", {0, 0}, {100, 50});
    auto& camera = GameObject::Create("Camera").AddComponent<engine::Camera>();

    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    struct Case {
        const char* name;
        const engine::Object& target;
        Tween tween;
        std::function<void()> expectEnd;
    };
    // The shortcuts are called while the table is being built, so all these tweens start before
    // the first frame. The rows for y and height have an empty check because the row before them
    // tests both axes of the shared rectangle: split must end at {70, -5} and wide at {150, 70}.
    const std::vector<Case> cases = {
        {"group fade", group, UiTweens::Fade(group, 0.25f, 0.5f), [&] { EXPECT_EQ(group.Alpha(), 0.25f); }},
        {"image fade", image, UiTweens::Fade(image, 0.0f, 0.5f),
         [&] {
             EXPECT_EQ(image.Alpha(), 0.0f);
             EXPECT_EQ(image.GetColor().r, 1.0f);
         }},
        {"text colour", text, UiTweens::ColorTo(text, red, 0.5f), [&] { EXPECT_EQ(text.GetColor(), red); }},
        {"anchored move", moved, UiTweens::MoveAnchored(moved, {-30, 40}, 0.5f),
         [&] {
             engine::test::NearVec(moved.AnchoredPosition(), {-30, 40});
         }},
        // X and Y of one rectangle side by side: neither undoes the other.
        {"anchored x", split, UiTweens::MoveAnchoredX(split, 70, 0.5f),
         [&] {
             engine::test::NearVec(split.AnchoredPosition(), {70, -5});
         }},
        {"anchored y", split, UiTweens::MoveAnchoredY(split, -5, 0.25f), [] {}},
        {"size delta", sized, UiTweens::SizeDelta(sized, {20, 30}, 0.5f),
         [&] {
             engine::test::NearVec(sized.SizeDelta(), {20, 30});
         }},
        {"width", wide, UiTweens::Width(wide, 150, 0.5f),
         [&] {
             engine::test::NearVec(wide.Size(), {150, 70});
         }},
        {"height", wide, UiTweens::Height(wide, 70, 0.5f), [] {}},
        {"ortho size", camera, UiTweens::OrthographicSize(camera, 8.0f, 0.5f),
         [&] { EXPECT_EQ(camera.orthographicSize, 8.0f); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(Tweens::IsTweening(c.target)) << c.name;
    // Eight frames are 0.25 s, half of the 0.5 s move, so the y of "Moved" must lie between its
    // start of 20 and its end of 40.
    Step(8);
    // Mid-way: moving, not yet there.
    EXPECT_GT(moved.AnchoredPosition().y, 20.0f);
    EXPECT_LT(moved.AnchoredPosition().y, 40.0f);
    // Brings the total to 24 frames, 0.75 s, which is past the longest duration of 0.5 s.
    Step(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.tween.IsActive());
        c.expectEnd();
    }
}

TEST_F(UiTweensTest, AnUnscaledGroupFadeRunsAtTimeScaleZeroAndAScaledOneStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    Step();
    auto& unscaled = MakeGroup("Unscaled");
    auto& scaled = MakeGroup("Scaled");
    UiTweens::Fade(unscaled, 0.0f, 0.25f).SetIgnoreWorldTimeScale();
    UiTweens::Fade(scaled, 0.0f, 0.25f);
    // With a frame of 1/32 s this is a full second, four times the fade, so the scaled group can
    // still be at 1 only because its clock stands still.
    Step(32);
    EXPECT_EQ(unscaled.Alpha(), 0.0f);
    EXPECT_EQ(scaled.Alpha(), 1.0f);
    // The scaled fade is waiting, not dropped: it still counts as a tween of its group.
    EXPECT_TRUE(Tweens::IsTweening(scaled));
}

TEST_F(UiTweensTest, KillingAGroupsTweensWithoutCompletingLeavesTheAlphaMidWay) {
    auto& group = MakeGroup("Panel");
    int completed = 0;
    // Linear easing makes the expected alpha simple arithmetic: 0.5 s of 1 s takes it from 1 to
    // 0.5.
    UiTweens::Fade(group, 0.0f, 1.0f).SetEase(engine::Ease::Linear).OnCompleted([&] { ++completed; });
    Step(16);
    EXPECT_EQ(Tweens::Kill(group), 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    // Longer than the 0.5 s the fade had left, so a tween that survived the kill would reach 0 and
    // raise the counter.
    Step(32);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(UiTweensTest, ADestroyedImagesFadeStopsWithoutTouchingIt) {
    // Only the Image goes: its object, and a group fade on that object, stay.
    auto& canvas = engine::test::MakeCanvas("Canvas");
    auto& image = engine::test::MakeGraphic(canvas.GetGameObject(), "Icon", {0, 0}, {32, 32});
    auto& group = image.GetGameObject().AddComponent<CanvasGroup>();
    int updated = 0;
    // Counts completion and kill together, so the zero expected at the end means that neither
    // callback ran.
    int ended = 0;
    Tween fade =
        UiTweens::Fade(image, 0.0f, 1.0f).OnUpdated([&] { ++updated; }).OnCompleted([&] { ++ended; }).OnKilled([&] {
            ++ended;
        });
    // Acts on another component of the same object and must outlive the Image, which shows that a
    // tween is tied to the component and not to the object.
    Tween groupFade = UiTweens::Fade(group, 0.0f, 1.0f);
    Step(8);
    engine::Destroy(image);
    Step();
    // Read one frame after the destruction, so an update within that frame is allowed and a later
    // one is not.
    const int updatesBefore = updated;
    // A late write would land in the destroyed Image: the sanitizer build catches it.
    Step(40);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(updated, updatesBefore);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(groupFade.IsActive());
}

}  // namespace
