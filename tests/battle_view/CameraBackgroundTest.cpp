// Camera and background: the screen fit, the zoom timeline and its setting, shakes on fixed
// steps, and the background's blackout and skill time.
#include <gtest/gtest.h>

#include "assets/AddressablesManager.h"
#include "battle_view/BackgroundDirector.h"
#include "battle_view/CameraDirector.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Screen.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::CameraDirector;

// Builds small scenes of cameras or a painted map, drives the camera director and the background
// director through their public calls, and compares sizes, positions and colours after a known
// stretch of frames. MakeDirector sets the screen size first and creates both cameras before it
// adds the director, then runs one frame. The zoom and shake tests start from the rest state that
// this leaves. The background tests share one scene holding a time controller, a background and a
// map with one sprite and one particle system. Their checks alternate with frame steps, because
// fades need time while jumps must show at once.
class CameraBackgroundTest : public engine::test::EngineTest {
protected:
    CameraDirector& MakeDirector(int width, int height) {
        engine::Screen::SetResolution(width, height);
        auto& root = engine::GameObject::Create("CameraDirector");
        // The root stands off the origin so that world and local positions differ. The zoom test
        // reads the world position while zoomed and the local one afterwards, and a mix-up of the
        // two would pass with a root at zero.
        root.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        auto& main = engine::GameObject::Create(CameraDirector::kMainCameraName, &root);
        main.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        main.AddComponent<engine::Camera>();
        engine::GameObject::Create(CameraDirector::kUiCameraName, &root).AddComponent<engine::Camera>();
        auto& director = root.AddComponent<CameraDirector>();
        Step(1);
        return director;
    }
};

TEST_F(CameraBackgroundTest, CameraSizeFitsTheScreen) {
    struct Case {
        int width, height;
        float size;
    };
    // The sizes follow the larger of 5.4 and 9.6 * height / width. For 2048x1536 that is 9.6 *
    // 0.75 = 7.2, and for 1080x1920 about 17.07. 2340x1080 would give about 4.43, so the floor of
    // 5.4 holds.
    for (const Case c :
         {Case{1920, 1080, 5.4f}, Case{2048, 1536, 7.2f}, Case{2340, 1080, 5.4f}, Case{1080, 1920, 17.066668f}}) {
        CameraDirector& director = MakeDirector(c.width, c.height);
        EXPECT_FLOAT_EQ(director.MainCamera()->orthographicSize, c.size) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(director.UiCamera()->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(director.RestSize(), c.size);
        // The next case creates objects with the same names, so the old director and its cameras
        // are removed and one frame runs first.
        engine::Destroy(director.GetGameObject());
        Step(1);
    }
}

TEST_F(CameraBackgroundTest, ZoomGoesOntoTheCasterHoldsAndComesBack) {
    CameraDirector& director = MakeDirector(1920, 1080);
    auto& caster = engine::GameObject::Create("Caster").AddComponent<TestPiece>();
    caster.zoomPoint = {3.0f, -1.0f, 0.0f};
    engine::Camera& camera = *director.MainCamera();
    // The size goes to 5.4 * 0.5 = 2.7 within 0.2 s, holds for 1.0 s until 1.2 s, and takes 0.5 s
    // to return, ending at 1.7 s. The checks at 0.25, 1.1875 and 1.75 s fall just past or just
    // before those borders.
    director.ZoomInOut(caster, 0.5f, 0.2f, 0.5f, 1.0f);
    StepFor(0.25);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.7f);
    const engine::Vector3 zoomed = camera.GetTransform().Position();
    EXPECT_FLOAT_EQ(zoomed.x, 3.0f);
    EXPECT_FLOAT_EQ(zoomed.y, -1.0f);
    // Only x and y go to the zoom point. The camera keeps its depth of -10 although the point has
    // z = 0.
    EXPECT_FLOAT_EQ(zoomed.z, -10.0f);
    StepFor(0.9375);  // 1.1875 s: still holding
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2.7f);
    StepFor(0.5625);  // 1.75 s: back
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.4f);
    const engine::Vector3 back = camera.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(back.x, 0.0f);
    EXPECT_FLOAT_EQ(back.y, 0.0f);
    EXPECT_FLOAT_EQ(back.z, -10.0f);
}

TEST_F(CameraBackgroundTest, ZoomOffIgnoresZoomsAndDefaultDurationsCompleteAtOnce) {
    CameraDirector& director = MakeDirector(1920, 1080);
    auto& caster = engine::GameObject::Create("Caster").AddComponent<TestPiece>();
    caster.zoomPoint = {3.0f, -1.0f, 0.0f};
    plumvale::LocalSaveDataManager::Instance().Set_ZoomEffectState(false);
    director.ZoomInOut(caster, 0.5f, 0.2f, 0.5f, 1.0f);
    // This is the moment at which the zoom test above has already reached 2.7, so an unchanged 5.4
    // shows that the call was ignored.
    StepFor(0.25);
    EXPECT_FLOAT_EQ(director.MainCamera()->orthographicSize, 5.4f);
    // The setting must be on again here, or the next call would be ignored too and its check would
    // prove nothing about the default durations.
    plumvale::LocalSaveDataManager::Instance().Set_ZoomEffectState(true);
    director.ZoomInOut(caster);
    Step(2);
    EXPECT_FLOAT_EQ(director.MainCamera()->orthographicSize, 5.4f);
    EXPECT_FLOAT_EQ(director.MainCamera()->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(CameraBackgroundTest, ShakeCountsFixedStepsAtTheSkillSpeedAndRestoresTheRest) {
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "2");
    engine::GameObject::Create("Flow").AddComponent<TestFlow>();
    auto& time = engine::GameObject::Create("Time").AddComponent<plumvale::InGameTimeController>();
    CameraDirector& director = MakeDirector(1920, 1080);
    time.OnRoundStart();
    // The round starts before the cut-in, and both come before the shake, so the shake runs at the
    // skill speed from its first frame.
    time.OnSkillEventStart(nullptr, {});  // a shake runs during a cut-in
    director.shakeValues[static_cast<int>(plumvale::eShakeType::High)] = {0.3f, 0.5f};
    director.Shake(plumvale::eShakeType::High);
    int frames = 0;
    bool moved = false;
    const engine::Vector3 rest = director.RestPosition();
    // The cap of 40 frames ends the loop when the shake never settles. The count is then 40 and
    // fails the final check, which accepts 12 to 14.
    while (frames < 40) {
        const engine::Vector3 now = director.GetTransform().Position();
        // The return to rest is compared exactly, so a leftover offset keeps the loop going. Frame
        // zero is exempt because the root may not have moved yet right after Shake, and the loop
        // would end before it began.
        if (now.x == rest.x && now.y == rest.y && now.z == rest.z && frames > 0) break;
        moved = moved || now.x != rest.x || now.y != rest.y;
        Step(1);
        ++frames;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(frames, 13, 1);
}

class BackgroundTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::Create("Flow").AddComponent<TestFlow>();
        time_ = &engine::GameObject::Create("Time").AddComponent<plumvale::InGameTimeController>();
        background_ = &engine::GameObject::Create("Background").AddComponent<plumvale::BackgroundDirector>();
        background_->color_blackout = {0.2f, 0.2f, 0.2f, 1.0f};
        auto& map = engine::GameObject::Create("Map", &background_->GetGameObject());
        sprite_ = &engine::GameObject::Create("Ground", &map).AddComponent<engine::SpriteRenderer>();
        // The three channels differ from each other and from the blackout colour, so a restore to
        // white or to a single grey would be noticed.
        sprite_->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
        particles_ = &engine::GameObject::Create("Leaves", &map).AddComponent<engine::ParticleSystem>();
        particles_->SetStartColor({0.5f, 1.0f, 0.5f, 0.8f});
        particles_->Play();
        // Two live particles give the blackout test something to loop over; with none, its alpha
        // check would pass without testing anything.
        particles_->Emit(2);
        // The map is handed over only when its sprite and particles already hang beneath it.
        background_->UseMapInstance(map);
        Step(1);
    }
    plumvale::InGameTimeController* time_ = nullptr;
    plumvale::BackgroundDirector* background_ = nullptr;
    engine::SpriteRenderer* sprite_ = nullptr;
    engine::ParticleSystem* particles_ = nullptr;
};

TEST_F(BackgroundTest, BlackoutThenRestoreJumpsToTheBlackoutAndFadesBack) {
    EXPECT_EQ(time_->FollowerCount(), 1u);
    background_->SetBlackout(true);
    EXPECT_TRUE(particles_->IsPaused());
    for (const auto& particle : particles_->Particles()) EXPECT_EQ(particle.color.a, 0.0f);
    StepFor(0.1);
    EXPECT_GT(sprite_->GetColor().r, 0.2f);
    // The restore comes while the blackout fade is still under way. No frame runs before the next
    // check, so the colour has to jump within this call.
    background_->SetBlackout(false);
    EXPECT_FLOAT_EQ(sprite_->GetColor().r, 0.2f);  // the blackout fade jumped to its end
    EXPECT_TRUE(particles_->IsPlaying());
    EXPECT_FLOAT_EQ(particles_->StartColor().a, 0.8f);
    // The fade back is unfinished after 0.25 s and complete after 0.3125 s, so its length lies
    // between the two.
    StepFor(0.25);
    EXPECT_LT(sprite_->GetColor().r, 1.0f);
    StepFor(0.0625);
    EXPECT_FLOAT_EQ(sprite_->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(sprite_->GetColor().b, 0.25f);
}

TEST_F(BackgroundTest, ParticlesRunOnSkillTimeDuringACutIn) {
    engine::PlayerPrefs::Shared().SetString("SpeedMode", "1");
    time_->SetMode(nullptr, 1);
    time_->OnRoundStart();
    time_->OnSkillEventStart(nullptr, {});
    // World time stands still in a cut-in, so the particles move to unscaled time and carry the
    // battle speed, 1.5 in mode 1, as their own factor. Afterwards they return to scaled time with
    // a factor of 1.0.
    EXPECT_TRUE(particles_->UseUnscaledTime());
    EXPECT_FLOAT_EQ(particles_->SimulationSpeed(), 1.5f);
    time_->OnSKillEventEnd();
    EXPECT_FALSE(particles_->UseUnscaledTime());
    EXPECT_FLOAT_EQ(particles_->SimulationSpeed(), 1.0f);
}

TEST_F(BackgroundTest, AMissingMapTemplateLeavesNoMap) {
    plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                      "catalogue");
    ExpectError("Ingame_Resources/Map/Nowhere.prefab");
    background_->SetResource("Ingame_Resources/Map/Nowhere.prefab");
    // SetUp had already given the background a map, so the null also shows that a failed load does
    // not leave the earlier map in place.
    EXPECT_EQ(background_->Map(), nullptr);
    EXPECT_TRUE(background_->Renderers().empty());
    background_->SetBlackout(true);
}

}  // namespace
}  // namespace battle_view_test
