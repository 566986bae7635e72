// Scenes: builders and sources, single and additive loads, surviving objects, finding across
// scenes, loaded hooks and asynchronous loads.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/fixture/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Scene;

/// Finds its partner by type in Awake, the way scene components wire themselves.
class Manager : public engine::Component {
public:
    // Static because a scene builder creates the managers and their Awake runs during the load,
    // before a test can reach an instance to set anything on it. Null switches recording off.
    static inline std::vector<std::string>* trace = nullptr;
    // Held as the base type because Partner is only declared further down.
    engine::Ref<engine::Component> partner;
    void Awake() override;
    void Start() override {
        if (trace) trace->push_back(Name() + ".Start");
    }
    void OnDestroy() override {
        if (trace) trace->push_back(Name() + ".OnDestroy");
    }
};

class Partner : public engine::Component {};

// Defined after Partner, since the search by type needs the complete class. If no Partner exists,
// the search gives null and partner stays empty.
void Manager::Awake() {
    partner = engine::Engine::Current().FindObjectOfType<Partner>();
    if (trace) trace->push_back(Name() + ".Awake");
}

class SceneTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines below already use GetEngine(). Registering
        // only stores the builders; their objects appear when a load runs them.
        EngineTest::SetUp();
        Manager::trace = &trace_;
        GetEngine().RegisterScene("Lobby", [](Scene&) {
            // The manager is created before its partner on purpose: if Awake ran as soon as a
            // component was added, the manager would find nothing.
            GameObject::Create("LobbyManager").AddComponent<Manager>();
            GameObject::Create("LobbyPartner").AddComponent<Partner>();
        });
        GetEngine().RegisterScene("Battle",
                                  [](Scene&) { GameObject::Create("BattleManager").AddComponent<Manager>(); });
    }
    void TearDown() override {
        // The pointer leads into this fixture, while the static outlives it. It is cleared before
        // the engine is torn down, so OnDestroy calls made there record nothing.
        Manager::trace = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> trace_;
};

TEST_F(SceneTest, LoadBuildsTheSceneThenWakesItSoAwakeFindsItsSiblings) {
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Untitled");
    ASSERT_TRUE(GetEngine().LoadScene("Lobby"));
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");
    auto* manager = GetEngine().FindObjectOfType<Manager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->partner.IsAlive());  // the partner was built before any Awake ran
    EXPECT_EQ(manager->GetGameObject().GetScene().Name(), "Lobby");
    // Awake has run inside LoadScene, but Start waits for the first frame, so it only shows up
    // after the Step.
    EXPECT_EQ(trace_, (std::vector<std::string>{"LobbyManager.Awake"}));
    Step();
    EXPECT_EQ(trace_.back(), "LobbyManager.Start");
}

TEST_F(SceneTest, SingleLoadDestroysEverythingButWhatSurvivesSceneChanges) {
    GetEngine().LoadScene("Lobby");
    auto& keeper = GameObject::Create("Keeper");
    auto& keptChild = GameObject::Create("KeptChild", &keeper);
    // The only Partner that can outlast the Lobby; the Battle builder makes none, so the new
    // manager must find this one.
    keptChild.AddComponent<Partner>();
    engine::DontDestroyOnLoad(keeper);
    auto& child = GameObject::Create("NotARoot", &keeper);
    engine::DontDestroyOnLoad(child);  // a child: warning, nothing changes
    EXPECT_TRUE(Logs().Contains("only works for root objects"));
    EXPECT_EQ(&keeper.GetScene(), &GetEngine().DontDestroyOnLoadScene());
    engine::Ref<Manager> lobbyManager(GetEngine().FindObjectOfType<Manager>());

    // Called between frames, so the switch is finished when the call returns; the checks below
    // need no Step.
    GetEngine().LoadScene("Battle");
    EXPECT_EQ(lobbyManager, nullptr);
    EXPECT_EQ(GetEngine().Find("LobbyPartner"), nullptr);
    // The child was not marked itself; it survives because its root did.
    EXPECT_EQ(GetEngine().Find("KeptChild"), &keptChild);
    auto* battleManager = GetEngine().FindObjectOfType<Manager>();
    ASSERT_NE(battleManager, nullptr);
    EXPECT_EQ(battleManager->partner.Get(), keptChild.GetComponent<Partner>());  // found across scenes
    // Only Battle is counted: the scene that holds the surviving objects is not part of
    // LoadedScenes.
    EXPECT_EQ(GetEngine().LoadedScenes().size(), 1u);
    // The old scene's OnDestroy comes before the new scene's Awake. No Start appears because no
    // frame has run.
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"LobbyManager.Awake", "LobbyManager.OnDestroy", "BattleManager.Awake"}));
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    GetEngine().LoadScene("Lobby");
    class Loader : public engine::Component {
    public:
        void Update() override {
            engine::Engine::Current().LoadScene("Battle");
            // Looks for an old object right after the request, in the same Update. Finding it
            // shows that the load did not tear the scene down under the running callback.
            stillHere = engine::Engine::Current().Find("LobbyManager") != nullptr;
        }
        bool stillHere = false;
    };
    auto& loader = GameObject::Create("Loader").AddComponent<Loader>();
    // Without this the loader would be destroyed along with the Lobby, and reading stillHere after
    // the Step would use a dead component.
    engine::DontDestroyOnLoad(loader.GetGameObject());
    Step();
    EXPECT_TRUE(loader.stillHere);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Battle");
    EXPECT_EQ(GetEngine().Find("LobbyManager"), nullptr);
    EXPECT_NE(GetEngine().Find("BattleManager"), nullptr);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndChangesNothing) {
    GetEngine().LoadScene("Lobby");
    ExpectError("Scene 'Nowhere' couldn't be loaded");
    EXPECT_FALSE(GetEngine().LoadScene("Nowhere"));
    // The asynchronous form reports the failure with a null operation, so there is nothing to wait
    // on.
    EXPECT_EQ(GetEngine().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");
}

TEST_F(SceneTest, SourcesResolveNamesWithoutABuilderAndHooksSeeEachLoad) {
    int built = 0;
    GetEngine().AddSceneSource([&](std::string_view name) -> engine::SceneBuilder {
        // An empty builder means that this source doesn't know the name.
        if (name != "FromFile") return {};
        return [&](Scene& scene) {
            // Counts real builds. HasScene also resolves the name through the source but must not
            // build, so the count is 1 after one query and one load.
            ++built;
            GameObject::Create(scene.Name() + "Root");
        };
    });
    std::vector<std::string> loaded;
    auto hook = GetEngine().AddSceneLoadedHook([&](Scene& scene, engine::LoadSceneMode mode) {
        loaded.push_back(scene.Name() + (mode == engine::LoadSceneMode::Additive ? "+" : ""));
        // When the hook sees the Lobby, its Awake is already the latest trace entry, so hooks run
        // after the new scene has been woken.
        EXPECT_EQ(trace_.empty() ? "" : trace_.back(), scene.Name() == "Lobby" ? "LobbyManager.Awake" : trace_.back());
    });
    EXPECT_TRUE(GetEngine().HasScene("FromFile"));
    GetEngine().LoadScene("Lobby");
    GetEngine().LoadScene("FromFile", engine::LoadSceneMode::Additive);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(GetEngine().LoadedScenes().size(), 2u);
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");  // additive leaves the active scene
    EXPECT_NE(GetEngine().Find("FromFileRoot"), nullptr);
    Scene* extra = GetEngine().GetSceneByName("FromFile");
    ASSERT_NE(extra, nullptr);
    GetEngine().UnloadScene(*extra);
    EXPECT_FALSE(extra->IsLoaded());  // the Scene object stays readable
    EXPECT_EQ(GetEngine().Find("FromFileRoot"), nullptr);
    GetEngine().RemoveSceneLoadedHook(hook);
    GetEngine().LoadScene("Battle");
    // The Battle load is missing because the hook was removed before it; the "+" marks the
    // additive load.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Lobby", "FromFile+"}));
}

class AsyncLoader : public engine::Component {
public:
    std::uint64_t loadedAt = 0;
    // A member coroutine reaches loadedAt through this, so the component must be alive whenever it
    // resumes. Starting it on the same component ensures that, because the routine ends with its
    // owner.
    engine::Routine LoadBattle() {
        auto op = engine::Engine::Current().LoadSceneAsync("Battle");
        co_await op;
        loadedAt = engine::Time::FrameCount();
    }
};

TEST_F(SceneTest, AsyncLoadCompletesAtTheEndOfTheFrameAndResumesItsRoutineNextFrame) {
    GetEngine().LoadScene("Lobby");
    auto& loader = GameObject::Create("Loader").AddComponent<AsyncLoader>();
    engine::DontDestroyOnLoad(loader.GetGameObject());
    loader.StartRoutine(loader.LoadBattle());
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Lobby");  // requested between frames: next frame's end
    Step();
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Battle");
    EXPECT_EQ(loader.loadedAt, 0u);
    Step();
    // The load finishes at the end of frame 1, after that frame's routine pass, so the routine
    // first sees the operation done in frame 2.
    EXPECT_EQ(loader.loadedAt, 2u);
}

TEST_F(SceneTest, RoutinesOfTheOldSceneEndWithIt) {
    GetEngine().LoadScene("Lobby");
    auto& loader = GameObject::Create("Loader").AddComponent<AsyncLoader>();  // not kept
    auto handle = loader.StartRoutine(loader.LoadBattle());
    // The load requested by the routine still takes place at the end of the first frame, but it
    // destroys the loader along with the Lobby, so the routine waiting for it ends without
    // resuming.
    Step(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(GetEngine().ActiveScene().Name(), "Battle");
}

}  // namespace
