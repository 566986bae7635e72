// Video player: preparation on a later frame, errors for unreadable sources, real-time
// playback to the end, looping, audio tracks and routing to a source.
#include "engine/media/VideoPlayer.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "tests/support/fixture/EngineTest.h"

namespace engine {
namespace {

// Takes a video player through preparing, playing, ending and failing, using clips that are just a
// length and a frame rate. Play on an unprepared player prepares first and starts some frames
// later, and a failed preparation leaves it neither prepared nor playing. Playback runs on real
// time in 1/32 s frames. What can be heard of a track depends on playback, on the track being
// enabled, and on either the direct settings or the audio source it is routed to.
std::shared_ptr<const VideoClip> Clip(float length) {
    auto clip = std::make_shared<VideoClip>();
    clip->length = length;
    clip->frameRate = 30.0f;
    return clip;
}

class VideoPlayerTest : public test::EngineTest {
protected:
    VideoPlayer& Player() { return GameObject::Create("Video").AddComponent<VideoPlayer>(); }
};

TEST_F(VideoPlayerTest, MissingFileEndsPrepareWithAnErrorAndNeverPlays) {
    auto& player = Player();
    std::string reported;
    player.OnError([&](VideoPlayer&, const std::string& message) { reported = message; });
    player.SetUrl("/nonexistent/Ingame_Resources/Video/7.mp4");
    // The expectation is declared before the call that leads to the error.
    ExpectError("video file not found");
    player.Play();
    Step(4);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPreparing());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NE(reported.find("/nonexistent/Ingame_Resources/Video/7.mp4"), std::string::npos);
    // The handler and the stored error carry the same text, which includes the path.
    EXPECT_EQ(player.LastError(), reported);

    player.SetUrl("https://example.invalid/a.mp4");
    ExpectError("only local files");
    player.Prepare();
    Step(2);
    EXPECT_FALSE(player.IsPrepared());
}

TEST_F(VideoPlayerTest, PreparesOnALaterFrameAndPlaysToTheEndInRealTime) {
    auto& player = Player();
    player.SetClip(Clip(1.0f), "intro");
    int prepared = 0;
    int ended = 0;
    player.OnPrepareCompleted([&](VideoPlayer&) { ++prepared; });
    player.OnLoopPointReached([&](VideoPlayer&) { ++ended; });
    player.Prepare();
    // Callers can therefore attach handlers after Prepare and still be told.
    EXPECT_FALSE(player.IsPrepared());  // never within the call
    Step();
    ASSERT_TRUE(player.IsPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.Length(), 1.0);
    player.Play();
    Time::SetTimeScale(0.0f);
    Step(16);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 0.5);
    // 0.5 s at 30 frames per second is video frame 15, counted by the clip's rate and not by
    // engine frames.
    EXPECT_EQ(player.Frame(), 15);
    ASSERT_TRUE(RunUntil(64, [&] { return !player.IsPlaying(); }));
    EXPECT_EQ(ended, 1);
    // A clip that ends by itself keeps its end position. Only Stop rewinds it, and it also drops
    // the preparation.
    EXPECT_EQ(player.Time(), 1.0);
    player.Stop();
    EXPECT_EQ(player.Time(), 0.0);
    EXPECT_FALSE(player.IsPrepared());
}

TEST_F(VideoPlayerTest, LoopingFiresTheEndEachPassAndKeepsPlaying) {
    auto& player = Player();
    player.SetClip(Clip(0.25f));
    player.SetLoop(true);
    int ended = 0;
    player.OnLoopPointReached([&](VideoPlayer&) { ++ended; });
    player.Play();
    // Three passes of 0.25 s take 24 frames. The 2 extra ones cover preparation and start, and are
    // too few for a fourth end.
    Step(2 + 24);
    EXPECT_EQ(ended, 3);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, PrepareTimeOutIsAnError) {
    auto& player = Player();
    player.SetClip(Clip(1.0f));
    player.SetPrepareDuration(2.0f);
    player.SetPrepareTimeout(1.0f);
    ExpectError("timed out");
    player.Play();
    // 40 frames are 1.25 s: past the 1 s timeout but short of the 2 s that the preparation would
    // need.
    Step(40);
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, LocalFileInTheVideoFormPlays) {
    const auto path = DataDir() / "intro.video";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the player opens it.
    std::ofstream(path) << R"({ "length": 0.5, "frameRate": 24 })";
    auto& player = Player();
    player.SetUrl("file://" + path.string());
    player.Play();
    ASSERT_TRUE(RunUntil(4, [&] { return player.IsPlaying(); }));
    EXPECT_EQ(player.Length(), 0.5);
}

TEST_F(VideoPlayerTest, AudioTracksMuteVolumeAndRouting) {
    auto& player = Player();
    player.SetClip(Clip(5.0f));
    player.SetTargetTexture("VideoRT");
    EXPECT_EQ(player.TargetTexture(), "VideoRT");
    EXPECT_EQ(player.AudibleLevel(0), 0.0f);  // not playing yet
    player.Play();
    // Gives the preparation time to finish, since the track is silent until playback has started.
    Step(2);
    EXPECT_EQ(player.AudibleLevel(0), 1.0f);
    player.SetDirectAudioVolume(0, 0.5f);
    EXPECT_EQ(player.AudibleLevel(0), 0.5f);
    player.SetDirectAudioMute(0, true);
    EXPECT_EQ(player.AudibleLevel(0), 0.0f);

    auto& source = player.GetGameObject().AddComponent<AudioSource>();
    source.SetVolume(0.25f);
    player.SetAudioOutput(VideoAudioOutput::AudioSource);
    player.SetTargetAudioSource(0, &source);
    // The direct mute from above is still set, so this level shows that a routed track follows the
    // source's volume and ignores the direct settings.
    EXPECT_EQ(player.AudibleLevel(0), 0.25f);
    player.EnableAudioTrack(0, false);
    EXPECT_EQ(player.AudibleLevel(0), 0.0f);
    player.EnableAudioTrack(0, true);
    // Destroys the component alone. The object and its player live on, and the player must drop
    // its pointer to the source.
    Destroy(source);
    Step();
    EXPECT_EQ(player.AudibleLevel(0), 0.0f);
    EXPECT_EQ(player.TargetAudioSource(0), nullptr);
    EXPECT_EQ(player.AudibleLevel(3), 0.0f);  // no such track
}

}  // namespace
}  // namespace engine
