// The effects and music managers, the scene effect player, button sounds and the volume control.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/SoundManager.h"
#include "ui/UISound.h"
#include "ui/VolumeControl.h"

namespace plumvale {
namespace {

// Drives the sound managers, a scene's effect player, button sounds and a volume slider, and
// judges them by what the audio sources hold and by the level the engine reports for a clip's
// name. A manager takes a setting from the saved data at its first read and writes it back on a
// change, so a test that stores a value must do so before it first asks the manager. A frame is
// 1/32 s: a music fade takes 8 frames, and a half-second delay takes 16 at normal speed. Clips
// come from the built catalogue or are made in memory.
constexpr const char* kClip = "AudioFiles/UISounds/CharacterInfoPopup.wav";  // 1.2 s

// Makes a clip from a name and a length alone, so no asset has to be loaded. The name matters: the
// level checks look a playing clip up by it.
engine::SoundClip Track(const char* name, float length) {
    auto data = std::make_shared<engine::AudioClip>();
    data->length = length;
    return {name, data};
}

// Adds the built catalogue, which holds the wave files named here, to the UI fixture, along with
// short names for the managers under test.
class SoundTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_BINARY_DIR) + "/data/catalogue");
    }
    static AudioFXManager& Effects() { return *AudioFXManager::Instance(); }
    static BGMManager& Music() { return *BGMManager::Instance(); }
    static LocalSaveDataManager& Settings() { return LocalSaveDataManager::Instance(); }
};

// The returned time is the clip's 1.2 s plus the 0.5 s delay, 1.7 s, and is not stretched by the
// halved time scale. The wait itself is stretched, so the clip starts at 1.0 s of audio time.
TEST_F(SoundTest, DelayedOneShotReturnsLengthPlusDelayAndPlaysOnGameTime) {
    engine::Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Effects().PlayOneShot(kClip, 0.5f), 1.7f);
    engine::AudioSource& source = Effects().Source();
    // 0.5 s of game time at half speed is 1 s of real time (32 frames).
    Step(31);
    EXPECT_TRUE(source.OneShotsPlayed().empty());
    Step();
    ASSERT_EQ(source.OneShotsPlayed().size(), 1u);
    EXPECT_EQ(source.OneShotsPlayed()[0].startTime, 1.0);
    EXPECT_EQ(source.OneShotsPlayed()[0].clip.name, kClip);
}

// A volume of 0.5 is heard at 0.5 x 0.5 = 0.25. The second clip starts in the same frame and must
// not cut off the first, so both levels are checked.
TEST_F(SoundTest, EffectsAreHeardAtVolumeSquaredAndOverlap) {
    Effects().SetVolume(0.5f);
    Effects().PlayOneShot(kClip, 0.0f);
    Effects().PlayOneShot(Track("hit", 1.0f), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(engine::Audio::LevelOf(kClip), 0.25f);
    EXPECT_FLOAT_EQ(engine::Audio::LevelOf("hit"), 0.25f);
}

TEST_F(SoundTest, NothingPlaysOrLoadsWhileOffOrMissing) {
    Effects().SetIsOn(false);
    EXPECT_EQ(Effects().PlayOneShot(kClip, 0.5f), 0.0f);
    Effects().PlayOneShot(Track("hit", 1.0f), 0.0f);
    // The switch is tested before the clip is looked up: a call made while effects are off leaves
    // nothing in the asset cache.
    EXPECT_FALSE(AddressablesManager::Instance()->IsCached(kClip));
    Step(4);
    EXPECT_TRUE(Effects().Source().OneShotsPlayed().empty());

    Effects().SetIsOn(true);
    // A missing clip is logged and returns 0, without even the 0.5 s delay. The 32 frames that
    // follow go well past that delay, which shows that no late playback was left waiting.
    ExpectError("AudioFiles/UISounds/Nope.wav");
    EXPECT_EQ(Effects().PlayOneShot("AudioFiles/UISounds/Nope.wav", 0.5f), 0.0f);
    Step(32);
    EXPECT_TRUE(Effects().Source().OneShotsPlayed().empty());
}

// The switch acts on new effects; one already started keeps its level.
TEST_F(SoundTest, SwitchingEffectsOffLetsPlayingOnesFinish) {
    Effects().PlayOneShot(kClip, 0.0f);
    Step();
    Effects().SetIsOn(false);
    Step();
    EXPECT_GT(engine::Audio::LevelOf(kClip), 0.0f);
}

// These two overloads turn switches and volumes into text, so that one table can hold both kinds.
// Stored, read and expected values pass through the same conversion, which lets them be compared
// as strings.
std::string Text(bool value) { return value ? "on" : "off"; }
std::string Text(float value) { return std::to_string(value); }

// Each setting: how it is stored underneath the manager, how the manager reads and writes it.
struct SettingCase {
    // Names the row in a failure's trace; the test does not look anything up by it.
    const char* key;
    std::function<void(bool first)> store;  // the first value, or another one
    std::function<std::string()> read;
    std::function<void()> write;
    std::function<std::string()> stored;
    std::string written;
};

// Each row walks one setting through the manager: first read, a change behind its back, then a
// write. The first value (off, or 0.4) differs from the written one (on, or 0.75), so a read that
// still returned the old value would show.
TEST_F(SoundTest, SettingsAreReadOnceARunAndWrittenAtEveryChange) {
    LocalSaveDataManager& prefs = Settings();
    const SettingCase cases[] = {
        {"AudioFX", [&](bool first) { prefs.Set_AudioFXState(!first); }, [] { return Text(Effects().IsOn()); },
         [] { Effects().SetIsOn(true); }, [&] { return Text(prefs.Get_AudioFXState()); }, "on"},
        {"AudioFXVolume", [&](bool first) { prefs.Set_AudioFXVolume(first ? 0.4f : 0.9f); },
         [] { return Text(Effects().Volume()); }, [] { Effects().SetVolume(0.75f); },
         [&] { return Text(prefs.Get_AudioFXVolume()); }, Text(0.75f)},
        {"BGM", [&](bool first) { prefs.Set_BGMState(!first); }, [] { return Text(Music().IsOn()); },
         [] { Music().SetIsOn(true); }, [&] { return Text(prefs.Get_BGMState()); }, "on"},
        {"BGMVolume", [&](bool first) { prefs.Set_BGMVolume(first ? 0.4f : 0.9f); },
         [] { return Text(Music().Volume()); }, [] { Music().SetVolume(0.75f); },
         [&] { return Text(prefs.Get_BGMVolume()); }, Text(0.75f)},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.key);
        // This must come before the row's first read, because the manager keeps whatever it finds
        // then.
        c.store(true);
        std::string first = c.read();
        // Changed underneath after the first read: the manager keeps what it read.
        c.store(false);
        EXPECT_EQ(c.read(), first);
        // Puts the first value back before the write. For the two switches the other value is
        // already "on", the same as the written one, so without this line the stored check would
        // pass even if the manager saved nothing.
        c.store(true);
        c.write();
        EXPECT_EQ(c.stored(), c.written);
        EXPECT_EQ(c.read(), c.written);
        EXPECT_NE(c.read(), first);
    }
    EXPECT_TRUE(engine::PlayerPrefs::Shared().HasKey("AudioFXVolume"));
    EXPECT_TRUE(engine::PlayerPrefs::Shared().HasKey("BGMVolume"));
    // The volume set through a manager also reaches its audio source, not just the saved data.
    EXPECT_FLOAT_EQ(Effects().Source().Volume(), 0.75f);
    EXPECT_FLOAT_EQ(Music().Source().Volume(), 0.75f);
}

// With nothing stored, both switches read as on and both volumes as 1. Asking for these values
// must not set a looping track going.
TEST_F(SoundTest, SettingsDefaultToOnAndFullVolume) {
    EXPECT_TRUE(Effects().IsOn());
    EXPECT_TRUE(Music().IsOn());
    EXPECT_EQ(Effects().Volume(), 1.0f);
    EXPECT_EQ(Music().Volume(), 1.0f);
    EXPECT_FALSE(Music().Source().Loop() && Music().Source().IsPlaying());
    EXPECT_FALSE(Effects().Source().Loop());
}

// The fade runs from 0 to the set 0.8, not to full volume: it is still below after 7 frames and
// there after 8. Looping is switched on by Play.
TEST_F(SoundTest, MusicFadesInLoopsAndPausesWhereItWas) {
    Music().SetVolume(0.8f);
    Music().Play(Track("bgm", 30.0f));
    engine::AudioSource& source = Music().Source();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());
    EXPECT_EQ(source.Volume(), 0.0f);
    Step(7);
    EXPECT_LT(source.Volume(), 0.8f);
    Step();
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);

    Step(24);
    // Pausing fades out first. The source goes on playing for 7 frames and is paused at the
    // eighth, when its volume has reached 0.
    Music().Pasue();
    Step(7);
    EXPECT_TRUE(source.IsPlaying());
    Step();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_EQ(source.Volume(), 0.0f);
    // Taken once the source is paused, as time still runs during the fade. After Resume the track
    // moves on from here while it fades in, so 8 frames add 0.25 s.
    const float at = source.Time();
    Step(16);
    EXPECT_EQ(source.Time(), at);

    Music().Resume();
    Step(8);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    EXPECT_FLOAT_EQ(source.Time(), at + 0.25f);
}

// Resume comes 4 frames into the 8-frame pause fade. It must also cancel the pause waiting at the
// fade's end, or the music would stop within the 16 frames that follow.
TEST_F(SoundTest, ResumeDuringThePauseFadeKeepsTheMusicPlaying) {
    Music().Play(Track("bgm", 30.0f));
    Step(8);
    Music().Pasue();
    Step(4);
    Music().Resume();
    Step(16);
    EXPECT_TRUE(Music().Source().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Source().Volume(), 1.0f);
}

// While music is off, Play still takes the clip but does not start it, and Resume cannot start it
// either. Switching on then plays that clip from 0 with the usual fade.
TEST_F(SoundTest, MusicOffKeepsTheClipSilentUntilSwitchedOn) {
    Music().SetIsOn(false);
    Music().Play(Track("bgm", 30.0f));
    Step(8);
    engine::AudioSource& source = Music().Source();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(engine::Audio::LevelOf("bgm"), 0.0f);
    Music().Resume();
    Step(8);
    EXPECT_EQ(engine::Audio::LevelOf("bgm"), 0.0f);

    Music().SetIsOn(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    Step(7);
    EXPECT_GT(source.Volume(), 0.0f);
    EXPECT_LT(source.Volume(), 1.0f);
    Step();
    EXPECT_FLOAT_EQ(engine::Audio::LevelOf("bgm"), 1.0f);

    // Switching off stops the source at once, with no fade, and the clip stays assigned. Stop
    // likewise takes effect without a frame passing.
    Music().SetIsOn(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Clip().name, "bgm");
    Music().SetIsOn(true);
    Music().Stop();
    EXPECT_FALSE(source.IsPlaying());
}

// The player's own source is at 0.6 and the effects volume at 0.5; the clip is heard at 0.6, so
// the effects volume plays no part. The effects switch does: "miss" is not added to the one-shots.
TEST_F(SoundTest, SceneEffectPlayerFollowsTheEffectsSwitchAtItsOwnVolume) {
    auto& player = engine::GameObject::Create("Sound").AddComponent<SoundManager>();
    player.AudioSource().SetVolume(0.6f);
    Effects().SetVolume(0.5f);
    player.PlayOneShotSfx(Track("hit", 1.0f));
    EXPECT_FLOAT_EQ(engine::Audio::LevelOf("hit"), 0.6f);
    Effects().SetIsOn(false);
    player.PlayOneShotSfx(Track("miss", 1.0f));
    EXPECT_EQ(player.AudioSource().OneShotsPlayed().size(), 1u);
}

TEST_F(SoundTest, ButtonSoundsOnPressAndRelease) {
    engine::Canvas& canvas = engine::test::MakeCanvas("Canvas");
    auto& image = engine::test::MakeGraphic(canvas.GetGameObject(), "Button", {0, 0}, {100, 100});
    image.GetGameObject().AddComponent<engine::Button>();
    auto& sound = image.GetGameObject().AddComponent<UISound>();
    auto& other = engine::test::MakeGraphic(canvas.GetGameObject(), "Info", {300, 0}, {100, 100});
    // This name becomes a path: the UI sounds folder, the name, then ".wav", which is `kClip`.
    other.GetGameObject().AddComponent<UISound>().audioclipname = "CharacterInfoPopup";
    const engine::Vector2 centre{engine::Screen::Width() / 2.0f, engine::Screen::Height() / 2.0f};
    const engine::Vector2 infoAt = centre + engine::Vector2{300, 0};

    Down(centre);
    Step(2);
    // A reference to the source's own list, so its size grows as later presses add sounds.
    const auto& played = Effects().Source().OneShotsPlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip.name, "AudioFiles/UISounds/snd_button_down.wav");
    Up(centre);
    Step(2);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1].clip.name, "AudioFiles/UISounds/snd_button_up.wav");
    // The default name stands for a pair of sounds, one on press and one on release, and is not a
    // file name itself. With another name, the whole tap below adds a single sound.
    EXPECT_EQ(sound.audioclipname, "ButtonAccept");

    Tap(infoAt);
    Step(2);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[2].clip.name, kClip);
}

// The slider runs from 0 to 20 while reports run from 0 to 1, so 0.3 puts it at 6. The buttons
// move it in slider units: up gives 11, reported as 11 / 20 = 0.55.
TEST_F(SoundTest, VolumeControlReportsTheNormalisedValue) {
    auto& object = engine::GameObject::Create("Volume");
    auto& control = object.AddComponent<VolumeControl>();
    auto& slider = engine::RectTransform::Create("Slider", &object).GetGameObject().AddComponent<engine::Slider>();
    auto& down = engine::RectTransform::Create("Down", &object).GetGameObject().AddComponent<engine::Button>();
    auto& up = engine::RectTransform::Create("Up", &object).GetGameObject().AddComponent<engine::Button>();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(20.0f);
    control.slider = &slider;
    control.btn_down = &down;
    control.btn_up = &up;
    // What the screen's asset binds.
    slider.onValueChanged.Add([&](float v) { control.OnChange_SliderValue(v); });
    down.onClick.Add([&] { control.ValueChange(-5.0f); });
    up.onClick.Add([&] { control.ValueChange(5.0f); });
    std::vector<float> reported;
    control.onvaluechanged.Add([&](float v) { reported.push_back(v); });

    // Setting the value moves the slider, and the slider's own event brings about the report.
    // Exactly one must arrive, not one from each.
    control.SetNormalizeValue(0.3f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], 0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
    up.Press();
    EXPECT_FLOAT_EQ(reported.back(), 0.55f);
    // From 11 the presses lead to 6, 1, 0 and 0. Stopping at the minimum turns the third step of 5
    // into a step of 1, and the reports come to 1 + 1 + 3 = 5.
    for (int i = 0; i < 4; ++i) down.Press();
    EXPECT_EQ(reported.back(), 0.0f);
    EXPECT_EQ(reported.size(), 5u);  // the last press at the minimum changes nothing

    control.SetInteractable(false);
    EXPECT_FALSE(slider.interactable || down.interactable || up.interactable);
    control.SetInteractable(true);
    EXPECT_TRUE(slider.interactable && down.interactable && up.interactable);
}

}  // namespace
}  // namespace plumvale
