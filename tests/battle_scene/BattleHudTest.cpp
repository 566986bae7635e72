// The HUD as the round flow drives it: the run panel and the battle log at round start, the
// pieces' statistics reaching the log, the boss banner waiting hidden, the detail panel closed at
// round end.
#include <gtest/gtest.h>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/BattleHud.h"
#include "battle_scene/PanelCharacterDetail.h"
#include "battle_scene/UI_BossStatus.h"
#include "battle_view/FighterReactions.h"
#include "tests/battle_scene/HudFixture.h"

namespace plumvale::test {
namespace {

class BattleHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        run = &MakeRunPanel();
        log = &MakeBattleLog();
        engine::GameObject& banner = engine::RectTransform::Create("Boss").GetGameObject();
        MakeBars(&banner);
        boss = &banner.AddComponent<UI_BossStatus>();
        banner.SetActive(false);  // hidden until the first boss round
        engine::GameObject& detail = engine::RectTransform::Create("Detail").GetGameObject();
        detail.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        this->detail = &detail.AddComponent<PanelCharacterDetail>();
        hud = &engine::GameObject::Create("Hud").AddComponent<BattleHud>();
    }
    PanelBottomRun* run = nullptr;
    BattleLogManager* log = nullptr;
    UI_BossStatus* boss = nullptr;
    PanelCharacterDetail* detail = nullptr;
    BattleHud* hud = nullptr;
};

TEST_F(BattleHudTest, ARoundStartFillsTheCardsAndTheLogWhichThePiecesReportTo) {
    IBoardPiece& a = OnBoard(kBramble, 0);
    IBoardPiece& b = OnBoard(kCinder, 1);
    hud->OpenRunPanel({&a, &b});
    EXPECT_EQ(run->profileCards()[0]->targetCharacter(), &a);
    EXPECT_FALSE(run->profileCards()[2]->GetGameObject().ActiveSelf());
    hud->StartBattleLog(*board->userChess().preMadeGroup);
    ASSERT_EQ(log->Nodes().size(), 2u);

    auto& reactions = b.PieceObject().AddComponent<FighterReactions>();
    reactions.Log(LogType::Deal, 30);
    EXPECT_EQ(log->Nodes()[0]->character(), b.CoreData());
    EXPECT_EQ(log->Nodes()[0]->curValue(), 30);

    hud->CloseRunPanel();
    EXPECT_FALSE(run->isopen());
}

TEST_F(BattleHudTest, TheBossBannerIsFoundWhileHiddenAndTheDetailPanelClosesAtRoundEnd) {
    IBoardPiece& bossPiece =
        *spawner->CreateNewCharacter(kCinder, 1, true, std::make_shared<CharacterSettingData>(kCinder), {}, true);
    board->enemyChess().AddChess(4, bossPiece, eCharacterState::OnChess);
    hud->ShowBoss(bossPiece);
    EXPECT_TRUE(boss->GetGameObject().ActiveSelf());
    hud->HideBoss();
    EXPECT_TRUE(boss->GetGameObject().ActiveSelf());  // it follows its boss until the scene ends

    IBoardPiece& piece = OnBoard(kBramble, 0);
    detail->Open(piece);
    Step(1);
    ASSERT_TRUE(detail->IsOpen());
    hud->CloseCharacterDetail();
    EXPECT_EQ(detail->curVisualCharacter(), nullptr);
    StepFor(0.25);
    EXPECT_FALSE(detail->IsOpen());
}

}  // namespace
}  // namespace plumvale::test
