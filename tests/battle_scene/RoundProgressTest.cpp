// The round progress bar: its layout for the stage's rounds, the entrance and the fill after each
// round, driven by the directing's messages.
#include <gtest/gtest.h>

#include <any>

#include "battle_scene/IDirectingFlow.h"
#include "battle_scene/RoundProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {
namespace {

class RoundFlow final : public engine::Component, public IDirectingFlow {
public:
    int round = 0;
    int Round() const override { return round; }
    std::vector<StageDatas::RoundResources> RoundResourcesList() const override { return {}; }
    void SetBackgroundResources(const StageDatas::RoundResources& /*roundResources*/) override {}
};

class RoundProgressTest : public engine::test::EngineTest {
protected:
    // Builds the named children before RoundProgress is added, so the hierarchy is complete when
    // the bar arrives. The test passes neither the images nor the flow to the bar, so the object
    // names used here matter.
    void SetUp() override {
        EngineTest::SetUp();
        flow = &engine::GameObject::Create("Flow").AddComponent<RoundFlow>();
        engine::GameObject& root = engine::RectTransform::Create("RoundProgressBar").GetGameObject();
        engine::GameObject& content = engine::RectTransform::Create("Content", root).GetGameObject();
        for (const char* name : {"Background", "ProgressBack", "ProgressBar"}) {
            engine::RectTransform::Create(name, content).GetGameObject().AddComponent<engine::Image>();
        }
        engine::GameObject& icons = engine::RectTransform::Create("RoundIcons", content).GetGameObject();
        engine::RectTransform::Create("CurIcon", icons).GetGameObject().AddComponent<engine::Image>();
        bar = &root.AddComponent<RoundProgress>();
    }
    static float Width(engine::Image* image) { return image->GetRectTransform().SizeDelta().x; }

    RoundFlow* flow = nullptr;
    RoundProgress* bar = nullptr;
};

TEST_F(RoundProgressTest, ThreeRoundsLayOutTheTrackAndTheIconsCentred) {
    bar->SetUI(3);
    // Neighbouring icons stand 93 apart, so three rounds need a track of (3 - 1) * 93 = 186. The
    // background adds 66 to that, giving 252. Centring the track puts the first icon at -186 / 2 =
    // -93.
    EXPECT_FLOAT_EQ(Width(bar->Background()), 252.0f);
    EXPECT_FLOAT_EQ(Width(bar->ProgressBack()), 186.0f);
    EXPECT_FLOAT_EQ(Width(bar->ProgressBar()), 186.0f);
    EXPECT_FLOAT_EQ(bar->ProgressBar()->FillAmount(), 0.0f);
    ASSERT_EQ(bar->listRoundIcon().size(), 3u);
    const float xs[] = {-93.0f, 0.0f, 93.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Image& icon = *bar->listRoundIcon()[i];
        EXPECT_EQ(icon.GetGameObject().Name(), "Round_" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(icon.GetTransform().LocalPosition().x, xs[i]);
        EXPECT_FLOAT_EQ(icon.GetRectTransform().SizeDelta().x, 28.0f);
    }
    EXPECT_FLOAT_EQ(bar->CurRoundIcon()->GetTransform().LocalPosition().x, -93.0f);
}

TEST_F(RoundProgressTest, TheEntrancePopsTheIconsInOneAfterAnotherOnRealTime) {
    bar->SetUI(3);
    bar->GetGameObject().SendMessage("ResetDirecting");
    EXPECT_FLOAT_EQ(bar->GetGameObject().GetChild(0).GetTransform().LocalPosition().y, 80.0f);
    // With the time scale at zero, scaled time stands still, so movement seen after this line must
    // run on real time.
    engine::Time::SetTimeScale(0.0f);
    bar->GetGameObject().SendMessage("PlayDirecting", std::any(eDirectingType::StageInit));
    StepFor(0.8125);
    EXPECT_FLOAT_EQ(bar->GetGameObject().GetChild(0).GetTransform().LocalPosition().y, 0.0f);
    auto scale = [&](std::size_t i) { return bar->listRoundIcon()[i]->GetTransform().LocalScale().x; };
    // The steps add up to 1.0625 s here, when the first icon has begun to grow and the second has
    // not. The next step reaches 1.21875 s, past the second icon's start.
    StepFor(0.25);
    EXPECT_GT(scale(0), 0.0f);
    EXPECT_FLOAT_EQ(scale(1), 0.0f);
    StepFor(0.15625);  // the second icon starts 1/3 s after the first
    EXPECT_GT(scale(1), 0.0f);
    StepFor(1.5);
    EXPECT_FLOAT_EQ(scale(2), 1.0f);
    EXPECT_FLOAT_EQ(bar->CurRoundIcon()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(RoundProgressTest, TheFillIsHalfAfterTheFirstOfThreeRoundsAndFullAfterTheSecond) {
    bar->SetUI(3);
    flow->round = 1;
    bar->PlayDirecting(eDirectingType::SetNextRound);
    StepFor(1.5);
    // The fill is the finished rounds over the gaps between icons: 1 / (3 - 1) = 0.5, and 2 / 2 =
    // 1 after the second round.
    EXPECT_FLOAT_EQ(bar->ProgressBar()->FillAmount(), 0.5f);
    StepFor(0.5);
    // The marker is compared by world position because it and the round icons need not share a
    // parent. It gets half a second more than the fill to arrive and regain full scale.
    EXPECT_FLOAT_EQ(bar->CurRoundIcon()->GetTransform().Position().x,
                    bar->listRoundIcon()[1]->GetTransform().Position().x);
    EXPECT_FLOAT_EQ(bar->CurRoundIcon()->GetTransform().LocalScale().x, 1.0f);
    flow->round = 2;
    bar->GetGameObject().SendMessage("PlayDirecting", std::any(eDirectingType::SetNextRound));
    StepFor(1.5);
    EXPECT_FLOAT_EQ(bar->ProgressBar()->FillAmount(), 1.0f);
    bar->PlayDirecting(eDirectingType::Victory);  // nothing
}

TEST_F(RoundProgressTest, ABarOfOneRoundHasNoTrackToDivideAndFillsWhole) {
    bar->SetUI(1);
    // One round leaves no gap between icons, so the track adds 0 and just the 66 of margin
    // remains. The same zero would be the divisor of the fill, which is why this case is expected
    // to give exactly 1.
    EXPECT_FLOAT_EQ(Width(bar->Background()), 66.0f);
    EXPECT_FLOAT_EQ(bar->listRoundIcon()[0]->GetTransform().LocalPosition().x, 0.0f);
    flow->round = 1;
    bar->PlayDirecting(eDirectingType::SetNextRound);
    StepFor(2.0);
    EXPECT_FLOAT_EQ(bar->ProgressBar()->FillAmount(), 1.0f);  // never NaN
}

}  // namespace
}  // namespace plumvale::test
