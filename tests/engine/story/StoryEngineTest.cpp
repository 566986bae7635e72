// The story runtime on the engine: initialisation, variables, playing scripts from a catalogue
// with their play and stop events, stopping and destroying from inside the events, and the
// visible failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/story/StoryEngine.h"
#include "tests/engine/story/StoryTestFixture.h"

namespace {

using engine::StoryEngine;

using StoryEngineTest = engine::test::StoryTest;

// Drives the one static story runtime through its life and through whole scripts. A test writes a
// catalogue, initialises the runtime, adds listeners, starts a script by name and steps frames,
// then reads the printed lines and the recorded events. Initialising has to come first, because
// variables and scripts are refused before it. Destroy ends the runtime together with its
// variables and listeners, while registered commands outlast it.
TEST_F(StoryEngineTest, InitialisesOnALaterFrameAndOnlyThenTakesVariables) {
    EXPECT_THROW(StoryEngine::SetStringVariable("UserName", "x"), std::logic_error);
    auto init = StoryEngine::InitializeAsync();
    EXPECT_FALSE(init.IsDone());
    EXPECT_FALSE(StoryEngine::IsInitialized());
    Step(1);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_TRUE(StoryEngine::IsInitialized());
    EXPECT_TRUE(StoryEngine::InitializeAsync().IsCompletedSuccessfully());  // already up: at once

    StoryEngine::SetStringVariable("UserName", "Ash");
    EXPECT_EQ(StoryEngine::GetStringVariable("UserName"), "Ash");
    // The space makes the name invalid. That is a fault of the argument and so another exception
    // type than the call before initialisation.
    EXPECT_THROW(StoryEngine::SetStringVariable("User Name", "x"), std::invalid_argument);
    StoryEngine::Destroy();
    EXPECT_FALSE(StoryEngine::IsInitialized());
    // Without a runtime, reading gives an empty text, whereas setting a variable throws.
    EXPECT_EQ(StoryEngine::GetStringVariable("UserName"), "");
}

TEST_F(StoryEngineTest, PlaysPrintsWaitingForContinueAndWaitsInRealTime) {
    WriteScripts({{"Intro", "; hello\nGuide: Hi {UserName}!\n@wait 0.5\nThe end.\n"}});
    Initialize();
    StoryEngine::SetStringVariable("UserName", "Ash");
    std::vector<std::string> events;
    StoryEngine::AddPlayListener([&](const std::string& name) { events.push_back("play " + name); });
    StoryEngine::AddStopListener([&](const std::string& name) { events.push_back("stop " + name); });

    // The task is complete once the script has started, not when it has ended: the script is still
    // playing below and waits at its first line.
    auto started = Play("Intro");
    ASSERT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(events, (std::vector<std::string>{"play Intro"}));
    EXPECT_TRUE(StoryEngine::IsPlaying());
    EXPECT_EQ(StoryEngine::PlayingScript(), "Intro");
    ASSERT_TRUE(StoryEngine::IsWaitingForInput());
    ASSERT_EQ(StoryEngine::PrintedLines().size(), 1u);
    EXPECT_EQ(StoryEngine::PrintedLines()[0].author, "Guide");
    EXPECT_EQ(StoryEngine::PrintedLines()[0].text, "Hi Ash!");

    engine::Time::SetTimeScale(4.0f);  // the wait is real time
    StoryEngine::Continue();
    // Continue only takes effect on the next frame.
    Step(1);
    EXPECT_FALSE(StoryEngine::IsWaitingForInput());
    // At time scale 4 a scaled wait of 0.5 would be over after 0.125 real seconds. No second line
    // after 0.25 shows that the wait ignores the scale.
    StepFor(0.25);
    EXPECT_EQ(StoryEngine::PrintedLines().size(), 1u);
    ASSERT_TRUE(RunUntil(16, [] { return StoryEngine::IsWaitingForInput(); }));
    EXPECT_EQ(StoryEngine::PrintedLines().back().text, "The end.");
    StoryEngine::Continue();
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"play Intro", "stop Intro"}));
}

TEST_F(StoryEngineTest, AVariableValueIsTextAndNeverScript) {
    WriteScripts({{"Greet", "Hi {UserName}, {Missing}\n"}});
    Initialize();
    // The value holds a reference to itself, a line break and a command. It is inserted once and
    // not read again, so all three come out as plain text, and the unknown {Missing} stays as
    // written.
    StoryEngine::SetStringVariable("UserName", "{UserName}\n@stop \"x\"");
    Play("Greet");
    ASSERT_EQ(StoryEngine::PrintedLines().size(), 1u);
    EXPECT_EQ(StoryEngine::PrintedLines()[0].text, "Hi {UserName}\n@stop \"x\", {Missing}");
    EXPECT_TRUE(StoryEngine::IsWaitingForInput());
}

TEST_F(StoryEngineTest, StopAndDestroyFromTheStopListenerRaiseOneStop) {
    WriteScripts({{"A", "Line one\nLine two\n"}, {"B", "@stop\nnever shown\n"}});
    Initialize();
    int stops = 0;
    // The listener calls back into the runtime while that is still raising the stop event. Neither
    // call may raise a second one, and the runtime must survive being destroyed from within its
    // own event.
    StoryEngine::AddStopListener([&](const std::string&) {
        ++stops;
        StoryEngine::Stop();
        StoryEngine::Destroy();
    });
    Play("A");
    StoryEngine::Stop();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(StoryEngine::IsInitialized());
    // Two more frames would bring out a stop event that was only delayed.
    Step(2);
    EXPECT_EQ(stops, 1);

    Initialize();  // a fresh runtime without the listener
    int stopsB = 0;
    StoryEngine::AddStopListener([&](const std::string& name) {
        EXPECT_EQ(name, "B");
        ++stopsB;
    });
    Play("B");
    // "@stop" ends the script from within, and that has to raise the same event as a call to Stop.
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    EXPECT_EQ(stopsB, 1);
    EXPECT_TRUE(StoryEngine::PrintedLines().empty());
}

TEST_F(StoryEngineTest, ASecondScriptStopsTheFirst) {
    WriteScripts({{"A", "a\n"}, {"B", "b\n"}});
    Initialize();
    std::vector<std::string> events;
    StoryEngine::AddPlayListener([&](const std::string& name) { events.push_back("play " + name); });
    StoryEngine::AddStopListener([&](const std::string& name) { events.push_back("stop " + name); });
    Play("A");
    Play("B");
    // The first script has to be stopped before the second reports its start, so listeners never
    // see two scripts playing at once.
    EXPECT_EQ(events, (std::vector<std::string>{"play A", "stop A", "play B"}));
    // Index 0 already holds the line of "B", so the lines of the first script were cleared.
    EXPECT_EQ(StoryEngine::PrintedLines()[0].text, "b");
}

TEST_F(StoryEngineTest, FailuresAreVisibleAndPlayNothing) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: not in the catalogue
        const char* logged;
    };
    const Case cases[] = {
        {"Missing", nullptr, "no story script \"Missing\""},
        {"BadCommand", "@dance now\n", "no command \"dance\""},
        {"BadForm", "@wait \"1\n", "unclosed quoted value"},
    };
    WriteScripts({{"BadCommand", cases[1].text}, {"BadForm", cases[2].text}});
    Initialize();
    int events = 0;
    StoryEngine::AddPlayListener([&](const std::string&) { ++events; });
    StoryEngine::AddStopListener([&](const std::string&) { ++events; });
    for (const Case& c : cases) {
        // The expected log lines are announced before the call that causes them.
        ExpectError(c.logged);
        if (!c.text) ExpectError("Missing");  // the asset loader's own line
        auto task = Play(c.name);
        ASSERT_TRUE(task.IsFaulted()) << c.name;
        // The failure is kept in the task, and Result throws it.
        EXPECT_THROW(task.Result(), engine::StoryScriptError) << c.name;
        EXPECT_FALSE(StoryEngine::IsPlaying());
    }
    // A script that fails to load or parse never started, so it raises neither a play nor a stop
    // event.
    EXPECT_EQ(events, 0);

    StoryEngine::Destroy();
    ExpectError("before the runtime is initialised");
    // Even without a runtime the call itself does not throw; the error comes back in the task.
    auto early = StoryEngine::PreloadAndPlayAsync("BadCommand");
    ASSERT_TRUE(early.IsFaulted());
    EXPECT_THROW(early.Result(), std::logic_error);
}

TEST_F(StoryEngineTest, ABadWaitValueStopsTheScriptWithAnError) {
    // 5000 is a well-formed number, so the script loads and starts, and the command refuses the
    // value only when its line plays.
    WriteScripts({{"W", "@wait 5000\nafter\n"}});
    Initialize();
    int stops = 0;
    StoryEngine::AddStopListener([&](const std::string&) { ++stops; });
    ExpectError("@wait needs seconds");
    Play("W");
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    // Unlike a script that fails to load, this one had started, so its stop event is due.
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(StoryEngine::PrintedLines().empty());
}

/// Records what its line gave it.
struct GreetCommand final : engine::StoryCommand {
    // The runtime creates the command objects itself, so a test can hand over its list only
    // through a static. It must be set before the command runs.
    static inline std::vector<std::string>* seen = nullptr;
    std::string who;
    std::string loud;
    engine::Task<void> ExecuteAsync(engine::CancellationToken) override {
        seen->push_back(who + "|" + loud);
        return {};
    }
};

TEST_F(StoryEngineTest, RegisteredCommandsRunWithExpandedValuesAndSurviveDestroy) {
    WriteScripts({{"C", "@greet {UserName} loud:\"very {UserName}\"\n"}});
    std::vector<std::string> seen;
    GreetCommand::seen = &seen;
    StoryEngine::RegisterCommand<GreetCommand>("greet")
        .Nameless(&GreetCommand::who)
        .Parameter("loud", &GreetCommand::loud);
    Initialize();
    // Nothing is registered again after this, so the second runtime can know "greet" only from the
    // registration made before the first.
    StoryEngine::Destroy();
    Initialize();
    // Set after the second initialisation, because the variables of the first runtime went with
    // it.
    StoryEngine::SetStringVariable("UserName", "Ash");
    Play("C");
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    // The quotes keep "very {UserName}" together as one value despite its space, and the variable
    // is expanded in both the nameless and the named value.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ash|very Ash"}));
}

}  // namespace
