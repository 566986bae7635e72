// The synergy HUD: steps read from the side's logic group through the board relay, strongest
// first, the no-synergy image, no rebuild without a changed step, and the side toggle.
#include <gtest/gtest.h>

#include <string>

#include "battle_scene/PanelSynergyDetail.h"
#include "battle_scene/SynergyManager.h"
#include "battle_scene/UISynergy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/battle_scene/HudFixture.h"

namespace plumvale::test {
namespace {

class SynergyHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ExpectError("icon_synergy_");  // the sample catalogue has no synergy icons
        engine::GameObject::Create("SynergyRelay").AddComponent<InGameVisual::SynergyManager>();
        engine::GameObject& root = engine::RectTransform::Create("UISynergy").GetGameObject();
        root.SetActive(false);  // wired first, woken after, as a scene loads
        for (int i = 0; i < UISynergy::kNodes; ++i) {
            engine::GameObject& icon =
                engine::RectTransform::Create("IconNode" + std::to_string(i), root).GetGameObject();
            engine::GameObject& content = engine::RectTransform::Create("Content", icon).GetGameObject();
            for (const char* name : {"Icon", "Background", "Empty"}) {
                engine::RectTransform::Create(name, content).GetGameObject().AddComponent<engine::Image>();
            }
            auto& node = icon.AddComponent<SynergyIconNode>();
            node.CgContent = content.AddComponent<engine::CanvasGroup>();
            icons[static_cast<std::size_t>(i)] = &node;
            engine::GameObject& detail =
                engine::RectTransform::Create("DetailNode" + std::to_string(i), root).GetGameObject();
            for (const char* name : {"Title", "Des_Top", "Des_Bottom"}) {
                engine::RectTransform::Create(name, detail).GetGameObject().AddComponent<engine::Text>();
            }
            for (const char* name : {"Icon", "BackgroundColor"}) {
                engine::RectTransform::Create(name, detail).GetGameObject().AddComponent<engine::Image>();
            }
            details[static_cast<std::size_t>(i)] = &detail.AddComponent<SynergyDetailNode>();
        }
        toggle = &engine::RectTransform::Create("Side", root).GetGameObject().AddComponent<engine::Toggle>();
        noSynergy = &engine::RectTransform::Create("NoSynergy", root).GetGameObject().AddComponent<engine::Image>();
        hud = &root.AddComponent<UISynergy>();
        for (std::size_t i = 0; i < icons.size(); ++i) {
            hud->nodes_icon[i] = *icons[i];
            hud->nodes_detail[i] = *details[i];
        }
        hud->toggle_synergy = *toggle;
        hud->image_nosynergy = *noSynergy;
        for (int step = 0; step < 4; ++step) {
            hud->StepColor[static_cast<std::size_t>(step)] = {0.25f * static_cast<float>(step), 0.0f, 0.0f, 1.0f};
        }
        root.SetActive(true);
    }

    /// A piece without a presentation (only two sample heroes have fighter assets; the HUD reads
    /// no more than the board's groups) on the side's tile `index`.
    IBoardPiece& Place(const std::string& id, int index, bool enemy = false) {
        auto& piece = engine::GameObject::Create(id).AddComponent<HeadlessPiece>(enemy);
        piece.SetData(std::make_shared<CharacterSettingData>(id), nullptr, 1);
        (enemy ? board->enemyChess() : board->userChess()).AddChess(index, piece, eCharacterState::OnChess);
        return piece;
    }
    /// The ids of the icon nodes that show, in node order.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (SynergyIconNode* node : icons) {
            if (node->GetGameObject().ActiveSelf()) out.push_back(node->Id);
        }
        return out;
    }
    /// Knights bramble, cinder, marigold and archers fennel, sorrel: Knight 1, Archer 1; a
    /// fourth knight would make Knight 2.
    void PlaceKnightsAndArchers() {
        Place(kBramble, 0);
        Place(kCinder, 1);
        Place("hero_marigold", 2);
        Place("hero_fennel", 3);
        Place("hero_sorrel", 4);
    }

    std::array<SynergyIconNode*, UISynergy::kNodes> icons{};
    std::array<SynergyDetailNode*, UISynergy::kNodes> details{};
    engine::Toggle* toggle = nullptr;
    engine::Image* noSynergy = nullptr;
    UISynergy* hud = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(SynergyHudTest, TheStrongerSynergyTakesTheFirstNodeAndTheOthersStayHidden) {
    EXPECT_EQ(Shown(), Strings{});
    EXPECT_TRUE(noSynergy->GetGameObject().ActiveSelf());  // as the scene gives it
    PlaceKnightsAndArchers();
    Place(kBramble, 0, true);  // the other side
    ASSERT_EQ(board->userChess().preMadeGroup->GetJobStep(JobType::Knight), 1);
    // A fourth knight: the board's relay reports the change.
    Place("mon_slime", 5);
    ASSERT_EQ(board->userChess().preMadeGroup->GetJobStep(JobType::Knight), 2);
    EXPECT_EQ(Shown(), (Strings{"Knight", "Archer"}));
    EXPECT_FLOAT_EQ(icons[0]->img_background()->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(icons[1]->img_background()->GetColor().r, 0.25f);
    EXPECT_TRUE(details[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(details[0]->Id, "Knight");
    EXPECT_FALSE(details[2]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(noSynergy->GetGameObject().ActiveSelf());

    // The pop-in: node i starts 0.1 s of real time after node i - 1, hidden nodes keep their slot.
    EXPECT_FLOAT_EQ(icons[0]->CgContent->Alpha(), 0.0f);
    StepFor(1.0);
    EXPECT_FLOAT_EQ(icons[0]->CgContent->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(icons[1]->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(SynergyHudTest, ABoardChangeThatKeepsEveryStepRebuildsNothing) {
    PlaceKnightsAndArchers();
    StepFor(1.0);
    ASSERT_FLOAT_EQ(icons[0]->CgContent->Alpha(), 1.0f);
    Place("hero_quill", 5);  // a lone wizard reaches no step
    EXPECT_FLOAT_EQ(icons[0]->CgContent->Alpha(), 1.0f);
    EXPECT_EQ(Shown(), (Strings{"Knight", "Archer"}));
}

TEST_F(SynergyHudTest, WhenTheLastSynergyDropsEveryNodeHidesAndTheNoSynergyImagePopsIn) {
    Place(kBramble, 0);
    Place(kCinder, 1);
    StepFor(1.0);
    ASSERT_EQ(Shown(), (Strings{"Knight"}));
    ASSERT_FALSE(noSynergy->GetGameObject().ActiveSelf());
    board->userChess().RemoveChess(&UserTile(1), true, true);
    EXPECT_EQ(Shown(), Strings{});
    EXPECT_FALSE(details[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(noSynergy->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(noSynergy->Alpha(), 0.0f);
    StepFor(0.25);
    EXPECT_FLOAT_EQ(noSynergy->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(noSynergy->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

TEST_F(SynergyHudTest, TheToggleShowsTheEnemySideAndTheDetailPanelOpensOnIt) {
    PlaceKnightsAndArchers();
    Place("hero_quill", 0, true);
    toggle->SetIsOn(true);
    hud->OnValueChangedSynergyToggle(true);
    EXPECT_EQ(Shown(), Strings{});
    Place("mon_slime", 6);  // Knight 2 on the player's side while the enemy side shows: no refresh
    EXPECT_EQ(Shown(), Strings{});

    engine::GameObject& panelObject = engine::RectTransform::Create("SynergyDetail").GetGameObject();
    panelObject.AddComponent<engine::CanvasGroup>();
    auto& panel = panelObject.AddComponent<PanelSynergyDetail>();
    panel.toggle_friend =
        engine::RectTransform::Create("Friend", panelObject).GetGameObject().AddComponent<engine::Toggle>();
    panel.toggle_enemy =
        engine::RectTransform::Create("Enemy", panelObject).GetGameObject().AddComponent<engine::Toggle>();
    panel.Open();
    EXPECT_TRUE(panel.toggle_enemy->IsOn());
    panel.OnFriendValueChanged(true);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Shown(), (Strings{"Knight", "Archer"}));
}

}  // namespace
}  // namespace plumvale::test
