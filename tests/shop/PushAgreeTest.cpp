// The push consent popup from its template: the once-only opening, the general consent's hold
// on the advertising ones, and the answer handed to the platform.
#include <gtest/gtest.h>

#include <vector>

#include "core/LocalSaveDataManager.h"
#include "engine/services/LocalPlatformSdk.h"
#include "shop/UIPopup_PushAgree.h"
#include "tests/shop/PlayerServicesFixture.h"

namespace plumvale::test {
namespace {

using engine::PushAgreement;

// A test opens the popup through the opener, changes its toggles with Flip, presses the confirm
// button where it needs to, and reads the outcome from the popup, the push flag in the save data
// and the platform's record.
class PushAgreeTest : public PlayerServicesTest {
protected:
    // Needs the push flag to be unset, since an answered question opens no popup and there would
    // be nothing to return.
    UIPopup_PushAgree& Opened() {
        opener.Open();
        StepFor(0.3);
        EXPECT_NE(opener.Popup(), nullptr);
        return *opener.Popup();
    }
    static void Flip(const engine::Ref<engine::Toggle>& toggle) { toggle->SetIsOn(!toggle->IsOn()); }
    static float Shade(const engine::Ref<engine::Text>& label) { return label->GetColor().r; }
    // Pumps a few frames first so that a registration started by the button can reach the record.
    // The record keeps earlier registrations, so callers compare its size with one taken before.
    std::vector<PushAgreement> Registered() {
        PumpFrames(3);
        return services.platform->Recorded().pushRegistrations;
    }

    PushAgreePopupOpener opener;
};

TEST_F(PushAgreeTest, AnAnsweredQuestionOpensNothing) {
    LocalSaveDataManager::Instance().Set_PushInit(true);
    opener.Open();
    StepFor(0.3);
    EXPECT_EQ(opener.Popup(), nullptr);
    // Searching the scene too catches a popup that was made but that the opener doesn't hold.
    EXPECT_EQ(engine::Engine::Current().FindObjectOfType<UIPopup_PushAgree>(true), nullptr);
}

TEST_F(PushAgreeTest, TheGeneralConsentHoldsTheAdvertisingOnes) {
    UIPopup_PushAgree& popup = Opened();
    EXPECT_TRUE(popup.IsOpen());
    for (const auto* toggle : {&popup.toggle_ad, &popup.toggle_nightad}) {
        EXPECT_FALSE((*toggle)->IsOn());
        EXPECT_FALSE((*toggle)->interactable);
    }
    // Switching the general consent on also switches both advertising ones on; the user then opts
    // out of them one by one.
    Flip(popup.toggle_basic);
    EXPECT_TRUE(popup.toggle_ad->IsOn());
    EXPECT_TRUE(popup.toggle_nightad->IsOn());
    EXPECT_TRUE(popup.toggle_ad->interactable);
    EXPECT_EQ(Shade(popup.txt_ad), 1.0f);
    Flip(popup.toggle_basic);
    for (const auto* toggle : {&popup.toggle_ad, &popup.toggle_nightad}) {
        EXPECT_FALSE((*toggle)->IsOn());
        EXPECT_FALSE((*toggle)->interactable);
    }
    // Only the red channel is read: 1.0 on a label whose toggle can be used, 0.5 on a held one.
    EXPECT_EQ(Shade(popup.txt_ad), 0.5f);
    EXPECT_EQ(Shade(popup.txt_nightad), 0.5f);
}

TEST_F(PushAgreeTest, ConfirmingHandsTheAnswerOverAndAsksNoMore) {
    const struct {
        const char* name;
        // The night value counts only with the general consent on, so the untouched row's true
        // flips nothing.
        bool general, night;
        PushAgreement sent;
    } cases[] = {
        {"untouched", false, true, {false, false, false}},
        {"general on, night off", true, false, {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Confirming the previous case set this flag, which would keep the popup from opening
        // again.
        LocalSaveDataManager::Instance().Set_PushInit(false);
        const std::size_t before = services.platform->Recorded().pushRegistrations.size();
        UIPopup_PushAgree& popup = Opened();
        if (c.general) Flip(popup.toggle_basic);
        if (c.general && !c.night) Flip(popup.toggle_nightad);
        EXPECT_TRUE(Press(popup.GetGameObject(), "btn_confirm"));
        const std::vector<PushAgreement> registered = Registered();
        // Stops the test here on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(registered.size(), before + 1);
        EXPECT_EQ(registered.back(), c.sent);
        EXPECT_TRUE(LocalSaveDataManager::Instance().Get_PushInit());
        StepFor(0.3);
        EXPECT_FALSE(popup.IsOpen());
    }
}

}  // namespace
}  // namespace plumvale::test
