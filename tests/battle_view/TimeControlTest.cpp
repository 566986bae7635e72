// Battle time control: the speed button, rounds, skill time with its followers, and the way back
// to the lobby.
#include <gtest/gtest.h>

#include "core/LocalSaveDataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenSettings.h"
#include "engine/ui/Text.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::eGameState;
using plumvale::InGameTimeController;
using plumvale::SkillEventSubject;

class TimeControlTest : public engine::test::EngineTest {
protected:
    /// The scene: flow, speed button with its label, time control and cut-in hub; started.
    void Build(eGameState state) {
        flow_ = &engine::GameObject::Create("Flow").AddComponent<TestFlow>();
        flow_->state = state;
        auto& button = engine::GameObject::Create(InGameTimeController::kSpeedButtonName);
        label_ = &engine::GameObject::Create("Label", &button).AddComponent<engine::Text>();
        time_ = &engine::GameObject::Create("Time").AddComponent<InGameTimeController>();
        subject_ = &engine::GameObject::Create("Subject").AddComponent<SkillEventSubject>();
        Step(1);
    }
    static std::string Saved() { return engine::PlayerPrefs::Shared().GetString("SpeedMode"); }

    TestFlow* flow_ = nullptr;
    engine::Text* label_ = nullptr;
    InGameTimeController* time_ = nullptr;
    SkillEventSubject* subject_ = nullptr;
};

// Before a round a press changes the label and the saved value at once, but the clock keeps
// running at 1. OnRoundStart then applies the chosen 1.5 to the world scale and to skill time
// together.
TEST_F(TimeControlTest, SpeedButtonInPreparationWaitsForTheRoundStart) {
    Build(eGameState::PrePareRound);
    EXPECT_EQ(label_->text, "x1");
    time_->OnClickedGameSpeedButton();
    EXPECT_EQ(label_->text, "x1.5");
    EXPECT_EQ(Saved(), "1");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    time_->OnRoundStart();
    EXPECT_EQ(engine::Time::TimeScale(), 1.5f);
    EXPECT_EQ(time_->SkillTimeScale(), 1.5f);
    EXPECT_EQ(engine::Time::SkillTimeFactor(), 1.5f);
}

TEST_F(TimeControlTest, SpeedButtonCyclesAndAppliesAtOnceDuringARound) {
    Build(eGameState::RoundInProgress);
    const char* labels[] = {"x1.5", "x2", "x1", "x1.5"};
    const float scales[] = {1.5f, 2.0f, 1.0f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        time_->OnClickedGameSpeedButton();
        EXPECT_EQ(label_->text, labels[i]);
        EXPECT_EQ(engine::Time::TimeScale(), scales[i]);
        // The saved value is the index of the speed, which wraps after three: the four presses
        // store 1, 2, 0 and 1.
        EXPECT_EQ(Saved(), std::to_string((i + 1) % 3));
    }
}

TEST_F(TimeControlTest, SpeedButtonIsIgnoredDuringACutIn) {
    Build(eGameState::RoundInProgress);
    // A cut-in without a caster or targets still counts as active, which is all that the button
    // looks at. The press leaves the label, the index and the saved value alone.
    subject_->StartSkillEvent(nullptr, {});
    time_->OnClickedGameSpeedButton();
    EXPECT_EQ(label_->text, "x1");
    EXPECT_FALSE(engine::PlayerPrefs::Shared().HasKey("SpeedMode"));
    EXPECT_EQ(time_->CurSpeedIndex(), 0);
}

TEST_F(TimeControlTest, SavedSpeedIsReadAtStartAndOutOfRangeCountsAsTheFirst) {
    struct Case {
        const char* saved;
        const char* label;
    };
    // Both 7 and -1 lie outside the three speeds and fall back to the first one. The valid values
    // in between show that a bad one leaves nothing behind for the next start.
    for (const Case c : {Case{"7", "x1"}, Case{"2", "x2"}, Case{"-1", "x1"}, Case{"1", "x1.5"}}) {
        engine::PlayerPrefs::Shared().SetString("SpeedMode", c.saved);
        Build(eGameState::PrePareRound);
        EXPECT_EQ(label_->text, c.label) << c.saved;
        // The scene is built again for each case, so the old parts have to go first. Otherwise two
        // controllers and two buttons of the same name would exist side by side. The button is
        // reached through its label's parent.
        for (engine::Component* part : std::initializer_list<engine::Component*>{flow_, time_, subject_}) {
            engine::Destroy(part->GetGameObject());
        }
        engine::Destroy(label_->GetTransform().Parent()->GetGameObject());
        Step(1);
    }
}

TEST_F(TimeControlTest, ASimulatorSceneDoesNotReadTheSavedSpeed) {
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "2");
    GetEngine().RegisterScene("CharSimulator", [](engine::Scene&) {});
    // Loaded before Build, because the controller decides at its start whether to read the saved
    // speed. The index therefore stays at 0 although mode 2 is saved.
    ASSERT_TRUE(GetEngine().LoadScene("CharSimulator"));
    Build(eGameState::RoundInProgress);
    EXPECT_EQ(time_->CurSpeedIndex(), 0);
    EXPECT_EQ(label_->text, "");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeControlTest, SkillTimeFreezesTheWorldAndRunsNewTweensAtTheBattleSpeed) {
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "2");
    Build(eGameState::RoundInProgress);
    time_->OnRoundStart();
    time_->OnSkillEventStart(nullptr, {});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    // With the world at scale 0, new tweens ignore it and run at the battle speed through the
    // global factor instead. The end has to undo both settings, or later tweens would run too
    // fast.
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 2.0f);
    // A follower that registers during the cut-in is on skill time from the start.
    auto& late = engine::GameObject::Create("Late").AddComponent<TestExtra>();
    late.Follow();
    EXPECT_EQ(late.unscaled, std::vector<bool>{true});
    time_->OnSKillEventEnd();
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_FALSE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_EQ(late.unscaled, (std::vector<bool>{true, false}));
}

TEST_F(TimeControlTest, FollowersRegisteredTwiceAreToldTwiceAndRoundEndDropsThemAll) {
    Build(eGameState::RoundInProgress);
    auto& piece = engine::GameObject::Create("Piece").AddComponent<TestPiece>();
    piece.Follow();
    // Registrations are not merged. Each one reports the current state at once, which gives two
    // entries, and the end tells both, which makes four. UnFollow then takes away one registration
    // and leaves the other.
    piece.Follow();
    EXPECT_EQ(time_->FollowerCount(), 2u);
    time_->OnSKillEventEnd();
    EXPECT_EQ(piece.unscaled, (std::vector<bool>{false, false, false, false}));
    piece.UnFollow();
    EXPECT_EQ(time_->FollowerCount(), 1u);
    time_->OnRoundEnd();
    EXPECT_EQ(time_->FollowerCount(), 0u);
    // The piece is the caster here and would normally be switched to skill time. The round end has
    // emptied the list, so its record stays at four entries.
    time_->OnSkillEventStart(&piece, {});
    EXPECT_EQ(piece.unscaled.size(), 4u);
}

TEST_F(TimeControlTest, ReturnToLobbyDuringACutInLeavesNoSkillTimeBehind) {
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "2");
    Build(eGameState::RoundInProgress);
    time_->OnRoundStart();
    subject_->StartSkillEvent(nullptr, {});
    ASSERT_EQ(engine::TweenSettings::GlobalSpeed(), 2.0f);
    // Leaves in the middle of the cut-in without ending it first. The world scale, skill time and
    // tween settings must all return to normal here, or the lobby would inherit a frozen clock.
    // The chosen speed index stays at 2.
    time_->OnReturnToLobby();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(time_->SkillTimeScale(), 1.0f);
    EXPECT_FALSE(time_->IsUnscaledTime());
    EXPECT_FALSE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_EQ(time_->CurSpeedIndex(), 2);
}

TEST_F(TimeControlTest, ADestroyedFollowerIsReportedAndSkipped) {
    Build(eGameState::RoundInProgress);
    auto& gone = engine::GameObject::Create("Gone").AddComponent<TestExtra>();
    auto& kept = engine::GameObject::Create("Kept").AddComponent<TestExtra>();
    gone.Follow();
    kept.Follow();
    engine::Destroy(gone.GetGameObject());
    Step(1);
    ExpectError("destroyed follower");
    // The destroyed follower is still on the list, ahead of the living one. It is reported and
    // passed over, and the other one has two entries: one from Follow and one from this end.
    time_->OnSKillEventEnd();
    EXPECT_EQ(kept.unscaled, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace battle_view_test
