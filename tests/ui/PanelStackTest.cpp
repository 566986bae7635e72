// The fading block and the panel stack: fades on the unscaled clock, children with and without
// `closewithdeactivate`, hiding, re-opening the panel below and the return to the lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/CanvasGroupControl.h"
#include "ui/LobbyHub.h"
#include "ui/UIPanel.h"

namespace plumvale {
namespace {

using engine::GameObject;

class FakeLobby final : public LobbyHub {
public:
    std::vector<std::string> titles;
    int backMode = 0;
    int lobbyEntries = 0;

    void ShowCurPanelName(std::string_view name) override { titles.emplace_back(name); }
    void SetOnBackButton() override { ++backMode; }
    void SetLobby() override { ++lobbyEntries; }
};

// Counts its opens, as a screen that refreshes its content there.
class CountingPanel final : public engine::Copyable<CountingPanel, UIPanel> {
public:
    int opens = 0;
    void Open() override {
        ++opens;
        UIPanel::Open();
    }
};

// A screen whose Close forgets the base: it never leaves the stack.
class ForgetfulPanel final : public engine::Copyable<ForgetfulPanel, UIPanel> {
public:
    int closes = 0;
    void Close() override { ++closes; }
};

class PanelStackTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& hub = GameObject::Create("Lobby");
        lobby = &hub.AddComponent<FakeLobby>();
        GameObject& back = GameObject::Create("Back", &hub);
        backButton = &back.AddComponent<engine::Button>();
        lobby->back = &back;
    }

    template <class T = CountingPanel>
    T& MakePanel(const std::string& name, bool closewithdeactivate = false) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        GameObject::Create("Child", &object);
        T& panel = object.AddComponent<T>();
        panel.nameID = name;
        panel.closewithdeactivate = closewithdeactivate;
        return panel;
    }

    static float Alpha(CanvasGroupControl& c) { return c.canvasGroup()->Alpha(); }
    static bool Raycasts(CanvasGroupControl& c) { return c.canvasGroup()->blocksRaycasts; }
    static bool ChildActive(CanvasGroupControl& c) { return c.GetGameObject().GetChild(0).ActiveSelf(); }

    FakeLobby* lobby = nullptr;
    engine::Button* backButton = nullptr;
};

TEST_F(PanelStackTest, BackClosesTheTopAndReopensTheOneBelowThenReturnsToTheLobbyOnce) {
    auto& a = MakePanel("A");
    auto& b = MakePanel("B");
    a.Open();
    StepFor(0.25);
    EXPECT_EQ(Alpha(a), 1.0f);
    b.Open();
    // A is hidden at once, children untouched; B fades in and owns title and back button.
    EXPECT_TRUE(a.hide);
    EXPECT_EQ(Alpha(a), 0.0f);
    EXPECT_FALSE(Raycasts(a));
    EXPECT_TRUE(ChildActive(a));
    EXPECT_EQ(lobby->titles, (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(UIPanel::openpanels().size(), 2u);
    StepFor(0.25);
    EXPECT_EQ(Alpha(b), 1.0f);

    // Open on an open or a hidden panel changes nothing.
    b.Open();
    a.Open();
    EXPECT_EQ(lobby->titles.size(), 2u);
    EXPECT_EQ(lobby->backMode, 2);

    EXPECT_TRUE(backButton->Press());
    EXPECT_EQ(a.opens, 3);  // the two ignored calls above, then the re-open
    EXPECT_FALSE(a.hide);
    EXPECT_EQ(lobby->titles.back(), "A");
    StepFor(0.125);
    EXPECT_TRUE(b.IsOpen());
    EXPECT_GT(Alpha(a), 0.0f);
    StepFor(0.125);
    EXPECT_FALSE(b.IsOpen());
    EXPECT_EQ(Alpha(a), 1.0f);
    EXPECT_EQ(lobby->lobbyEntries, 0);

    // The back button now closes A, the last one: the lobby entry runs once.
    EXPECT_TRUE(backButton->Press());
    StepFor(0.5);
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(UIPanel::openpanels().empty());
    EXPECT_EQ(lobby->lobbyEntries, 1);
    EXPECT_EQ(backButton->onClick.RuntimeCount(), 1);
}

TEST_F(PanelStackTest, AFadingCloseRunsOnTheUnscaledClockAndCountsAsOpenThroughout) {
    auto& panel = MakePanel("Panel");
    panel.ImmediateltyOpen();
    engine::Time::SetTimeScale(0.0f);
    panel.Close();
    for (int frame = 0; frame < 7; ++frame) {
        Step();
        EXPECT_TRUE(panel.IsOpen()) << frame;
        EXPECT_TRUE(Raycasts(panel)) << frame;  // still catches touches while fading
    }
    Step();  // 8 x 1/32 s = 0.25 s of real time
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_FALSE(Raycasts(panel));
}

// What each way of closing and re-opening does to the direct children.
TEST_F(PanelStackTest, ChildrenFollowCloseWithDeactivateAsEachCloseDefines) {
    struct Case {
        const char* name;
        bool flag;
        bool fading;
        bool childAfterClose;
        bool childAfterReopen;
    };
    const Case cases[] = {
        {"immediate, flag set", true, false, true, true},
        {"immediate, flag clear", false, false, false, false},
        {"fading, flag set", true, true, false, true},
        {"fading, flag clear", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& block = GameObject::Create(c.name).AddComponent<CanvasGroupControl>();
        block.GetGameObject().AddComponent<engine::CanvasGroup>();
        GameObject::Create("Child", &block.GetGameObject());
        block.closewithdeactivate = c.flag;
        block.ImmediateltyOpen();
        EXPECT_TRUE(ChildActive(block));
        if (c.fading) {
            block.Close();
            StepFor(0.125);
            EXPECT_TRUE(ChildActive(block));  // only at the fade's end
            StepFor(0.125);
        } else {
            block.ImmediateltyClose();
        }
        EXPECT_EQ(ChildActive(block), c.childAfterClose);
        EXPECT_EQ(Alpha(block), 0.0f);
        EXPECT_FALSE(Raycasts(block));
        block.Open();
        StepFor(0.25);
        EXPECT_EQ(ChildActive(block), c.childAfterReopen);
        EXPECT_EQ(Alpha(block), 1.0f);
    }
}

TEST_F(PanelStackTest, ReopeningDuringAFadingCloseKeepsChildrenAndRaycasts) {
    auto& block = MakePanel<CountingPanel>("Block", true);
    block.ImmediateltyOpen();
    block.CanvasGroupControl::Close();
    StepFor(0.125);
    block.CanvasGroupControl::Open();
    StepFor(0.5);
    EXPECT_TRUE(ChildActive(block));
    EXPECT_TRUE(Raycasts(block));
    EXPECT_EQ(Alpha(block), 1.0f);
}

TEST_F(PanelStackTest, MiddleCloseEmptyTitleAndTheStackLimits) {
    auto& a = MakePanel("A");
    auto& b = MakePanel("B");
    auto& c = MakePanel("C");
    c.nameID.clear();
    a.Open();
    b.Open();
    c.Open();
    EXPECT_EQ(lobby->titles, (std::vector<std::string>{"A", "B"}));  // C keeps B's title
    StepFor(0.25);
    const int topOpens = c.opens;
    b.Close();  // from the middle: the top, already open, ignores the Open it is sent
    EXPECT_EQ(c.opens, topOpens + 1);
    EXPECT_EQ(UIPanel::openpanels().size(), 2u);
    EXPECT_EQ(Alpha(c), 1.0f);

    UIPanel::CloseAllOpenPanel();
    StepFor(0.5);
    EXPECT_TRUE(UIPanel::openpanels().empty());
    EXPECT_EQ(lobby->lobbyEntries, 1);
    UIPanel::CloseAllOpenPanel();
    EXPECT_FALSE(UIPanel::CloseLastPanel());
    EXPECT_EQ(lobby->lobbyEntries, 1);
}

TEST_F(PanelStackTest, DestroyedPanelsAreDroppedAndAForgetfulCloseCannotLoopForever) {
    auto& gone = MakePanel("Gone");
    gone.Open();
    engine::Destroy(gone.GetGameObject());
    Step();
    EXPECT_FALSE(UIPanel::CloseLastPanel());
    EXPECT_TRUE(UIPanel::openpanels().empty());

    auto& stuck = MakePanel<ForgetfulPanel>("Stuck");
    auto& top = MakePanel("Top");
    stuck.Open();
    top.Open();
    ExpectError("UIPanel.CloseAllOpenPanel");
    UIPanel::CloseAllOpenPanel();
    EXPECT_EQ(stuck.closes, 1);
    EXPECT_EQ(UIPanel::openpanels().size(), 1u);
}

TEST_F(PanelStackTest, WithoutALobbyThePanelsStillStack) {
    engine::Destroy(lobby->GetGameObject());
    Step();
    auto& a = MakePanel("A");
    auto& b = MakePanel("B");
    a.Open();
    b.ImmediateltyOpen();
    EXPECT_EQ(Alpha(b), 1.0f);
    EXPECT_TRUE(a.hide);
    EXPECT_TRUE(UIPanel::CloseLastPanel());
    EXPECT_TRUE(UIPanel::CloseLastPanel());
    EXPECT_TRUE(UIPanel::openpanels().empty());
}

}  // namespace
}  // namespace plumvale
