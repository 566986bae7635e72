// Audio sources: real-time playback, one-shots, pause and resume, pitch, and what is audible.
#include "engine/media/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Plays clips of known length through audio sources and reads back what can be heard, by clip
// name, from the static Audio functions. A clip here is just a name and a length. Each test starts
// playback, steps 1/32 s frames and compares the level with source volume times one-shot scale
// times listener volume. Positions follow real time and pitch, while a volume fade follows the
// clock of its tween.
SoundClip Clip(const char* name, float length) {
    auto data = std::make_shared<AudioClip>();
    data->length = length;
    return {name, data};
}

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSource& Source(float volume = 1.0f) {
        auto& source = GameObject::Create("Audio").AddComponent<AudioSource>();
        source.SetVolume(volume);
        return source;
    }
};

TEST_F(AudioSourceTest, OneShotIsAudibleForItsLengthAtVolumeTimesScale) {
    auto& source = Source(0.5f);
    source.PlayOneShot(Clip("hit", 1.2f), 0.5f);
    ASSERT_EQ(source.OneShotsPlayed().size(), 1u);
    // Start times are absolute, so this also relies on the clock standing at zero when the test
    // begins.
    EXPECT_EQ(source.OneShotsPlayed()[0].startTime, 0.0);
    EXPECT_FLOAT_EQ(Audio::LevelOf("hit"), 0.25f);
    StepFor(1.1875);  // 38 frames
    EXPECT_FLOAT_EQ(Audio::LevelOf("hit"), 0.25f);
    // Frame 39 ends at 1.21875 s, past the 1.2 s clip, while frame 38 at 1.1875 s was still inside
    // it.
    Step();
    EXPECT_EQ(Audio::LevelOf("hit"), 0.0f);
    EXPECT_TRUE(Audio::Audible().empty());
}

TEST_F(AudioSourceTest, OverlappingOneShotsAndMuteAndListener) {
    auto& source = Source(0.8f);
    source.PlayOneShot(Clip("a", 1.0f));
    Step(4);
    // This is a separate clip object with the same name. Levels are summed by name, and the sum
    // may exceed 1: 0.8 + 0.8 * 0.5 = 1.2.
    source.PlayOneShot(Clip("a", 1.0f), 0.5f);
    EXPECT_EQ(source.OneShotsPlayed()[1].startTime, 0.125);
    EXPECT_FLOAT_EQ(Audio::LevelOf("a"), 0.8f + 0.4f);
    Audio::SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(Audio::LevelOf("a"), 0.6f);
    source.SetMute(true);
    EXPECT_TRUE(Audio::Audible().empty());
    // Unmuting first makes the next silence the result of Stop and not of the mute.
    source.SetMute(false);
    source.Stop();
    EXPECT_TRUE(Audio::Audible().empty());
    // A clip without data is ignored and leaves no record, while the two earlier records outlast
    // Stop.
    source.PlayOneShot(SoundClip{});
    EXPECT_EQ(source.OneShotsPlayed().size(), 2u);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePositionOfLoopingMusic) {
    auto& music = Source();
    music.SetClip(Clip("bgm", 2.0f));
    music.SetLoop(true);
    music.Play();
    Step(16);
    music.Pause();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(Audio::Audible().empty());
    // These 16 frames must not count: the position stays at the 0.5 s reached before the pause.
    Step(16);
    EXPECT_FLOAT_EQ(music.Time(), 0.5f);
    music.UnPause();
    Step(56);  // 0.5 + 1.75 wraps past the 2 s end
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FLOAT_EQ(music.Time(), 0.25f);
}

TEST_F(AudioSourceTest, PlaysOnAtWorldTimeScaleZero) {
    auto& music = Source();
    music.SetClip(Clip("bgm", 10.0f));
    music.Play();
    Time::SetTimeScale(0.0f);
    // 32 frames are one real second, and the position advances by all of it although game time
    // stands still.
    Step(32);
    EXPECT_FLOAT_EQ(music.Time(), 1.0f);
    EXPECT_FLOAT_EQ(Audio::LevelOf("bgm"), 1.0f);
}

TEST_F(AudioSourceTest, PitchTwoHalvesThePlayingTime) {
    auto& source = Source();
    source.SetPitch(2.0f);
    source.SetClip(Clip("voice", 1.0f));
    source.Play();
    source.PlayOneShot(Clip("shot", 1.0f));
    // At pitch 2 a 1 s clip lasts 0.5 s, or 16 frames, so frame 15 is the last one with sound. The
    // one-shot follows the pitch of its source too.
    Step(15);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(Audio::LevelOf("shot"), 1.0f);
    Step();
    EXPECT_FALSE(source.IsPlaying());
    // A clip that has run out reports position 0, not its length.
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(Audio::LevelOf("shot"), 0.0f);
}

TEST_F(AudioSourceTest, DestroyedOrInactiveSourcesAreSilent) {
    auto& source = Source();
    source.SetClip(Clip("bgm", 5.0f));
    source.Play();
    source.GetGameObject().SetActive(false);
    EXPECT_TRUE(Audio::Audible().empty());
    source.GetGameObject().SetActive(true);
    EXPECT_EQ(Audio::Audible().size(), 1u);
    Destroy(source.GetGameObject());
    Step();
    EXPECT_TRUE(Audio::Audible().empty());
}

TEST_F(AudioSourceTest, FadeVolumeIsATweenOfTheVolume) {
    auto& music = Source(0.0f);
    music.SetClip(Clip("bgm", 10.0f));
    music.Play();
    music.FadeVolume(1.0f, 0.5f);
    Step(8);
    // Halfway through the fade only the bounds are checked, so the test does not depend on the
    // easing curve.
    EXPECT_GT(music.Volume(), 0.0f);
    EXPECT_LT(music.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio::LevelOf("bgm"), music.Volume());
    ASSERT_TRUE(RunUntil(16, [&] { return music.Volume() == 1.0f; }));

    // On the world clock it holds at time scale 0 while the music itself plays on.
    music.FadeVolume(0.0f, 0.5f);
    Time::SetTimeScale(0.0f);
    // 32 frames are twice the fade's length, so an unchanged volume means that the tween did not
    // advance.
    Step(32);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    EXPECT_TRUE(music.IsPlaying());
    music.FadeVolume(0.0f, 0.5f).SetClock(ClockType::Unscaled);
    ASSERT_TRUE(RunUntil(32, [&] { return music.Volume() == 0.0f; }));
    // At most 88 frames, 2.75 s, of the 10 s clip have passed, so the silence comes from zero
    // volume and not from the clip's end.
    EXPECT_TRUE(Audio::Audible().empty());
}

}  // namespace
}  // namespace engine
