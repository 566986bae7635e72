// The help popup: level lines and descriptions of the current and the next level.
#include "ui/Popup_Help.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "engine/ui/Ui.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale {
namespace {

// Checks the texts the help popup builds for a level and the one after it. The fixture registers
// an English level format, then builds the popup with an icon, a name and two pairs of texts,
// where index 0 is the current level and index 1 the next. Each test passes a level and a
// describing function to one of the Set_ methods and reads the texts back.
class PopupHelpTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto source = std::make_shared<engine::LanguageSource>();
        // Registered before the popup is built, because term is expected to hold this format
        // before any Set_ call.
        source->SetTranslation(Popup_Help::kLevelTerm, "English", "Lv.{0}");
        engine::Localization::AddSource(source);

        auto& root = engine::RectTransform::Create("Popup_Help").GetGameObject();
        // Starts transparent, so an alpha of 1 later shows that a Set_ call also faded the popup
        // in.
        root.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        auto text = [&](const char* name) -> engine::Text* {
            return &engine::RectTransform::Create(name, &root).GetGameObject().AddComponent<engine::Text>();
        };
        popup = &root.AddComponent<Popup_Help>();
        popup->img_icon = &engine::RectTransform::Create("Icon", &root).GetGameObject().AddComponent<engine::Image>();
        popup->text_name = text("Name");
        popup->texts_level = {text("LevelNow"), text("LevelNext")};
        popup->texts_desc = {text("DescNow"), text("DescNext")};
        icon = std::make_shared<engine::Sprite>();
    }

    std::string Level(int i) const { return popup->texts_level[i]->text; }
    std::string Desc(int i) const { return popup->texts_desc[i]->text; }
    // Writes the level without grouping, so a description shows exactly which number the popup
    // passed in.
    static std::string Describe(int level) { return "power " + std::to_string(level); }

    Popup_Help* popup = nullptr;
    engine::SpritePtr icon;
};

TEST_F(PopupHelpTest, AffinityAndSkillShowTheNextTwoLevelLinesOverTheseDescriptions) {
    EXPECT_EQ(popup->term, "Lv.{0}");
    // Level 0 is counted from zero here: the level lines read 1 and 2, while the descriptions are
    // asked for 0 and 1.
    popup->Set_AffinityAndSkill(icon, "Affinity", 0, &Describe);
    EXPECT_EQ(Level(0), "Lv.1");
    EXPECT_EQ(Level(1), "Lv.2");
    EXPECT_EQ(Desc(0), "power 0");
    EXPECT_EQ(Desc(1), "power 1");
    EXPECT_EQ(popup->text_name->text, "Affinity");
    EXPECT_EQ(popup->img_icon->sprite, icon);
    StepFor(0.25);
    EXPECT_EQ(popup->canvasGroup()->Alpha(), 1.0f);
}

TEST_F(PopupHelpTest, PieceWithAndWithoutTheSecondFunction) {
    // Unlike the affinity case, the level is shown as given: 9 and 10 in both the level lines and
    // the descriptions.
    popup->Set_Piece(icon, "Piece", 9, &Describe);
    EXPECT_EQ(Level(0), "Lv.9");
    EXPECT_EQ(Level(1), "Lv.10");
    EXPECT_EQ(Desc(0), "power 9");
    EXPECT_EQ(Desc(1), "power 10");

    // Going from 999 to 1000 shows that only the level line is grouped. The second function's text
    // follows the first on a new line.
    popup->Set_Piece(icon, "Piece", 999, &Describe, [](int level) { return "bonus " + std::to_string(level); });
    EXPECT_EQ(Level(0), "Lv.999");
    EXPECT_EQ(Level(1), "Lv.1,000");
    EXPECT_EQ(Desc(0), "power 999\nbonus 999");
    EXPECT_EQ(Desc(1), "power 1000\nbonus 1000");
}

TEST_F(PopupHelpTest, ArtifactJoinsEachListIntoOneText) {
    auto lines = [](int level) { return std::vector<std::string>{"same", "attack " + std::to_string(level), "same"}; };
    // An empty second list still adds its separating line break, hence the trailing one; leaving
    // the function out adds none. The repeated "same" entries are both kept.
    popup->Set_Artifact(icon, "Artifact", 2, lines, [](int) { return std::vector<std::string>{}; });
    EXPECT_EQ(Desc(0), "same\nattack 2\nsame\n");
    EXPECT_EQ(Desc(1), "same\nattack 3\nsame\n");
    popup->Set_Artifact(icon, "Artifact", 2, lines);
    EXPECT_EQ(Desc(1), "same\nattack 3\nsame");
    EXPECT_EQ(Level(1), "Lv.3");
    EXPECT_EQ(Popup_Help::ConvertListToString({}), "");
    EXPECT_EQ(Popup_Help::ConvertListToString({"one"}), "one");
}

}  // namespace
}  // namespace plumvale
