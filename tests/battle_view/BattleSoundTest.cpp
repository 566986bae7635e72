// Battle sound: clips by address cached per scene player, the effects switch, missing clips,
// shared players, and the round music.
#include <gtest/gtest.h>

#include "assets/AddressablesManager.h"
#include "battle_view/BattleModeAudioSource.h"
#include "battle_view/BattleModeSoundManager.h"
#include "battle_view/InGameBGM.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"

namespace battle_view_test {
namespace {

constexpr const char* kClip = "AudioFiles/UISounds/ButtonAccept.wav";
// An address that fails to load; the test using it expects exactly one logged error that contains
// this string.
constexpr const char* kMissing = "AudioFiles/UISounds/Nothing.wav";

/// Counts the loads of the scene player.
class CountingSoundManager final : public plumvale::BattleModeSoundManager {
public:
    int loads = 0;
    // PlayOneShot reaches this override by virtual dispatch, so the count rises only when a
    // request gets past the effects switch and the cache. The call is then forwarded to the base
    // class, which keeps the real loading behaviour under test.
    void LoadClip(const std::string& path, std::function<void(const engine::SoundClip&)> callback) override {
        ++loads;
        BattleModeSoundManager::LoadClip(path, std::move(callback));
    }
};

class BattleSoundTest : public engine::test::EngineTest {
protected:
    // The catalogue folder is set before the player exists, so its first load already resolves
    // addresses against the built sample catalogue.
    void SetUp() override {
        EngineTest::SetUp();
        plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                          "catalogue");
        sounds_ = &engine::GameObject::Create("Sounds").AddComponent<CountingSoundManager>();
        target_ = &engine::GameObject::Create("Target").AddComponent<engine::AudioSource>();
    }
    CountingSoundManager* sounds_ = nullptr;
    engine::AudioSource* target_ = nullptr;
};

TEST_F(BattleSoundTest, TwoPlaysOfOneAddressLoadOnce) {
    sounds_->PlayOneShot(kClip, *target_);
    sounds_->PlayOneShot(kClip, *target_);
    // The second play is served from the cache, yet the target still records two one-shots:
    // caching saves the load, not the playback.
    EXPECT_EQ(sounds_->loads, 1);
    ASSERT_EQ(target_->OneShotsPlayed().size(), 2u);
    EXPECT_EQ(target_->OneShotsPlayed()[0].clip.name, kClip);
    EXPECT_EQ(target_->OneShotsPlayed()[1].volumeScale, 1.0f);
}

TEST_F(BattleSoundTest, SoundOffNeitherLoadsNorPlays) {
    // The switch sits on the shared effects manager, not on the scene player. It is consulted
    // before loading, so a request made while it is off leaves no cache entry behind either.
    plumvale::AudioFXManager::Instance()->SetIsOn(false);
    sounds_->PlayOneShot(kClip, *target_);
    EXPECT_EQ(sounds_->loads, 0);
    EXPECT_FALSE(sounds_->IsCached(kClip));
    EXPECT_TRUE(target_->OneShotsPlayed().empty());
}

TEST_F(BattleSoundTest, AMissingClipIsLoadedOnceOverThreeRequests) {
    // The error is announced before the requests that log it.
    ExpectError(kMissing);
    for (int i = 0; i < 3; ++i) sounds_->PlayOneShot(kMissing, *target_);
    EXPECT_EQ(sounds_->loads, 1);
    // A failed load is cached as well. That is why requests two and three neither load again nor
    // log again, and why being cached does not mean that a clip can be played.
    EXPECT_TRUE(sounds_->IsCached(kMissing));
    EXPECT_TRUE(target_->OneShotsPlayed().empty());
    int errors = 0;
    for (const auto& record : Logs().Records()) errors += record.message.find(kMissing) != std::string::npos ? 1 : 0;
    EXPECT_EQ(errors, 1);
}

TEST_F(BattleSoundTest, ObjectsShareOneSceneMadePlayerAndPlayOnTheirOwnSources) {
    // The fixture's own player is removed and a frame is run before the two components are made,
    // so they cannot pick it up and have to end up with a player created on demand.
    engine::Destroy(sounds_->GetGameObject());
    Step(1);
    auto& first = engine::GameObject::Create("First").AddComponent<plumvale::BattleModeAudioSource>();
    auto& second = engine::GameObject::Create("Second").AddComponent<plumvale::InGameCharacterAudioSource>();
    EXPECT_FALSE(first.audioSource().PlayOnAwake());
    first.PlayOneShot(kClip);
    second.PlayOneShot(kClip);
    // Comparing addresses proves that there is one player for both objects, and its name tells it
    // apart from the fixture's "Sounds". The sources stay separate, so each records only its own
    // one-shot.
    EXPECT_EQ(&first.battleModeSoundManager(), &second.battleModeSoundManager());
    EXPECT_EQ(first.battleModeSoundManager().Name(), plumvale::BattleModeSoundManager::kObjectName);
    EXPECT_EQ(first.audioSource().OneShotsPlayed().size(), 1u);
    EXPECT_EQ(second.audioSource().OneShotsPlayed().size(), 1u);
    EXPECT_NE(&first.audioSource(), &second.audioSource());
}

TEST_F(BattleSoundTest, RoundMusicReplacesTheTrack) {
    auto& bgm = engine::GameObject::Create("Bgm").AddComponent<plumvale::InGameBGM>();
    bgm.ChangeBGMClip("Ingame_Resources/Sound/BGM/BGM_Battle_2.wav");
    // The track is read back from the global music manager, which shows that the scene component
    // passes the change on instead of playing it on a source of its own.
    EXPECT_EQ(plumvale::BGMManager::Instance()->Source().Clip().name, "Ingame_Resources/Sound/BGM/BGM_Battle_2.wav");
}

}  // namespace
}  // namespace battle_view_test
