// The asset loader: cached blocking loads by key, type checks, unknown keys and release.
#include "assets/AddressablesManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using plumvale::AddressablesManager;

// Loads assets from a small test catalogue and checks what the loader shares, keeps and lets go. A
// load needs a known key and then the right type; a success is cached under its key and served
// from there again, while a failed load adds nothing. The handle counts of engine::Assets are
// checked beside the loader's own cache state, which tells one shared load from two, and weak
// pointers show when an asset is really freed. TestTuning serves as the JSON asset type, filled by
// from_json, next to the engine's TextAsset.
struct TestTuning {
    float speed = 0;
    std::string name;
};

// nlohmann::json finds this by argument-dependent lookup, so it has to stay in TestTuning's
// namespace. at() throws on a missing key, which makes both fields required.
void from_json(const nlohmann::json& j, TestTuning& tuning) {
    tuning.speed = j.at("speed").get<float>();
    tuning.name = j.at("name").get<std::string>();
}

class AddressablesManagerTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The name registered here is the one the loader's error messages are expected to show.
        engine::AssetRegistry::RegisterJsonType<TestTuning>("TestTuning");
        // Set before each test because the folder is a static setting, and some tests point it
        // elsewhere.
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/catalogue");
    }

    AddressablesManager& Loader() { return *AddressablesManager::Instance(); }
};

TEST_F(AddressablesManagerTest, LoadsOnceAndServesTheCachedAsset) {
    engine::LogCapture log;
    auto first = Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "hello assets");
    EXPECT_TRUE(Loader().IsCached("GameDatas/Notes.txt"));
    // The very same pointer, not an equal copy: callers share one asset.
    EXPECT_EQ(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), first);
    // One catalogue load for both calls.
    EXPECT_EQ(engine::Assets::LiveHandles("GameDatas/Notes.txt"), 1);

    auto tuning = Loader().LoadAsset<TestTuning>("GameDatas/Tuning.asset");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->speed, 1.5f);
    EXPECT_EQ(Loader().Check_Cache<TestTuning>("GameDatas/Tuning.asset"), tuning);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(AddressablesManagerTest, AnotherTypeThanTheAssetsIsAnError) {
    ExpectError("is a TextAsset, not a TestTuning");
    engine::LogCapture log;
    // Not cached yet: refused and left uncached, so the right type still loads afterwards.
    EXPECT_EQ(Loader().LoadAsset<TestTuning>("GameDatas/Notes.txt"), nullptr);
    EXPECT_FALSE(Loader().IsCached("GameDatas/Notes.txt"));
    // No handle may be left open by the refused load, or the asset would stay loaded with nobody
    // using it.
    EXPECT_EQ(engine::Assets::LiveHandles("GameDatas/Notes.txt"), 0);
    ASSERT_NE(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);
    // Cached: the cached handle stays, the wrong type gets none.
    EXPECT_EQ(Loader().LoadAsset<TestTuning>("GameDatas/Notes.txt"), nullptr);
    // One error from the uncached try and one from the cached, so the type is checked on both
    // paths.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameDatas/Notes.txt is a TextAsset, not a TestTuning"), 2u);
    EXPECT_NE(Loader().Check_Cache<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);
}

TEST_F(AddressablesManagerTest, AnUnknownKeyLogsTheKeyAndTheTypeAndGivesNone) {
    ExpectError("No asset for key");
    engine::LogCapture log;
    EXPECT_EQ(Loader().LoadAsset<TestTuning>("GameDatas/Missing.asset"), nullptr);
    // As a file path this would lead to Notes.txt, but keys are compared as text, and the
    // catalogue has none spelled this way.
    EXPECT_EQ(Loader().LoadAsset<engine::TextAsset>("GameDatas/../GameDatas/Notes.txt"), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Records()[0].message.ends_with("GameDatas/Missing.asset//TestTuning"));
    EXPECT_TRUE(log.Records()[1].message.ends_with("GameDatas/../GameDatas/Notes.txt//TextAsset"));
    EXPECT_FALSE(Loader().CheckVaildKey("GameDatas/Missing.asset"));
    EXPECT_TRUE(Loader().CheckVaildKey("GameDatas/Tuning.asset"));
    EXPECT_EQ(engine::Assets::LoadedCount(), 0u);  // no catalogue load at all
    EXPECT_EQ(Loader().CachedCount(), 0u);
}

TEST_F(AddressablesManagerTest, ReleasingTheCacheFreesAssetsAndTheNextLoadReadsAgain) {
    auto notes = Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt");
    std::weak_ptr<engine::TextAsset> weakNotes = notes;
    // The shared pointer returned here is a temporary, so after this statement the cache alone
    // keeps the tuning alive.
    std::weak_ptr<TestTuning> weakTuning = Loader().LoadAsset<TestTuning>("GameDatas/Tuning.asset");
    // Without this the test's own pointer would hold the notes, and they could not expire when the
    // cache is released.
    notes.reset();

    Loader().Release("GameDatas/Tuning.asset");
    EXPECT_TRUE(weakTuning.expired());
    EXPECT_EQ(engine::Assets::LiveHandles("GameDatas/Tuning.asset"), 0);
    // Releasing one key leaves the other cached assets alone.
    EXPECT_FALSE(weakNotes.expired());
    Loader().Release("GameDatas/Tuning.asset");  // no longer cached: nothing
    Loader().ReleaseAllCachedHandles();
    EXPECT_TRUE(weakNotes.expired());
    EXPECT_FALSE(Loader().IsCached("GameDatas/Notes.txt"));
    EXPECT_EQ(engine::Assets::LoadedCount(), 0u);
    EXPECT_NE(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);

    // A new folder setting drops what the old catalogue gave.
    std::weak_ptr<engine::TextAsset> fromOld = Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt");
    // The same folder in another spelling, so the cache is dropped because of the new setting and
    // not because the contents differ.
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/../data/catalogue");
    EXPECT_FALSE(Loader().IsCached("GameDatas/Notes.txt"));
    EXPECT_TRUE(fromOld.expired());
}

TEST_F(AddressablesManagerTest, ASceneChangeKeepsTheLoaderAndItsCache) {
    GetEngine().RegisterScene("Next", [](engine::Scene&) {});
    std::weak_ptr<engine::TextAsset> notes = Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt");
    // Watches the manager object itself: asking Instance() again after the change could not tell a
    // kept loader from a new one.
    engine::Ref<AddressablesManager> loader(Loader());
    ASSERT_TRUE(GetEngine().LoadScene("Next"));
    // A frame passes before the checks, so they see the state after the scene change.
    Step();
    EXPECT_TRUE(loader.IsAlive());
    EXPECT_TRUE(Loader().IsCached("GameDatas/Notes.txt"));
    // The test holds just a weak pointer, so the notes are alive because the cache still has them.
    EXPECT_FALSE(notes.expired());
}

TEST_F(AddressablesManagerTest, AMissingCatalogueLoadsNothing) {
    ExpectError("Cannot open");
    ExpectError("No asset for key");
    engine::LogCapture log;
    AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_SOURCE_DIR) + "/tests/assets/data/no-such-folder");
    // The failed opening is remembered, so the second load below doesn't try the folder again but
    // still reports its own missing key: one "Cannot open" and two key errors.
    EXPECT_EQ(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);
    EXPECT_EQ(Loader().LoadAsset<engine::TextAsset>("GameDatas/Notes.txt"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Cannot open"), 1u);  // tried once per folder setting
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameDatas/Notes.txt//TextAsset"), 2u);
}

TEST_F(AddressablesManagerTest, IsOneManagerKeptAcrossScenes) {
    AddressablesManager* loader = AddressablesManager::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(AddressablesManager::Instance(), loader);
    // The tests never place a manager in a scene; Instance() supplies it on a game object with
    // this name.
    EXPECT_EQ(loader->GetGameObject().Name(), "AddressablesManager (Singleton)");
}

}  // namespace
