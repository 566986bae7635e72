// The stage and maze result strategies against the loopback game server.
#include <gtest/gtest.h>

#include "battle_scene/MazeResultCallbacks.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_scene/StageResultCallbacks.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Application.h"
#include "engine/services/LocalPlatformAccount.h"
#include "engine/services/PlatformSdk.h"
#include "player/DayRule.h"
#include "tests/battle_scene/ResultFixture.h"

namespace plumvale::test {
namespace {

// Each test scripts the server's answer before it completes the stage, then compares user data,
// sent requests, lobby calls and the dialog. The counters start at zero because gtest builds a new
// fixture object for every test.
class StageResultTest : public ResultTest {
protected:
    /// A strategy for stage 1005 (the last of village 1; a story row is locked to it), whose lobby
    /// return is held until the test runs its two callbacks.
    std::shared_ptr<StageResultCallbacks> Make(int stageId = 1005, pt::PtStageType type = pt::Adv) {
        StageSettingInfo info;
        info.userPartySetting = {"hero_bramble"};
        info.stageInfo = Stage(stageId);
        info.stageType = type;
        info.stageDiff = static_cast<std::int32_t>(VillageDifficulty::Normal);
        info.StartCost = 5;
        info.stageToken = "tok-1005";
        return std::make_shared<StageResultCallbacks>(
            info, [this](std::function<void()> loaded, std::function<void()> faded) {
                // Nothing loads here: the two callbacks are stored, so a test can look at the
                // state between the load and the fade. They stay empty until the strategy asks for
                // the lobby, and calling an empty std::function throws, so LoadLobby must run
                // first.
                ++lobbyLoads;
                onLoaded = std::move(loaded);
                onFaded = std::move(faded);
            });
    }

    // Scripts one answer to the completion report. A refusal carries its code and nothing else; a
    // success pays 50 gold, and a first clear adds 100 in a separate bundle, so the two cases
    // total 150 and 50.
    void ScriptComplete(int code, bool firstClear) {
        pt::PtStageClearRewards reply;
        reply.set_code(static_cast<pt::PtResultCode>(code));
        if (code == 0) {
            // A protobuf mutable accessor creates the sub-message, so it is called for a first
            // clear alone; otherwise the reply would carry a first-clear bundle that is present
            // but empty.
            if (firstClear) reply.mutable_firstclearreward()->set_gold(100);
            reply.mutable_reward()->set_gold(50);
            reply.set_exp(30);
        }
        // One scripted answer serves one request, so calling this helper twice queues two
        // different answers in the order they will be sent.
        server.ScriptOnce("/api/game/stage/complete", ScriptedReply::Bytes(reply.SerializeAsString()));
    }

    /// Runs the completion; the victory directing is recorded and its action run at once.
    void Complete(StageResultCallbacks& strategy) {
        strategy.OnGameComplete([this](std::function<void()> open) {
            ++victories;
            (void)open;  // no victory panel in this scene
        });
        // The reply has to be handled before the caller looks at gold, dialogs or counters.
        Settle();
    }

    /// A refused completion: its message, nothing applied; the answer quits or returns.
    void Refused(int code, const std::string& name, bool quits) {
        // The expected error is named before the completion that logs it, and gold is zeroed so
        // that any reward applied by mistake would show as a non-zero balance.
        ExpectError(name);
        User().gold.value(0);
        ScriptComplete(code, false);
        auto strategy = Make();
        Complete(*strategy);
        auto dialog = DialogReader::Read();
        // Reading an empty optional is undefined, so this must be an assertion. It leaves just
        // this helper, which is why each refusal test does nothing after calling it.
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->text, Text("SystemAlert/" + name));
        EXPECT_EQ(victories, 0);
        EXPECT_EQ(User().gold.value(), 0);
        // The message alone must not quit; the decision falls when the player answers it. After
        // the answer exactly one of the two outcomes holds: a quit request with no lobby load, or
        // one lobby load with no quit request.
        EXPECT_FALSE(engine::Application::IsQuitRequested());
        DialogReader::Answer();
        EXPECT_EQ(engine::Application::IsQuitRequested(), quits);
        EXPECT_EQ(lobbyLoads, quits ? 0 : 1);
    }

    int lobbyLoads = 0;
    int victories = 0;
    std::function<void()> onLoaded;
    std::function<void()> onFaded;
};

TEST_F(StageResultTest, AFirstClearAppliesRewardsStaminaAndProgressAndQueuesTheNoticeAfterTheFade) {
    // Each starting value differs from its expected end value, so an update that was skipped
    // cannot pass unnoticed.
    User().gold.value(1000);
    User().cur_staminapoint.value(40);
    User().normalStageId = 1004;
    ScriptComplete(0, true);
    auto strategy = Make();
    Complete(*strategy);

    ASSERT_EQ(server.RequestCount("/api/game/stage/complete"), 1u);
    pt::PtString sent;
    ASSERT_TRUE(sent.ParseFromString(server.LastRequest("/api/game/stage/complete")->body));
    EXPECT_EQ(sent.value(), "tok-1005");
    // 1000 to start, plus 50 for the clear and 100 for the first clear, gives 1150.
    EXPECT_EQ(User().gold.value(), 1150);
    // The stamina taken is the stage's own requirement, not the StartCost of 5 in the settings.
    EXPECT_EQ(User().cur_staminapoint.value(), 40 - strategy->settingInfo.stageInfo.requiresp);
    EXPECT_EQ(User().normalStageId, 1005);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_LastStageId(), 1005);
    EXPECT_EQ(victories, 1);
    // The story notice is queued rather than shown, because the battle scene is still up at this
    // point. It runs later, from the fade callback.
    ASSERT_EQ(strategy->callback_userdata_updated.size(), 1u);

    strategy->LoadLobby();
    ASSERT_EQ(lobbyLoads, 1);
    // The two callbacks are run by hand in the loader's order: loaded selects the stage in the
    // lobby, faded releases the queued notice.
    onLoaded();
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"SetStageSelection(1)"}));
    EXPECT_FALSE(DialogReader::IsShowing()) << "the notice waits for the fade";
    onFaded();
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, "A new story is open");
    EXPECT_EQ(dialog->text, "[1-3] " + engine::Localization::GetTranslation("StoryTitle/Main_1_3"));
}

TEST_F(StageResultTest, ClearingAgainRaisesNothingButStillStoresTheLastStage) {
    // Progress already stands at 1005, so this clear cannot raise it and no story opens. The
    // stored last stage is set to a different one, 1001, to prove that it is written even without
    // progress.
    User().normalStageId = 1005;
    LocalSaveDataManager::Instance().Set_LastStageId(1001);
    ScriptComplete(0, false);
    auto strategy = Make();
    Complete(*strategy);
    EXPECT_EQ(User().gold.value(), 50);
    EXPECT_EQ(User().normalStageId, 1005);
    EXPECT_EQ(LocalSaveDataManager::Instance().Get_LastStageId(), 1005);
    // With nothing queued, the fade callback below has no notice to show.
    EXPECT_TRUE(strategy->callback_userdata_updated.empty());
    strategy->LoadLobby();
    onLoaded();
    onFaded();
    EXPECT_FALSE(DialogReader::IsShowing());
}

TEST_F(StageResultTest, ADisconnectionsMessageQuits) { Refused(23, "ConnDisconnected", true); }
TEST_F(StageResultTest, ADuplicateConnectionsMessageQuits) { Refused(24, "ConnDuplicated", true); }
TEST_F(StageResultTest, AnyOtherRefusalsMessageReturnsToTheLobby) { Refused(104, "LimitOver", false); }

TEST_F(StageResultTest, AnExpiredTokenReauthorizesAndSendsTheReportOnceMore) {
    // The new authorization needs a signed-in platform account, so one is set before the
    // completion starts.
    engine::PlatformSdk::SetAccount(std::make_shared<engine::LocalPlatformAccount>(
        "u-7", "tok-platform", std::vector<std::string>{"guest"}, "guest"));
    ExpectError("TokenExpired");
    pt::PtStringResp token;
    token.set_value("server-token-2");
    server.Script("/api/auth/", ScriptedReply::Bytes(token.SerializeAsString()));
    // The order of these two answers is the test: the first report gets the expired-token code 22,
    // and the repeated one gets the success with both bundles.
    ScriptComplete(22, false);
    ScriptComplete(0, true);
    auto strategy = Make();
    Complete(*strategy);
    // The chain is report, authorization, report again, so the test waits for the victory itself
    // instead of relying on the settling inside Complete.
    ASSERT_TRUE(PumpUntil(400, [this] { return victories == 1; }));
    EXPECT_EQ(server.RequestCount("/api/auth/"), 1u);
    EXPECT_EQ(server.RequestCount("/api/game/stage/complete"), 2u);
    // 50 + 100 = 150. Applying the rewards for both reports would give 300.
    EXPECT_EQ(User().gold.value(), 150) << "the rewards are added once";
}

TEST_F(StageResultTest, RetrySendsTheStageStartAndLoadsTheBattleWithTheNewToken) {
    // The sample catalogue lacks most character art and the voices are remote content.
    ExpectError("PreLoad failed");
    ExpectError("Cannot load AudioFiles/Voice/");
    auto& flow = engine::GameObject::Create("Flow").AddComponent<RecordingEntries>();
    // Retrying loads the battle scene, which destroys the objects of the current one. The recorder
    // must outlive that load, since the test keeps a reference to it and reads it afterwards.
    engine::DontDestroyOnLoad(flow.GetGameObject());
    pt::PtStringResp started;
    started.set_value("tok-retry");
    server.Script("/api/game/stage/start", ScriptedReply::Bytes(started.SerializeAsString()));
    auto strategy = Make(1005);
    strategy->RetryStage();
    Settle();
    pt::PtStage sent;
    ASSERT_TRUE(sent.ParseFromString(server.LastRequest("/api/game/stage/start")->body));
    EXPECT_EQ(sent.stagetype(), pt::Adv);
    EXPECT_EQ(sent.id(), 1005);
    EXPECT_EQ(sent.episode(), 0);
    ASSERT_TRUE(RunUntil(2000, [&] { return !flow.entries.empty(); }));
    EXPECT_EQ(flow.entries, (std::vector<std::string>{"stage/1/1"}));
    // The token comes from the start reply and replaces the one in the settings, while the party
    // and start cost are carried over from the finished battle.
    EXPECT_EQ(flow.token, "tok-retry");
    EXPECT_EQ(flow.party, (std::vector<std::string>{"hero_bramble"}));
    EXPECT_EQ(flow.startCost, 5);
}

// Stage positions in a village count from 0. 1005 is the fifth and last, so the lobby moves on a
// village and picks index 0; 1003 sits at index 2, so the next is index 3 in the same village.
// After 1020 in village 4 there is nowhere to go, and just the selection opens.
TEST_F(StageResultTest, TheNextStageAfterAVillagesLastIsTheNextVillagesFirst) {
    auto last = Make(1005);
    last->SetNextStage();
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"SetStageSelection(1)", "NextVillage", "ChangeStageByIndex(0)"}));
    lobby->calls.clear();
    auto middle = Make(1003);
    middle->SetNextStage();
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"SetStageSelection(1)", "ChangeStageByIndex(3)"}));
    lobby->calls.clear();
    lobby->village = 4;  // the last adventure village
    auto end = Make(1020);
    end->SetNextStage();
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"SetStageSelection(1)"}));
}

class MazeResultTest : public ResultTest {
protected:
    // The base fixture is set up first, then the user gets a maze that belongs to today: its
    // timestamp is one second past the start of the day. Chance 2, consumption 1 and floor 3 all
    // differ from what a reset or a finished floor leaves behind.
    void SetUp() override {
        ResultTest::SetUp();
        auto maze = std::make_shared<pt::PtMazeMeta>();
        maze->set_timestamp(DayRule::TodayStartMs() + 1000);
        maze->set_chance(2);
        maze->set_consumption(1);
        maze->mutable_stage()->set_stage(3);
        User().mazedata = maze;
    }
    std::shared_ptr<MazeResultCallbacks> Make() {
        StageSettingInfo info;
        info.userPartySetting = {"hero_bramble"};
        info.stageInfo = Stage(1001);
        info.stageToken = "maze-tok";
        return std::make_shared<MazeResultCallbacks>(info, [this](std::function<void()> loaded, std::function<void()>) {
            ++lobbyLoads;
            // The loaded callback runs at once, so lobby calls can be checked right after the
            // load. It may be empty, hence the test before the call.
            if (loaded) loaded();
        });
    }
    void ScriptClear() {
        pt::PtMazeResult reply;
        reply.mutable_reward()->set_mazecoin(20);
        reply.mutable_special()->set_diamond(7);
        reply.mutable_stage()->set_stage(4);
        // This answer stays in place for later requests too: one call to the helper can serve two
        // completions in the same test.
        server.Script("/api/game/maze/stage/finish", ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    int lobbyLoads = 0;
};

TEST_F(MazeResultTest, AFloorEndingAfterMidnightSendsNothingResetsTheMazeAndShowsTheResetBox) {
    // One millisecond before the start of today puts the floor on the previous day, the smallest
    // step over the boundary.
    User().mazedata->set_timestamp(DayRule::TodayStartMs() - 1);
    auto strategy = Make();
    bool victory = false;
    strategy->OnGameComplete([&](std::function<void()>) { victory = true; });
    PumpFrames(5);
    // Without a path the count covers all requests, so a report sent anywhere would fail this.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(victory);
    EXPECT_EQ(User().mazedata->chance(), 1);
    EXPECT_EQ(User().mazedata->consumption(), 0);
    EXPECT_FALSE(User().mazedata->has_stage());
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    // The sample catalogue's texts of the reset terms.
    EXPECT_EQ(dialog->title, engine::Localization::GetTranslation("MessageBox/Title_MazeReset"));
    EXPECT_EQ(dialog->text, engine::Localization::GetTranslation("MessageBox/Desc_MazeReset"));
    EXPECT_FALSE(dialog->title.empty());
    EXPECT_FALSE(dialog->text.empty());
    DialogReader::Answer();
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_EQ(lobby->calls, (std::vector<std::string>{"OpenDungeon", "SetDungeon"}));
}

TEST_F(MazeResultTest, ASpecialFloorCreditsBothBundlesAnOrdinaryOneOnlyTheReward) {
    for (bool special : {true, false}) {
        SCOPED_TRACE(special ? "special" : "ordinary");
        // Both balances are cleared on each pass so that the second does not inherit the first
        // one's rewards. The special mark is set again as well, because finishing a floor replaces
        // the stored floor with the one in the reply.
        User().mazecoin.value(0);
        User().diamond.value(0);
        User().mazedata->mutable_stage()->set_isspecial(special);
        ScriptClear();
        auto strategy = Make();
        bool victory = false;
        strategy->OnGameComplete([&](std::function<void()>) { victory = true; });
        Settle();
        ASSERT_TRUE(victory);
        pt::PtString sent;
        ASSERT_TRUE(sent.ParseFromString(server.LastRequest("/api/game/maze/stage/finish")->body));
        EXPECT_EQ(sent.value(), "maze-tok");
        EXPECT_EQ(User().mazecoin.value(), 20);
        // The reply carries the 7 diamonds in both passes; the mark on the stored floor decides
        // whether they are credited.
        EXPECT_EQ(User().diamond.value(), special ? 7 : 0);
        EXPECT_EQ(User().mazedata->stage().stage(), 4);
    }
}

TEST_F(MazeResultTest, AMazeStateWithoutAFloorCountsAsOrdinary) {
    User().mazedata->clear_stage();
    ScriptClear();
    auto strategy = Make();
    strategy->OnGameComplete(nullptr);
    // The error is logged while the reply is handled, so expecting it after the completion call
    // but before settling is early enough.
    ExpectError("no PanelReward");
    Settle();
    EXPECT_EQ(User().mazecoin.value(), 20);
    EXPECT_EQ(User().diamond.value(), 0);
    // The harder case: no maze state at all. The report is still sent, another 20 coins make 40,
    // and the state is created from the reply.
    User().mazedata = nullptr;
    strategy->OnGameComplete(nullptr);
    Settle();
    EXPECT_EQ(User().mazecoin.value(), 40);
    ASSERT_NE(User().mazedata, nullptr);
    EXPECT_EQ(User().mazedata->stage().stage(), 4);
}

}  // namespace
}  // namespace plumvale::test
