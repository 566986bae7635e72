// The prototype dialogue player: lines typed letter by letter and read once on a press, the seven
// kinds of entries played in order with their pauses, and the end that clears the illustrations.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/InputEvent.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/DialogueEffect_Manager.h"
#include "lobby/DialogueSystem.h"
#include "lobby/LobbyComponentTypes.h"
#include "tests/support/fixture/EngineTest.h"

namespace plumvale::test {
namespace {

using Type = DialogueInfo::InfoType;

class DialogueTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterLobbyComponentTypes();
        SetFrameStep(0.01);
        engine::GameObject& layer = engine::RectTransform::Create("Effects").GetGameObject();
        layer.AddComponent<engine::Image>();
        effects = &layer.AddComponent<DialogueEffect_Manager>();
        effects->canvas = layer.AddComponent<engine::CanvasGroup>();
        effects->BG = engine::RectTransform::Create("BG").GetGameObject().AddComponent<engine::Image>();
        effects->root = engine::RectTransform::Create("Root").GetGameObject();
        engine::GameObject& box = engine::GameObject::Create("Dialogue");
        box.SetActive(false);
        player = &box.AddComponent<DialogueSystem>();
        player->text_dialogue = engine::RectTransform::Create("Text").GetGameObject().AddComponent<engine::Text>();
        player->text_name = engine::RectTransform::Create("Name").GetGameObject().AddComponent<engine::Text>();
    }

    /// Starts the player on `dialogue` and steps until its first entry has begun (behind the
    /// effect layer's fade).
    void Play(Dialogue dialogue) {
        player->dialogue = std::move(dialogue);
        player->GetGameObject().SetActive(true);
        ASSERT_TRUE(RunUntil(400, [&] { return player->IsPlaying(); }));
    }
    static void Press() {
        engine::Input::Post(engine::InputEvent::PointerDown({10.0f, 10.0f}));
        engine::Input::Post(engine::InputEvent::PointerUp({10.0f, 10.0f}));
    }
    std::string Typed() const { return player->text_dialogue->text; }

    DialogueEffect_Manager* effects = nullptr;
    DialogueSystem* player = nullptr;
};

Dialogue Lines(std::initializer_list<const char*> lines) {
    Dialogue dialogue;
    DialogueInfo info("Cinder", Type::Script);
    for (const char* line : lines) info.AddSentence(line);
    dialogue.AddInfo(info);
    return dialogue;
}

TEST_F(DialogueTest, ALineIsTypedLetterByLetterAndReadOnceOnAPressAfterIt) {
    Play(Lines({"Hi yo", "Next", "Last"}));
    EXPECT_EQ(player->text_name->text, "Cinder");
    // A blank follows at once, other letters 0.15 s apart.
    EXPECT_EQ(Typed(), "H");
    StepFor(0.2);
    EXPECT_EQ(Typed(), "Hi");
    StepFor(0.15);
    EXPECT_EQ(Typed(), "Hi y");
    StepFor(0.15);
    EXPECT_EQ(Typed(), "Hi yo");
    // Typed out, the line waits for a press.
    StepFor(1.0);
    EXPECT_FALSE(player->check_sentenceRead);
    EXPECT_EQ(Typed(), "Hi yo");
    Press();
    Step(2);
    EXPECT_EQ(Typed(), "N");

    // A press while typing shows the line whole; it is read 0.5 s later, and only then.
    StepFor(0.35);
    Press();
    Step(2);
    EXPECT_EQ(Typed(), "Next");
    StepFor(0.45);
    EXPECT_EQ(Typed(), "Next");
    StepFor(0.1);
    EXPECT_EQ(Typed().substr(0, 1), "L");
    // Nothing of the cut line reads the next one.
    StepFor(1.5);
    EXPECT_EQ(Typed(), "Last");
    EXPECT_FALSE(player->check_sentenceRead);
    Press();
    Step(2);
    EXPECT_TRUE(player->check_sentenceRead);
    // The last line read: 0.5 s, then the end.
    EXPECT_FALSE(player->dialogue.check_read);
    StepFor(0.55);
    EXPECT_TRUE(player->dialogue.check_read);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(DialogueTest, TheSevenKindsPlayInOrderEachFollowedByItsPause) {
    Dialogue dialogue;
    DialogueInfo background("", Type::Background);
    background.effect = "Village";
    dialogue.AddInfo(background);
    DialogueInfo appear("Cinder", Type::Appear);
    appear.posIndex = 1;
    dialogue.AddInfo(appear);
    DialogueInfo emotion("Cinder", Type::Emotion);
    emotion.effect = "Smile";
    dialogue.AddInfo(emotion);
    DialogueInfo animation("Cinder", Type::Animation);
    animation.effect = "Jump";
    dialogue.AddInfo(animation);
    dialogue.AddInfo(DialogueInfo("", Type::Shake, 0.3f));
    DialogueInfo line("Cinder", Type::Script);
    line.AddSentence("Yo");
    dialogue.AddInfo(line);
    dialogue.AddInfo(DialogueInfo("Cinder", Type::Disappear));
    EXPECT_EQ(dialogue.characters, (std::vector<std::string>{"", "Cinder"}));
    Play(dialogue);

    // The background changes behind the layer's fade (0.5 s half-time, so at 0.5 s); 0.5 s after
    // it the illustration comes in under the root with its basic face.
    EXPECT_EQ(effects->BG->sprite, nullptr);
    StepFor(0.52);
    ASSERT_NE(effects->BG->sprite, nullptr);
    EXPECT_EQ(effects->BG->sprite->name, "Village");
    ASSERT_EQ(player->characters.size(), 1u);
    CharacterIllust* illust = player->FindCharacter("Cinder");
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->GetGameObject().Parent(), effects->root.Get());
    EXPECT_EQ(illust->image_face->sprite->name, "Cinder_Basic");
    StepFor(0.5);
    EXPECT_EQ(illust->image_face->sprite->name, "Cinder_Smile");
    // Then the animation, then the shake of the root.
    EXPECT_EQ(effects->root->GetTransform().LocalPosition(), engine::Vector3{});
    StepFor(1.05);
    EXPECT_NE(effects->root->GetTransform().LocalPosition(), engine::Vector3{});
    // The line, read on a press; 0.5 s later the illustration leaves, and at the end none is left.
    StepFor(0.5);
    EXPECT_EQ(effects->root->GetTransform().LocalPosition(), engine::Vector3{});
    EXPECT_EQ(Typed().substr(0, 1), "Y");
    StepFor(0.3);
    EXPECT_EQ(Typed(), "Yo");
    StepFor(0.15);
    EXPECT_EQ(player->characters.size(), 1u);
    Press();
    Step(2);
    StepFor(0.52);
    EXPECT_TRUE(player->characters.empty());
    EXPECT_FALSE(player->dialogue.check_read);
    StepFor(0.5);
    EXPECT_TRUE(player->dialogue.check_read);
    Step();
    EXPECT_EQ(effects->root->ChildCount(), 0u);
}

TEST_F(DialogueTest, SkipGoesOnAtOnceAndAnEmptyDialogueDoesNothing) {
    Play(Lines({"A long line to type"}));
    player->OnButtonSkip();
    EXPECT_TRUE(player->dialogue.check_read);
    player->dialogue = Dialogue();
    player->LoadDialogues();
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace plumvale::test
