// Particle systems: stopping by themselves, clearing on stop, clocks, children and emission.
#include "engine/media/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Runs particle systems on 1/32 s frames and checks particle counts, ages and system time after
// each change of state. Systems play from creation. Pause, Play and Stop reach child systems
// unless told otherwise, and stopping also removes the live particles. Emission and ageing both
// follow system time, which depends on the chosen clock, the time scale and the simulation speed.
class ParticleSystemTest : public test::EngineTest {
protected:
    static ParticleSystem& System(const char* name, GameObject* parent = nullptr) {
        auto& system = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
        return system;
    }
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDurationWithNoParticles) {
    auto& system = System("Burst");
    system.SetLoop(false);
    system.SetDuration(0.5f);
    // 32 per second is one particle per frame, so 8 frames give 8.
    system.SetEmissionRate(32.0f);
    ASSERT_TRUE(system.IsPlaying());
    Step(8);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 8u);
    Step(8);
    // 16 frames are the full 0.5 s. Particles emitted in the last frames would still be young, so
    // a count of 0 shows that the end clears them.
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0u);
    Step(4);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopClearsAndPauseHoldsAcrossChildren) {
    auto& parent = System("Root");
    auto& child = System("Spark", &parent.GetGameObject());
    parent.SetStartColor(Color::Red());
    // With no emission of its own, the parent holds just the particles that the test emits.
    parent.SetEmissionRate(0.0f);
    parent.Emit(3);
    // The colour passed here applies to this one particle and needs no start colour.
    child.Emit(Color::Blue());
    ASSERT_EQ(parent.Particles()[0].color, Color::Red());
    parent.Pause();
    EXPECT_TRUE(child.IsPaused());
    Step(4);
    EXPECT_EQ(child.Particles()[0].age, 0.0f);
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    // With false, the stop is limited to this system and the child plays on.
    parent.Stop(false);
    EXPECT_EQ(parent.ParticleCount(), 0u);
    EXPECT_TRUE(child.IsPlaying());
    parent.Emit(Color::Red());  // a stopped system takes no particles
    EXPECT_EQ(parent.ParticleCount(), 0u);
    // The parent is already stopped, but the call must still reach the child.
    parent.Stop();
    EXPECT_TRUE(child.IsStopped());
    EXPECT_EQ(child.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnscaledFlagKeepsItRunningAtTimeScaleZero) {
    auto& scaled = System("A");
    auto& unscaled = System("B");
    unscaled.SetUseUnscaledTime(true);
    unscaled.SetSimulationSpeed(2.0f);
    Time::SetTimeScale(0.0f);
    Step(16);
    EXPECT_EQ(scaled.SystemTime(), 0.0f);
    EXPECT_EQ(scaled.ParticleCount(), 0u);
    // 16 frames are 0.5 s of real time, doubled by the simulation speed. The 10 particles match
    // one second of system time, not half a second.
    EXPECT_FLOAT_EQ(unscaled.SystemTime(), 1.0f);
    EXPECT_EQ(unscaled.ParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
    auto& system = System("Smoke");
    system.SetEmissionRate(0.0f);
    system.SetStartLifetime(0.25f);
    system.SetTrailsEnabled(true);
    system.SetSortingOrder(7);
    system.Emit(2);
    // Recolours particles that are already alive, not just later ones.
    system.SetParticleColors(Color::Green());
    EXPECT_EQ(system.Particles()[1].color, Color::Green());
    // The lifetime of 0.25 s is 8 frames: both particles live through the seventh and die on the
    // eighth.
    Step(7);
    EXPECT_EQ(system.ParticleCount(), 2u);
    Step();
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_TRUE(system.IsPlaying());
}

// A frame is 1/32 s here. The system time counts only the frames the system is live for, at
// the speed and on the clock in force during each.
TEST_F(ParticleSystemTest, SystemTimeRunsOnlyWhileLiveAtTheSettingsOfEachStretch) {
    auto& system = System("Trail");
    GameObject& object = system.GetGameObject();
    system.SetEmissionRate(0.0f);
    // Long enough that no particle dies during the test, so index 0 stays the red one.
    system.SetStartLifetime(10.0f);
    Step(4);
    system.Emit(Color::Red());
    // One step of the sequence: apply the change, run the frames, then compare. The stretches
    // build on each other, so the expected values are running totals and the order matters. At
    // double speed, for example, 4 frames add 4/32 * 2 = 0.25 s, taking the system time from 0.25
    // to 0.5.
    struct Stretch {
        const char* name;
        std::function<void()> change;
        int frames;
        float systemTime;
        float firstAge;
    };
    const Stretch stretches[] = {
        {"inactive", [&] { object.SetActive(false); }, 8, 0.125f, 0.0f},
        {"active again", [&] { object.SetActive(true); }, 4, 0.25f, 0.125f},
        {"disabled", [&] { system.SetEnabled(false); }, 4, 0.25f, 0.125f},
        {"enabled at double speed",
         [&] {
             system.SetEnabled(true);
             system.SetSimulationSpeed(2.0f);
         },
         4, 0.5f, 0.375f},
        {"paused", [&] { system.Pause(); }, 4, 0.5f, 0.375f},
        {"on real time while game time stands",
         [&] {
             system.Play();
             system.Emit(Color::Blue());
             system.SetUseUnscaledTime(true);
             // The time scale stays at 0 for the last stretch as well, which is why going back to
             // game time stops the system.
             Time::SetTimeScale(0.0f);
         },
         2, 0.625f, 0.5f},
        {"back on game time", [&] { system.SetUseUnscaledTime(false); }, 4, 0.625f, 0.5f},
    };
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.name);
        stretch.change();
        Step(stretch.frames);
        // Exact comparison works because multiples of 1/32 have exact float values.
        EXPECT_EQ(system.SystemTime(), stretch.systemTime);
        // Guards the index below: an empty list ends the test here instead of being read out of
        // range.
        ASSERT_FALSE(system.Particles().empty());
        EXPECT_EQ(system.Particles()[0].color, Color::Red());
        EXPECT_EQ(system.Particles()[0].age, stretch.firstAge);
    }
    // The later particle, second, aged only from its emission.
    ASSERT_EQ(system.ParticleCount(), 2u);
    // Emitted at the start of the real-time stretch, it aged 2 frames at double speed: 2/32 * 2 =
    // 0.125.
    EXPECT_EQ(system.Particles()[1].age, 0.125f);
}

}  // namespace
}  // namespace engine
