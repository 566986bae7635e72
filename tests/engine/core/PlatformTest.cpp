// Random sources, engine systems and reset hooks, input, application state, time scale and the
// fixture itself.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/ResetHooks.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

class PlatformTest : public engine::test::EngineTest {};

TEST_F(PlatformTest, ScriptedRandomReturnsExactlyTheGivenDraws) {
    engine::ScriptedRandom script{0.0, 1.0, 0.0, 1.0, 0.5, 1.0, 0.0};
    // The override lasts for its scope and uses the script it is given, so it is declared after
    // the script and ends before it.
    engine::Random::Override use(script);
    EXPECT_EQ(engine::Random::Value(), 0.0f);
    EXPECT_EQ(engine::Random::Value(), 1.0f);
    EXPECT_EQ(engine::Random::Range(0.1f, 0.3f), 0.1f);
    // A float range includes its upper end, unlike the int ranges below: a draw of 0.0 gives 0.1
    // and a draw of 1.0 gives 0.3.
    EXPECT_EQ(engine::Random::Range(0.1f, 0.3f), 0.3f);
    // 0.5 of four values is 2. The remaining draws, 1.0 and 0.0, go to the next two calls and use
    // up the script, so a draw for the empty range would throw.
    EXPECT_EQ(engine::Random::Range(0, 4), 2);
    EXPECT_EQ(engine::Random::Range(0, 4), 3);  // 1 maps to the last value, never past it
    EXPECT_EQ(engine::Random::Range(-3, 3), -3);
    EXPECT_EQ(engine::Random::Range(5, 5), 5);  // empty range: no draw consumed
    script.PushInt(7);
    EXPECT_EQ(engine::Random::Range(0, 10), 7);
    script.PushInt(12);
    // Pushed integers are returned as they are but must lie in the requested range. The refused 12
    // is not consumed, which is why the next call still meets an integer entry.
    EXPECT_THROW(engine::Random::Range(0, 10), std::logic_error);
    EXPECT_THROW(engine::Random::Value(), std::logic_error);  // an integer entry is next
    engine::ScriptedRandom empty;
    // Overrides nest: the inner one hides the first script, and with nothing in it a draw throws
    // instead of falling back to the outer source.
    engine::Random::Override inner(empty);
    EXPECT_THROW(engine::Random::Value(), std::logic_error);
    EXPECT_THROW(script.Push(1.5), std::invalid_argument);
}

TEST_F(PlatformTest, SeededSourceReplaysAndStaysInRange) {
    // Both sources must get the same calls in the same order, as every draw moves the sequence on;
    // each call on one is therefore paired with one on the other.
    engine::SeededRandom a(99), b(99);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float va = a.Value();
        ASSERT_EQ(va, b.Value());
        ASSERT_GE(va, 0.0f);
        ASSERT_LE(va, 1.0f);
        int r = a.Range(-2, 3);
        ASSERT_EQ(r, b.Range(-2, 3));
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        seen.insert(r);
        float f = a.Range(2.0f, 4.0f);
        ASSERT_EQ(f, b.Range(2.0f, 4.0f));
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    // The upper bound is excluded, so the possible values are -2, -1, 0, 1 and 2, and all five
    // have to turn up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Range(7, 7), 7);
    // A reversed range returns its first argument, as an empty one does, instead of failing.
    EXPECT_EQ(a.Range(7, 3), 7);
    // The fixture seeds the process source: the same seed gives the same draws.
    engine::Random::Seed(engine::test::EngineTest::kSeed);
    float first = engine::Random::Value();
    engine::Random::Seed(engine::test::EngineTest::kSeed);
    EXPECT_EQ(engine::Random::Value(), first);
}

TEST_F(PlatformTest, SystemsRunAtTheirPhaseInOrder) {
    std::vector<std::string> trace;
    class Updater : public engine::Component {
    public:
        // A local class cannot use the test's local variables, so the trace comes in as a pointer.
        // It has no default and must be set before the first Step.
        std::vector<std::string>* trace;
        void Update() override { trace->push_back("update"); }
        void LateUpdate() override { trace->push_back("late-update"); }
    };
    engine::GameObject::Create("U").AddComponent<Updater>().trace = &trace;
    auto a =
        engine::EngineSystems::Register(engine::SystemPhase::FrameStart, "test.pump", [&] { trace.push_back("pump"); });
    auto b = engine::EngineSystems::Register(engine::SystemPhase::Late, "test.late", [&] { trace.push_back("late"); });
    auto c = engine::EngineSystems::Register(engine::SystemPhase::AfterRoutines, "test.tween",
                                             [&] { trace.push_back("tween"); });
    auto d = engine::EngineSystems::Register(engine::SystemPhase::Input, "test.input", [&] {
        trace.push_back(engine::Input::BackKeyDown() ? "input+back" : "input");
    });
    // The order value -1 puts this system ahead of "test.pump" in the same phase, although it is
    // registered later.
    auto e = engine::EngineSystems::Register(
        engine::SystemPhase::FrameStart, "test.first", [&] { trace.push_back("first"); }, -1);
    // Registering a name again replaces the callback and keeps the id, so the trace shows "late2"
    // and never "late", and one Unregister is enough.
    EXPECT_EQ(
        engine::EngineSystems::Register(engine::SystemPhase::Late, "test.late", [&] { trace.push_back("late2"); }), b);
    // The posted key belongs to the first frame alone, so the second frame's entry is a plain
    // "input".
    engine::Input::Post(engine::InputEvent::BackKey());
    Step();
    Step();
    // The callbacks refer to the local trace, so they must be gone before the test returns.
    for (auto id : {a, b, c, d, e}) engine::EngineSystems::Unregister(id);
    EXPECT_FALSE(engine::EngineSystems::IsRegistered("test.pump"));
    EXPECT_EQ(trace, (std::vector<std::string>{"input+back", "first", "pump", "update", "tween", "late-update", "late2",
                                               "input", "first", "pump", "update", "tween", "late-update", "late2"}));
}

TEST_F(PlatformTest, InputEventsBelongToTheFrameAfterTheyArePosted) {
    engine::Input::Post(engine::InputEvent::PointerDown({10.0f, 20.0f}));
    engine::Input::Post(engine::InputEvent::PointerUp({10.0f, 20.0f}));
    // Posting only queues an event. The next Step makes the queue that frame's events, in the
    // order posted, and the Step after that replaces them with an empty list.
    EXPECT_TRUE(engine::Input::FrameEvents().empty());
    Step();
    ASSERT_EQ(engine::Input::FrameEvents().size(), 2u);
    EXPECT_EQ(engine::Input::FrameEvents()[0].type, engine::InputEvent::Type::PointerDown);
    EXPECT_EQ(engine::Input::FrameEvents()[1].position, (engine::Vector2{10.0f, 20.0f}));
    EXPECT_FALSE(engine::Input::BackKeyDown());
    Step();
    EXPECT_TRUE(engine::Input::FrameEvents().empty());
}

TEST_F(PlatformTest, ResetHooksRunAndStateGoesBackToStart) {
    int resets = 0;
    auto id = engine::ResetHooks::Register("test.counter", [&] { ++resets; });
    engine::Application::Quit(3);
    engine::Application::Restart();
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetSystemLanguage(engine::SystemLanguage::Korean);
    // Runs the registered hook and also puts the application state back to its defaults. The
    // second call comes after Unregister, so the counter stays at 1.
    engine::ResetHooks::RunAll();
    engine::ResetHooks::Unregister(id);
    engine::ResetHooks::RunAll();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    EXPECT_FALSE(engine::Application::IsRestartRequested());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Application::GetSystemLanguage(), engine::SystemLanguage::English);
}

TEST_F(PlatformTest, SystemLanguageNamesAndNumbersRoundTrip) {
    EXPECT_EQ(engine::SystemLanguageName(engine::SystemLanguage::Korean), "Korean");
    EXPECT_EQ(engine::ParseSystemLanguage("ChineseTraditional"), engine::SystemLanguage::ChineseTraditional);
    // A number is accepted in place of a name. Parsing is otherwise strict: letter case, spaces,
    // unknown numbers and trailing characters all give no value.
    EXPECT_EQ(engine::ParseSystemLanguage("5"), engine::SystemLanguage::English);
    for (const char* bad : {"korean", " Korean", "99", "-1", "", "5x"}) {
        EXPECT_EQ(engine::ParseSystemLanguage(bad), std::nullopt) << bad;
    }
}

TEST_F(PlatformTest, QuitStopsTheRealtimeRunnerAndNotifiesComponents) {
    class QuitWatcher : public engine::Component {
    public:
        int quits = 0, pauses = 0, frames = 0;
        void Update() override {
            if (++frames == 3) engine::Application::Quit();
        }
        void OnApplicationQuit() override { ++quits; }
        void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
    };
    auto& watcher = engine::GameObject::Create("W").AddComponent<QuitWatcher>();
    engine::Application::SetTargetFrameRate(0);  // unthrottled
    // The condition is only a stop for the case that Quit fails to end the loop. The third Update
    // asks to quit, that frame is still counted, and the runner returns 3.
    EXPECT_EQ(GetEngine().RunRealtime([] { return engine::Time::FrameCount() > 100; }), 3u);
    EXPECT_EQ(watcher.quits, 1);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // Sent directly, so the callback still arrives although the runner has stopped.
    GetEngine().SendApplicationPause(true);
    EXPECT_EQ(watcher.pauses, 1);
}

TEST_F(PlatformTest, PersistentDataPathIsTheTestsOwnFolder) {
    EXPECT_EQ(engine::Application::PersistentDataPath(), DataDir().string());
    EXPECT_TRUE(std::filesystem::is_directory(DataDir()));
}

TEST_F(PlatformTest, TimeScaleRefusesNegativeValuesAndAppliesFromTheNextFrame) {
    Step();
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Logs().Contains("Time scale"));
    engine::Time::SetTimeScale(1.5f);
    // The new scale leaves the current frame's delta as it was; only the next Step uses 1.5.
    EXPECT_EQ(engine::Time::DeltaTime(), 1.0f / 32.0f);
    Step();
    EXPECT_EQ(engine::Time::DeltaTime(), 1.5f / 32.0f);
    EXPECT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 32.0f);
    // One frame at scale 1 and one at 1.5 add up to 2.5/32, while the unscaled clocks count 2/32.
    // These fractions are exact in binary, so plain equality holds.
    EXPECT_EQ(engine::Time::ScaledTime(), 2.5 / 32.0);
    EXPECT_EQ(engine::Time::UnscaledTime(), 2.0 / 32.0);
    EXPECT_EQ(engine::Time::RealtimeSinceStartup(), 2.0 / 32.0);
}

TEST_F(PlatformTest, RunUntilIsBoundedAndStepForRoundsUp) {
    int frames = 0;
    // The condition would need more than 100 checks, so the limit of 5 frames ends the run and the
    // result is false.
    EXPECT_FALSE(RunUntil(5, [&] { return ++frames > 100; }));
    EXPECT_EQ(engine::Time::FrameCount(), 5u);
    // The condition is checked before any frame runs, so the frame count stays at 5.
    EXPECT_TRUE(RunUntil(5, [] { return true; }));
    EXPECT_EQ(engine::Time::FrameCount(), 5u);
    // Rounded up to 4 frames, which takes the count from 5 to 9.
    StepFor(0.1);  // 3.2 frames of 1/32 s
    EXPECT_EQ(engine::Time::FrameCount(), 9u);
    SetFrameStep(1.0 / 64.0);
    // At 1/64 s a frame, half a second is exactly 32 frames: 9 + 32 = 41.
    StepFor(0.5);
    EXPECT_EQ(engine::Time::FrameCount(), 41u);
}

TEST_F(PlatformTest, DeclaredErrorsPassAndMustOccur) {
    ExpectError("expected failure");
    engine::Log::Error("an expected failure happened");
    // The fixture already holds an engine, so constructing another one throws.
    EXPECT_THROW(engine::Engine second, std::logic_error);  // one engine at a time
}

}  // namespace
