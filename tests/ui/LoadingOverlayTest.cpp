// The loading overlay: open and blocking ray casts exactly while a ticket is out, whoever holds
// it (a scene load through the asset loader, the server client's count, the developer loop), with
// no fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRaycaster.h"
#include "net/LoadTicketCounter.h"
#include "tests/ui/SampleCatalogueUiTest.h"
#include "ui/TestLoadScreen.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale {
namespace {

// Checks that the network overlay is visible and swallows touches while at least one ticket is
// out, and at no other time. Tickets come from the overlay itself, from the shared ticket counter
// or from a scene load, and all end up in the overlay's one list. The tests compare that list, the
// canvas group and the topmost ray cast hit at the screen centre, which is half of 1920 x 1080. A
// scene button underneath shows whether touches get through. Most checks run without a step after
// the change, so a fade would make them fail.
const engine::Vector2 kCentre{960.0f, 540.0f};

class LoadingOverlayTest : public test::SampleCatalogueUiTest {
protected:
    UINetworkLoadScreen& Overlay() { return *UINetworkLoadScreen::Instance(); }

    // The name of the topmost object hit at the centre of the screen, or "" when none.
    static std::string TopHit() {
        // Hits come topmost first, so the front one is the object that would receive a touch.
        auto hits = engine::UiEventSystem::RaycastAll(kCentre);
        return hits.empty() ? std::string() : hits.front().object->Name();
    }

    // A full-screen button-like image on a scene canvas below the overlay.
    static void MakeSceneTarget() {
        engine::GameObject& canvas = engine::GameObject::Create("SceneCanvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::UiRaycaster>();
        engine::GameObject& target = engine::GameObject::Create("Button_Play", &canvas);
        auto& rect = target.AddComponent<engine::RectTransform>();
        // Anchors from corner to corner with a size delta of 0 stretch the image over its whole
        // parent, so the screen centre is sure to hit it.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        target.AddComponent<engine::Image>();
    }

    // Alpha is compared exactly with 1 or 0, so a value halfway through a fade fails. The canvas
    // group is checked for life before it is read; that assertion leaves only this helper, not the
    // calling test.
    void ExpectOpen(bool open) {
        EXPECT_EQ(Overlay().isOpen(), open);
        ASSERT_TRUE(Overlay().canvasGroup.IsAlive());
        EXPECT_EQ(Overlay().canvasGroup->Alpha(), open ? 1.0f : 0.0f);
        EXPECT_EQ(Overlay().canvasGroup->blocksRaycasts, open);
    }
};

// The canvas has to be a child of the singleton's own object, since that is what carries it from
// one scene to the next.
TEST_F(LoadingOverlayTest, TheBuiltInCanvasIsKeptUnderTheOverlayAcrossScenes) {
    ASSERT_TRUE(Overlay().obj_canvas.IsAlive());
    EXPECT_EQ(Overlay().obj_canvas->Parent(), &Overlay().GetGameObject());
    EXPECT_EQ(Overlay().GetGameObject().Name(), "UINetworkLoadScreen (Singleton)");
    EXPECT_FALSE(Overlay().isOpen());
    EXPECT_EQ(Overlay().canvasGroup->Alpha(), 0.0f);  // as the asset holds it
}

TEST_F(LoadingOverlayTest, BlocksRayCastsExactlyWhileASceneLoadHoldsItsTicket) {
    MakeSceneTarget();
    EXPECT_EQ(TopHit(), "Button_Play");

    // The load takes its ticket inside the call: the overlay is already open before the first
    // step.
    auto load = AddressablesManager::Instance()->LoadScene("Scenes/Lobby.scene", true);
    ASSERT_NE(load, nullptr);
    ExpectOpen(true);
    EXPECT_EQ(TopHit(), "Blocker");
    EXPECT_EQ(Overlay().tickets().size(), 1u);
    ASSERT_TRUE(RunUntil(16, [&] { return load->IsDone(); }));
    ASSERT_TRUE(load->Succeeded());
    ExpectOpen(false);
    EXPECT_TRUE(Overlay().tickets().empty());
    EXPECT_EQ(TopHit(), "");  // the old scene's canvas went with it; the overlay lets touches through

    // Without the overlay asked for, nothing shows.
    auto quiet = AddressablesManager::Instance()->LoadScene("Scenes/Lobby.scene", false);
    ExpectOpen(false);
    ASSERT_TRUE(RunUntil(16, [&] { return quiet->IsDone(); }));
    ExpectOpen(false);
}

// Two tickets from two issuers land in one list in the order of issue, and the overlay closes only
// when both are back.
TEST_F(LoadingOverlayTest, StaysOpenUntilTheLastTicketIsBackAndIgnoresUnknownOnes) {
    MakeSceneTarget();
    const std::string first = Overlay().IssueTicket();
    const std::string second = LoadTicketCounter::Instance().IssueTicket();  // the server client's way
    // The length of a UUID in text form: 32 digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    ExpectOpen(true);
    EXPECT_EQ(Overlay().tickets(), (std::vector<std::string>{first, second}));

    Overlay().ReturnTicket(first);
    ExpectOpen(true);
    Overlay().ReturnTicket(first);  // twice: nothing more
    // An id that is not in the list must not be counted as a return, or the overlay would close
    // while the second ticket is still out.
    Overlay().ReturnTicket("00000000-0000-0000-0000-000000000000");
    ExpectOpen(true);
    EXPECT_EQ(TopHit(), "Blocker");

    Overlay().ReturnTicket(second);
    ExpectOpen(false);
    EXPECT_EQ(TopHit(), "Button_Play");
}

TEST_F(LoadingOverlayTest, TheDeveloperLoopHoldsItsTicketAWholeNumberOfSecondsFromThreeToNine) {
    // A fixed seed makes the random waiting times the same in every run.
    engine::Random::Seed(42);
    std::vector<std::string> tickets;
    std::vector<double> returnedAfter;
    for (int i = 0; i < 12; ++i) {
        tickets.push_back(Overlay().IssueTicket());
        // Each loop runs on its own object and is handed the ticket it must give back, so twelve
        // waits overlap while the overlay stays open.
        auto& loop = engine::GameObject::Create("TestLoadScreen").AddComponent<TestLoadScreen>();
        loop.StartRoutine(loop.Loop(tickets.back()));
    }
    EXPECT_TRUE(Logs().Contains("Loop Start : " + tickets.front()));
    ExpectOpen(true);
    // -1 marks a ticket whose return has not been noticed yet, so that only the first step without
    // it sets the time.
    returnedAfter.assign(tickets.size(), -1.0);
    const double start = engine::Time::ScaledTime();
    // At 32 steps a second this allows ten seconds and two steps, enough for the longest wait of
    // nine seconds.
    ASSERT_TRUE(RunUntil(10 * 32 + 2, [&] {
        for (std::size_t i = 0; i < tickets.size(); ++i) {
            const auto& out = Overlay().tickets();
            if (returnedAfter[i] < 0.0 && std::find(out.begin(), out.end(), tickets[i]) == out.end()) {
                returnedAfter[i] = engine::Time::ScaledTime() - start;
            }
        }
        return Overlay().tickets().empty();
    }));
    std::set<double> seconds;
    for (double after : returnedAfter) {
        EXPECT_GE(after, 3.0);
        // A return is noticed on a step, so it may be seen up to one step late: a wait of 5
        // seconds may read 5.03125. The whole-second check below allows the same margin.
        EXPECT_LE(after, 9.0 + 1.0 / 32);
        seconds.insert(std::floor(after));
        EXPECT_NEAR(after, std::floor(after), 1.0 / 32 + 1e-9) << "whole seconds";
    }
    // More than one distinct length shows that the wait is drawn for each loop and is not a
    // constant.
    EXPECT_GT(seconds.size(), 1u);
    EXPECT_TRUE(Logs().Contains("Loop End : " + tickets.back()));
    ExpectOpen(false);
}

}  // namespace
}  // namespace plumvale
