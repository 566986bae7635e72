// The sequence runner on the engine: "Play" starts it with its first steps inside the call,
// waits count on their clocks, and a run ends with its object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/story/SequenceRunner.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::SequenceOperations;
using engine::SequenceParam;
using engine::SequenceRunner;
using engine::SequenceScript;

// Runs sequences on a live engine object, frame by frame, and checks when their steps take effect.
// MakeRunner creates an object, binds "Mark" and loads the script; a test then plays the runner,
// moves time with Step or RunUntil and reads the marks. All runners of one test write to the same
// list of marks, so a test with several runners can only judge them together or must clear the
// list between them.
class SequenceRunnerTest : public engine::test::EngineTest {
protected:
    /// A runner on a new object whose operation "Mark" records the real time of each call.
    SequenceRunner& MakeRunner(const std::string& steps) {
        auto& runner = engine::GameObject::Create("Root").AddComponent<SequenceRunner>();
        SequenceOperations operations;
        // The table is a local that is gone by the time the runner plays, so the tests rely on
        // Load keeping hold of the binding.
        operations.Add("Mark", {},
                       [this](const engine::SequenceArguments&) { marks_.push_back(engine::Time::UnscaledTime()); });
        // The steps are pasted in as raw JSON, so the caller passes the whole list with its
        // brackets.
        auto script = std::make_shared<const SequenceScript>(SequenceScript::FromJson(R"({"steps": )" + steps + "}"));
        // An empty text means that the script was accepted. ASSERT cannot stand here, because it
        // needs a function that returns void.
        EXPECT_EQ(runner.Load(script, operations), "");
        return runner;
    }

    std::vector<double> marks_;
};

TEST_F(SequenceRunnerTest, PlayEventRunsTheStepsBeforeTheFirstWaitAtOnce) {
    auto& runner = MakeRunner(R"([{"call": "Mark"}, {"call": "Mark"}, {"frames": 2}, {"call": "Mark"}])");
    EXPECT_EQ(runner.GetGameObject().SendMessage(SequenceRunner::kPlayEvent), 1);
    EXPECT_EQ(marks_.size(), 2u);
    EXPECT_TRUE(runner.IsRunning());
    // With "frames": 2 the first step must pass without a mark; the third mark is due on the
    // second.
    Step(1);
    EXPECT_EQ(marks_.size(), 2u);
    Step(1);
    ASSERT_EQ(marks_.size(), 3u);
    Step(1);
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(SequenceRunnerTest, EachWaitCountsOnItsClock) {
    struct Case {
        const char* clock;
        float timeScale;
        float skillFactor;
        double expected;  // real seconds to the mark
    };
    // The expected time is 0.5 divided by the rate of the chosen clock: "scaled" at 2 gives 0.25,
    // "skill" at factor 2 gives 0.25 even with world time at 0, and "real" stays 0.5 throughout.
    const Case cases[] = {
        {"scaled", 1.0f, 1.0f, 0.5}, {"scaled", 2.0f, 1.0f, 0.25}, {"real", 2.0f, 1.0f, 0.5},
        {"real", 0.0f, 2.0f, 0.5},   {"skill", 0.0f, 2.0f, 0.25},  {"skill", 1.0f, 1.0f, 0.5},
    };
    for (const Case& c : cases) {
        // A mark left from the previous row would end RunUntil at once and be measured as this
        // row's.
        marks_.clear();
        engine::Time::SetTimeScale(c.timeScale);
        engine::Time::SetSkillTimeFactor(c.skillFactor);
        Step(1);
        const double start = engine::Time::UnscaledTime();
        auto& runner = MakeRunner(std::string(R"([{"wait": 0.5, "clock": ")") + c.clock + R"("}, {"call": "Mark"}])");
        runner.Play();
        ASSERT_TRUE(RunUntil(64, [&] { return !marks_.empty(); })) << c.clock << " at " << c.timeScale;
        // The comparison allows only a rounding error, so a mark one frame late fails.
        EXPECT_DOUBLE_EQ(marks_[0] - start, c.expected) << c.clock << " at " << c.timeScale;
    }
}

TEST_F(SequenceRunnerTest, ScaledWaitsHoldWhileWorldTimeIsFrozen) {
    auto& runner = MakeRunner(R"([{"wait": 0.25, "clock": "scaled"}, {"call": "Mark"}])");
    engine::Time::SetTimeScale(0.0f);
    runner.Play();
    Step(64);
    EXPECT_TRUE(marks_.empty());
    engine::Time::SetTimeScale(1.0f);
    // Play is not called again: the frozen run itself has to carry on.
    EXPECT_TRUE(RunUntil(16, [&] { return !marks_.empty(); }));
}

TEST_F(SequenceRunnerTest, ARunStopsWithItsObjectAndWithStop) {
    // The mark lies behind a one-frame wait, so each run can be ended before it records anything.
    const std::string steps = R"([{"frames": 1}, {"call": "Mark"}])";
    auto& destroyed = MakeRunner(steps);
    destroyed.Play();
    engine::Destroy(destroyed.GetGameObject());
    auto& deactivated = MakeRunner(steps);
    deactivated.Play();
    deactivated.GetGameObject().SetActive(false);
    auto& stopped = MakeRunner(steps);
    stopped.Play();
    stopped.Stop();
    // Four steps are more than the one-frame wait, so any run still alive would have marked by
    // now.
    Step(4);
    EXPECT_TRUE(marks_.empty());
    EXPECT_FALSE(stopped.IsRunning());
}

TEST_F(SequenceRunnerTest, LoadRefusesScriptsThatDoNotFitAndKeepsThePreviousOne) {
    auto& runner = MakeRunner(R"([{"call": "Mark"}])");
    SequenceOperations unbound;
    // Declared without a function, "Mark" is known by name and can be refused only for its missing
    // binding.
    unbound.Declare("Mark", {});
    auto script = std::make_shared<const SequenceScript>(SequenceScript::FromJson(R"({"steps": [{"call": "Mark"}]})"));
    EXPECT_EQ(runner.Load(script, unbound), "operation \"Mark\" is not bound");
    auto wrong = std::make_shared<const SequenceScript>(SequenceScript::FromJson(R"({"steps": [{"call": "Other"}]})"));
    EXPECT_EQ(runner.Load(wrong, unbound), "steps[0]: no operation named \"Other\"");
    // After two refusals the script and the bound "Mark" from MakeRunner must still be the ones
    // that play.
    EXPECT_TRUE(runner.Play());
    EXPECT_EQ(marks_.size(), 1u);

    auto& empty = engine::GameObject::Create("Empty").AddComponent<SequenceRunner>();
    EXPECT_FALSE(empty.HasSequence());
    EXPECT_FALSE(empty.Play());
}

}  // namespace
