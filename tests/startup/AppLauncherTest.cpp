// The launch sequence in the launcher scene, from cold start to the lobby: against the
// development server for the whole road, and against the scripted loopback server for its stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/ClientRun.h"
#include "app/dev_server/DevServer.h"
#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/services/LocalServices.h"
#include "engine/services/PlatformSdk.h"
#include "engine/text/Localization.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSpace.h"
#include "gamedata/tables/GameDataManager.h"
#include "gamedata/tables/PlatformSettings.h"
#include "player/UserDataManager.h"
#include "protocol/MessageIo.h"
#include "startup/AdmobManager.h"
#include "startup/AppLauncher.h"
#include "startup/LauncherScene.h"
#include "startup/LaunchingConfiguration.h"
#include "startup/NotificationManager.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/fixture/EngineTest.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/BGMManager.h"
#include "ui/MessageBox.h"

namespace plumvale::test {
namespace {

// The frame budget of each wait in these tests. A wait ends as soon as its condition holds, so a
// large budget costs time only when something is stuck, and then the surrounding assertion fails.
constexpr int kFrames = 600;

/// Counts the push-consent popup's openings, in the event log.
class RecordingPushPopup final : public IPushAgreePopup {
public:
    // Keeps a reference to the fixture's log, not a copy, so the openings fall in sequence with
    // the steps and requests. The log has to outlive the popup.
    explicit RecordingPushPopup(std::vector<std::string>& log) : log_(log) {}
    void Open() override { log_.push_back("push popup"); }

private:
    std::vector<std::string>& log_;
};

/// The launcher scene on the local platform stand-ins, pointed at a server on loopback. Every
/// launcher step, request path and popup opening lands in `events` in the order it happened.
class LauncherTest : public engine::test::EngineTest {
protected:
    // The platform answers are only stored here; Launch copies them into the services. A test
    // therefore changes `platform` before it calls Launch. The defaults describe a returning guest
    // with an allowed status, which takes the silent login.
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiEventSystem::Start();
        AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue");
        platform.launching.status = 200;
        platform.lastProvider = "guest";
        platform.userId = "player-1";
        platform.accessToken = "token-1";
        // Installed before any launch so that the first request is already logged. The callback
        // captures the fixture and appends to the same list as the steps.
        engine::HttpClient::SetRequestObserver([this](const engine::HttpRequest& request) {
            // The search for the slash starts at index 7, the length of the scheme prefix, and so
            // skips the two slashes inside it. What remains is the path with its query.
            std::string path = request.url.substr(request.url.find('/', std::string("http://").size()));
            // The query is cut off, so "/api/auth/?x=1" is logged as "request /api/auth/". Without
            // a question mark find returns npos and substr keeps the whole path.
            events.push_back("request " + path.substr(0, path.find('?')));
        });
    }

    /// Installs the services and loads the launcher scene; the launcher starts on the next frame.
    void Launch(const std::string& server) {
        // The server address goes into this copy, so `platform` keeps just what the test set and
        // can serve a further launch.
        engine::LocalServices::Settings settings;
        settings.platform = platform;
        settings.platform.launching.serverAddress = server;
        services = engine::LocalServices::Install(settings);
        // The folder is appended directly, so `server` must end in a slash, as BaseUrl does.
        engine::Assets::SetRemote(server + "content/", DataDir() / "AssetCache");
        LauncherSceneSettings scene;
        scene.applicationVersion = "1.2.3";
        // Copied at this point: a test or fixture that wants other labels has to change them
        // before Launch.
        scene.assetLabels = labels;
        scene.pushAgreePopup = std::make_shared<RecordingPushPopup>(events);
        // The scene is registered under its name first; LoadScene below looks it up by that name.
        RegisterLauncherScene(GetEngine(), scene);
        ASSERT_TRUE(GetEngine().LoadScene(kLauncherScene));
        launcher = GetEngine().FindObjectOfType<AppLauncher>();
        ASSERT_NE(launcher, nullptr);
        // Hooked up between the load and the launcher's first frame, so even the earliest step,
        // Language, is logged.
        launcher->onStep = [this](std::string_view step) { events.push_back(std::string(step)); };
        // The reason is kept, but the tests ask only whether there is one: a value means that the
        // launcher has stopped for good.
        launcher->onDeadEnd = [this](std::string_view reason) { deadEnd = std::string(reason); };
        client::PointSampleVideosAt(server);
    }

    // Looks at the whole log, so a step stays reached until the log is cleared. For a step that
    // may happen twice, compare Count instead.
    bool Reached(std::string_view step) const { return std::find(events.begin(), events.end(), step) != events.end(); }
    // Returns at once when the step is already in the log; it does not wait for a new occurrence.
    bool PumpTo(std::string_view step) {
        return PumpUntil(kFrames, [&] { return Reached(step); });
    }
    // Compares whole entries, not prefixes, so a request must be given with its full path, such as
    // "request /api/auth/".
    int Count(std::string_view entry) const {
        return static_cast<int>(std::count(events.begin(), events.end(), entry));
    }
    /// Whether `sequence` occurs in `events` in this order (others may lie between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& sequence) const {
        auto at = events.begin();
        // One forward pass: each search starts where the last match ended. With the log A, B, A
        // the sequence A, A matches, but B, A, B fails at the second B.
        for (const std::string& entry : sequence) {
            at = std::find(at, events.end(), entry);
            if (at == events.end()) return ::testing::AssertionFailure() << "missing or out of order: " << entry;
            // Steps past the match, so an entry listed twice needs two separate events.
            ++at;
        }
        return ::testing::AssertionSuccess();
    }

    /// A tap at the centre of the screen, as a player's finger would give it.
    void TapScreen() {
        const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
        // Down and up are posted together, without a frame between them. The caller has to pump
        // frames afterwards before it can see what the tap did.
        engine::Input::Post(engine::InputEvent::PointerDown(centre));
        engine::Input::Post(engine::InputEvent::PointerUp(centre));
    }
    /// A tap at the centre of the named object.
    void TapObject(std::string_view name) {
        engine::GameObject* object = GetEngine().Find(name);
        // A failed assertion returns from this helper alone; the calling test goes on and then
        // fails at its own wait.
        ASSERT_NE(object, nullptr) << name;
        // The position is worked out when called, so the object should be at its final place and
        // size. A button still popping in from scale 0 is not ready for a tap.
        const engine::Vector2 at = engine::UiSpace::ScreenCenterOf(*object->GetComponent<engine::RectTransform>());
        engine::Input::Post(engine::InputEvent::PointerDown(at));
        engine::Input::Post(engine::InputEvent::PointerUp(at));
    }
    // The null check allows polling from the first frame. It reads through `launcher`, so it must
    // not be called once the lobby has replaced the launcher scene.
    bool TouchPanelOpen() { return launcher->touchStart.Get() != nullptr && launcher->touchStart.Get()->IsOpen(); }

    engine::LocalPlatformSdk& Sdk() { return *services.platform; }

    engine::LocalPlatformSdk::Settings platform;
    // With one label the launch asks a download question for the labels; LauncherStopsTest empties
    // the list to avoid it.
    std::vector<std::string> labels = {"Voice"};
    engine::LocalServices services;
    // Set by Launch and not owned. The object goes away with its scene, so the pointer is valid
    // only until the lobby is loaded.
    AppLauncher* launcher = nullptr;
    std::vector<std::string> events;
    // Empty as long as the launcher has not given up, which tells a stop apart from a launch that
    // is still under way.
    std::optional<std::string> deadEnd;
};

/// Against the development server with the sample data.
class LauncherDevServerTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        std::string error;
        // The server must be running before a test calls Launch, because Launch takes the address
        // from BaseUrl.
        ASSERT_TRUE(server.Start(&error)) << error;
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the server first, then the engine.
        server.Stop();
        LauncherTest::TearDown();
    }

    devserver::DevServer server{{"127.0.0.1", 0, std::string(PLUMVALE_SOURCE_DIR) + "/data", nullptr}};
};

TEST_F(LauncherDevServerTest, ColdStartToTheLobbyInOrder) {
    Launch(server.BaseUrl());
    // The labels' and the videos' download questions.
    for (int question = 0; question < 2; ++question) {
        ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); })) << "question " << question;
        // Saying yes lets the downloads run; the requests for the voice file and the video further
        // down depend on it.
        ASSERT_TRUE(DialogReader::Answer(true));
    }
    ASSERT_TRUE(PumpTo("TouchStart"));
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return TouchPanelOpen(); }));
    // Nothing of the server's player before the tap.
    EXPECT_EQ(Count("request /api/auth/"), 0);
    // The tables are loaded before the tap, while the player's own data must wait for the
    // authorization.
    EXPECT_NE(GameDataManager::Instance()->Sheetdata(), nullptr);
    EXPECT_EQ(Count("push popup"), 1);

    TapScreen();
    // Waits on the scene's name and not on the launcher, which is destroyed with its scene.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return GetEngine().ActiveScene().Name() == "Lobby"; }));

    // Steps, requests and the popup share one log, so this also checks that each request falls
    // inside its step: the content and video requests between ContentUpdate and PushConsent, the
    // authorization after the tap.
    EXPECT_TRUE(InOrder({"Language",
                         "Analytics",
                         "Music",
                         "Display",
                         "PlatformInit",
                         "Advertising",
                         "AutoLogin",
                         "Terms",
                         "ContentUpdate",
                         "request /content/release/Voice/hero_bramble/Spawn.json",
                         "request /videos/opening.json",
                         "request /videos/Opening.mp4",
                         "PushConsent",
                         "push popup",
                         "LoadData",
                         "TouchStart",
                         "Authorization",
                         "request /api/auth/",
                         "UserInfo",
                         "request /api/game/user/info",
                         "UserData",
                         "Notifications",
                         "LoadLobby"}));
    // The last provider is known, so AutoLogin succeeds silently and the login panel is not
    // needed.
    EXPECT_FALSE(Reached("LoginButtons"));
    EXPECT_FALSE(deadEnd.has_value());
    // What the steps did.
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Korean");
    EXPECT_GT(services.analytics->DependencyChecks(), 0);
    EXPECT_EQ(BGMManager::Instance()->Source().Clip().name, "Ingame_Resources/Sound/BGM/BGM_WorldTree_Day.wav");
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::VSyncCount(), 0);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);
    ASSERT_EQ(Sdk().Recorded().logins.size(), 1u);
    EXPECT_EQ(Sdk().Recorded().logins[0].provider, "guest");
    EXPECT_TRUE(Sdk().Recorded().logins[0].silent);
    EXPECT_EQ(Sdk().Recorded().termsViews, 1);
    EXPECT_EQ(services.ads->Recorded().initializations, 1);
    // The log shows that the video was requested; this shows that it also reached the disk.
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "Videos" / "Opening.mp4"));
    // The name comes from the server's sample player, so the reply to the user info request was
    // really taken over.
    EXPECT_EQ(UserDataManager::Instance().nickname.ValueOrEmpty(), "Wanderer");
    EXPECT_NE(NotificationManager::Instance(), nullptr);
    EXPECT_EQ(GetEngine().FindObjectOfType<AppLauncher>(), nullptr);
}

/// Against the scripted loopback server: the replies each test needs, 404 for the rest (so the
/// video records are skipped), and no content labels to download.
class LauncherStopsTest : public LauncherTest {
protected:
    // Prepares a launch that would reach the lobby: both replies say SUCCEED. Each test then
    // spoils one thing, through `platform` or a one-time reply, and checks where the launcher
    // stops.
    void SetUp() override {
        LauncherTest::SetUp();
        ASSERT_TRUE(server.Start());
        labels.clear();
        pt::PtStringResp granted;
        granted.set_code(pt::SUCCEED);
        granted.set_value("server-token");
        // A standing reply, used for each request to the path. ScriptOnce takes precedence for one
        // request, after which this one answers again.
        server.Script("/api/auth/", ScriptedReply::Bytes(granted.SerializeAsString()));
        pt::PtUserResp player;
        player.set_code(pt::SUCCEED);
        // Marks the reply as carrying all the sections the launcher asks for, although only the
        // nickname is filled in.
        player.set_contain(AppLauncher::kAllUserSections);
        player.mutable_info()->set_nick("Scripted");
        server.Script("/api/game/user/info", ScriptedReply::Bytes(player.SerializeAsString()));
    }
    void TearDown() override {
        server.Stop();
        LauncherTest::TearDown();
    }

    /// Launches and pumps until the touch-to-start panel is open.
    void ToTouchPanel() {
        Launch(server.BaseUrl());
        ASSERT_TRUE(PumpTo("TouchStart"));
        // The step is logged before the panel can take a tap, so reaching TouchStart is not enough
        // and the panel itself is awaited.
        ASSERT_TRUE(PumpUntil(kFrames, [&] { return TouchPanelOpen(); }));
    }

    LoopbackServer server;
};

TEST_F(LauncherStopsTest, BlockedStatusNeverReachesLoginAndShowsItInTheVersionLine) {
    // Set before Launch, which copies the platform settings.
    platform.launching.status = 301;
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return deadEnd.has_value(); }));
    // Ten more frames give a launcher that wrongly carried on the time to show it; without them
    // the checks for absent steps would prove little.
    PumpFrames(10);
    EXPECT_EQ(launcher->txt_version.Get()->text, "Ver. 1.2.3 - 301");
    EXPECT_TRUE(Sdk().Recorded().logins.empty());
    EXPECT_FALSE(Reached("AutoLogin"));
    // The wrapper's block box, whose button quits.
    ASSERT_TRUE(DialogReader::IsShowing());
    ASSERT_TRUE(DialogReader::Answer(true));
    EXPECT_TRUE(PumpUntil(kFrames, [] { return engine::Application::IsQuitRequested(); }));
}

// Runs four launches in one test. 202 and 203 carry on to the login, while 201 and 300 end in a
// dead end; in all four the version line shows the status.
TEST_F(LauncherStopsTest, StatusesThatGoOnAndStatusesThatAskForAnUpdate) {
    struct Case {
        int status;
        int initializeError;
        const char* version;
        bool goesOn;
    };
    const Case cases[] = {
        {202, 0, "Ver. 1.2.3 - 202", true},
        {203, 0, "Ver. 1.2.3 - 203", true},
        {201, 0, "Ver. 1.2.3 - 201", false},
        {300, 0, "Ver. 1.2.3 - 300", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // The log and the dead end outlive a launch, so they are emptied for each case. Otherwise
        // "Terms" from the 202 case would end the wait of the 203 case at once.
        events.clear();
        deadEnd.reset();
        platform.launching.status = c.status;
        platform.initializeError = c.initializeError;
        // Each launch installs new services and loads the scene again, which also points
        // `launcher` at the new object.
        Launch(server.BaseUrl());
        // Terms follows AutoLogin, so whichever condition ends the wait, it is settled by then
        // whether AutoLogin ran.
        ASSERT_TRUE(PumpUntil(kFrames, [&] { return deadEnd.has_value() || Reached("Terms"); }));
        EXPECT_EQ(launcher->txt_version.Get()->text, c.version);
        EXPECT_EQ(Reached("AutoLogin"), c.goesOn);
        EXPECT_EQ(deadEnd.has_value(), !c.goesOn);
        // Closes whatever box the wrapper showed, without answering it.
    }
}

TEST_F(LauncherStopsTest, TheCataloguesPlatformSettingsReachTheSdkTheUpdateDialogAndTheOtherServices) {
    // 201 asks for an update and stops, which keeps the launcher scene loaded for the checks
    // below, including the direct call to OnClickOpenCafe.
    platform.launching.status = 201;
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return deadEnd.has_value(); }));
    const std::shared_ptr<PlatformSettings> settings = PlatformSettings::Load();
    ASSERT_NE(settings, nullptr);
    // Checked first because the comparisons below would also hold if both sides were empty.
    for (const std::string* value :
         {&settings->appId, &settings->loggerAppKey, &settings->storeUrl, &settings->adRewardUnitId,
          &settings->launchingAddress, &settings->launchingAppKey, &settings->cafeUrl}) {
        EXPECT_FALSE(value->empty());
    }
    ASSERT_EQ(Sdk().Recorded().initializations.size(), 1u);
    const engine::SdkConfiguration& configuration = Sdk().Recorded().initializations.front();
    EXPECT_EQ(configuration.appId, settings->appId);
    EXPECT_EQ(configuration.appVersion, "1.2.3");
    EXPECT_TRUE(Sdk().Recorded().loggerInitialized);
    // The update dialog opens the store page and the launcher stays.
    ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); }));
    ASSERT_TRUE(DialogReader::Answer(true));
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(services.device->OpenedUrls(), std::vector<std::string>{settings->storeUrl});
    // Unlike the block box, whose button quits, the update box leaves the application running.
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    EXPECT_EQ(AdmobManager::Instance().adRewardUnitId, settings->adRewardUnitId);
    EXPECT_EQ(LaunchingConfiguration::Settings().baseAddress, settings->launchingAddress);
    EXPECT_EQ(LaunchingConfiguration::Settings().appKey, settings->launchingAppKey);
    launcher->OnClickOpenCafe();
    EXPECT_EQ(Sdk().Recorded().webViewUrls, std::vector<std::string>{settings->cafeUrl});
}

TEST_F(LauncherStopsTest, FailedInitialisationShowsStatus0AndStops) {
    // The launching status is still 200 from SetUp, but a failed initialisation does not deliver
    // it: the version line reads 0, and no box is shown.
    platform.initializeError = 5;
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return deadEnd.has_value(); }));
    PumpFrames(10);
    EXPECT_EQ(launcher->txt_version.Get()->text, "Ver. 1.2.3 - 0");
    EXPECT_FALSE(Reached("AutoLogin"));
    EXPECT_FALSE(DialogReader::IsShowing());
}

TEST_F(LauncherStopsTest, FailedAuthorizationKeepsTheTouchPanelAndTheNextTapAsksAgain) {
    pt::PtStringResp refused;
    refused.set_code(pt::LimitOver);
    // Only the first authorization is refused; the second tap gets the standing SUCCEED reply from
    // SetUp.
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(refused.SerializeAsString()));
    // Announced before the launch because the refusal is logged as an error during it.
    ExpectError("LimitOver");
    ToTouchPanel();

    TapScreen();
    ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); }));
    EXPECT_EQ(server.RequestCount("/api/auth/"), 1u);
    EXPECT_EQ(server.RequestCount("/api/game/user/info"), 0u);
    EXPECT_FALSE(Reached("UserInfo"));
    ASSERT_TRUE(DialogReader::Answer(true));
    // Both conditions matter: a tap sent while the box is still up would land on the box and not
    // on the panel.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return !DialogReader::IsShowing() && TouchPanelOpen(); }));

    TapScreen();
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return GetEngine().ActiveScene().Name() == "Lobby"; }));
    // One refused and one granted request: the repeat comes from the second tap and not from an
    // automatic retry.
    EXPECT_EQ(server.RequestCount("/api/auth/"), 2u);
    EXPECT_EQ(UserDataManager::Instance().nickname.ValueOrEmpty(), "Scripted");
}

TEST_F(LauncherStopsTest, TheOverlayStopsASecondTapWhileTheAuthorizationIsOut) {
    ToTouchPanel();
    pt::PtStringResp granted;
    granted.set_code(pt::SUCCEED);
    granted.set_value("server-token");
    // A held reply keeps the authorization open for as long as the test wants, so the second tap
    // surely falls within it.
    server.ScriptOnce("/api/auth/", ScriptedReply::Held(granted.SerializeAsString()));
    TapScreen();
    // Waits until the request has arrived at the server; tapping earlier would test two quick taps
    // instead of a tap during the wait.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return server.HeldCount() == 1; }));
    TapScreen();
    PumpFrames(5);
    EXPECT_EQ(server.RequestCount("/api/auth/"), 1u);
    // Lets the held reply go. The launch then completes with the one request, and the later checks
    // show that the second tap was dropped, not queued.
    server.Release("/api/auth/");
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return GetEngine().ActiveScene().Name() == "Lobby"; }));
    EXPECT_EQ(server.RequestCount("/api/auth/"), 1u);
    EXPECT_EQ(Count("Authorization"), 1);
}

TEST_F(LauncherStopsTest, ExpiredTokenOnTheAuthorizationDoesNotAdvance) {
    pt::PtStringResp expired;
    expired.set_code(pt::TokenExpired);
    server.ScriptOnce("/api/auth/", ScriptedReply::Bytes(expired.SerializeAsString()));
    ExpectError("TokenExpired");
    ToTouchPanel();
    TapScreen();
    ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); }));
    // The box is left unanswered here. The frames show that an expired token leads neither to a
    // second authorization nor to the user info by itself.
    PumpFrames(10);
    EXPECT_EQ(server.RequestCount("/api/auth/"), 1u);
    EXPECT_EQ(server.RequestCount("/api/game/user/info"), 0u);
    EXPECT_FALSE(Reached("UserInfo"));
    EXPECT_TRUE(TouchPanelOpen());
}

TEST_F(LauncherStopsTest, EmptyPlatformTokenMakesTapsDoNothing) {
    platform.accessToken = "";
    // The empty token does not hinder the launch; it matters only at the tap.
    ToTouchPanel();
    for (int tap = 0; tap < 2; ++tap) {
        TapScreen();
        PumpFrames(10);
    }
    // Each tap does start the Authorization step, so the log holds it twice, but the step ends
    // before a request goes out and leaves the panel open for the next tap.
    EXPECT_EQ(Count("Authorization"), 2);
    EXPECT_EQ(server.RequestCount("/api/auth/"), 0u);
    EXPECT_TRUE(TouchPanelOpen());
}

TEST_F(LauncherStopsTest, RefusedTermsStopBeforeTheContentUpdate) {
    platform.termsViewError = 4;
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return deadEnd.has_value(); }));
    PumpFrames(10);
    // The step is logged when it begins, so Terms appears even though the player refused;
    // ContentUpdate is what must not follow.
    EXPECT_TRUE(Reached("Terms"));
    EXPECT_FALSE(Reached("ContentUpdate"));
}

TEST_F(LauncherStopsTest, NoLastProviderPopsTheButtonsInAndTheGuestButtonAsksFirst) {
    // Without a last provider there is nothing to log in with silently, so the launcher shows the
    // buttons.
    platform.lastProvider = "";
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpTo("LoginButtons"));
    LoginBtns& buttons = *launcher->loginBtns.Get();
    engine::GameObject& google = *buttons.btn_google.Get();
    engine::GameObject& guest = *buttons.btn_guest.Get();
    // All three start at scale 0 and pop in one after another.
    EXPECT_EQ(google.GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(guest.GetTransform().LocalScale().x, 0.0f);
    engine::GameObject& facebook = *buttons.btn_facebook.Get();
    // The frame on which each button has fully popped in: first after 0.15 s, then in order.
    const double opened = engine::Time::UnscaledTime();
    // -1 marks a button that has not finished yet, so each time is written once, on the first
    // frame at full scale.
    std::vector<double> popped(3, -1.0);
    ASSERT_TRUE(PumpUntil(kFrames, [&] {
        engine::GameObject* order[] = {&google, &facebook, &guest};
        for (int i = 0; i < 3; ++i) {
            // The exact comparison works because the pop-in ends on precisely 1; any earlier frame
            // counts as unfinished.
            if (popped[i] < 0.0 && order[i]->GetTransform().LocalScale().x == 1.0f) {
                popped[i] = engine::Time::UnscaledTime() - opened;
            }
        }
        // The guest button comes last, so its time ends the wait. If it overtook another, that one
        // would still read -1 and the comparisons below would fail.
        return popped[2] >= 0.0;
    }));
    // The earliest possible finish is the 0.15 s delay plus the duration of one pop-in; the 1e-6
    // absorbs rounding.
    EXPECT_GE(popped[0], 0.15 + buttons.Directing()->speed - 1e-6);
    EXPECT_LT(popped[0], popped[1]);
    EXPECT_LT(popped[1], popped[2]);
    EXPECT_TRUE(buttons.IsOpen());
    EXPECT_TRUE(Sdk().Recorded().logins.empty());

    // The guest button asks first; no leaves the buttons.
    TapObject("btn_guest");
    ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); }));
    auto question = DialogReader::Read();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->buttons.size(), 2u);
    // Before the static data loads, the dialog reads the client's own system terms.
    EXPECT_EQ(question->title, engine::Localization::GetTranslation("SystemAlert/Title"));
    EXPECT_FALSE(question->title.empty());
    EXPECT_EQ(question->text, engine::Localization::GetTranslation("SystemAlert/GuestAlertDesc"));
    EXPECT_FALSE(question->text.empty());
    EXPECT_FALSE(question->buttons[0].label.empty());
    EXPECT_TRUE(Sdk().Recorded().logins.empty());
    ASSERT_TRUE(DialogReader::Answer(false));
    // The frames give a login wrongly started by "no" time to be recorded.
    PumpFrames(20);
    EXPECT_TRUE(Sdk().Recorded().logins.empty());
    EXPECT_TRUE(buttons.IsOpen());

    // Yes logs in as guest.
    TapObject("btn_guest");
    ASSERT_TRUE(PumpUntil(kFrames, [] { return DialogReader::IsShowing(); }));
    ASSERT_TRUE(DialogReader::Answer(true));
    ASSERT_TRUE(PumpTo("Terms"));
    ASSERT_EQ(Sdk().Recorded().logins.size(), 1u);
    EXPECT_EQ(Sdk().Recorded().logins[0].provider, "guest");
    // A login by button is not silent, in contrast to the automatic one on a cold start.
    EXPECT_FALSE(Sdk().Recorded().logins[0].silent);
}

TEST_F(LauncherStopsTest, GoogleLogsInAtOnceAndAFailedLoginReopensTheButtons) {
    platform.lastProvider = "";
    // Every login of this launch fails, so the test ends at the reopened buttons.
    platform.loginError = 12;
    Launch(server.BaseUrl());
    ASSERT_TRUE(PumpTo("LoginButtons"));
    engine::GameObject& google = *launcher->loginBtns.Get()->btn_google.Get();
    // The guest button is the last to pop in, so at its full scale the google button can be tapped
    // too.
    ASSERT_TRUE(PumpUntil(
        kFrames, [&] { return launcher->loginBtns.Get()->btn_guest.Get()->GetTransform().LocalScale().x == 1.0f; }));

    TapObject("btn_google");
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return Sdk().Recorded().logins.size() == 1; }));
    EXPECT_EQ(Sdk().Recorded().logins[0].provider, "google");
    // Two buttons would mean the guest question. A box with another number of buttons is let
    // through, since the failed login may show one.
    EXPECT_FALSE(DialogReader::IsShowing() && DialogReader::Read()->buttons.size() == 2u);
    // The failure reopens the panel and replays the pop-in from scale 0.
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return Count("LoginButtons") == 2; }));
    EXPECT_EQ(google.GetTransform().LocalScale().x, 0.0f);
    ASSERT_TRUE(PumpUntil(kFrames, [&] { return google.GetTransform().LocalScale().x == 1.0f; }));
}

}  // namespace
}  // namespace plumvale::test
