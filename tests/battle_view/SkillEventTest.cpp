// Skill cut-ins: roles in registration order, skill time for the pieces involved, the HUD fade
// on skill time, and the end of a cut-in inside and after a battle.
#include <gtest/gtest.h>

#include "battle_view/BackgroundDirector.h"
#include "battle_view/PanelSkillDirect.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::eSubscriberType;
using plumvale::IFighterPiece;

// Builds one running battle at double speed with five subscribers, A to E, and four followers of
// skill time: A, B, C and E. D subscribes but never follows, so tests that read the unscaled flags
// leave it out.
class SkillEventTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before the time controller exists, because the controller picks the speed up when
        // it starts, in the Step(1) below. Saved mode "2" gives a battle speed of 2.
        engine::PlayerPrefs::Shared().SetString("SpeedMode", "2");
        flow_ = &engine::GameObject::Create("Flow").AddComponent<TestFlow>();
        time_ = &engine::GameObject::Create("Time").AddComponent<plumvale::InGameTimeController>();
        subject_ = &engine::GameObject::Create("Subject").AddComponent<plumvale::SkillEventSubject>();
        background_ = &engine::GameObject::Create("Background").AddComponent<plumvale::BackgroundDirector>();
        hud_ = &engine::GameObject::Create("Hud").AddComponent<engine::CanvasGroup>();
        subject_->canvasgroup_baseUI = *hud_;
        subject_->btn_gamespeed = engine::GameObject::Create("Speed").AddComponent<engine::Button>();
        // Each helper call subscribes its object at once, so the creation order A to E is also the
        // order in which the roles are expected in the log.
        a_ = &Piece("A");
        b_ = &Piece("B");
        c_ = &Piece("C");
        d_ = &Extra("D");
        e_ = &Extra("E");
        Step(1);
        // Puts the saved speed into force. Without it the world scale would not be at the 2.0 that
        // the first test asserts before it starts a cut-in.
        time_->OnRoundStart();
        background_->Follow();
        for (Recorder* r : {static_cast<Recorder*>(a_), static_cast<Recorder*>(b_), static_cast<Recorder*>(c_)}) {
            r->Follow();
            // Follow reports the current state straight away, which adds one entry. Clearing it
            // leaves each list with only what a cut-in causes, so an empty list later means that
            // the follower was not told anything.
            r->unscaled.clear();
        }
        e_->Follow();
        e_->unscaled.clear();
    }
    TestPiece& Piece(const char* name) {
        auto& piece = engine::GameObject::Create(name).AddComponent<TestPiece>();
        piece.log = &log_;
        piece.SubscribeEventSubject();
        return piece;
    }
    TestExtra& Extra(const char* name) {
        auto& extra = engine::GameObject::Create(name).AddComponent<TestExtra>();
        extra.log = &log_;
        extra.SubscribeEventSubject();
        return extra;
    }
    // A is the caster and B the only target. C, D and E are bystanders.
    void StartAOnB() { subject_->StartSkillEvent(a_, std::vector<const IFighterPiece*>{b_}); }

    std::vector<std::string> log_;
    TestFlow* flow_ = nullptr;
    plumvale::InGameTimeController* time_ = nullptr;
    plumvale::SkillEventSubject* subject_ = nullptr;
    plumvale::BackgroundDirector* background_ = nullptr;
    engine::CanvasGroup* hud_ = nullptr;
    TestPiece* a_ = nullptr;
    TestPiece* b_ = nullptr;
    TestPiece* c_ = nullptr;
    TestExtra* d_ = nullptr;
    TestExtra* e_ = nullptr;
};

// Walks through a whole cut-in: the roles go out, the world stops, the HUD fades on skill time,
// and the end brings back the speed that was in force before.
TEST_F(SkillEventTest, StartTellsRolesInRegistrationOrderAndFreezesTheWorld) {
    ASSERT_EQ(engine::Time::TimeScale(), 2.0f);
    StartAOnB();
    // The number after the name is the role as the subscriber heard it: 0 for the caster, 1 for a
    // target and 2 for the others. The log is shared, so it checks the order across objects as
    // well as the values.
    EXPECT_EQ(log_, (std::vector<std::string>{"A:0", "B:1", "C:2", "D:2", "E:2"}));
    EXPECT_TRUE(subject_->isEventActivated());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(a_->unscaled, std::vector<bool>{true});
    EXPECT_EQ(b_->unscaled, std::vector<bool>{true});
    // C and E follow skill time just as A and B do, yet a start switches only the caster and its
    // targets. A bystander therefore stays on the frozen world time, while the background goes
    // over to skill time without having a role.
    EXPECT_TRUE(c_->unscaled.empty());
    EXPECT_TRUE(e_->unscaled.empty());
    EXPECT_TRUE(background_->IsUnscaledTime());
    EXPECT_FALSE(hud_->blocksRaycasts);
    EXPECT_FALSE(subject_->btn_gamespeed->interactable);

    // 0.3 s of skill time at speed 2: 0.15 s of real time (4.8 frames of 1/32 s).
    const double start = engine::Time::UnscaledTime();
    // Waits on the alpha and not on a set number of frames. The fade can only end on a frame
    // boundary: 0.15 s falls between frame 4 (0.125 s) and frame 5 (0.15625 s), hence the
    // tolerance of one frame.
    ASSERT_TRUE(RunUntil(16, [&] { return hud_->Alpha() == 0.0f; }));
    EXPECT_NEAR(engine::Time::UnscaledTime() - start, 0.15, FrameStep());

    subject_->EndSkillEvent();
    EXPECT_FALSE(subject_->isEventActivated());
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    // The end reaches all followers, including C and E, which were never switched to skill time.
    // They get a false with no true before it, so a follower must accept that repeat.
    for (Recorder* r : std::initializer_list<Recorder*>{a_, b_, c_, e_}) {
        // Stops the test here if nothing was recorded, since calling back() on an empty vector is
        // undefined.
        ASSERT_FALSE(r->unscaled.empty()) << r->Name();
        EXPECT_FALSE(r->unscaled.back()) << r->Name();
        EXPECT_EQ(r->ends, 1) << r->Name();
    }
    EXPECT_FALSE(background_->IsUnscaledTime());
    EXPECT_TRUE(hud_->blocksRaycasts);
    // Back on world time: 0.3 s at speed 2 is 0.15 s again, now through the world scale.
    EXPECT_TRUE(RunUntil(16, [&] { return hud_->Alpha() == 1.0f; }));
}

// With the flow inactive a start has no effect at all: no roles, no freeze and no change to the
// HUD. The end that follows finds no open cut-in and so tells nobody, which is why A still counts
// zero ends.
TEST_F(SkillEventTest, AStartWhileNoBattleRunsChangesNothing) {
    flow_->active = false;
    StartAOnB();
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(subject_->isEventActivated());
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_TRUE(a_->unscaled.empty());
    EXPECT_TRUE(hud_->blocksRaycasts);
    subject_->EndSkillEvent();
    EXPECT_EQ(a_->ends, 0);
}

TEST_F(SkillEventTest, AnEndAfterTheLoopHasStoppedStillClosesTheCutIn) {
    StartAOnB();
    // Set after the start, so the cut-in is open when the battle stops. The end must still run in
    // full, or the world would stay at scale 0.
    flow_->active = false;
    subject_->EndSkillEvent();
    EXPECT_FALSE(subject_->isEventActivated());
    // The scale goes to 1 and not back to the battle speed of 2, because no battle is running any
    // more. The tween settings return to their normal values as well.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(engine::TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_FALSE(a_->unscaled.back());
    EXPECT_EQ(c_->ends, 1);
    EXPECT_TRUE(hud_->blocksRaycasts);
}

TEST_F(SkillEventTest, RegistrationIgnoresDuplicatesAndLateObjectsOnlyHearTheEnd) {
    // A was already subscribed by the Piece helper. The count stays at 5, and further down A has
    // heard one role and not two.
    a_->SubscribeEventSubject();
    EXPECT_EQ(subject_->Count(), 5u);
    StartAOnB();
    // Subscribes while the cut-in is open. Roles are handed out only at the start, so this object
    // gets none, but the end goes to whoever is registered at that moment.
    auto& late = Extra("Late");
    subject_->EndSkillEvent();
    EXPECT_TRUE(late.roles.empty());
    EXPECT_EQ(late.ends, 1);
    EXPECT_EQ(a_->roles.size(), 1u);
    c_->UnSubscribeEventSubject();
    EXPECT_FALSE(subject_->Exist(*c_));
    subject_->Clear();
    EXPECT_EQ(subject_->Count(), 0u);
}

TEST_F(SkillEventTest, ADestroyedSubscriberIsReportedAndSkipped) {
    // Destroying the object does not take D off the subject's list. The next start comes across
    // the dead entry, reports it and carries on, so E, which stands behind D, still gets its role.
    engine::Destroy(d_->GetGameObject());
    Step(1);
    ExpectError(plumvale::SkillEventSubject::kDestroyedSubscriberError);
    StartAOnB();
    EXPECT_EQ(log_, (std::vector<std::string>{"A:0", "B:1", "C:2", "E:2"}));
}

}  // namespace
}  // namespace battle_view_test

namespace battle_view_test {
namespace {

class SkillBannerTest : public engine::test::EngineTest {
protected:
    // Builds the object tree that the panel binds to by child name. The panel is added last, when
    // its rect, group, text and icon are already in place. The icon sits one level down under
    // Holder, so the search has to go deeper than direct children.
    plumvale::PanelSkillDirect& MakeBanner() {
        auto& object = engine::GameObject::Create("PanelSkillDirect");
        object.AddComponent<engine::RectTransform>().SetAnchoredPosition({200.0f, -40.0f});
        group_ = &object.AddComponent<engine::CanvasGroup>();
        group_->SetAlpha(0.0f);
        engine::GameObject::Create("TextSkillName", &object).AddComponent<engine::Text>();
        auto& holder = engine::GameObject::Create("Holder", &object);
        engine::GameObject::Create("SkillIcon", &holder).AddComponent<engine::Image>();
        return object.AddComponent<plumvale::PanelSkillDirect>();
    }
    engine::CanvasGroup* group_ = nullptr;
};

TEST_F(SkillBannerTest, AnEnemyBannerSlidesInFromBeyondTheRightEdgeAndBackOut) {
    auto& banner = MakeBanner();
    EXPECT_NE(banner.TextSkillName(), nullptr);
    EXPECT_NE(banner.SkillIcon(), nullptr);
    // MakeBanner creates no child for the description. The panel leaves that reference null and
    // still opens and closes.
    EXPECT_EQ(banner.TextSkillDesc(), nullptr);
    banner.SetCurGroup(plumvale::GroupType::Right);
    banner.Open();
    engine::RectTransform& rect = *banner.RectTF();
    EXPECT_EQ(rect.AnchorMin().x, 1.0f);
    // The resting x is 200 and the slide starts 352 further out, at 552. With the anchor on the
    // right edge, a larger x lies further to the right.
    EXPECT_EQ(rect.AnchoredPosition().x, 552.0f);
    EXPECT_EQ(group_->Alpha(), 1.0f);
    // At 1/32 s per frame this is 12 frames, enough for the slide to finish. The exact comparison
    // below holds because the tween ends on the resting value itself.
    StepFor(0.375);
    EXPECT_EQ(rect.AnchoredPosition().x, 200.0f);
    EXPECT_EQ(rect.AnchoredPosition().y, -40.0f);
    banner.Close();
    StepFor(0.375);
    EXPECT_EQ(rect.AnchoredPosition().x, 552.0f);
    EXPECT_EQ(group_->Alpha(), 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts);
}

TEST_F(SkillBannerTest, APlayerBannerEntersFromTheLeftEdge) {
    auto& banner = MakeBanner();
    banner.SetCurGroup(plumvale::GroupType::Left);
    banner.Open();
    engine::RectTransform& rect = *banner.RectTF();
    EXPECT_EQ(rect.AnchorMax().x, 0.0f);
    // The mirror image of the right side: the anchor moves to the left edge and the start is -(200
    // + 352) = -552.
    EXPECT_EQ(rect.AnchoredPosition().x, -552.0f);
    banner.Close();  // drops the slide-in where it is
    // No frame has run between Open and Close, so the banner is still at its starting x. If the
    // slide-in were still alive, these 12 frames would carry it inwards.
    StepFor(0.375);
    EXPECT_EQ(rect.AnchoredPosition().x, -552.0f);
    EXPECT_EQ(group_->Alpha(), 0.0f);
}

}  // namespace
}  // namespace battle_view_test
