// The story player with game commands: variables read per line, waiting for input and taps,
// choices and jumps, commands that stop and destroy the runtime from inside, their cancellation,
// commands run from code, and typed parameters refused at load naming the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wait.h"
#include "engine/story/StoryChoicePanel.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/Text.h"
#include "tests/engine/story/StoryTestFixture.h"

namespace {

using engine::CancellationToken;
using engine::StoryEngine;
using engine::Task;

/// What the test commands saw, oldest first.
std::vector<std::string>* journal = nullptr;

// Finishes inside ExecuteAsync without suspending, so the variable already holds the new value
// when the player reaches the next script line.
struct Rename final : engine::StoryCommand {
    std::string to;
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::SetStringVariable("UserName", to);
        return {};
    }
};

/// Ends the runtime from the script, as a game's command would.
struct DestroyNani final : engine::StoryCommand {
    Task<void> ExecuteAsync(CancellationToken) override { return Run(); }
    Task<void> Run() {
        // The wait comes before the first journal entry, so "destroying" is noted only once the
        // runtime is up.
        co_await StoryEngine::WaitForInitializationAsync();
        journal->push_back("destroying");
        // Stop runs the stop listeners before it returns. In the test that uses this command the
        // listener itself calls Destroy, so the call on the next line meets a runtime that is
        // already gone and has to be harmless.
        StoryEngine::Stop();
        StoryEngine::Destroy();
        // No co_await stands between Stop and this line, so the coroutine gets here although its
        // own script has been stopped. It writes through the file-level journal, not through a
        // member of the command or of the runtime.
        journal->push_back("destroyed");
    }
};

/// Hands control to another screen: the script pauses after it.
struct Pause final : engine::StoryCommand {
    // True means that input is taken away as well, not that it is allowed. With false the script
    // waits and a tap can still continue it.
    bool input = false;
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::SetWaitingForInput(true);
        if (input) StoryEngine::SetInputProcessing(false);
        return {};
    }
};

/// Gives control back; code runs it without waiting.
struct Resume final : engine::StoryCommand {
    // Undoes both switches of Pause, with input first, so that taps count again by the time the
    // script moves on. SetUp does not register it: code makes it and hands it to Execute.
    Task<void> ExecuteAsync(CancellationToken) override {
        StoryEngine::SetInputProcessing(true);
        StoryEngine::SetWaitingForInput(false);
        return {};
    }
};

/// Waits until cancelled, noting what it sees.
struct Hold final : engine::StoryCommand {
    // The player creates the command from the script line, so the test holds no pointer to it. A
    // static member lets the test read the token the command was given. It keeps its value between
    // tests, so read it only after a Hold has started.
    static inline CancellationToken seen;
    Task<void> ExecuteAsync(CancellationToken cancellation) override {
        seen = cancellation;
        return Run();
    }
    Task<void> Run() {
        // The condition is constantly false, so this await can end only by cancellation, and the
        // entry below would prove that the stop let the command run on.
        co_await engine::WaitUntil([] { return false; });
        journal->push_back("held on");  // never: the stop cancels it
    }
};

// Leaves one journal entry per run with the values the script gave. std::to_string prints six
// decimals, so x:1 is noted as "probe 1.000000", and " click" is added only when clickUI is true.
struct Probe final : engine::StoryCommand {
    float x = 0.0f;
    bool clickUI = false;
    Task<void> ExecuteAsync(CancellationToken) override {
        journal->push_back("probe " + std::to_string(x) + (clickUI ? " click" : ""));
        return {};
    }
};

class StoryPlayerTest : public engine::test::StoryTest {
protected:
    // The base set-up goes first, then the journal is pointed at this test's events before a
    // command can run. Each Parameter call ties a script name to a member, and the member's type
    // decides which text a script may give: a string for "to", a bool for "input", a float for
    // "x".
    void SetUp() override {
        StoryTest::SetUp();
        journal = &events_;
        StoryEngine::RegisterCommand<Rename>("Rename").Parameter("to", &Rename::to);
        StoryEngine::RegisterCommand<DestroyNani>("DestroyNani");
        StoryEngine::RegisterCommand<Pause>("Pause").Parameter("input", &Pause::input);
        StoryEngine::RegisterCommand<Hold>("Hold");
        StoryEngine::RegisterCommand<Probe>("Probe").Parameter("x", &Probe::x).Parameter("clickUI", &Probe::clickUI);
    }
    // The journal is cleared after the base tear-down, so a command that still runs during it
    // writes to a live vector and not through a null pointer.
    void TearDown() override {
        StoryTest::TearDown();
        journal = nullptr;
    }
    // Not part of SetUp, because the destroy test adds a listener of its own and would otherwise
    // note its stop twice. The tests call it after Initialize.
    void ListenToStops() {
        StoryEngine::AddStopListener([this](const std::string& name) { events_.push_back("stop " + name); });
    }
    /// Taps until the script ends (at most `taps` lines).
    void TapThrough(int taps) {
        // Each round waits until the script either wants a tap or has ended, then taps and lets a
        // frame pass. `taps` is an upper limit, so a script that ends early leaves the loop. A
        // failed ASSERT_TRUE returns from this helper only, and the test goes on to its own
        // checks.
        for (int i = 0; i < taps && StoryEngine::IsPlaying(); ++i) {
            ASSERT_TRUE(RunUntil(8, [] { return StoryEngine::IsWaitingForInput() || !StoryEngine::IsPlaying(); }));
            StoryEngine::Continue();
            Step(1);
        }
    }

    // Commands write here through the journal and listeners write directly, so one vector shows
    // the order between them.
    std::vector<std::string> events_;
};

TEST_F(StoryPlayerTest, VariablesAreReadWhenEachLinePlays) {
    // Rename runs between the two prints. Text filled in once when the script starts would give
    // "Bye Ann", so "Bye Bo" shows that the variable is read as the line plays.
    WriteScripts({{"Names", "A: Hi {UserName}\n@Rename to:Bo\nA: Bye {UserName}\n"}});
    Initialize();
    StoryEngine::SetStringVariable("UserName", "Ann");
    Play("Names");
    // Two taps pass the two printed lines. The third round is slack for the script to reach its
    // end.
    TapThrough(3);
    EXPECT_FALSE(StoryEngine::IsPlaying());
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{"Hi Ann", "Bye Bo"}));
    EXPECT_EQ(StoryEngine::PrintedLines()[1].author, "A");
}

TEST_F(StoryPlayerTest, NoLineRunsWhileWaitingAndATapCountsOnlyWithInputOn) {
    WriteScripts({{"Pause", "One\n@Pause input:true\nTwo\n"}});
    Initialize();
    Play("Pause");
    // No frame has been stepped yet: Play itself runs the script as far as the first line that
    // waits.
    ASSERT_TRUE(StoryEngine::IsWaitingForInput());
    StoryEngine::SetInputProcessing(false);
    StoryEngine::Continue();  // a tap with input off
    Step(4);
    EXPECT_TRUE(StoryEngine::IsWaitingForInput());
    EXPECT_EQ(PrintedTexts().size(), 1u);

    StoryEngine::SetInputProcessing(true);
    StoryEngine::Continue();
    Step(4);
    // The command paused it and took input away: taps do nothing, no line runs.
    EXPECT_TRUE(StoryEngine::IsWaitingForInput());
    EXPECT_FALSE(StoryEngine::IsProcessingInput());
    StoryEngine::Continue();
    Step(4);
    EXPECT_EQ(PrintedTexts().size(), 1u);

    // Code gives control back without waiting for the command.
    StoryEngine::Execute(std::make_shared<Resume>()).Forget();
    // No Continue is called here. Ending the wait is enough for the player to go on to "Two".
    ASSERT_TRUE(RunUntil(4, [] { return PrintedTexts().size() == 2; }));
    EXPECT_EQ(PrintedTexts().back(), "Two");
}

TEST_F(StoryPlayerTest, DestroyFromACommandAndTheStopListenerStopsOnceWithNoLaterLine) {
    WriteScripts({{"End", "Before\n@DestroyNani\nAfter\n@Probe\n"}});
    Initialize();
    StoryEngine::AddStopListener([this](const std::string& name) {
        // The line count is read before Destroy takes the runtime down. It is 1 because only
        // "Before" has been printed by then.
        events_.push_back("stop " + name + " after " + std::to_string(PrintedTexts().size()) + " line(s)");
        StoryEngine::Destroy();
    });
    Play("End");
    StoryEngine::Continue();
    ASSERT_TRUE(RunUntil(8, [] { return !StoryEngine::IsInitialized(); }));
    // Extra frames give a wrongly surviving player time to act: a run of @Probe would add a fourth
    // entry to the events.
    Step(4);
    EXPECT_EQ(events_, (std::vector<std::string>{"destroying", "stop End after 1 line(s)", "destroyed"}));
    StoryEngine::Destroy();  // a second one does nothing
    EXPECT_FALSE(StoryEngine::IsPlaying());
}

TEST_F(StoryPlayerTest, AChoiceWaitsForThePickThenJumpsToItsLabel) {
    // Picking Right skips the Left block, prints "Went right" and jumps back to Left. The @stop
    // then ends the script. Without it "Went left" would run on into the Right label and the
    // script would circle.
    WriteScripts({{"Fork",
                   "@choice \"Left, {UserName}\" goto:Left\n@choice Right goto:Right\n@label Left\nWent left\n@stop\n"
                   "@label Right\nWent right\n@goto Left\n"}});
    Initialize();
    StoryEngine::SetStringVariable("UserName", "Ann");
    ListenToStops();
    Play("Fork");
    Step(4);
    // Both choices are offered together, with variables already filled in, and nothing after them
    // has run.
    EXPECT_EQ(StoryEngine::Choices(), (std::vector<std::string>{"Left, Ann", "Right"}));
    EXPECT_TRUE(PrintedTexts().empty());
    // Two choices have the indexes 0 and 1, so 2 is out of range. The refusal must leave the
    // choices open for the button press below.
    EXPECT_FALSE(StoryEngine::Choose(2));
    // The choice panel shows a button per choice; pressing the second picks it.
    engine::StoryChoicePanel* panel = StoryEngine::ChoicePanel();
    ASSERT_NE(panel, nullptr);
    const std::vector<engine::Button*> buttons = panel->ChoiceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->GetGameObject().GetComponentInChildren<engine::Text>()->text, "Left, Ann");
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(buttons[1]->Press());
    // The press takes the pick at once, even though the jump shows only in a later frame, so a
    // second pick in between is refused.
    EXPECT_FALSE(StoryEngine::Choose(0));  // picked already
    ASSERT_TRUE(RunUntil(4, [] { return StoryEngine::IsWaitingForInput(); }));
    EXPECT_TRUE(StoryEngine::Choices().empty());
    EXPECT_TRUE(panel->ChoiceButtons().empty());
    EXPECT_FALSE(panel->IsVisible());
    StoryEngine::Continue();
    TapThrough(2);
    EXPECT_EQ(PrintedTexts(), (std::vector<std::string>{"Went right", "Went left"}));
    EXPECT_EQ(events_, (std::vector<std::string>{"stop Fork"}));
}

TEST_F(StoryPlayerTest, ALoopWithoutWaitsGoesRoundOncePerFrame) {
    WriteScripts({{"Loop", "@label Top\n@Probe x:1\n@goto Top\n"}});
    Initialize();
    Play("Loop");
    Step(3);
    // The lower bound asks for about one round per frame over three frames. The upper one leaves
    // room for rounds outside them, such as one inside Play, yet catches a loop that spins several
    // times in a frame.
    EXPECT_GE(events_.size(), 3u);
    EXPECT_LE(events_.size(), 5u);
    // The script has no end of its own, so the test has to stop it.
    StoryEngine::Stop();
}

TEST_F(StoryPlayerTest, StopCancelsTheRunningCommand) {
    WriteScripts({{"Hold", "@Hold\nNever\n"}});
    Initialize();
    ListenToStops();
    Play("Hold");
    Step(2);
    // Checked before the stop, so that the later true value can only come from Stop.
    EXPECT_FALSE(Hold::seen.IsCancellationRequested());
    StoryEngine::Stop();
    EXPECT_TRUE(Hold::seen.IsCancellationRequested());
    // Gives the cancelled wait time to unwind. Neither "held on" nor the printed "Never" may turn
    // up afterwards.
    Step(4);
    EXPECT_EQ(events_, (std::vector<std::string>{"stop Hold"}));
    EXPECT_TRUE(PrintedTexts().empty());
}

TEST_F(StoryPlayerTest, ParametersOfTheWrongTypeFailTheLoadNamingTheLine) {
    struct Case {
        const char* script;
        const char* logged;
    };
    const Case cases[] = {
        {"; a comment\n@Probe x:1,5\n", "line 2: @Probe \"x\": \"1,5\" is not a decimal"},
        {"@Probe clickUI:maybe\n", "line 1: @Probe \"clickUI\": \"maybe\" is not a bool"},
        {"@Probe zoom:2\n", "line 1: @Probe has no parameter \"zoom\""},
        {"@wait soon\n", "line 1: @wait nameless value: \"soon\" is not a decimal"},
        {"@label A\n@label A\n", "line 2: label \"A\" given twice"},
        {"@goto B\n", "line 1: no label \"B\""},
    };
    std::vector<std::pair<std::string, std::string>> scripts;
    // Names the refused scripts Bad0 to Bad5 by their index, so the loop below can find the
    // expected message for each.
    for (std::size_t i = 0; i < std::size(cases); ++i) scripts.emplace_back("Bad" + std::to_string(i), cases[i].script);
    scripts.emplace_back("Good", "@Probe x:-40.5 clickUI:true\n");
    WriteScripts(scripts);
    Initialize();
    ListenToStops();
    StoryEngine::AddPlayListener([this](const std::string& name) { events_.push_back("play " + name); });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The expected message is announced before Play, because the load fails and logs inside
        // that call: the task is already faulted when Play returns.
        ExpectError(cases[i].logged);
        auto task = Play("Bad" + std::to_string(i));
        ASSERT_TRUE(task.IsFaulted()) << cases[i].script;
        EXPECT_THROW(task.Result(), engine::StoryScriptError);
    }
    // Neither the play nor the stop listener heard anything, so a refused script counts as never
    // started.
    EXPECT_TRUE(events_.empty());
    Play("Good");
    ASSERT_TRUE(RunUntil(4, [] { return !StoryEngine::IsPlaying(); }));
    EXPECT_EQ(events_, (std::vector<std::string>{"play Good", "probe -40.500000 click", "stop Good"}));
}

}  // namespace
