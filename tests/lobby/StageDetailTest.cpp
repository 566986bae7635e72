// The stage detail opened from a village map node, its start through the stage party popup, and
// the sweep with its question and result, against the loopback game server.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/MonsterMiniCardItem.h"
#include "lobby/StageRewardItem.h"
#include "lobby/UIPanel_StageSelection.h"
#include "lobby/UIPopup_QuickClear.h"
#include "lobby/UIPopup_StageDetail.h"
#include "lobby/UIPopup_SweepConfirm.h"
#include "protocol/Messages.h"
#include "tests/lobby/LobbyFixture.h"

namespace plumvale::test {
namespace {

constexpr const char* kQuickPass = "/api/game/stage/quick_pass";

// A sweep test runs in a fixed order: OpenDetail() shows a stage, AnswerSweep() queues the
// server's reply, Sweep() sends the request, and Revealed() waits for the result popup to show its
// runs. Queuing the reply after Sweep() would be too late, because Sweep() settles the request
// before it returns.
class StageDetailTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Stage 1001 is the furthest one cleared: node 0 can be swept, while node 1 is open but
        // not cleared. The tests rely on this difference.
        User().normalStageId = 1001;
        User().sweepticket.value(5);
        // At a cost of 6 the stamina would pay for ten sweeps, so the five tickets are the tighter
        // limit here.
        User().cur_staminapoint.value(60);
        User().staminarechargetime.value(kNoonMs);
        // Level 3 needs 900 EXP: a sweep's 100 starts no level-up check.
        User().level.value(3);
        User().exp.value(0);
    }

    /// The adventure map on village 1 and the detail of node `index` (from 0).
    UIPopup_StageDetail& OpenDetail(int index) {
        // Several tests open a detail more than once, and the lobby must be loaded only the first
        // time.
        if (!lobbyLoaded_) {
            LoadLobby();
            lobbyLoaded_ = true;
        }
        auto& map = Find<UIPanel_StageSelection>();
        map.Set(pt::Adv, true, nullptr);
        Step();
        Village* village = map.Get_CurVillage();
        // It throws because the function returns a reference; the ASSERT macros of GoogleTest work
        // only in functions returning void.
        if (village == nullptr || village->Node(index) == nullptr) throw std::runtime_error("no node");
        village->Node(index)->OnClickIcon();
        Step();
        return Find<UIPopup_StageDetail>();
    }
    // A missing button counts as not interactable, so this never dereferences null. An
    // EXPECT_FALSE on it therefore also passes when the button is absent.
    static bool Interactable(const engine::Ref<ButtonDirecting>& button) {
        return button.Get() != nullptr && button->btn() != nullptr && button->btn()->interactable;
    }
    static float SliderMax(UIPopup_StageDetail& detail) { return detail.slider->MySlider->MaxValue(); }

    /// One run's goods as the server replies them.
    static pt::PtGoodsPackage Run(std::int64_t gold, std::int64_t pieces) {
        // With zero pieces no entry is added at all, so the run holds nothing but gold.
        pt::PtGoodsPackage run;
        run.set_gold(gold);
        if (pieces > 0) {
            auto* entry = run.add_characterpieces();
            entry->set_key("hero_bramble");
            entry->set_value(pieces);
        }
        return run;
    }
    // The reply holds one reward entry per run, but a single EXP value for all runs together. It
    // is served once, so each sweep needs its own call.
    void AnswerSweep(const std::vector<pt::PtGoodsPackage>& runs, std::int32_t exp,
                     pt::PtResultCode code = pt::SUCCEED) {
        pt::PtStageQuickPassRewards reply;
        reply.set_code(code);
        for (const auto& run : runs) *reply.add_reward() = run;
        reply.set_exp(exp);
        server.ScriptOnce(kQuickPass, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// The slider at `count`, the sweep button, then Yes.
    void Sweep(UIPopup_StageDetail& detail, int count) {
        // Setting the slider is what chooses the number of sweeps. The button then opens the
        // question, which needs a frame to appear before it can be answered.
        detail.slider->MySlider->SetValue(static_cast<float>(count));
        detail.OnButtonQuickClear();
        Step();
        Find<UIPopup_SweepConfirm>().OnClickResult(true);
        Settle();
        Step();
    }
    /// Runs the reveal until its last run shows.
    bool Revealed(UIPopup_QuickClear& result, std::size_t runs) {
        // Both conditions are needed: the last run must be in the list, and the blocking image
        // must be gone. The limit of 256 keeps a reveal that never ends from hanging the test.
        return RunUntil(256, [&] { return result.rewardDatas.size() == runs && !result.image_block->Enabled(); });
    }
    std::int64_t Pieces() { return User().Get_CharacterPieceQty("hero_bramble"); }

    // GoogleTest creates a new fixture object for each test, so this starts as false every time.
    bool lobbyLoaded_ = false;
};

TEST_F(StageDetailTest, TheDetailShowsTheStageItsEnemiesAndItsRewardMarks) {
    auto& detail = OpenDetail(0);
    EXPECT_TRUE(detail.IsOpen());
    EXPECT_EQ(detail.curdata.id, 1001);
    EXPECT_EQ(Shown(detail.text_stage), "1-1");
    EXPECT_EQ(Shown(detail.text_requiredSP), "6");
    EXPECT_EQ(Shown(detail.text_requiredCombat), "800");
    EXPECT_EQ(Shown(detail.text_ticketCount), "5");
    EXPECT_EQ(detail.enemys[0]->id, "mon_slime");
    EXPECT_EQ(detail.enemys[1]->id, "mon_bat");
    // The stage has two kinds of enemies; the unused third card must hold an empty id.
    EXPECT_EQ(detail.enemys[2]->id, "");
    // First clear: gold, diamonds and ore, received; then the normal gold and Bramble's pieces.
    ASSERT_GE(detail.rewards.size(), 5u);
    // Slots 0 to 2 are first-clear items and carry both marks, as stage 1001 is already cleared.
    // Slots 3 and 4 are the normal rewards and carry neither.
    for (int slot = 0; slot < 5; ++slot) {
        const bool first = slot < 3;
        EXPECT_EQ(detail.rewards[slot]->FirstMark(), first) << slot;
        EXPECT_EQ(detail.rewards[slot]->ReceivedMark(), first) << slot;
    }

    // Node 2 is open, not cleared: its first-clear items lack the received mark.
    detail.Close();
    auto& next = OpenDetail(1);
    EXPECT_EQ(next.curdata.id, 1002);
    EXPECT_EQ(Shown(next.text_stage), "1-2");
    EXPECT_TRUE(next.rewards[0]->FirstMark());
    EXPECT_FALSE(next.rewards[0]->ReceivedMark());
}

TEST_F(StageDetailTest, TheStartNeedsTheStaminaAndTheSweepAChosenCountOnAClearedStage) {
    // The stage costs 6 stamina, so 6 is exactly enough and 5 is one short. The detail is opened
    // anew for each value because the button is judged by the stamina at hand.
    for (auto [stamina, on] : {std::pair<std::int64_t, bool>{6, true}, {5, false}}) {
        User().cur_staminapoint.value(stamina);
        EXPECT_EQ(Interactable(OpenDetail(0).btn_start), on) << stamina;
    }
    User().cur_staminapoint.value(60);
    auto& detail = OpenDetail(0);
    // On opening no sweep is chosen yet, so the button is off although the stage is cleared and
    // tickets are there.
    EXPECT_FALSE(Interactable(detail.btn_quick));
    detail.slider->MySlider->SetValue(1.0f);
    EXPECT_EQ(detail.ticketQty, 1);
    EXPECT_TRUE(Interactable(detail.btn_quick));

    auto& uncleared = OpenDetail(1);
    uncleared.slider->MySlider->SetValue(1.0f);
    EXPECT_FALSE(Interactable(uncleared.btn_quick));
    // Calling the handler directly passes by the disabled button and reaches its own check, which
    // must answer with a message and send no request.
    uncleared.OnButtonQuickClear();
    Step();
    const auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("MessageBox/Desc_QickClearNotCleared"));
    EXPECT_EQ(server.RequestCount(kQuickPass), 0u);
}

TEST_F(StageDetailTest, TheSliderRunsToWhatTheStaminaAndTheTicketsAllow) {
    struct Case {
        std::int64_t stamina;
        std::int32_t cost;
        std::int64_t tickets;
        float max;
    };
    auto& detail = OpenDetail(0);
    // The maximum is the smaller of stamina / cost and the tickets. 25 / 10 gives 2 despite five
    // tickets; 100 / 10 gives 10 but three tickets allow 3. Without tickets it is 0, and a cost of
    // 0 also gives 0 instead of a division by zero.
    for (const Case& c : {Case{25, 10, 5, 2}, Case{100, 10, 3, 3}, Case{100, 10, 0, 0}, Case{100, 0, 5, 0}}) {
        User().cur_staminapoint.value(c.stamina);
        User().sweepticket.value(c.tickets);
        detail.curdata.requiresp = c.cost;
        detail.SetSlider();
        EXPECT_EQ(SliderMax(detail), c.max) << c.stamina << " " << c.cost << " " << c.tickets;
    }
}

TEST_F(StageDetailTest, ASweepTakesItsCostOnTheReplyAndTheGoodsAtTheResultButton) {
    auto& detail = OpenDetail(0);
    // The starting amounts are noted because the checks below are about when each value changes:
    // stamina and tickets with the reply, goods and EXP with the result button.
    const std::int64_t gold = User().gold.value();
    const std::int64_t pieces = Pieces();
    const std::int64_t exp = User().exp.value();
    // Together the runs hold 600 gold and 2 + 1 + 1 = 4 pieces; the 100 EXP covers all three.
    AnswerSweep({Run(200, 2), Run(200, 1), Run(200, 1)}, 100);
    Sweep(detail, 3);

    ASSERT_EQ(server.RequestCount(kQuickPass), 1u);
    pt::PtStageQuickPass sent;
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kQuickPass)[0].body));
    EXPECT_EQ(sent.stagetype(), pt::Adv);
    EXPECT_EQ(sent.id(), 1001);
    EXPECT_EQ(sent.episode(), 0);
    EXPECT_EQ(sent.repeat(), 3);
    // Three sweeps cost 3 x 6 = 18 stamina, leaving 42, and three of the five tickets.
    EXPECT_EQ(User().cur_staminapoint.value(), 60 - 3 * 6);
    EXPECT_EQ(User().sweepticket.value(), 2);
    EXPECT_EQ(User().gold.value(), gold);

    auto& result = Find<UIPopup_QuickClear>();
    EXPECT_TRUE(result.IsOpen());
    // Each run shows 100 / 3 = 33, rounded down. Three times 33 is only 99, so the player must be
    // credited from the total, as checked below.
    EXPECT_EQ(result.perexp, 33);
    ASSERT_TRUE(Revealed(result, 3));
    // Even with all runs revealed the goods are not yet added; that waits for the button.
    EXPECT_EQ(User().gold.value(), gold);
    result.OnButtonCompleteQuickClear();
    Step();
    EXPECT_EQ(User().gold.value(), gold + 600);
    EXPECT_EQ(Pieces(), pieces + 4);
    EXPECT_EQ(User().exp.value(), exp + 100);
    // The summary row: the total EXP and the runs' goods added up.
    auto* row = result.GetGameObject().GetComponentInChildren<StageRewardItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Shown(row->text_exp), "100");
    EXPECT_EQ(Shown(row->text_count), Text("UI_Lobby/ResultReward"));
    // Equal goods of the three runs are merged, so gold and pieces make one icon each and not one
    // per run.
    EXPECT_EQ(row->Icons().size(), 2u);  // gold and Bramble's pieces

    result.Close();
    EXPECT_TRUE(RunUntil(32, [&] { return !detail.IsOpen() && !result.IsOpen(); }));
}

TEST(StageRewardSumTest, TheSummaryAddsUpEveryKindOfGoods) {
    GoodsInfo::GoodsData first;
    first.Gold = 200;
    first.MazeCoin = 3;
    first.Mileage = 5;
    first.Backgrounds = {"bg_market"};
    first.Materials = {{"mat_ore", 2}};
    first.CharacterPieces = {{"hero_bramble", 2}};
    // The copy makes fields not overwritten below count twice: 3 + 3 = 6 maze coins, 5 + 5 = 10
    // mileage, 2 + 2 = 4 ore.
    GoodsInfo::GoodsData second = first;
    // Adding 200 to the largest value must stop at that value; a plain signed addition would
    // overflow, which is undefined in C++.
    second.Gold = INT64_MAX;
    second.Backgrounds = {"bg_tower"};
    second.CharacterPieces = {{"hero_bramble", 1}, {"hero_cinder", 4}};
    const GoodsInfo::GoodsData sum = StageRewardItem::Sum({first, second});
    EXPECT_EQ(sum.Gold, INT64_MAX);
    EXPECT_EQ(sum.MazeCoin, 6);
    EXPECT_EQ(sum.Mileage, 10);
    EXPECT_EQ(sum.Backgrounds, (std::vector<std::string>{"bg_market", "bg_tower"}));
    EXPECT_EQ(sum.Materials, (std::vector<GoodsInfo::Material>{{"mat_ore", 4}}));
    // Pieces are added up by key: 2 + 1 = 3 for Bramble. Cinder appears only in the second run and
    // is appended with its own 4.
    EXPECT_EQ(sum.CharacterPieces, (std::vector<GoodsInfo::Material>{{"hero_bramble", 3}, {"hero_cinder", 4}}));
}

TEST_F(StageDetailTest, AShortReplyRevealsAndAppliesTheRunsItHolds) {
    auto& detail = OpenDetail(0);
    const std::int64_t gold = User().gold.value();
    // Three sweeps are asked for below, but this reply holds only two. The differing amounts, 200
    // and 300, show that each run is applied once: 500 in total.
    AnswerSweep({Run(200, 0), Run(300, 0)}, 0);
    Sweep(detail, 3);
    auto& result = Find<UIPopup_QuickClear>();
    // Waiting for three runs would never succeed; the reveal has to end with the runs actually
    // received.
    ASSERT_TRUE(Revealed(result, 2));
    result.OnButtonCompleteQuickClear();
    EXPECT_EQ(User().gold.value(), gold + 500);
    EXPECT_TRUE(Logs().Contains("3 sweeps asked, 2 replied"));
}

TEST_F(StageDetailTest, ARefusedSweepTakesNothingAndOpensNoResult) {
    auto& detail = OpenDetail(0);
    ExpectError("NotEnoughItem");
    AnswerSweep({}, 0, pt::NotEnoughItem);
    Sweep(detail, 2);
    // The cost is taken only on a successful reply, so stamina and tickets keep the values from
    // SetUp, and the detail stays open for another try.
    EXPECT_EQ(User().cur_staminapoint.value(), 60);
    EXPECT_EQ(User().sweepticket.value(), 5);
    EXPECT_FALSE(Find<UIPopup_QuickClear>().IsOpen());
    EXPECT_TRUE(detail.IsOpen());
}

TEST_F(StageDetailTest, TheStartOpensThePartyPopupWhoseCloseReopensTheDetail) {
    auto& detail = OpenDetail(0);
    detail.OnClickPartySetting();
    auto& party = Find<UIPopup_StagePartySetting>();
    // The two popups swap over several frames, so the test waits until the party popup is open and
    // the detail is closed. Only then does the reopening below prove anything.
    ASSERT_TRUE(RunUntil(32, [&] { return party.IsOpen() && !detail.IsOpen(); }));
    party.Close();
    EXPECT_TRUE(RunUntil(32, [&] { return detail.IsOpen(); }));
}

}  // namespace
}  // namespace plumvale::test
