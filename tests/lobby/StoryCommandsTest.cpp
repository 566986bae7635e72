// The game's story commands in the runtime with the game's configuration: the tutorial hand-over
// with its mask and tap pointer, the mask from a script, the step completion, and the nickname box
// against the loopback game server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/story/StoryPrinterPanel.h"
#include "engine/text/Localization.h"
#include "engine/ui/InputField.h"
#include "lobby/MyClickUI.h"
#include "lobby/StoryCommands.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "tests/lobby/StoryGameFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/LobbyHub.h"
#include "ui/MessageBox.h"

namespace plumvale::test {
namespace {

using engine::StoryEngine;

// Runs the story commands by playing short scripts in the story runtime and watching what they
// leave behind. A test installs a recording tutorial or mask first, starts the runtime with its
// named scripts, plays one and steps frames until the expected text or state appears. NicknameTest
// goes further: its SetUp already brings the script to the open name box, so its tests begin by
// confirming a name and follow the reply from the loopback server. The runtime, the hooks and the
// player's data are shared between tests, so the fixtures reset them around each one.
engine::StoryPrinterPanel& ThePrinter() { return *StoryEngine::Printer(); }

TEST_F(StoryGameTest, SwitchingToTheTutorialWithDefaultsPlaysTheStepWithoutPausing) {
    auto tutorial = UseTutorial();
    auto hole = UseHole();
    Start({{"Hand", "@SwitchToTutorialMode\nA: after"}});
    PlayScript("Hand");
    ASSERT_TRUE(RunUntil(8, [] { return !PrintedTexts().empty(); }));
    // The script runs on to its text line by itself, which shows that the switch does not wait for
    // input unless told to.
    EXPECT_EQ(PrintedTexts(), std::vector<std::string>{"after"});
    EXPECT_EQ(tutorial->plays, 1);
    EXPECT_EQ(tutorial->completes, 0);
    EXPECT_EQ(hole->calls, std::vector<std::string>{"OffMask"});
    EXPECT_TRUE(StoryEngine::IsProcessingInput());
    EXPECT_TRUE(ThePrinter().IsVisible());

    // Without a running tutorial the step calls are skipped; the mask still darkens.
    TutorialHooks::Reset();
    // Created after the first script has run, so the count below covers the second script alone.
    engine::LogCapture log;
    Start({{"Alone", "@SwitchToTutorialMode\n@CompleteStep\nA: on"}});
    PlayScript("Alone");
    ASSERT_TRUE(RunUntil(8, [] { return PrintedTexts() == std::vector<std::string>{"on"}; }));
    // One warning comes from the switch and one from @CompleteStep, which makes two; neither stops
    // the script from reaching its line.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no tutorial is running"), 2u);
    // Read from TutorialHooks because no recording mask is installed after the reset.
    EXPECT_EQ(TutorialHooks::MaskCalls(), std::vector<std::string>{"OffMask"});
}

TEST_F(StoryGameTest, TheTapPointerStandsAtTheHoleMovedByTheOffsetAndBlinksOnce) {
    UseTutorial();
    auto hole = UseHole();
    hole->hole = {120.0f, 80.0f, 0.0f};
    Start({{"Here", "@SwitchToTutorialMode clickUI:true"}, {"Moved", "@SwitchToTutorialMode clickUI:true x:10 y:-5"}});
    PlayScript("Here");
    Step();
    MyClickUI& pointer = *StoryEngine::GetUI<MyClickUI>();
    EXPECT_TRUE(pointer.isOn);
    // The pointer lies over the thing to be tapped, so it must let the tap through.
    EXPECT_FALSE(pointer.Group()->blocksRaycasts);
    // A copy, because the same pointer object is moved by the next script.
    const engine::Vector2 at = pointer.rt()->AnchoredPosition();
    PlayScript("Moved");
    Step();
    const engine::Vector2 moved = pointer.rt()->AnchoredPosition();
    // The offset is measured against the first position, not against 120 and 80: the hole's
    // position and the anchored position need not share one coordinate space. From there x grows
    // by 10 and y drops by 5.
    EXPECT_FLOAT_EQ(moved.x, at.x + 10.0f);
    EXPECT_FLOAT_EQ(moved.y, at.y - 5.0f);
    EXPECT_TRUE(pointer.IsBlinking());

    // The pointer follows the hole.
    hole->hole = {220.0f, 80.0f, 0.0f};
    PlayScript("Here");
    Step();
    // Only the direction is checked: the hole went from x 120 to 220, so the pointer must stand
    // further right, by whatever the conversion makes of it.
    EXPECT_GT(pointer.rt()->AnchoredPosition().x, at.x);

    // The step's completion hides it; a second completion leaves it hidden.
    StoryEngine::Execute(std::make_shared<CompleteStep>()).Forget();
    // Checked without a step in between, so the command has to hide the pointer before Execute
    // returns.
    EXPECT_FALSE(pointer.isOn);
    StoryEngine::Execute(std::make_shared<CompleteStep>()).Forget();
    EXPECT_FALSE(pointer.isOn);
}

TEST_F(StoryGameTest, TheMaskFromAScriptAndTheStepCompletion) {
    auto tutorial = UseTutorial();
    auto hole = UseHole();
    // Hide names each argument it tests and Close leaves them all out, so the pair shows both the
    // explicit values and the defaults.
    Start({{"Hide", "@SetHole isOn:true printer:false input:true"},
           {"Close", "@SetHole\nA: shown"},
           {"Wait", "@SwitchToTutorialMode waitForInput:true\nA: next"}});
    PlayScript("Hide");
    // Hide prints nothing that could be waited for, so a fixed number of steps is given.
    Step(4);
    EXPECT_FALSE(ThePrinter().IsVisible());
    // Mind the sense of the argument: input:true ends with the story's input processing off.
    EXPECT_FALSE(StoryEngine::IsProcessingInput());
    EXPECT_EQ(hole->calls, std::vector<std::string>{"OffMask"});

    // Left out: the mask closes and the printer shows.
    StoryEngine::SetInputProcessing(true);
    // Hide left the input processing off, so it is switched on by hand before the next script
    // plays.
    PlayScript("Close");
    ASSERT_TRUE(RunUntil(16, [] { return PrintedTexts() == std::vector<std::string>{"shown"}; }));
    // The record runs through the whole test: OffMask is from Hide, Close from this script.
    EXPECT_EQ(hole->calls, (std::vector<std::string>{"OffMask", "Close"}));
    EXPECT_TRUE(ThePrinter().IsVisible());

    // A paused step: its completion lets the script go on, the pointer stays off.
    PlayScript("Wait");
    Step(4);
    EXPECT_TRUE(StoryEngine::IsWaitingForInput());
    // Empty means two things here: "shown" from the script before is gone, and "next" is held back
    // by the pause.
    EXPECT_TRUE(PrintedTexts().empty());
    // Switched off on purpose, so that finding it active below proves the completion brought it
    // back.
    ThePrinter().SetActive(false);
    StoryEngine::Execute(std::make_shared<CompleteStep>()).Forget();
    EXPECT_EQ(tutorial->completes, 1);
    EXPECT_TRUE(ThePrinter().IsActive());
    EXPECT_FALSE(StoryEngine::GetUI<MyClickUI>()->isOn);
    ASSERT_TRUE(RunUntil(8, [] { return PrintedTexts() == std::vector<std::string>{"next"}; }));
}

/// A lobby that records when its main canvas is opened, with what the commands had done by then.
class RecordingLobby final : public LobbyHub {
public:
    // Must be set before a command can open the canvas: calling an empty std::function throws.
    std::function<void()> onOpen;
    void ShowCurPanelName(std::string_view) override {}
    void SetOnBackButton() override {}
    void SetLobby() override {}
    void OpenMainCanvas() override { onOpen(); }
};

class NicknameTest : public StoryGameTest {
protected:
    static constexpr const char* kNickPath = "/api/game/user/nick";

    // Builds the state in the order it is needed: player and server first, then the recording
    // hooks, then the script. It ends with the script halted in @SetNickName and the box showing.
    void SetUp() override {
        StoryGameTest::SetUp();
        UserDataManager::Instance().Destroy();
        UserDataManager::Instance().nickname.value("Old");
        MessageBox::Instance();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
        hole = UseHole();
        auto& lobby = engine::GameObject::Create("Lobby").AddComponent<RecordingLobby>();
        lobby.onOpen = [this] { Note("main canvas"); };
        hole->onCall = [this](const std::string& call) { Note(call); };
        Start({{"Name", "@SetNickName\nA: Hi {UserName}"}});
        // Set after Start has brought the runtime up and before the script plays, so a later "Ann"
        // can only come from the command.
        StoryEngine::SetStringVariable("UserName", "Old");
        PlayScript("Name");
        ASSERT_TRUE(RunUntil(16, [] { return DialogReader::IsShowing(); }));
    }
    // The runtime goes first, so no command is left running when the server and the player's data
    // go away.
    void TearDown() override {
        StoryEngine::Destroy();
        server.Stop();
        UserDataManager::Instance().Destroy();
        StoryGameTest::TearDown();
    }

    /// Types `name` into the open box and confirms it.
    void Confirm(const std::string& name) {
        MessageBox::Instance()->Get_Inputfield()->SetText(name);
        ASSERT_TRUE(DialogReader::Answer(true));
    }
    // Scripts the reply to one request, so call it before Confirm and once for each name that is
    // sent.
    void Answer(pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kNickPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // The script must still be held at the command: the greeting is not printed and the old name
    // stands in both places.
    void ExpectUnchanged() {
        EXPECT_EQ(UserDataManager::Instance().nickname.ValueOrEmpty(), "Old");
        EXPECT_EQ(StoryEngine::GetStringVariable("UserName"), "Old");
        EXPECT_TRUE(PrintedTexts().empty());
        EXPECT_TRUE(StoryEngine::IsWaitingForInput());
    }

    /// `call` with what the player, the script variable and the input processing are then.
    void Note(const std::string& call) {
        // Reads the state at the moment of the call, giving entries such as "OffMask: Ann/Ann,
        // input on". That is how the journal proves the order of the steps and not just their
        // outcome.
        journal.push_back(call + ": " + UserDataManager::Instance().nickname.ValueOrEmpty() + "/" +
                          StoryEngine::GetStringVariable("UserName") +
                          (StoryEngine::IsProcessingInput() ? ", input on" : ", input off"));
    }

    LoopbackServer server;
    std::shared_ptr<RecordingHole> hole;
    std::vector<std::string> journal;
};

TEST_F(NicknameTest, TheBoxPausesTheScriptAndAnEmptyNameOpensItAgainSendingNothing) {
    EXPECT_FALSE(StoryEngine::IsProcessingInput());
    EXPECT_FALSE(ThePrinter().IsVisible());
    EXPECT_EQ(DialogReader::Read()->title, engine::Localization::GetTranslation("MessageBox/Title_CreatNickname"));
    Confirm("");
    ASSERT_TRUE(RunUntil(8, [] { return DialogReader::IsShowing(); }));
    // Extra frames give an unwanted request the time to show up before the count is taken.
    PumpFrames(4);
    EXPECT_EQ(server.RequestCount(), 0u);
    ExpectUnchanged();
}

TEST_F(NicknameTest, ARefusedOrExpiredChangeOpensTheBoxAgainAndChangesNothing) {
    // A refusal: its alert, then the box again.
    ExpectError("InvalidNick");
    Answer(pt::InvalidNick);
    Confirm("Zed");
    // PumpUntil, not RunUntil, because the reply has to travel through the loopback server.
    ASSERT_TRUE(PumpUntil(400, [] { return DialogReader::IsShowing(); }));
    EXPECT_EQ(DialogReader::Read()->text, engine::Localization::GetTranslation("SystemAlert/InvalidNick"));
    ASSERT_TRUE(DialogReader::Answer(true));
    ASSERT_TRUE(RunUntil(8, [] { return DialogReader::IsShowing(); }));
    EXPECT_NE(MessageBox::Instance()->Get_Inputfield(), nullptr);
    // The alert and the name box are the same MessageBox; the active input field tells that the
    // name box is the one showing.
    EXPECT_TRUE(MessageBox::Instance()->Get_Inputfield()->GetGameObject().ActiveInHierarchy());
    ExpectUnchanged();

    // An expired token re-authorizes without an alert; the box comes back after it.
    ExpectError("TokenExpired");
    Answer(pt::TokenExpired);
    Confirm("Zed");
    ASSERT_TRUE(PumpUntil(400, [] { return DialogReader::IsShowing(); }));
    // One request for the refused name and one for the expired token: re-authorizing does not send
    // the name again by itself.
    EXPECT_EQ(server.RequestCount(kNickPath), 2u);
    EXPECT_TRUE(MessageBox::Instance()->Get_Inputfield()->GetGameObject().ActiveInHierarchy());
    ExpectUnchanged();
    EXPECT_TRUE(journal.empty());
}

TEST_F(NicknameTest, ATakenNameGoesToThePlayerAndTheScriptInOrderThenTheScriptGoesOn) {
    Answer(pt::SUCCEED);
    Confirm("Ann");
    ASSERT_TRUE(PumpUntil(400, [] { return !PrintedTexts().empty(); }));
    pt::PtString sent;
    ASSERT_EQ(server.RequestCount(kNickPath), 1u);
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kNickPath)[0].body));
    EXPECT_EQ(sent.value(), "Ann");
    // The nickname, the variable, the main canvas, the script's input back, then the mask.
    EXPECT_EQ(journal, (std::vector<std::string>{"main canvas: Ann/Ann, input off", "OffMask: Ann/Ann, input on"}));
    // {UserName} is filled in when the line is printed, after the command has changed the
    // variable.
    EXPECT_EQ(PrintedTexts(), std::vector<std::string>{"Hi Ann"});
    EXPECT_TRUE(ThePrinter().IsActive());
}

}  // namespace
}  // namespace plumvale::test
