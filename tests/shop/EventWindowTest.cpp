// The event window from its templates: the tabs and their pages, the sub-pages with their
// buttons, the links, and the attendance page's sheet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalPlatformSdk.h"
#include "shop/AttendancyEventPanel.h"
#include "shop/Popup_Event.h"
#include "tests/shop/PlayerServicesFixture.h"
#include "ui/UIJumpProc.h"

namespace plumvale::test {
namespace {

constexpr const char* kWindow = "GUI/Prefabs/Event/Popup_Event.prefab";

/// Records the jumps the links ask for.
class RecordingJumps final : public IUIJumpTargets {
public:
    // Jumps in the order they were asked for, as "shop 2".
    std::vector<std::string> jumps;
    // Reports success so the link counts as handled. The other targets report that they have
    // nothing to open, with -1 for a missing page count.
    bool OpenShopCategory(int index) override {
        jumps.push_back("shop " + std::to_string(index));
        return true;
    }
    bool OpenGachaDefault() override { return false; }
    int GachaPageCount(std::string_view) override { return -1; }
    bool OpenGacha(std::string_view, int) override { return false; }
    bool OpenTheme() override { return false; }
};

class EventWindowTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        // The targets are held globally, so they are set before the window can use a link and
        // cleared again in TearDown; otherwise one test's recorder would reach the next.
        UIJumpProc::SetTargets(jumps);
        window = &Make<Popup_Event>(kWindow);
        window->Open();
        // The window makes its content when it opens, so there is nothing to take before Open().
        ASSERT_NE(window->content.Get(), nullptr);
        content = window->content.Get();
    }
    void TearDown() override {
        UIJumpProc::SetTargets(nullptr);
        PlayerServicesTest::TearDown();
    }

    engine::GameObject& Root() { return content->GetGameObject(); }
    bool Active(std::string_view name) { return Named(Root(), name).ActiveSelf(); }
    /// The sub-pages and buttons of the event page shown, as "Sub2 prev next".
    std::string EventPage() {
        std::string shown;
        for (const char* name : {"Sub1", "Sub2", "Sub3", "btn_prev", "btn_next"}) {
            if (!Active(name)) continue;
            if (!shown.empty()) shown += " ";
            // Buttons lose their "btn_" and sub-pages keep their whole name, which gives strings
            // such as "Sub2 prev next".
            shown += std::string(name).substr(0, 4) == "btn_" ? std::string(name).substr(4) : name;
        }
        return shown;
    }
    // Switching the toggle on raises its change event, so the tab takes the same path as a tap.
    void SwitchTab(std::string_view name) { Named(Root(), name).GetComponent<engine::Toggle>()->SetIsOn(true); }
    const engine::LocalPlatformSdk::Calls& Platform() { return services.platform->Recorded(); }

    std::shared_ptr<RecordingJumps> jumps = std::make_shared<RecordingJumps>();
    Popup_Event* window = nullptr;
    EventContent* content = nullptr;
};

TEST_F(EventWindowTest, EachOpeningShowsTheFirstTabAndPagesKeepTheirSubPage) {
    EXPECT_EQ(content->currentKey, "attendance");
    EXPECT_TRUE(Active("Page_Attendance"));
    EXPECT_FALSE(Active("Page_Event"));

    SwitchTab("Tab_Event");
    EXPECT_EQ(content->currentKey, "event");
    EXPECT_FALSE(Active("Page_Attendance"));
    EXPECT_EQ(EventPage(), "Sub1 next");
    EXPECT_TRUE(Press(Root(), "btn_next"));
    EXPECT_EQ(EventPage(), "Sub2 prev next");
    EXPECT_TRUE(Press(Root(), "btn_next"));
    EXPECT_EQ(EventPage(), "Sub3 prev");
    auto& page = *Named(Root(), "Page_Event").GetComponent<PageEventPanel>();
    // The argument is a move relative to the current sub-page, not an index. It is called directly
    // because the next button is hidden here.
    page.OnClickChnagePage(1);
    EXPECT_EQ(page.curIndex, 2) << "next on the last sub-page stays there";
    EXPECT_EQ(EventPage(), "Sub3 prev");

    // Closing takes a moment, so the window is given time to finish before it opens again.
    window->Close();
    StepFor(0.3);
    window->Open();
    EXPECT_EQ(content->currentKey, "attendance");
    EXPECT_TRUE(Active("Page_Attendance"));
    EXPECT_FALSE(Active("Page_Event"));
    EXPECT_EQ(Root().GetComponentsInChildren<EventContent>(true).size(), 1u) << "the content is made once";
    SwitchTab("Tab_Event");
    EXPECT_EQ(EventPage(), "Sub3 prev") << "the page keeps its sub-page";
    EXPECT_TRUE(Press(Root(), "btn_prev"));
    EXPECT_EQ(EventPage(), "Sub2 prev next");
}

TEST_F(EventWindowTest, ButtonsFollowTheSubPageCount) {
    auto& page = *Named(Root(), "Page_Event").GetComponent<PageEventPanel>();
    // Kept before the list shrinks, because resizing drops the references but leaves both objects
    // in the scene. They are hidden by hand so EventPage() does not list them.
    engine::GameObject* sub2 = page.pages[1].Get();
    engine::GameObject* sub3 = page.pages[2].Get();
    page.pages.resize(1);
    sub2->SetActive(false);
    sub3->SetActive(false);
    // The buttons are worked out again from the shortened list; with one sub-page there is nowhere
    // to go either way.
    page.Set();
    SwitchTab("Tab_Event");
    EXPECT_EQ(EventPage(), "Sub1") << "one sub-page: no buttons";
    page.SetPage(5);
    page.SetPage(-1);
    EXPECT_EQ(page.curIndex, 0) << "an index outside the sub-pages is ignored";
}

TEST_F(EventWindowTest, LinksJumpAndCloseOrOpenTheWebViewAndKeepTheWindow) {
    SwitchTab("Tab_Event");
    auto& shop = *Named(Root(), "Link_Shop").GetComponent<EventJumpURLItem>();
    auto& web = *Named(Root(), "Link_Web").GetComponent<EventJumpURLItem>();
    StepFor(0.3);
    ASSERT_TRUE(window->IsOpen());

    // Turns pages until the web link can be pressed. On the last sub-page the next button is gone,
    // so the press fails and the test stops instead of looping forever.
    while (!Named(Root(), "Link_Web").GetComponent<engine::Button>()->IsActiveAndEnabled())
        ASSERT_TRUE(Press(Root(), "btn_next"));
    EXPECT_TRUE(Press(Root(), "Link_Web"));
    EXPECT_EQ(Platform().webViewUrls, std::vector<std::string>{"https://example.org"});
    // Long enough for a close to finish, so the window being open afterwards shows that none was
    // started.
    StepFor(0.3);
    EXPECT_TRUE(window->IsOpen());

    // An empty link does nothing at all. A jump address closes the window even when its target is
    // unknown, and "Shop/2" passes 2 on as the category index.
    const struct {
        const char* link;
        std::vector<std::string> jumps;
        bool closes;
    } cases[] = {
        {"", {}, false},
        {"UIJump://Unknown", {}, true},
        {"UIJump://Shop/2", {"shop 2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The previous case may have closed the window, so each starts from an open one.
        window->Open();
        StepFor(0.3);
        jumps->jumps.clear();
        shop.link = c.link;
        // Called directly, since opening the window goes back to the attendance tab and the shop
        // link is not on show.
        shop.OnClick();
        StepFor(0.3);
        EXPECT_EQ(jumps->jumps, c.jumps);
        EXPECT_EQ(window->IsOpen(), !c.closes);
    }
    EXPECT_EQ(Platform().webViewUrls.size(), 1u) << "only the web address opened the web view";
    EXPECT_EQ(web.link, "https://example.org");
}

TEST_F(EventWindowTest, TabsAndPagesThatDoNotPairUp) {
    // A third page without a tab is never reached.
    auto& pages = *Make<EventContent>(Popup_Event::kContentTemplate).GetGameObject().GetComponent<EventContent>();
    auto& extraPageObject = engine::GameObject::Create("Page_Extra", &Named(pages.GetGameObject(), "Pages"));
    pages.contents.insert_or_assign("extra",
                                    engine::Ref<BaseEventPanel>(&extraPageObject.AddComponent<BaseEventPanel>()));
    // The extra page is added before Set(), which pairs tabs with pages; with two tabs the third
    // page gets none and stays hidden.
    pages.Set(nullptr);
    pages.Open();
    for (const auto& tab : pages.toggles) EXPECT_NE(tab->key, "extra");
    EXPECT_FALSE(extraPageObject.ActiveSelf());

    // A third tab without a page keeps no key: switching it on closes the page shown, opens nothing.
    auto& tabs = *Make<EventContent>(Popup_Event::kContentTemplate).GetGameObject().GetComponent<EventContent>();
    auto& extraTab = engine::GameObject::Create("Tab_Extra", &Named(tabs.GetGameObject(), "Tabs"));
    extraTab.AddComponent<engine::Toggle>();
    auto& extra = extraTab.AddComponent<EventToggle>();
    // The tab joins the list before Set() so that it takes part in the pairing and is left without
    // a page.
    tabs.toggles.push_back(&extra);
    tabs.Set(nullptr);
    tabs.Open();
    EXPECT_EQ(extra.key, "");
    auto& attendancePage = Named(tabs.GetGameObject(), "Page_Attendance");
    EXPECT_TRUE(attendancePage.ActiveSelf());
    extraTab.GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(attendancePage.ActiveSelf());
    EXPECT_EQ(tabs.currentKey, "attendance") << "a key with no page leaves the current one";

    // The current key still says attendance although that page is closed. Choosing a tab that has
    // a page must still work from this state.
    tabs.OnToggleValueChanged("event");
    EXPECT_EQ(tabs.currentKey, "event");
    EXPECT_TRUE(Named(tabs.GetGameObject(), "Page_Event").ActiveSelf());
}

TEST_F(EventWindowTest, TheAttendancePageShowsTheSheetUpToTheLastDayStampedWithoutAPopup) {
    User().attendancedata.id = 1;
    // Step 4 is a zero-based index, so five cells, 0 to 4, are stamped.
    User().attendancedata.step = 4;
    // SetUp opened the window before the record was written; opening it again draws the sheet from
    // the new values.
    window->Open();
    auto& sheet = *Named(Root(), "Sheet").GetComponent<AttendancyContent>();
    for (int day = 0; day < 15; ++day) {
        EXPECT_EQ(sheet.items[static_cast<std::size_t>(day)]->image_check->Alpha(), day <= 4 ? 1.0f : 0.0f)
            << "day index " << day;
    }
    // Longer than a stamp takes to land in the check-in popup, so a landing or reward started by
    // mistake would show by now.
    StepFor(2.0);
    // The page may have no reward popup at all, or one that stays closed; either is fine.
    EXPECT_EQ(sheet.popup_reward.Get() == nullptr || !sheet.popup_reward->isOpen, true);
    EXPECT_FALSE(sheet.action);
    EXPECT_EQ(server.RequestCount("/api/game/attend"), 0u) << "the event page sends no check-in";
}

}  // namespace
}  // namespace plumvale::test
