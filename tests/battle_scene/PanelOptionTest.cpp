// The battle option panel: the settings it shows, what its toggles store, and its own hold on
// board input beside the other holders'.
#include <gtest/gtest.h>

#include "battle_scene/InGameRayCaster.h"
#include "battle_scene/PanelOption.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"

namespace plumvale::test {
namespace {

// Builds a PanelOption by hand and assigns its controls directly, so no scene is needed. The panel
// starts unopened; each test calls Open and Close itself, because opening reads the stored
// settings and hooks the toggles.
class PanelOptionTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This mute is also what the first test reads back: the effect toggle is on and the effect
        // slider disabled.
        AudioFXManager::Instance()->SetIsOn(false);  // the panel's sounds are not in the sample catalogue
        engine::GameObject& root = engine::RectTransform::Create("Option").GetGameObject();
        root.AddComponent<engine::CanvasGroup>();
        panel = &root.AddComponent<PanelOption>();
        panel->volume_bgm = Volume(root, "MusicVolume");
        panel->volume_audio = Volume(root, "EffectVolume");
        panel->toggle_bgm = Toggle(root, "MusicMute");
        panel->toggle_audio = Toggle(root, "EffectMute");
        // Index 0 is the toggle for zoom on and index 1 the one for zoom off; the tests drive
        // index 0.
        panel->toggles_zoom = {Toggle(root, "ZoomOn"), Toggle(root, "ZoomOff")};
    }
    static VolumeControl& Volume(engine::GameObject& parent, const char* name) {
        engine::GameObject& o = engine::RectTransform::Create(name, parent).GetGameObject();
        auto& control = o.AddComponent<VolumeControl>();
        control.slider = engine::RectTransform::Create("Slider", o).GetGameObject().AddComponent<engine::Slider>();
        return control;
    }
    static engine::Toggle& Toggle(engine::GameObject& parent, const char* name) {
        return engine::RectTransform::Create(name, parent).GetGameObject().AddComponent<engine::Toggle>();
    }
    PanelOption* panel = nullptr;
};

TEST_F(PanelOptionTest, OpenedWithMusicMutedShowsTheToggleOnAndTheSliderDisabled) {
    BGMManager::Instance()->SetIsOn(false);
    // The volume is set while the music is muted and must outlive the unmute and the second mute
    // below.
    BGMManager::Instance()->SetVolume(0.25f);
    BGMManager::Instance()->SetIsOn(true);
    panel->Open();
    // The toggle means mute, so it is the inverse of BGMManager's IsOn.
    EXPECT_FALSE(panel->toggle_bgm->IsOn());
    EXPECT_TRUE(panel->volume_bgm->slider->interactable);
    panel->Close();
    BGMManager::Instance()->SetIsOn(false);
    // The manager was changed while the panel was closed, so the new state can show only if Open
    // reads it again.
    panel->Open();
    EXPECT_TRUE(panel->toggle_bgm->IsOn());
    EXPECT_FALSE(panel->volume_bgm->slider->interactable);
    EXPECT_FLOAT_EQ(panel->volume_bgm->slider->NormalizedValue(), 0.25f);
    EXPECT_TRUE(panel->toggle_audio->IsOn());
    EXPECT_FALSE(panel->volume_audio->slider->interactable);
    EXPECT_TRUE(panel->toggles_zoom[0]->IsOn());  // "ZoomEffect" is true when missing

    // Here the toggle drives the manager, and the slider follows at once without a reopening.
    panel->toggle_bgm->SetIsOn(false);  // unmute
    EXPECT_TRUE(BGMManager::Instance()->IsOn());
    EXPECT_TRUE(panel->volume_bgm->slider->interactable);
}

TEST_F(PanelOptionTest, TheZoomToggleWritesTheStoredSetting) {
    panel->Open();
    panel->toggles_zoom[0]->SetIsOn(false);
    EXPECT_EQ(engine::PlayerPrefs::Shared().GetString("ZoomEffect", ""), "False");
    panel->toggles_zoom[0]->SetIsOn(true);
    EXPECT_EQ(engine::PlayerPrefs::Shared().GetString("ZoomEffect", ""), "True");
    panel->Close();
    // The toggle itself still flips, but with its listener gone the stored text stays "True".
    panel->toggles_zoom[0]->SetIsOn(false);  // unhooked at close
    EXPECT_EQ(engine::PlayerPrefs::Shared().GetString("ZoomEffect", ""), "True");
}

TEST_F(PanelOptionTest, BoardInputIsOffWhileOpenAndCloseLetsGoOnlyOfTheOptionPanelsHold) {
    // Nothing may hold the input at the start, or the checks below would say nothing about the
    // panel.
    ASSERT_TRUE(InGameRayCaster::enable());
    panel->Open();
    EXPECT_FALSE(InGameRayCaster::enable());
    panel->Close();
    EXPECT_TRUE(InGameRayCaster::enable());

    // A second holder takes its own reason before the panel opens. If Close cleared the block as a
    // whole instead of its own reason, input would come back while the script still needs it off.
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, true);
    panel->Open();
    panel->Close();
    EXPECT_FALSE(InGameRayCaster::enable());  // the script still holds it
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, false);
    EXPECT_TRUE(InGameRayCaster::enable());
}

}  // namespace
}  // namespace plumvale::test
