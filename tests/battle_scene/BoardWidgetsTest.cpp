// The tutorial's blocking notice: played from the start on each press, completed by a cut-in.
#include <gtest/gtest.h>

#include "battle_scene/TutorialBlockText.h"
#include "battle_view/IInGameFlow.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_scene_test {
namespace {

// Plays the tutorial notice through a first press, a restart and a cut-in, reading the alpha and
// height of its text after each. The scene object carries a flow that reports a round in progress,
// the time controller and the skill event subject, and is set up before the notice.
class RunningFlow final : public engine::Component, public plumvale::IInGameFlow {
public:
    bool IsBattleActive() const override { return true; }
    plumvale::eGameState GetGameState() const override { return plumvale::eGameState::RoundInProgress; }
};

class TutorialBlockTextTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& scene = engine::GameObject::Create("Scene");
        scene.AddComponent<RunningFlow>();
        scene.AddComponent<plumvale::InGameTimeController>();
        subject_ = &scene.AddComponent<plumvale::SkillEventSubject>();
        text_ = &engine::GameObject::Create("Notice").AddComponent<engine::Text>();
        notice_ = &engine::GameObject::Create("Block").AddComponent<plumvale::TutorialBlockText>();
        // Assigned before the first step, so the notice has its text once it starts running.
        notice_->text = *text_;
        Step(1);
    }
    float Y() const { return text_->GetGameObject().GetTransform().LocalPosition().y; }

    plumvale::SkillEventSubject* subject_ = nullptr;
    engine::Text* text_ = nullptr;
    plumvale::TutorialBlockText* notice_ = nullptr;
};

TEST_F(TutorialBlockTextTest, APressRestartsTheNoticeAndACutInCompletesIt) {
    EXPECT_EQ(text_->GetColor().a, 0.0f);  // transparent from the start
    notice_->Show();
    // Showing the notice registers it with the subject, which is how a cut-in reaches it.
    EXPECT_TRUE(subject_->Exist(*notice_));
    StepFor(0.25);
    EXPECT_GT(Y(), 0.0f);
    EXPECT_LT(text_->GetColor().a, 1.0f);
    notice_->Show();  // a second press: from full alpha at y 0 again
    EXPECT_EQ(text_->GetColor().a, 1.0f);
    EXPECT_EQ(Y(), 0.0f);
    // The second press must not register the notice twice.
    EXPECT_EQ(subject_->Count(), 1u);
    Step(2);
    // No step follows, so the notice has to jump to its end state, alpha 0 at height 200, within
    // this call.
    subject_->StartSkillEvent(nullptr, {});
    EXPECT_EQ(text_->GetColor().a, 0.0f);
    EXPECT_EQ(Y(), 200.0f);
    EXPECT_FALSE(notice_->Processing().IsActive());
}

}  // namespace
}  // namespace battle_scene_test
