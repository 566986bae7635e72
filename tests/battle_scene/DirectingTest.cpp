// Stage directing: the graphs as data, the change between rounds by each level, the kept end
// callback, and battle scripts holding board input with the overlay ticket given back.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "battle_scene/DirectingGraph.h"
#include "battle_scene/DirectingManager.h"
#include "battle_scene/InGameRayCaster.h"
#include "battle_view/ScreenTransitioner.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/story/StoryEngine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEventSystem.h"
#include "player/UserDataManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/UINetworkLoadScreen.h"

namespace battle_scene_test {
namespace {

using plumvale::DirectingManager;
using plumvale::eDirectingType;
using plumvale::InGameRayCaster;
using plumvale::StageDatas::RoundResources;
using Level = RoundResources::eDirectLevel;

/// A directed object that records the types of the "PlayDirecting" messages it gets.
class DirectedProbe final : public engine::Component {
public:
    // The types in the order they arrived, with the unscaled time of arrival, so a test can
    // measure delays in real seconds whatever the time scale is.
    std::vector<std::pair<eDirectingType, double>> played;
    int resets = 0;

protected:
    // Listens from the moment it wakes. any_cast throws if a sender puts another type into the
    // argument, so the probe also holds senders to eDirectingType.
    void Awake() override {
        RegisterMessage("PlayDirecting", [this](const std::any& argument) {
            played.emplace_back(std::any_cast<eDirectingType>(argument), engine::Time::UnscaledTime());
        });
        RegisterMessage("ResetDirecting", [this] { ++resets; });
    }
};

/// The flow as the directing sees it.
class FlowProbe final : public engine::Component, public plumvale::IDirectingFlow {
public:
    // Tests leave the round at 1 and choose the path by what they put into resources: an entry for
    // round 1, or none.
    int round = 1;
    std::vector<RoundResources> resources;
    // The map of each entry whose background was set, in order. Empty means that the round change
    // left the background alone.
    std::vector<std::string> applied;
    int Round() const override { return round; }
    std::vector<RoundResources> RoundResourcesList() const override { return resources; }
    void SetBackgroundResources(const RoundResources& entry) override { applied.push_back(entry.MapId); }
};

/// The pieces' appearance with `enemies` enemy pieces and a 0.2 s pause.
class PiecesProbe final : public engine::Component, public plumvale::ICharacterDirecting {
public:
    int enemies = 3;
    int shownAll = 0;
    // Stays at -1 until the pieces are shown together. The time is unscaled, like the probes'
    // times.
    double shownAt = -1.0;
    void ShowAllRoundCharacters() override {
        ++shownAll;
        shownAt = engine::Time::UnscaledTime();
    }
    // With three enemies this is 0.2 * 3 + 1.0 = 1.6 s, the time the round change must wait before
    // it calls back.
    float GetDuration() const override { return 0.2f * static_cast<float>(enemies) + 1.0f; }
};

// Runs the directing manager in a small scene where probes take the place of the directed objects,
// the flow and the pieces. A test fills flow_->resources, calls Begin, starts a presentation and
// steps frames; it then compares what the probes recorded with the time and number of the end
// callbacks. Tests on scripts also look at the story engine and at whether board input is held.
class DirectingTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto catalogue = std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" / "catalogue";
        plumvale::AddressablesManager::SetCatalogueFolder(catalogue);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // without its scripts.
        ASSERT_TRUE(engine::Assets::OpenCatalogue(catalogue));  // scripts load through the engine's catalogue
        // The player's name goes into the stories: one test looks for it in a printed line,
        // another in the UserName variable.
        plumvale::UserDataManager::Instance().nickname.value(std::string("Ash"));
        auto& root = engine::GameObject::Create("Directing");
        flow_ = &root.AddComponent<FlowProbe>();
        pieces_ = &root.AddComponent<PiecesProbe>();
        // Nothing hands the flow and the pieces to the manager. It has to find them by itself, so
        // both are in place before it is added.
        manager_ = &root.AddComponent<DirectingManager>();
        for (const char* key : {"CharacterBuyPanel", "Chesses", "Tiles", "RoundProgressBar", "GameStartButton"}) {
            auto& object = engine::GameObject::Create(key);
            probes_[key] = &object.AddComponent<DirectedProbe>();
            // The same key names the object, its entry in the manager's list and its probe, so a
            // test can use one string for all three.
            manager_->InitStageObjects.push_back({key, {engine::Ref<engine::GameObject>(object), {}, {}}});
        }
    }
    /// The first frame: the manager finds the scene's video manager and transitioner.
    void Begin() { Step(1); }

    /// Runs the round change and notes when its callback ran (real seconds after the start).
    void ChangeRound() {
        // Taken before the call, so times measured from it include the pause at the start of the
        // round change.
        start_ = engine::Time::UnscaledTime();
        manager_->PlayChangeRoundDirecting([this] {
            calledAt_ = engine::Time::UnscaledTime() - start_;
            ++calls_;
            EXPECT_TRUE(Played("GameStartButton").empty());  // the button comes after the flow's callback
        });
    }
    // Drops the times and keeps the types. at() throws for a key that SetUp did not register,
    // where the [] operator would quietly add a null probe.
    std::vector<eDirectingType> Played(const std::string& key) const {
        std::vector<eDirectingType> types;
        for (const auto& [type, at] : probes_.at(key)->played) types.push_back(type);
        return types;
    }
    // The map name follows from the round, so Entry(1, ...) carries "Map1", the name a test later
    // looks for in applied. An empty pre means that no script plays before the round.
    static RoundResources Entry(int round, Level level, std::string pre = {}) {
        RoundResources entry;
        entry.Round = round;
        entry.Level = level;
        entry.MapId = "Map" + std::to_string(round);
        entry.naniscript_pre = std::move(pre);
        return entry;
    }
    /// A wipe of `seconds` in the scene.
    void AddTransition(float seconds) {
        // Call this before Begin, because the manager looks for the transitioner in its first
        // frame and would not know one added later.
        engine::Screen::SetResolution(1920, 1080);
        auto& object = engine::GameObject::Create("Transition");
        object.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        engine::GameObject::Create("Wipe", &object).AddComponent<engine::RectTransform>();
        object.AddComponent<plumvale::ScreenTransitioner>().moveDuration = seconds;
    }

    FlowProbe* flow_ = nullptr;
    PiecesProbe* pieces_ = nullptr;
    DirectingManager* manager_ = nullptr;
    std::map<std::string, DirectedProbe*> probes_;
    double start_ = 0.0;
    // Seconds after start_, or -1 as long as the callback has not run.
    double calledAt_ = -1.0;
    int calls_ = 0;
};

TEST_F(DirectingTest, ARoundWithoutAnEntryShowsThePiecesOneByOneAndWaitsTheirDuration) {
    // The one entry belongs to round 0 and asks for a transition. Taking it for round 1 would set
    // a background and show the pieces together, which the last two checks rule out.
    flow_->resources = {Entry(0, Level::Transition)};  // no entry for round 1
    Begin();
    engine::Time::SetTimeScale(0.5f);  // the 0.15 s pause is game time
    ChangeRound();
    // The progress bar gets its message inside the call itself, while the pieces and tiles wait
    // for the pause.
    EXPECT_EQ(Played("RoundProgressBar"), std::vector<eDirectingType>{eDirectingType::SetNextRound});
    EXPECT_TRUE(Played("Chesses").empty());
    ASSERT_TRUE(RunUntil(64, [&] { return !Played("Chesses").empty(); }));
    const double spawnAt = probes_["Chesses"]->played[0].second - start_;
    // Time moves in frames of 1/32 s, so an event may be noticed up to one frame late.
    EXPECT_NEAR(spawnAt, 0.3, 1.0 / 32);  // 0.15 s of game time at half speed
    EXPECT_EQ(Played("Chesses"), std::vector<eDirectingType>{eDirectingType::SetNextRound});
    EXPECT_EQ(Played("Tiles"), std::vector<eDirectingType>{eDirectingType::SetNextRound});
    ASSERT_TRUE(RunUntil(200, [&] { return calls_ == 1; }));
    // On game time the 1.6 s would take 3.2 s at half speed, so this check fails if the wait
    // follows the time scale.
    EXPECT_NEAR(calledAt_ - spawnAt, 0.2 * 3 + 1.0, 1.0 / 32 + 1e-9);  // real time, not scaled
    EXPECT_EQ(Played("GameStartButton"), std::vector<eDirectingType>{eDirectingType::StageInit});
    EXPECT_EQ(pieces_->shownAll, 0);
    EXPECT_TRUE(flow_->applied.empty());
}

TEST_F(DirectingTest, ATransitionShowsAllAtItsChangePointThenPlaysThePreScript) {
    AddTransition(2.0f);
    // The entry for round 0 has another level and no script, so a wrong choice of entry would show
    // at once.
    flow_->resources = {Entry(0, Level::None), Entry(1, Level::Transition, "Stage_1001_Pre")};
    Begin();
    ChangeRound();
    ASSERT_TRUE(RunUntil(200, [&] { return pieces_->shownAll == 1; }));
    // The pause runs at normal speed here, so 1.15 s is expected. Two frames of slack cover the
    // two waits that follow each other.
    EXPECT_NEAR(pieces_->shownAt - start_, 0.15 + 1.0, 2.0 / 32);  // half the 2 s wipe
    EXPECT_EQ(flow_->applied, std::vector<std::string>{"Map1"});
    // On this path too the tiles get their message once, and it is the one for the next round.
    EXPECT_EQ(Played("Tiles"), std::vector<eDirectingType>{eDirectingType::SetNextRound});
    ASSERT_TRUE(RunUntil(200, [] { return engine::StoryEngine::IsWaitingForInput(); }));
    EXPECT_EQ(engine::StoryEngine::PlayingScript(), "Stage_1001_Pre");
    EXPECT_EQ(engine::StoryEngine::PrintedLines().at(0).text, "Ash, the enemy is already on the field.");
    EXPECT_EQ(calls_, 0);  // called back only when the script stops
    // Continue answers one wait for input, and the frame after it lets the script move on to its
    // next line. The limit of 10 s turns a script that does not end into a failed test instead of
    // a hang.
    while (engine::StoryEngine::IsPlaying()) {
        engine::StoryEngine::Continue();
        Step(1);
        ASSERT_LT(engine::Time::UnscaledTime() - start_, 10.0);
    }
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(Played("GameStartButton"), std::vector<eDirectingType>{eDirectingType::StageInit});
    // The end of the script must also shut the story engine down and give board input back, or the
    // round would start with a dead board.
    EXPECT_FALSE(engine::StoryEngine::IsInitialized());
    EXPECT_TRUE(InGameRayCaster::enable());
}

TEST_F(DirectingTest, ADirectedUiSkeletonHoldsTouchesOnlyWhileItsAnimationPlays) {
    engine::UiEventSystem::Start();
    engine::Screen::SetResolution(1920, 1080);
    engine::Canvas& canvas = engine::test::MakeCanvas("CanvasPanels");
    engine::test::MakeGraphic(canvas.GetGameObject(), "Below", {0, 0}, {400, 200});
    auto& banner =
        engine::test::MakeGraphic<engine::SkeletonGraphic>(canvas.GetGameObject(), "Banner", {0, 0}, {400, 200});
    // Off from the start, so a hit on the banner later proves that the directing switched it on.
    banner.raycastTarget = false;
    // The skeleton has a single animation of 0.5 s, which is 16 frames.
    ASSERT_TRUE(banner.Initialize(std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJson(
        nlohmann::json::parse(R"({"skins": ["Star1"], "bones": [{"name": "root", "parent": null, "position": [0, 0]}],
                                  "animations": [{"name": "animation", "duration": 0.5, "events": []}]})")))));
    // SetUp's list holds no entry for the banner, so this test adds one before the manager's first
    // frame.
    manager_->InitStageObjects.push_back({"Banner", {engine::Ref<engine::GameObject>(banner.GetGameObject()), {}, {}}});
    // Names the topmost object at the centre of the 1920 x 1080 screen, where the banner lies over
    // Below, or gives an empty string when nothing is hit.
    auto topHit = [] {
        auto hits = engine::UiEventSystem::RaycastAll({960.0f, 540.0f});
        return hits.empty() ? std::string() : hits.front().object->Name();
    };
    Begin();
    // The reset puts the banner away, so the touch goes through to the object under it.
    manager_->ResetStageInitDirecting();
    EXPECT_FALSE(banner.Enabled());
    EXPECT_EQ(topHit(), "Below");

    manager_->PlayDirecting("Banner", eDirectingType::StageInit);
    EXPECT_TRUE(banner.Enabled());
    ASSERT_NE(banner.State().Current(), nullptr);
    EXPECT_EQ(banner.State().Current()->animation, "animation");
    EXPECT_FALSE(banner.State().Current()->loop);
    EXPECT_EQ(topHit(), "Banner");
    Step(8);  // 0.25 s: still playing
    EXPECT_EQ(topHit(), "Banner");
    // Waits up to 1 s, twice the animation's length. The animation must be complete when the flag
    // drops, so touches are not let through too early.
    ASSERT_TRUE(RunUntil(32, [&] { return !banner.raycastTarget; }));
    EXPECT_TRUE(banner.State().Current()->complete);
    EXPECT_EQ(topHit(), "Below");
}

TEST_F(DirectingTest, ASecondStartDirectingReplacesTheFirstCallback) {
    Begin();
    std::vector<int> ran;
    manager_->StartDirecting(eDirectingType::StageInit, [&] { ran.push_back(1); });
    // The manager keeps a single end callback. The second start takes its place, and the first is
    // dropped without being called.
    manager_->StartDirecting(eDirectingType::RoundStart, [&] { ran.push_back(2); });
    manager_->OnDirectingEnd();
    // The callback is used up by the first end, so this second one runs nothing and the list stays
    // at {2}.
    manager_->OnDirectingEnd();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(DirectingTest, TheSampleGraphsResumeTheirKeysAndEndTheirPresentation) {
    auto& graph = manager_->GetGameObject().AddComponent<plumvale::DirectingGraph>();
    Begin();
    ASSERT_TRUE(graph.HasGraph(eDirectingType::StageInit));
    ASSERT_TRUE(graph.HasGraph(eDirectingType::RoundStart));
    // Below 0 as long as the presentation runs; the end callback stores the real seconds it took.
    double endedAt = -1.0;
    const double start = engine::Time::UnscaledTime();
    manager_->StartDirecting(eDirectingType::StageInit, [&] { endedAt = engine::Time::UnscaledTime() - start; });
    // These two play within the StartDirecting call, before a frame has passed. The progress bar
    // has to wait for a later step of the graph.
    EXPECT_EQ(Played("Tiles"), std::vector<eDirectingType>{eDirectingType::StageInit});
    EXPECT_EQ(Played("Chesses"), std::vector<eDirectingType>{eDirectingType::StageInit});
    EXPECT_TRUE(Played("RoundProgressBar").empty());
    ASSERT_TRUE(RunUntil(100, [&] { return endedAt >= 0.0; }));
    EXPECT_NEAR(endedAt, 1.5, 1.0 / 32 + 1e-9);
    EXPECT_EQ(Played("RoundProgressBar"), std::vector<eDirectingType>{eDirectingType::StageInit});
    EXPECT_TRUE(Played("CharacterBuyPanel").empty());  // the flow plays the shop itself

    bool roundStarted = false;
    manager_->StartDirecting(eDirectingType::RoundStart, [&] { roundStarted = true; });
    EXPECT_EQ(Played("GameStartButton"), std::vector<eDirectingType>{eDirectingType::RoundStart});
    // The test asks just that the graph ends within 100 frames, a little over 3 s; its exact
    // length is left open.
    ASSERT_TRUE(RunUntil(100, [&] { return roundStarted; }));
}

// Reads graphs from text alone, so it needs no engine fixture. The flow waits for OnDirectingEnd:
// a graph without it would hold the game up, and one that goes on after it would play into the
// next phase.
TEST(DirectingGraphRulesTest, RefusesGraphsThatMightNotEnd) {
    struct Case {
        const char* steps;
        const char* fragment;  // empty: accepted
    };
    // One graph that must be accepted, then graphs that each break one rule: the number or place
    // of the end call, the clock, the arguments, the call's name or the JSON itself.
    const Case cases[] = {
        {R"([{"call": "PlayDirecting", "args": ["Tiles"]}, {"call": "OnDirectingEnd"}])", ""},
        {R"([{"call": "PlayBattleStartSFX"}])", "exactly once"},
        {R"([{"call": "OnDirectingEnd"}, {"call": "OnDirectingEnd"}])", "exactly once"},
        {R"([{"call": "OnDirectingEnd"}, {"wait": 1, "clock": "real"}])", "ends with OnDirectingEnd"},
        {R"([{"wait": 1, "clock": "skill"}, {"call": "OnDirectingEnd"}])", "scaled or real"},
        {R"([{"call": "PlayDirecting"}, {"call": "OnDirectingEnd"}])", "PlayDirecting"},
        {R"([{"call": "Explode"}, {"call": "OnDirectingEnd"}])", "Explode"},
        {R"(not json)", "JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The text is put inside an object under "steps", so the last case gives a document that
        // does not parse.
        auto graph = plumvale::ReadDirectingGraph(std::string(R"({"steps": )") + c.steps + "}", error);
        if (c.fragment[0] == '\0') {
            EXPECT_NE(graph, nullptr) << error;
        } else {
            EXPECT_EQ(graph, nullptr) << c.steps;
            // Just a part of the message is compared. It shows that the graph was refused for the
            // expected reason and leaves the rest of the wording free.
            EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        }
    }
}

TEST_F(DirectingTest, ABattleScriptHoldsBoardInputUntilItStopsAndReturnsTheTicket) {
    Begin();
    auto* overlay = plumvale::UINetworkLoadScreen::Instance();
    bool closed = false;
    // The task is done once the script is loaded and running, not when it ends; the callback
    // reports the end. Between the two the overlay is closed again, but the board stays blocked.
    auto task = manager_->InitializeNaniAsync("Stage_1005_Post", [&] { closed = true; });
    EXPECT_TRUE(overlay->isOpen());
    ASSERT_TRUE(RunUntil(16, [&] { return task.IsDone(); }));
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_FALSE(InGameRayCaster::enable());
    EXPECT_EQ(engine::StoryEngine::GetStringVariable("UserName"), "Ash");

    // Another owner letting go of its own hold does not give the board back.
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::OptionPanel, true);
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::OptionPanel, false);
    // Holds are kept by reason, so the script's own hold outlasts the option panel's.
    EXPECT_FALSE(InGameRayCaster::enable());

    engine::StoryEngine::Continue();
    // One Continue is enough for this script to run to its end, and the hold is lifted by the time
    // the callback has run.
    ASSERT_TRUE(RunUntil(64, [&] { return closed; }));
    EXPECT_TRUE(InGameRayCaster::enable());
    EXPECT_FALSE(engine::StoryEngine::IsInitialized());
}

TEST_F(DirectingTest, AnUnknownScriptReturnsTheTicketRestoresInputAndGoesOn) {
    Begin();
    auto* overlay = plumvale::UINetworkLoadScreen::Instance();
    // Announces the error before the load, which is expected to report the missing script by its
    // name.
    ExpectError("No_Such_Script");
    int closed = 0;
    auto task = manager_->InitializeNaniAsync("No_Such_Script", [&] { ++closed; });
    ASSERT_TRUE(RunUntil(16, [&] { return task.IsDone(); }));
    // A script that can't be loaded does not fail the task. It completes, and the callback runs
    // once, so a caller waiting for the script's end goes on.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(overlay->isOpen());
    // A ticket left behind would keep the overlay over the game, so the failed load has to return
    // its own.
    EXPECT_TRUE(overlay->tickets().empty());
    EXPECT_TRUE(InGameRayCaster::enable());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(engine::StoryEngine::IsInitialized());
}

}  // namespace
}  // namespace battle_scene_test
