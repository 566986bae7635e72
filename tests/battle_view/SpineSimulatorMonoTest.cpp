// The skill-shape preview: the sub-targets each shape shows, and the caster's height.
#include <gtest/gtest.h>

#include "battle_view/SpineSimulatorMono.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::SpineSimulatorMono;
using Shape = SpineSimulatorMono::eSkillType;

class SpineSimulatorMonoTest : public engine::test::EngineTest {};

// The expected indices fit a 3 by 3 block read row by row without its centre: 0 1 2, then 3 and 4,
// then 5 6 7. X takes the corners and Cross the sides.
TEST_F(SpineSimulatorMonoTest, EachShapeShowsItsSubTargets) {
    auto& preview = engine::GameObject::Create("Simulator").AddComponent<SpineSimulatorMono>();
    std::vector<plumvale::EnemyCharacter*> pieces;
    for (int i = 0; i < 8; ++i) {
        pieces.push_back(&MakePiece<plumvale::EnemyCharacter>("Sub" + std::to_string(i)));
        preview.SubTargets.emplace_back(*pieces.back());
    }
    // Lists the pieces that are in the OnChess state. It is evaluated afresh after each change, so
    // a piece left over from the previous shape would appear in the next list.
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            if (pieces[static_cast<std::size_t>(i)]->curState() == plumvale::eCharacterState::OnChess) out.push_back(i);
        }
        return out;
    };
    preview.OnSkillTypeChanged(Shape::X);
    EXPECT_EQ(shown(), (std::vector<int>{0, 2, 5, 7}));
    preview.OnSkillTypeChanged(Shape::Cross);
    EXPECT_EQ(shown(), (std::vector<int>{1, 3, 4, 6}));
    preview.OnSkillTypeChanged(Shape::MultiTarget);
    EXPECT_EQ(shown().size(), 8u);
    preview.OnSkillTypeChanged(Shape::SingleTarget);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(Logs().Contains("SingleTarget"));
}

// Top selects the second entry of yPos, 1.5. The test never hands the caster to the preview, which
// has to find it, and the whole position is compared, so x and z are checked too.
TEST_F(SpineSimulatorMonoTest, TheCasterMovesToTheChosenHeight) {
    auto& preview = engine::GameObject::Create("Simulator").AddComponent<SpineSimulatorMono>();
    preview.yPos = {0.0f, 1.5f, -1.5f};
    auto& caster = MakePiece<plumvale::UserCharacter>("Caster");
    preview.OnYPosChanged(SpineSimulatorMono::eYPos::Top);
    EXPECT_EQ(caster.GetTransform().Position(), (engine::Vector3{-7.49f, 1.5f, 0.0f}));
}

}  // namespace
}  // namespace battle_view_test
