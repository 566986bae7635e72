// The image notice and banner against the loopback server: the configuration in both forms, one
// slide and one dot per entry, the record for the device language, once per run, hidden for a day,
// the decoded picture or a damaged one logged, and what a tap on a slide opens.
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LocalSaveDataManager.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalServices.h"
#include "engine/ui/Ui.h"
#include "net/LoadTicketCounter.h"
#include "startup/ImageBanner.h"
#include "startup/ImageNotice.h"
#include "startup/ImageNoticeItem.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/UIJumpProc.h"

namespace plumvale {
namespace {

using test::LoopbackServer;
using test::PumpUntil;
using test::ScriptedReply;

// The launching configuration puts this key into the request path, so it must stay the same as the
// one inside kConfigPath; otherwise the scripted reply is not found.
constexpr const char* kAppKey = "Ab28Hc60Qx94Kx45";
constexpr const char* kConfigPath = "/launching/v3.0/appkeys/Ab28Hc60Qx94Kx45/configurations";

/// The lit dot of a row, or -1.
int LitSpot(const PageSpots& spots) {
    // Returns the first lit dot, so a second one lit by mistake would go unnoticed here.
    for (std::size_t i = 0; i < spots.list_spots.size(); ++i) {
        if (spots.list_spots[i]->image_highlight->Enabled()) return static_cast<int>(i);
    }
    return -1;
}

// Takes the place of the real jump targets. Only shop jumps are recorded, the one kind these tests
// follow; the others simply report success.
class RecordingJumps final : public IUIJumpTargets {
public:
    std::vector<int> shop;
    bool OpenShopCategory(int index) override {
        shop.push_back(index);
        return true;
    }
    bool OpenGachaDefault() override { return true; }
    int GachaPageCount(std::string_view) override { return 1; }
    bool OpenGacha(std::string_view, int) override { return true; }
    bool OpenTheme() override { return true; }
};

class ImageNoticeTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
        services = engine::LocalServices::Install();
        // Needs the started server, as the base address comes from it.
        LaunchingConfiguration::Configure({server.BaseUrl(), kAppKey});
        UIJumpProc::SetTargets(jumps);
        // The clock reads `now` at each call, so a test moves time by changing that member,
        // without waiting.
        LocalSaveDataManager::Instance().SetClock([this] { return now; });
        std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/tests/engine/assets/pictures/rgba_4x2.png",
                         std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(picture.empty());
        server.Script("/img/a.png", ScriptedReply::Bytes(picture));
    }
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    /// A notice (or banner) with its content, slide template, snap view, dots and hide toggle.
    template <class Slides>
    Slides& Make() {
        // Builds what a scene would supply and wires it by hand. `spots` always points at the row
        // of the latest call, so a test that calls this twice sees the second one's dots.
        engine::Canvas& canvas = engine::test::MakeCanvas("Canvas");
        engine::RectTransform& frame = engine::test::MakeRect(canvas.GetGameObject(), "Notice", {0, 0}, {800, 400});
        engine::GameObject& object = frame.GetGameObject();
        // Starts invisible; the tests read an alpha of 1 as shown and 0 as hidden.
        object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        auto& scroll = object.AddComponent<engine::ScrollRect>();
        engine::RectTransform& content = engine::RectTransform::Create("Content", frame);
        scroll.content = content;
        auto& snap = object.AddComponent<engine::SnapScrollView>();
        engine::RawImage& picture = engine::test::MakeGraphic<engine::RawImage>(object, "Slide", {0, 0}, {800, 400});
        picture.GetGameObject().AddComponent<ImageNoticeItem>();
        // The template is kept inactive and outside the content object, so neither the view nor
        // the slide count includes it.
        picture.GetGameObject().SetActive(false);
        spots = &engine::GameObject::Create("Spots").AddComponent<PageSpots>();
        engine::GameObject& dot = engine::GameObject::Create("Dot");
        dot.AddComponent<Spot>().image_highlight = engine::test::MakeGraphic<engine::Image>(dot, "Lit", {0, 0}, {8, 8});
        dot.SetActive(false);
        spots->prefab_spot = dot;
        // Added after the canvas group, scroll rect and snap view, so that these are already on
        // the object when the component arrives.
        Slides& slides = object.AddComponent<Slides>();
        slides.tf_content = content.GetGameObject();
        slides.prefab_noticeitem = picture.GetGameObject();
        slides.scrollsnap = snap;
        slides.pagespots = *spots;
        // The hide toggle belongs to the notice alone; if constexpr keeps the assignment out of
        // the banner's instantiation.
        if constexpr (std::is_same_v<Slides, ImageNotice>) {
            slides.toggle_hide = engine::GameObject::Create("Hide").AddComponent<engine::Toggle>();
        }
        return slides;
    }

    std::string Entry(const std::string& key, const std::string& link) const {
        // Gives one entry of the list: a record under a language key or "default". Each entry
        // points at the same served picture, and the link may be empty.
        return "{\"" + key + "\":{\"imageurl\":\"" + server.BaseUrl() + "img/a.png\",\"link\":\"" + link + "\"}}";
    }
    void Reply(const std::string& body) { server.Script(kConfigPath, ScriptedReply::Bytes(body)); }

    std::vector<ImageNoticeItem*> Slides(ImageSlides& slides) const {
        std::vector<ImageNoticeItem*> out;
        for (engine::GameObject* child : slides.tf_content->Children()) {
            // A destroyed child stays in the list until the frame ends, so those are left out; the
            // others are returned in slide order.
            if (!child->IsPendingDestroy()) out.push_back(child->GetComponent<ImageNoticeItem>());
        }
        return out;
    }
    // No request in flight is also true before the first one starts, so the count has to be above
    // 0 as well. The in-flight check covers the pictures that follow the configuration.
    bool Settled() const { return server.RequestCount(kConfigPath) > 0 && engine::HttpClient::InFlight() == 0; }

    LoopbackServer server;
    /// The served picture: 4 x 2 pixels with transparent ones.
    std::string picture;
    engine::LocalServices services;
    std::shared_ptr<RecordingJumps> jumps = std::make_shared<RecordingJumps>();
    PageSpots* spots = nullptr;
    // A fixed moment, 20000 whole days after the epoch, makes the hide period independent of the
    // real clock.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
};

TEST_F(ImageNoticeTest, ThreeEntriesInEitherFormGiveThreeSlidesAndThreeDots) {
    const std::string list = "[" + Entry("default", "UIJump://Shop/2") + "," +
                             Entry("default", "https://www.example/") + "," + Entry("default", "") + "]";
    std::string quoted;
    // Escapes each quote, which turns the list into the content of a JSON string. The loop below
    // then serves it once as an array and once as text that holds the array.
    for (char c : list) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    for (const std::string& body : {"{\"launching\":" + list + "}", "{\"launching\":\"" + quoted + "\"}"}) {
        ImageNotice& notice = Make<ImageNotice>();
        Reply(body);
        // Without this the second round would count the first round's request and Settled could
        // hold before anything was fetched.
        server.ClearRequests();
        notice.ForceOpen();
        // The ticket is taken at once on opening and has to be given back by the time the slides
        // are shown, on failure too.
        EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 1u);
        ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); })) << body;
        EXPECT_EQ(Slides(notice).size(), 3u) << body;
        EXPECT_EQ(static_cast<int>(spots->list_spots.size()), 3);
        EXPECT_EQ(LitSpot(*spots), 0);
        EXPECT_EQ(notice.cg()->Alpha(), 1.0f);
        EXPECT_FALSE(notice.toggle_hide->IsOn());
        EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u);
        const engine::RawImage* shown = Slides(notice)[0]->RawImageOf();
        EXPECT_EQ(shown->Alpha(), 1.0f);
        ASSERT_NE(shown->texture, nullptr);
        EXPECT_EQ(shown->texture->width, 4);
        EXPECT_EQ(shown->texture->height, 2);
        // The picture has transparent pixels, so decoding must yield a mask besides the size of 4
        // x 2.
        EXPECT_NE(shown->texture->alphaMask, nullptr);
        engine::Destroy(notice.GetGameObject());
        // Completes the deferred destruction before the next round builds its own notice.
        Step();
    }
}

TEST_F(ImageNoticeTest, TheDeviceLanguageOrDefaultPicksTheRecord) {
    ImageNotice& notice = Make<ImageNotice>();
    const std::string korean = "{\"Korean\":{\"imageurl\":\"" + server.BaseUrl() +
                               "img/ko.png\",\"link\":\"\"},\"default\":{\"imageurl\":\"" + server.BaseUrl() +
                               "img/a.png\",\"link\":\"\"}}";
    // The first entry offers Korean and default, the second only Korean, so one test covers both
    // the fallback and the entry that drops out.
    Reply("{\"launching\":[" + korean + "," + Entry("Korean", "") + "]}");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    // English device: "default" of the first entry; the second has neither and is left out.
    ASSERT_EQ(Slides(notice).size(), 1u);
    EXPECT_EQ(Slides(notice)[0]->curdata->imageurl, server.BaseUrl() + "img/a.png");
    EXPECT_EQ(static_cast<int>(spots->list_spots.size()), 1);
    // The record that was passed over must not cost a download.
    EXPECT_EQ(server.RequestCount("/img/ko.png"), 0u);
}

TEST_F(ImageNoticeTest, ADamagedPictureIsLoggedAndItsSlideStaysTransparent) {
    ImageNotice& notice = Make<ImageNotice>();
    // Half of the file keeps a valid beginning but breaks off, so the error arises while decoding
    // and not while fetching.
    server.Script("/img/a.png", ScriptedReply::Bytes(picture.substr(0, picture.size() / 2)));
    Reply("{\"launching\":[" + Entry("default", "") + "]}");
    ExpectError("[ImageNotice] Cannot show " + server.BaseUrl() + "img/a.png: a damaged PNG picture: ");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    // The slide is still there: a bad picture costs its image, not its place among the slides.
    ASSERT_EQ(Slides(notice).size(), 1u);
    const engine::RawImage* slide = Slides(notice)[0]->RawImageOf();
    EXPECT_EQ(slide->Alpha(), 0.0f);
    EXPECT_EQ(slide->texture, nullptr);
}

TEST_F(ImageNoticeTest, ShownOncePerRunAlsoAfterAFailedFetch) {
    ImageNotice& notice = Make<ImageNotice>();
    server.Script(kConfigPath, ScriptedReply::Bytes("", 500));
    notice.Open();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    EXPECT_EQ(notice.cg()->Alpha(), 0.0f);
    EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u);
    // The failed attempt still used up this run's showing.
    EXPECT_TRUE(ImageNotice::first());

    // A good configuration is now in place, so only the once-per-run rule can keep the second Open
    // from showing it.
    Reply("{\"launching\":[" + Entry("default", "") + "]}");
    notice.Open();
    test::PumpFrames(10);
    EXPECT_EQ(server.RequestCount(kConfigPath), 1u);
    EXPECT_EQ(notice.cg()->Alpha(), 0.0f);
}

TEST_F(ImageNoticeTest, MalformedConfigurationShowsNothing) {
    ImageNotice& notice = Make<ImageNotice>();
    // The JSON breaks off in the middle of a record; the notice must stay hidden and still return
    // its ticket.
    Reply("{\"launching\":[{\"default\":");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    EXPECT_EQ(notice.cg()->Alpha(), 0.0f);
    EXPECT_TRUE(Slides(notice).empty());
    EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u);
}

TEST_F(ImageNoticeTest, TheHideToggleHidesItForADayButForceOpenStillShowsIt) {
    ImageNotice& notice = Make<ImageNotice>();
    Reply("{\"launching\":[" + Entry("default", "") + "]}");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    ASSERT_EQ(notice.cg()->Alpha(), 1.0f);
    // The toggle alone hides nothing; its state takes effect in Close, which saves the time.
    notice.toggle_hide->SetIsOn(true);
    notice.Close();
    EXPECT_EQ(notice.cg()->Alpha(), 0.0f);
    // The dots are gone at once, but the slides are destroyed at the end of the frame and need the
    // step below.
    EXPECT_EQ(static_cast<int>(spots->list_spots.size()), 0);
    Step();
    EXPECT_TRUE(Slides(notice).empty());

    now += std::chrono::hours(23);
    server.ClearRequests();
    notice.Open();
    test::PumpFrames(10);
    // While hidden, Open does not even ask for the configuration, and it leaves the run's one
    // showing unused.
    EXPECT_EQ(server.RequestCount(kConfigPath), 0u);
    EXPECT_FALSE(ImageNotice::first());

    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    EXPECT_EQ(notice.cg()->Alpha(), 1.0f);
    notice.Close();  // the toggle went off when it was shown

    // 23 + 2 = 25 hours after hiding, so the day is over. The second Close did not start a new
    // one, as the toggle was off by then.
    now += std::chrono::hours(2);
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_ImageNoticeHide());
}

TEST_F(ImageNoticeTest, AShopLinkJumpsAndClosesAWebLinkOpensTheWebViewAndStays) {
    ImageNotice& notice = Make<ImageNotice>();
    Reply("{\"launching\":[" + Entry("default", "https://www.example/news") + "," +
          Entry("default", "UIJump://Shop/2") + "]}");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    std::vector<ImageNoticeItem*> slides = Slides(notice);
    ASSERT_EQ(slides.size(), 2u);

    // A web link leaves the notice up behind the web view and does not reach the jump targets.
    slides[0]->OnClick();
    EXPECT_EQ(services.platform->Recorded().webViewUrls, std::vector<std::string>{"https://www.example/news"});
    EXPECT_EQ(notice.cg()->Alpha(), 1.0f);
    EXPECT_TRUE(jumps->shop.empty());

    slides[1]->OnClick();
    // The 2 at the end of the link arrives as the category index, exactly once.
    EXPECT_EQ(jumps->shop, std::vector<int>{2});
    EXPECT_EQ(notice.cg()->Alpha(), 0.0f);
    EXPECT_EQ(services.platform->Recorded().webViewUrls.size(), 1u);
}

TEST_F(ImageNoticeTest, SlidesAdvanceEveryFourAndAHalfSecondsOfGameTime) {
    ImageNotice& notice = Make<ImageNotice>();
    // Make leaves this callback unbound. It is bound here because the lit dot follows the page
    // through OnChangeSlideIndex.
    notice.scrollsnap->onPageSettled.Bind("OnChangeSlideIndex",
                                          [&notice](int page) { notice.OnChangeSlideIndex(page); });
    Reply("{\"launching\":[" + Entry("default", "") + "," + Entry("default", "") + "]}");
    notice.ForceOpen();
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    Step();
    EXPECT_EQ(notice.scrollsnap->CurrentPage(), 0);
    EXPECT_EQ(LitSpot(*spots), 0);
    // Just short of the 4.5 s interval, so the first page must still be showing.
    StepFor(4.25);
    EXPECT_EQ(notice.scrollsnap->CurrentPage(), 0);
    // The first 0.25 s completes the 4.5 s; the second 0.25 s and one small step more leave the
    // scroll time to settle on the next page.
    StepFor(0.25 + 0.25 + 1.0 / 32.0);
    EXPECT_EQ(notice.scrollsnap->CurrentPage(), 1);
    EXPECT_EQ(LitSpot(*spots), 1);
}

TEST_F(ImageNoticeTest, ABannerWithoutEntriesRemovesItself) {
    // Nothing opens the banner: it asks for the configuration by itself once frames run.
    ImageBanner& banner = Make<ImageBanner>();
    // The Ref turns null when the object is destroyed, whereas `banner` must not be used after
    // that.
    engine::Ref<engine::GameObject> object = banner.GetGameObject();
    Reply("{\"launching\":[]}");
    ASSERT_TRUE(PumpUntil(400, [&] { return Settled(); }));
    Step();
    EXPECT_EQ(object.Get(), nullptr);
}

}  // namespace
}  // namespace plumvale
