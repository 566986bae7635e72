// The options panel: what it shows when opened, the handlers it attaches and removes, the sound
// switches and volumes, the zoom setting and the push consents with their option block.
#include "ui/Menu_Option.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/LocalSaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/PushConsentHooks.h"

namespace plumvale {
namespace {

using Sent = std::tuple<bool, bool, bool>;

// Tests the options panel against a recorder that stands in for the platform's push consents. The
// fixture installs the recorder, Build assembles the panel from bare controls, and the tests open
// the panel, flip toggles or sliders, and compare what the local save data, the sound managers and
// the recorder hold afterwards. The recorder both supplies the consents shown on opening and keeps
// each triple sent back, in the order push, advertising, night advertising. The recorder must be
// in place before Build, because the panel asks for a check while it is being built.
class RecordingPushConsent final : public IPushConsent {
public:
    void CheckPushSetting() override { ++checks; }
    PushConsents Consents() const override { return consents; }
    void SetPushSetting(bool push, bool adpush, bool adnightpush) override {
        consents = {push, adpush, adnightpush};
        sent.emplace_back(push, adpush, adnightpush);
    }

    // Read when the panel opens and overwritten by each send, so a test sets its starting state
    // here before opening.
    PushConsents consents;
    std::vector<Sent> sent;
    int checks = 0;
};

// Keeps the panel and the recorder at hand. The member pointers are plain and null until Build
// runs, so each test calls it before using the menu.
class MenuOptionTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        push = std::make_shared<RecordingPushConsent>();
        PushConsentHooks::Set(push);
    }

    // The panel as its scene lays it out, with the scene's bindings of the volume controls.
    Menu_Option& Build() {
        root = &engine::RectTransform::Create("Menu_Option").GetGameObject();
        root->AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
        menu = &root->AddComponent<Menu_Option>();
        // The handler looks up the menu through the fixture at the time the slider moves.
        menu->volume_bgm = &Volume("BGMVolume", [this](float v) { menu->OnChange_BGMVolume(v); });
        menu->volume_audio = &Volume("AudioVolume", [this](float v) { menu->OnChange_AudioFXVolume(v); });
        menu->toggle_bgm = &Toggle(*root, "MuteBGM");
        menu->toggle_audio = &Toggle(*root, "MuteAudio");
        menu->toggles_zoom = Pair(*root, "Zoom");
        menu->toggles_push = Pair(*root, "Push");
        // Both advertising pairs hang under this one block, so scaling the block shrinks them
        // together.
        auto& options = engine::RectTransform::Create("PushOptions", root);
        menu->rt_pushoptions = &options;
        menu->toggles_adpush = Pair(options.GetGameObject(), "ADPush");
        menu->toggles_nightadpush = Pair(options.GetGameObject(), "NightADPush");
        return *menu;
    }

    static engine::Toggle& Toggle(engine::GameObject& parent, const std::string& name) {
        return engine::RectTransform::Create(name, &parent).GetGameObject().AddComponent<engine::Toggle>();
    }
    // Index 0 is On and index 1 is Off. The group makes them exclusive, so tests switch a setting
    // off by turning the Off toggle on, as a tap would.
    static Menu_Option::TogglePair Pair(engine::GameObject& parent, const std::string& name) {
        auto& group = engine::RectTransform::Create(name, &parent).GetGameObject();
        auto& exclusive = group.AddComponent<engine::ToggleGroup>();
        engine::Toggle& on = Toggle(group, "On");
        engine::Toggle& off = Toggle(group, "Off");
        on.SetGroup(&exclusive);
        off.SetGroup(&exclusive);
        return {&on, &off};
    }
    // A slider change runs through two bindings: the slider tells the control, and the control's
    // own event tells the panel's handler. Both must be bound, or moving the slider would not
    // reach the panel.
    VolumeControl& Volume(const std::string& name, std::function<void(float)> handler) {
        auto& object = engine::RectTransform::Create(name, root).GetGameObject();
        auto& control = object.AddComponent<VolumeControl>();
        auto& slider = engine::RectTransform::Create("Slider", &object).GetGameObject().AddComponent<engine::Slider>();
        control.slider = &slider;
        control.btn_down =
            &engine::RectTransform::Create("Down", &object).GetGameObject().AddComponent<engine::Button>();
        control.btn_up = &engine::RectTransform::Create("Up", &object).GetGameObject().AddComponent<engine::Button>();
        slider.onValueChanged.Bind("OnChange_SliderValue", [&control](float v) { control.OnChange_SliderValue(v); });
        control.onvaluechanged.Bind("OnChange_Volume", std::move(handler));
        return control;
    }

    // The toggles the panel listens to: both mute switches and the On half of each pair. The Off
    // half needs no handler, since the group changes On along with it.
    std::vector<engine::Toggle*> Attached() const {
        return {menu->toggle_bgm.Get(),      menu->toggle_audio.Get(),      menu->toggles_zoom[0].Get(),
                menu->toggles_push[0].Get(), menu->toggles_adpush[0].Get(), menu->toggles_nightadpush[0].Get()};
    }
    // The block is opened and closed by its vertical scale: 1 is fully open and 0 is fully shut.
    float OptionsHeight() const { return menu->rt_pushoptions->GetGameObject().GetTransform().LocalScale().y; }

    std::shared_ptr<RecordingPushConsent> push;
    engine::GameObject* root = nullptr;
    Menu_Option* menu = nullptr;
};

TEST_F(MenuOptionTest, OpenShowsTheStoredSettingsAndSendsTheConsentsOnce) {
    // The three values are not all alike, so a mix-up between neighbouring pairs would show. They
    // are set before Open, which reads them.
    push->consents = {true, false, true};
    LocalSaveDataManager::Instance().Set_BGMState(false);
    LocalSaveDataManager::Instance().Set_AudioFXVolume(0.3f);
    LocalSaveDataManager::Instance().Set_ZoomEffectState(false);
    Build();
    EXPECT_EQ(push->checks, 1);

    menu->Open();
    // Four pairs are set up while opening, yet only one triple may go out, with the values that
    // came in.
    EXPECT_EQ(push->sent, (std::vector<Sent>{{true, false, true}}));
    // The mute toggle is the reverse of the stored state: music stored as off shows the toggle on
    // and greys its slider.
    EXPECT_TRUE(menu->toggle_bgm->IsOn());  // muted
    EXPECT_FALSE(menu->toggle_audio->IsOn());
    EXPECT_FALSE(menu->volume_bgm->slider->interactable);
    EXPECT_TRUE(menu->volume_audio->slider->interactable);
    EXPECT_FLOAT_EQ(menu->volume_audio->slider->NormalizedValue(), 0.3f);
    EXPECT_FLOAT_EQ(menu->volume_bgm->slider->NormalizedValue(), 1.0f);
    // Each row gives a pair and the state its On toggle should show; the loop also requires Off to
    // be the opposite.
    const std::pair<const Menu_Option::TogglePair*, bool> shown[] = {{&menu->toggles_zoom, false},
                                                                     {&menu->toggles_push, true},
                                                                     {&menu->toggles_adpush, false},
                                                                     {&menu->toggles_nightadpush, true}};
    for (const auto& [pair, on] : shown) {
        EXPECT_EQ((*pair)[0]->IsOn(), on);
        EXPECT_EQ((*pair)[1]->IsOn(), !on);
    }
    StepFor(0.25);
    EXPECT_EQ(menu->canvasGroup()->Alpha(), 1.0f);
    // Waiting out the opening animation must send nothing further, and showing the zoom setting
    // must not write a different value back.
    EXPECT_EQ(push->sent.size(), 1u);
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_ZoomEffectState());
}

// Handlers that piled up would run a setting's code several times per tap. Counting them after
// repeated rounds shows that Close removes exactly what Open attached.
TEST_F(MenuOptionTest, OpeningAndClosingLeavesOneHandlerPerToggle) {
    Build();
    for (int round = 0; round < 3; ++round) {
        menu->Open();
        StepFor(0.25);
        menu->Close();
        StepFor(0.25);
    }
    for (engine::Toggle* toggle : Attached()) EXPECT_EQ(toggle->onValueChanged.RuntimeCount(), 0);
    // A second Open without a Close between them must not attach a second set.
    menu->Open();
    menu->Open();
    StepFor(0.25);
    for (engine::Toggle* toggle : Attached()) EXPECT_EQ(toggle->onValueChanged.RuntimeCount(), 1);
    // Opening sends the consents too, so the record is emptied to leave only what the next toggle
    // causes.
    push->sent.clear();
    menu->toggles_adpush[0]->SetIsOn(true);
    EXPECT_EQ(push->sent, (std::vector<Sent>{{false, true, false}}));

    // Closed: the toggles no longer reach the settings.
    menu->Close();
    // No step lies between Close and this toggle, so the handlers must be gone at once and not
    // when the closing animation ends.
    push->sent.clear();
    menu->toggles_adpush[1]->SetIsOn(true);
    EXPECT_TRUE(push->sent.empty());
}

TEST_F(MenuOptionTest, PushOffSendsAllOffAndShrinksTheAdvertisingOptions) {
    push->consents = {true, true, false};
    Build();
    menu->Open();
    StepFor(0.25);
    EXPECT_EQ(OptionsHeight(), 1.0f);
    push->sent.clear();

    // Turning push off sends false for all three consents, although the advertising toggle is
    // still on.
    menu->toggles_push[1]->SetIsOn(true);
    EXPECT_EQ(push->sent, (std::vector<Sent>{{false, false, false}}));
    EXPECT_TRUE(menu->toggles_adpush[0]->IsOn());  // the advertising toggles keep what they show
    // Four steps of 1/32 second are half of the quarter second the block takes to close.
    Step(4);
    EXPECT_FLOAT_EQ(OptionsHeight(), 0.5f);  // linear
    // On again while shrinking: the consents go out as the toggles stand, the block still closes.
    menu->toggles_push[0]->SetIsOn(true);
    EXPECT_EQ(push->sent.back(), (Sent{true, true, false}));
    Step(4);
    EXPECT_EQ(OptionsHeight(), 0.0f);
    EXPECT_FALSE(menu->onAnimation);

    // The block is shut, but its toggles still work: the triple now holds all three as they stand.
    menu->toggles_nightadpush[0]->SetIsOn(true);
    EXPECT_EQ(push->sent.back(), (Sent{true, true, true}));
    // Opens the block directly, as switching push back on during the animation did not reopen it.
    menu->ShowPushOption(true);
    StepFor(0.25);
    EXPECT_EQ(OptionsHeight(), 1.0f);
}

TEST_F(MenuOptionTest, MuteTogglesSwitchTheChannelsAndGreyTheirVolumes) {
    auto clip = std::make_shared<engine::AudioClip>();
    // A minute of sound cannot run out during the test, so a stopped source can only be the work
    // of the mute toggle.
    clip->length = 60.0f;
    BGMManager::Instance()->Play({"bgm", clip});
    Build();
    menu->Open();
    StepFor(0.25);

    menu->toggle_bgm->SetIsOn(true);
    engine::AudioSource& music = BGMManager::Instance()->Source();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(menu->volume_bgm->btn_up->interactable);
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_BGMState());
    // Playback resumes at once but from volume 0, then rises to full within a quarter of a second.
    menu->toggle_bgm->SetIsOn(false);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Volume(), 0.0f);
    StepFor(0.25);
    EXPECT_FLOAT_EQ(engine::Audio::LevelOf("bgm"), 1.0f);
    EXPECT_TRUE(menu->volume_bgm->btn_up->interactable);

    menu->toggle_audio->SetIsOn(true);
    EXPECT_FALSE(AudioFXManager::Instance()->IsOn());
    EXPECT_FALSE(menu->volume_audio->slider->interactable);
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_AudioFXState());
}

// No step follows the changes, so the values must reach the managers and the save data within the
// same call.
TEST_F(MenuOptionTest, VolumesAndZoomAreStoredAtOnce) {
    Build();
    menu->Open();
    menu->volume_bgm->SetNormalizeValue(0.4f);
    menu->volume_audio->SetNormalizeValue(0.6f);
    EXPECT_FLOAT_EQ(BGMManager::Instance()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(LocalSaveDataManager::Instance().Get_BGMVolume(), 0.4f);
    EXPECT_FLOAT_EQ(AudioFXManager::Instance()->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(LocalSaveDataManager::Instance().Get_AudioFXVolume(), 0.6f);

    EXPECT_TRUE(menu->toggles_zoom[0]->IsOn());
    // Turning Off on clears On through the group, and that change is what stores the setting.
    menu->toggles_zoom[1]->SetIsOn(true);
    EXPECT_FALSE(LocalSaveDataManager::Instance().Get_ZoomEffectState());
    menu->toggles_zoom[0]->SetIsOn(true);
    EXPECT_TRUE(LocalSaveDataManager::Instance().Get_ZoomEffectState());
}

TEST_F(MenuOptionTest, WithoutAPlatformTheConsentsAreKeptInMemory) {
    // Removes the recorder from SetUp, leaving the built-in consents, which start with push off.
    PushConsentHooks::Reset();
    Build();
    menu->Open();
    EXPECT_FALSE(menu->toggles_push[0]->IsOn());
    menu->toggles_push[0]->SetIsOn(true);
    // Push is on while advertising stays off, so one switch does not grant the other consent.
    EXPECT_TRUE(PushConsentHooks::Get().Consents().push);
    EXPECT_FALSE(PushConsentHooks::Get().Consents().adpush);
}

}  // namespace
}  // namespace plumvale
