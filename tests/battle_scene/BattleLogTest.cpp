// The battle log: rows of the living pieces, enemy reports ignored, ranking by the selected tab,
// the crown of the leader and bars against a leader of 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMode_Character.h"
#include "battle_scene/BattleLogManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/battle_scene/HudFixture.h"

namespace plumvale::test {
namespace {

// Builds a battle log on the HUD fixture, feeds it values for single logic characters and compares
// the visible rows as strings. CreateNodes makes the rows from the user side's logic group and
// starts them at 0, so values are added after it. Rows reads the widgets themselves, which ties
// each expectation to the order, crown, text and bar on screen.
class BattleLogTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        log = &MakeBattleLog();
    }
    std::shared_ptr<BattleMode_Character> Core(IBoardPiece& piece) { return piece.CoreData(); }

    /// "uid:value:place:bar" of each row in order; place "1" is the crown.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const auto& ref : log->Nodes()) {
            BattleLogNode& row = *ref;
            const bool crown = row.RankCrown->GetGameObject().ActiveSelf();
            const std::string place = crown ? "1" : row.RankText->text;
            // Crown and rank number exclude each other: a row showing both or neither fails here,
            // whichever test called Rows.
            EXPECT_NE(crown, row.RankText->GetGameObject().ActiveSelf());
            // std::to_string writes six decimals, so a bar of 0.25 gives "0.250000" and is cut to
            // "0.25".
            out.push_back(row.character()->uid + ":" + row.ValueTextmesh->text + ":" + place + ":" +
                          std::to_string(row.slider->Value()).substr(0, 4));
        }
        return out;
    }

    BattleLogManager* log = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(BattleLogTest, RowsRankByTheSelectedTabTheLeaderIsCrownedAndEnemiesAreIgnored) {
    IBoardPiece& a = OnBoard(kBramble, 0);
    IBoardPiece& b = OnBoard(kCinder, 1);
    spawner->AddEnemyCharacter({0, 2}, "mon_slime", 1, false, false);
    IBoardPiece& enemy = *board->enemyChess().GetAllChess().at(0);
    log->CreateNodes(*board->userChess().preMadeGroup);
    EXPECT_EQ(Rows(), (Strings{"hero_bramble:0:1:0.00", "hero_cinder:0:2:0.00"}));

    log->AddNodeValue(*Core(b), LogType::Deal, 40);
    log->AddNodeValue(*Core(a), LogType::Deal, 10);
    log->AddNodeValue(*Core(a), LogType::Heal, 90);
    // Counted, these 500 would take the crown and shrink the bars of the user's pieces.
    log->AddNodeValue(*Core(enemy), LogType::Deal, 500);
    // Bars are shares of the leader's value: 40 / 40 is 1.00 and 10 / 40 is 0.25. The 90 healed
    // stays out of this tab.
    EXPECT_EQ(Rows(), (Strings{"hero_cinder:40:1:1.00", "hero_bramble:10:2:0.25"}));

    log->ChangeLogType(static_cast<int>(LogType::Heal));
    EXPECT_EQ(Rows(), (Strings{"hero_bramble:90:1:1.00", "hero_cinder:0:2:0.00"}));
    EXPECT_TRUE(log->GetGameObject().Find("Categories")->GetChild(2).GetChild(1).ActiveSelf());
    EXPECT_FALSE(log->GetGameObject().Find("Categories")->GetChild(0).GetChild(1).ActiveSelf());

    log->ChangeLogType(static_cast<int>(LogType::Damage));  // nobody has taken damage: a leader of 0
    // Everyone ties at 0, and the bar has to read 0.00 although 0 / 0 has no usable result.
    EXPECT_EQ(Rows(), (Strings{"hero_bramble:0:1:0.00", "hero_cinder:0:2:0.00"}));
}

TEST_F(BattleLogTest, APieceDeadAtRoundStartGetsNoRowAndTheTabIsKeptForTheNextRound) {
    IBoardPiece& a = OnBoard(kBramble, 0);
    IBoardPiece& b = OnBoard(kCinder, 1);
    // Set before CreateNodes, because that call decides which pieces get a row.
    Core(b)->Cur_HP = 0;
    log->ChangeLogType(static_cast<int>(LogType::Heal));
    log->CreateNodes(*board->userChess().preMadeGroup);
    // A value for a piece without a row must neither fail nor create one.
    log->AddNodeValue(*Core(b), LogType::Heal, 5);
    EXPECT_EQ(Rows(), (Strings{"hero_bramble:0:1:0.00"}));
    log->AddNodeValue(*Core(a), LogType::Heal, 5);
    Core(b)->Cur_HP = 10;
    // The second call drops the 5 healed above and gives the revived piece its row, while the Heal
    // tab stays selected.
    log->CreateNodes(*board->userChess().preMadeGroup);
    EXPECT_EQ(log->CurLogType(), LogType::Heal);
    EXPECT_EQ(Rows(), (Strings{"hero_bramble:0:1:0.00", "hero_cinder:0:2:0.00"}));
}

}  // namespace
}  // namespace plumvale::test
