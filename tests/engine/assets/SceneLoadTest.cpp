// Scene files loaded through the catalogue: replacing the scene, survivors, the release of the
// previous instance, failures that keep the old scene, additive loads and unloading.
#include <gtest/gtest.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Engine.h"
#include "tests/engine/assets/AssetTestSupport.h"

namespace assets_test {
namespace {

using engine::Assets;
using engine::Engine;
using engine::GameObject;
using nlohmann::json;

// Writes a small catalogue of three scenes and one sprite for each test. First holds the sprite
// and a reference between its objects, Second is plain, and Broken cannot be built.
class SceneLoadTest : public AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        Write("icons/gold.json", R"({"id": "Gold_1", "size": [64, 48]})");
        // Loading this scene keeps two assets alive, its own file and the icon that the Spinner
        // refers to. The tests use the icon to see whether a scene gives back what it held.
        Write("scenes/first.json", R"({"format": 1, "objects": [
            {"name": "Camera"},
            {"name": "Board", "components": [{"type": "Spinner", "fields": {
                "icon": {"asset": "Icons/Gold.png"}, "target": {"object": "Camera"}}}],
             "children": [{"name": "Tile"}]}]})");
        Write("scenes/second.json", R"({"format": 1, "objects": [{"name": "Lobby", "children": [{"name": "Hub"}]}]})");
        // Well-formed JSON that names a component type nobody registered, so the failure comes
        // from the content and not from parsing.
        Write("scenes/broken.json",
              R"({"format": 1, "objects": [{"name": "Oops", "components": [{"type": "Nope"}]}]})");
        Open(json::array({Entry("Icons/Gold.png", "sprite", "icons/gold.json"),
                          Entry("Scenes/First.scene", "scene", "scenes/first.json"),
                          Entry("Scenes/Second.scene", "scene", "scenes/second.json"),
                          Entry("Scenes/Broken.scene", "scene", "scenes/broken.json")}));
    }

    // Returns the operation whether it succeeded or failed, since a failed one is done as well;
    // the caller checks which. The check inside is not fatal because GoogleTest's ASSERT macros
    // need a function returning void.
    std::shared_ptr<engine::SceneInstanceOperation> LoadAndWait(
        const std::string& address, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
        auto op = Assets::LoadSceneAsync(address, mode);
        EXPECT_TRUE(RunUntil(8, [&] { return op->IsDone(); })) << address;
        return op;
    }
    // Lists the active scene only, in root order. Objects marked to survive loads live in a scene
    // of their own and do not appear here.
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (GameObject* root : Engine::Current().ActiveScene().RootObjects()) names.push_back(root->Name());
        return names;
    }
};

TEST_F(SceneLoadTest, ALoadReplacesTheSceneKeepsSurvivorsAndReleasesThePreviousScene) {
    GameObject& survivor = GameObject::Create("Survivor");
    // The waiting routine sits on the survivor because a component on an ordinary object would be
    // destroyed with the old scene before it could resume.
    auto& waiter = survivor.AddComponent<Waiter>();
    engine::DontDestroyOnLoad(survivor);
    // Has no protection, so it must be gone after the load; the exact list of root names below
    // proves it.
    GameObject::Create("Leftover");

    // Started without the helper, so that the routine is already waiting when the load completes.
    auto first = Assets::LoadSceneAsync("Scenes/First.scene");
    waiter.StartRoutine(waiter.Wait(first));
    EXPECT_FALSE(first->IsDone());
    ASSERT_TRUE(RunUntil(8, [&] { return first->IsDone(); }));
    ASSERT_TRUE(first->Succeeded()) << first->Error();
    // The load completes at the end of a frame; the routine resumes in the next one, once.
    Step(3);
    EXPECT_EQ(waiter.resumed, 1);
    EXPECT_EQ(Engine::Current().ActiveScene().Name(), "First");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Camera", "Board"}));
    GameObject* board = Engine::Current().Find("Board");
    ASSERT_NE(board, nullptr);
    // The file names its target as "Camera", and that must resolve to the object in the newly
    // loaded scene.
    EXPECT_TRUE(board->GetComponent<Spinner>()->target.Is(Engine::Current().Find("Camera")));
    // Kept so that it can be handed to UnloadScene once the scene has been replaced, when it must
    // be refused.
    engine::SceneInstance firstInstance = first->Instance();
    EXPECT_TRUE(firstInstance.IsValid());
    EXPECT_EQ(firstInstance.GetScene(), &Engine::Current().ActiveScene());
    EXPECT_EQ(Assets::LiveHandles("Scenes/First.scene"), 1);
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 1);

    auto second = LoadAndWait("Scenes/Second.scene");
    ASSERT_TRUE(second->Succeeded());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lobby"}));
    EXPECT_EQ(Engine::Current().Find("Board"), nullptr);
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_EQ(&survivor.GetScene(), &Engine::Current().DontDestroyOnLoadScene());
    // The replaced scene's file and what it held were given back.
    EXPECT_FALSE(first->Instance().IsValid());
    EXPECT_EQ(first->Instance().GetScene(), nullptr);
    EXPECT_EQ(Assets::LiveHandles("Scenes/First.scene"), 0);
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 0);
    EXPECT_EQ(Assets::LiveHandles("Scenes/Second.scene"), 1);
    EXPECT_FALSE(Assets::UnloadScene(firstInstance));

    // The same scene again: a fresh copy, one live handle.
    auto again = LoadAndWait("Scenes/Second.scene");
    ASSERT_TRUE(again->Succeeded());
    // Loading the scene that is already active still replaces it: the earlier instance turns
    // invalid and its handle is released, which leaves one and not two.
    EXPECT_EQ(Assets::LiveHandles("Scenes/Second.scene"), 1);
    EXPECT_FALSE(second->Instance().IsValid());
}

// Three ways to fail: an address with no entry, a scene that cannot be built, and an asset of
// another type. Each must leave Second active with its single handle.
TEST_F(SceneLoadTest, AFailedLoadKeepsTheOldSceneAndReleasesNothing) {
    ASSERT_TRUE(LoadAndWait("Scenes/Second.scene")->Succeeded());
    ExpectError("Cannot load Scenes/Unknown.scene");
    ExpectError("Cannot load Scenes/Broken.scene");
    for (const char* address : {"Scenes/Unknown.scene", "Scenes/Broken.scene", "Icons/Gold.png"}) {
        if (std::string(address) == "Icons/Gold.png") ExpectError("Icons/Gold.png is a Sprite, not a SceneAsset");
        auto failed = LoadAndWait(address);
        EXPECT_EQ(failed->Status(), engine::AsyncOperationStatus::Failed) << address;
        EXPECT_FALSE(failed->Instance().IsValid());
        // A further frame runs first, so that a change put off to the next frame would show up in
        // the checks.
        Step();
        EXPECT_EQ(Engine::Current().ActiveScene().Name(), "Second") << address;
        EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lobby"})) << address;
        EXPECT_EQ(Assets::LiveHandles("Scenes/Second.scene"), 1) << address;
    }
    // Only Second is left: the broken scene file and the sprite, though both have entries, must
    // not stay loaded after their failed loads.
    EXPECT_EQ(Assets::LoadedCount(), 1u);
}

TEST_F(SceneLoadTest, AnAdditiveSceneLoadsBesideTheOthersAndUnloadsWithItsInstance) {
    ASSERT_TRUE(LoadAndWait("Scenes/Second.scene")->Succeeded());
    auto extra = LoadAndWait("Scenes/First.scene", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(extra->Succeeded());
    EXPECT_EQ(Engine::Current().LoadedScenes().size(), 2u);
    EXPECT_NE(Engine::Current().Find("Lobby"), nullptr);
    EXPECT_NE(Engine::Current().Find("Board"), nullptr);
    // A load in single mode would have released this handle; an additive one leaves the scenes
    // already there alone.
    EXPECT_EQ(Assets::LiveHandles("Scenes/Second.scene"), 1);

    engine::SceneInstance instance = extra->Instance();
    EXPECT_TRUE(Assets::UnloadScene(instance));
    // The handles are given back within the unload call itself, whereas the scene and its objects
    // are checked only after the next frame.
    EXPECT_EQ(Assets::LiveHandles("Scenes/First.scene"), 0);
    EXPECT_EQ(Assets::LiveHandles("Icons/Gold.png"), 0);
    Step();
    EXPECT_EQ(Engine::Current().LoadedScenes().size(), 1u);
    EXPECT_EQ(Engine::Current().Find("Board"), nullptr);
    // The same instance cannot be unloaded twice; the second call reports false.
    EXPECT_FALSE(Assets::UnloadScene(instance));
}

}  // namespace
}  // namespace assets_test
