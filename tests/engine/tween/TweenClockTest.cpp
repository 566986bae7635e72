// The clock rule: which delta each tween advances by, what the global settings change and when,
// and which frame a tween first moves in.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::ClockType;
using engine::Tween;
using engine::Tweens;
using engine::TweenSettings;
using engine::test::Fader;
using engine::test::MakeFader;

Tween FadeOut(Fader& fader, float seconds) { return engine::test::Fade(fader, 0.0f, seconds); }

class TweenClockTest : public engine::test::EngineTest {
protected:
    /// 60 frames a second with the world time scale at 0 from the next frame on (a cut-in).
    void FreezeWorldAt60() {
        SetFrameStep(1.0 / 60.0);
        engine::Time::SetTimeScale(0.0f);
        Step();
    }

    /// Frames until `fader` reads 0, or -1 when it has not within `maxFrames`.
    int FramesToFinish(Fader& fader, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step();
            if (fader.Alpha() == 0.0f) return frame;
        }
        return -1;
    }
};

TEST_F(TweenClockTest, WorldTimeScaleZeroFreezesScaledTweensOnly) {
    FreezeWorldAt60();
    auto& scaled = MakeFader("Scaled");
    auto& unscaled = MakeFader("Unscaled");
    FadeOut(scaled, 0.3f);
    FadeOut(unscaled, 0.3f).SetIgnoreWorldTimeScale();
    Step(120);
    EXPECT_EQ(scaled.Alpha(), 1.0f);
    EXPECT_EQ(unscaled.Alpha(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenClockTest, TheIgnoreDefaultIsCapturedWhenATweenIsMadeAndTheGlobalSpeedAppliesToAll) {
    // The skill cut-in: world time 0, then new tweens on real time at twice the speed.
    FreezeWorldAt60();
    auto& before = MakeFader("Before");
    auto& during = MakeFader("During");
    FadeOut(before, 0.3f);
    TweenSettings::SetNewTweensIgnoreWorldTimeScale(true);
    TweenSettings::SetGlobalSpeed(2.0f);
    FadeOut(during, 0.3f);
    const int frames = FramesToFinish(during, 120);
    EXPECT_NEAR(frames, 9, 1);  // 0.15 s of 1/60 s frames
    Step(120);
    EXPECT_EQ(before.Alpha(), 1.0f);

    // The cut-in ends: the default goes back, but the tween made during it keeps real time.
    auto& late = MakeFader("Late");
    FadeOut(late, 0.3f).SetLoops(-1);
    TweenSettings::SetNewTweensIgnoreWorldTimeScale(false);
    TweenSettings::SetGlobalSpeed(1.0f);
    auto& after = MakeFader("After");
    FadeOut(after, 0.3f);
    Step(6);
    EXPECT_LT(late.Alpha(), 1.0f);
    EXPECT_EQ(after.Alpha(), 1.0f);
}

TEST_F(TweenClockTest, EachTweenAdvancesByItsClockTimesTheGlobalSpeedTimesItsOwnScale) {
    struct Case {
        float worldScale;
        float skillFactor;
        float globalSpeed;
        ClockType clock;
        float ownScale;
        int frames;  // of 1/32 s to finish a 1 s tween; -1: never within 200
    };
    const std::vector<Case> cases = {
        {1, 1, 1, ClockType::Scaled, 1, 32},       {2, 1, 1, ClockType::Scaled, 1, 16},
        {2, 1, 1, ClockType::Unscaled, 1, 32},     {0, 1, 1, ClockType::Scaled, 1, -1},
        {0, 1, 1, ClockType::Unscaled, 1, 32},     {0, 2, 1, ClockType::SkillTime, 1, 16},
        {0, 0.5f, 1, ClockType::SkillTime, 1, 64}, {1, 1, 2, ClockType::Scaled, 1, 16},
        {1, 1, 2, ClockType::Unscaled, 2, 8},      {0.5f, 1, 2, ClockType::Scaled, 1, 32},
        {1, 1, 1, ClockType::Scaled, 0.5f, 64},    {1, 1, 0, ClockType::Unscaled, 1, -1},
        {1, 1, 1, ClockType::Unscaled, 0, -1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        engine::Time::SetTimeScale(c.worldScale);
        engine::Time::SetSkillTimeFactor(c.skillFactor);
        TweenSettings::SetGlobalSpeed(c.globalSpeed);
        Step();
        auto& fader = MakeFader("Case");
        FadeOut(fader, 1.0f).SetClock(c.clock).SetTimeScale(c.ownScale);
        EXPECT_EQ(FramesToFinish(fader, 200), c.frames) << "case " << i;
        Tweens::KillAll();
        engine::Destroy(fader.GetGameObject());
    }
}

TEST_F(TweenClockTest, SpeedChangesApplyToRunningTweensFromTheNextFrame) {
    auto& fader = MakeFader();
    FadeOut(fader, 1.0f);
    Step(8);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.75f);
    TweenSettings::SetGlobalSpeed(3.0f);
    Step(2);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.75f - 6.0f / 32.0f);
    TweenSettings::SetGlobalSpeed(-1.0f);  // refused with a warning
    EXPECT_EQ(TweenSettings::GlobalSpeed(), 3.0f);
    EXPECT_GE(Logs().Count(engine::LogLevel::Warning, "SetGlobalSpeed"), 1u);
}

TEST_F(TweenClockTest, ResetDefaultsRestoresEverySetting) {
    EXPECT_EQ(TweenSettings::DefaultEase(), engine::Ease::QuadOut);
    EXPECT_FALSE(TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(TweenSettings::GlobalSpeed(), 1.0f);
    TweenSettings::SetDefaultEase(engine::Ease::BounceOut);
    TweenSettings::SetNewTweensIgnoreWorldTimeScale(true);
    TweenSettings::SetGlobalSpeed(1.5f);

    // A tween made now takes the default ease and the clock.
    auto& fader = MakeFader("Fader", 0.0f);
    Tween t = Tweens::To(fader, &Fader::Alpha, &Fader::SetAlpha, 1.0f, 1.0f);
    engine::Time::SetTimeScale(0.0f);
    Step(11);  // 11 / 32 s x 1.5
    EXPECT_NEAR(fader.Alpha(), engine::EaseValue(engine::Ease::BounceOut, 16.5 / 32.0), 1e-5);

    TweenSettings::ResetDefaults();
    EXPECT_EQ(TweenSettings::DefaultEase(), engine::Ease::QuadOut);
    EXPECT_FALSE(TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenClockTest, EachEngineStartsFromTheDefaultSettings) {
    // The previous test changed them; this fresh engine has its own.
    EXPECT_EQ(TweenSettings::DefaultEase(), engine::Ease::QuadOut);
    EXPECT_FALSE(TweenSettings::NewTweensIgnoreWorldTimeScale());
    EXPECT_EQ(TweenSettings::GlobalSpeed(), 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

class MakesTweenInUpdate : public engine::Component {
public:
    void Update() override {
        if (fader != nullptr && !made) {
            made = true;
            madeInFrame = engine::Time::FrameCount();
            FadeOut(*fader, 1.0f).SetEase(engine::Ease::Linear);
        }
    }
    Fader* fader = nullptr;
    bool made = false;
    std::uint64_t madeInFrame = 0;
};

TEST_F(TweenClockTest, ATweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    auto& fader = MakeFader();
    auto& maker = engine::GameObject::Create("Maker").AddComponent<MakesTweenInUpdate>();
    maker.fader = &fader;
    Step();  // Start, then Update makes it; the tween pass of this frame leaves it
    ASSERT_TRUE(maker.made);
    EXPECT_EQ(maker.madeInFrame, engine::Time::FrameCount());
    EXPECT_EQ(fader.Alpha(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(fader.Alpha(), 1.0f - 1.0f / 32.0f);

    // Made between frames: it moves in the next frame.
    auto& other = MakeFader("Other");
    FadeOut(other, 1.0f);
    Step();
    EXPECT_FLOAT_EQ(other.Alpha(), 1.0f - 1.0f / 32.0f);
}

}  // namespace
