// The wallet counter: the count over the sound's length, the floating difference and its colours.
#include <gtest/gtest.h>

#include <string>

#include "assets/AddressablesManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/WealthEffect.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

constexpr const char* kClip = "AudioFiles/UISounds/CharacterInfoPopup.wav";  // 1.2 s
const engine::Color kRed = engine::Color::FromBytes(255, 72, 72, 255);
const engine::Color kBlue = engine::Color::FromBytes(74, 168, 255, 255);

// Builds the counter by hand: the amount and difference texts are children of the object that
// carries the component, and its fields are wired here as a scene would do it.
class WealthEffectTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_BINARY_DIR) + "/data/catalogue");
        auto& root = engine::RectTransform::Create("Gold").GetGameObject();
        counter = &root.AddComponent<WealthEffect>();
        amount = &engine::RectTransform::Create("Amount", &root).GetGameObject().AddComponent<engine::Text>();
        add = &engine::RectTransform::Create("Add", &root).GetGameObject().AddComponent<engine::Text>();
        counter->txt_wealth = amount;
        counter->txt_add = add;
        counter->sfx_clipName = kClip;
    }
    // The height is local to the counter's object, so it reads 0 at the start of the float and 30
    // at its end.
    float AddY() const { return add->GetGameObject().GetTransform().LocalPosition().y; }

    WealthEffect* counter = nullptr;
    engine::Text* amount = nullptr;
    engine::Text* add = nullptr;
};

TEST_F(WealthEffectTest, CountsOverTheSoundAndFloatsTheDifference) {
    // The lobby's top bar sets it through its counter interface.
    static_cast<IWealthEffect&>(*counter).Set(1000, true);
    EXPECT_EQ(add->text, "+1,000");
    EXPECT_EQ(add->GetColor(), kRed);
    // Half of the 1.2 s sound: the number is between its ends, while the difference has finished
    // rising but is still visible.
    StepFor(0.6);
    const std::string halfway = amount->text;
    EXPECT_NE(halfway, "0");
    EXPECT_NE(halfway, "1,000");
    EXPECT_FLOAT_EQ(AddY(), 30.0f);
    EXPECT_GT(add->GetColor().a, 0.0f);
    StepFor(0.6);
    EXPECT_EQ(amount->text, "1,000");
    StepFor(0.5);
    EXPECT_FLOAT_EQ(add->GetColor().a, 0.0f);

    // Setting the same amount still restarts the effect: the difference is 0, written without a
    // sign, and takes the blue of a loss.
    counter->Set(1000);
    EXPECT_EQ(add->text, "0");
    // Only the hue is compared; alpha is forced to 1 on the copy because the fade drives it.
    EXPECT_EQ(add->GetColor().WithAlpha(1.0f), kBlue);
    EXPECT_FLOAT_EQ(AddY(), 0.0f);
    StepFor(1.2);
    EXPECT_EQ(amount->text, "1,000");

    // The difference is taken from the last target: 400 - 1000 = -600.
    counter->Set(400);
    EXPECT_EQ(add->text, "-600");
    EXPECT_EQ(add->GetColor().WithAlpha(1.0f), kBlue);
    StepFor(1.25);
    EXPECT_EQ(amount->text, "400");
}

TEST_F(WealthEffectTest, WithEffectsOffTheNumberJumpsAndTheDifferenceFadesInHalfASecond) {
    // Switched off before Set, which then writes the final number at once, without a single step.
    AudioFXManager::Instance()->SetIsOn(false);
    counter->Set(2500);
    EXPECT_EQ(amount->text, "2,500");
    EXPECT_EQ(add->text, "+2,500");
    StepFor(0.25);
    EXPECT_GT(add->GetColor().a, 0.0f);
    EXPECT_GT(AddY(), 0.0f);
    StepFor(0.25);
    EXPECT_FLOAT_EQ(add->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(AddY(), 30.0f);
}

TEST_F(WealthEffectTest, ASecondSetMidCountShowsTheFirstTargetAndCountsOnFromIt) {
    counter->Set(1000);
    StepFor(0.3);
    counter->Set(3000);
    // The interrupted count snaps to its target, so the new difference is 3000 - 1000 = 2000, not
    // measured from the number shown at 0.3 s.
    EXPECT_EQ(amount->text, "1,000");
    EXPECT_EQ(add->text, "+2,000");
    StepFor(0.6);
    const std::string shown = amount->text;
    EXPECT_NE(shown, "1,000");
    EXPECT_NE(shown, "3,000");
    // Together with the 0.6 s above this makes 1.3 s, just past the 1.2 s the second count takes.
    StepFor(0.7);
    EXPECT_EQ(amount->text, "3,000");
}

}  // namespace
}  // namespace plumvale
