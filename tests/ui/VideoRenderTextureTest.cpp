// The video surface: its render texture, playing by clip and by address, the timed hide, and
// the sound following the effects settings.
#include "ui/VideoRenderTexture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// Builds a video surface by hand, plays clips and files on it, and steps engine time to check the
// texture, the timed hide, the stop callback and the sound level. SetUp adds the player and the
// child image before the surface, which is handed neither of them, yet is expected to have
// connected both once it is created. The tests then look at the player and image directly to see
// what the surface did to them.
class VideoRenderTextureTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = engine::GameObject::Create("Video");
        player = &object.AddComponent<engine::VideoPlayer>();
        image = &engine::RectTransform::Create("Surface", &object).GetGameObject().AddComponent<engine::RawImage>();
        // Starts transparent and untouchable, so the later checks for white and raycastTarget
        // prove that playing changed them.
        image->SetColor({1, 1, 1, 0});
        image->raycastTarget = false;
        surface = &object.AddComponent<VideoRenderTexture>();
    }

    static std::shared_ptr<const engine::VideoClip> Clip(float seconds) {
        auto clip = std::make_shared<engine::VideoClip>();
        clip->length = seconds;
        clip->frameRate = 30.0f;
        return clip;
    }

    // Writes JSON text in place of real video: 3.0f gives a length of 3 and a frame rate of 30.
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // path is returned. Calls within one test reuse the same path and overwrite it.
    std::string VideoFile(float seconds) {
        auto path = DataDir() / "round.mp4";
        std::ofstream(path) << "{\"length\": " << seconds << ", \"frameRate\": 30}";
        return path.string();
    }

    // Plain pointers to components that live on the objects made in SetUp; the fixture does not
    // delete them.
    engine::VideoPlayer* player = nullptr;
    engine::RawImage* image = nullptr;
    VideoRenderTexture* surface = nullptr;
    int stops = 0;
};

TEST_F(VideoRenderTextureTest, MakesItsTextureAndShowsItWhenCreated) {
    const auto& texture = surface->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 2640);
    EXPECT_EQ(texture->height, 1080);
    EXPECT_EQ(texture->depth, 16);
    EXPECT_EQ(texture->format, engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(image->texture, texture);
    // The player refers to the texture by name, while the image holds the texture itself.
    EXPECT_EQ(player->TargetTexture(), texture->name);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoRenderTextureTest, ClipPlaysThenHidesAndStopsAfterItsLength) {
    surface->onStop = [this] { ++stops; };
    surface->PlayVideo(Clip(2.0f), false, true);
    EXPECT_EQ(stops, 1);  // stopping what played first
    EXPECT_EQ(surface->onStop, nullptr);
    // The clip form has just called and cleared the callback, so it is set again to count the stop
    // at the end.
    surface->onStop = [this] { ++stops; };
    EXPECT_EQ(image->GetColor(), engine::Color::White());
    EXPECT_TRUE(image->raycastTarget);
    ASSERT_TRUE(RunUntil(8, [&] { return player->IsPlaying(); }));

    // The count must still be 1 after 2.0 s of playing and reach 2 only after a further 0.25 s and
    // one more step.
    StepFor(2.0);
    EXPECT_EQ(stops, 1);
    StepFor(0.25);
    Step();
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(image->Alpha(), 0.0f);
    EXPECT_FALSE(image->raycastTarget);
    // The texture is released but not replaced: the image still holds the same object.
    EXPECT_FALSE(surface->Texture()->IsCreated());
    EXPECT_EQ(image->texture, surface->Texture());
}

TEST_F(VideoRenderTextureTest, AddressFormKeepsOnStopAndCancelsAnEarlierHide) {
    surface->PlayVideo(Clip(1.0f), false, true);
    StepFor(0.5);
    // Set only after the first play, because the clip form would have called and cleared it.
    surface->onStop = [this] { ++stops; };
    surface->PlayVideo(VideoFile(3.0f), true, false, 0.0f);
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(surface->HidePending());
    // This reaches 2.5 s after the first play, well past the 1 s clip whose hide would otherwise
    // have stopped the new video.
    StepFor(2.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(image->Alpha(), 1.0f);
    EXPECT_EQ(stops, 0);

    surface->StopVideo();
    // The second stop must not count again.
    surface->StopVideo();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoRenderTextureTest, AddressFormHidesAfterTheGivenTimeEvenDuringAFadeOfAnother) {
    surface->PlayVideo(VideoFile(3.0f), false, true, 1.0f);
    StepFor(1.0);
    Step();
    ASSERT_TRUE(surface->HidePending());  // fading out
    surface->PlayVideo(VideoFile(3.0f), false, true, 1.5f);
    // 1.0 s is short of the new 1.5 s, so the video must still play, and an alpha of 1 shows that
    // the old fade no longer runs. The next 0.75 s brings the total to 1.75 s, past the hide.
    StepFor(1.0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(image->Alpha(), 1.0f);
    StepFor(0.75);
    Step();
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoRenderTextureTest, SoundFollowsTheEffectsSettings) {
    AudioFXManager::Instance()->SetVolume(0.5f);
    surface->PlayVideo(Clip(2.0f), false, false);
    ASSERT_TRUE(RunUntil(8, [&] { return player->IsPlaying(); }));
    // The level equals the effects volume itself, not its square as for one-shot effects.
    EXPECT_FLOAT_EQ(player->AudibleLevel(0), 0.5f);
    AudioFXManager::Instance()->SetIsOn(false);
    // Played again after switching off, so the test covers the setting as it stands when a play
    // begins.
    surface->PlayVideo(Clip(2.0f), false, false);
    ASSERT_TRUE(RunUntil(8, [&] { return player->IsPlaying(); }));
    EXPECT_TRUE(player->DirectAudioMute(0));
    EXPECT_EQ(player->AudibleLevel(0), 0.0f);
}

}  // namespace
}  // namespace plumvale
