// Component singletons: created or found in a scene, Init once, kept across loads, and none
// for good after any component of the type is destroyed.
#include "core/MonoSingleton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "tests/support/fixture/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plumvale {

// In the game's namespace, so its name reads as a manager's would.
class ManagerProbe : public MonoSingleton<ManagerProbe> {
public:
    int initCalls = 0;
    ManagerProbe* seenInInit = nullptr;
    void Init() override {
        ++initCalls;
        // Asks for the singleton while it is still being set up. The answer must be this object;
        // creating another one here would call Init again without end.
        seenInInit = Instance();
    }
};

class NamedManagerProbe : public MonoSingleton<NamedManagerProbe> {
public:
    // Supplies the name used for the created object. Without it the probe above gets its class
    // name with no namespace.
    static std::string TypeName() { return "Game.NamedManager"; }
};

}  // namespace plumvale

namespace {

using engine::LogLevel;
using Manager = plumvale::ManagerProbe;
using NamedManager = plumvale::NamedManagerProbe;

class MonoSingletonTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the engine it prepares is needed to register the
        // scene.
        EngineTest::SetUp();
        GetEngine().RegisterScene("Lobby", [](engine::Scene&) { engine::GameObject::Create("LobbyRoot"); });
    }
    engine::Engine& Engine() { return GetEngine(); }
    std::size_t ManagerCount() { return Engine().FindObjectsOfType<Manager>(true).size(); }
};

TEST_F(MonoSingletonTest, CreatedOnFirstUseWithInitOnceAndKeptAcrossLoads) {
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initCalls, 1);
    EXPECT_EQ(first->seenInInit, first);  // re-entrant Init sees the instance under construction
    EXPECT_EQ(first->GetGameObject().Name(), "ManagerProbe (Singleton)");
    // Compares addresses: the created object must live in the very scene that the engine keeps
    // across loads, which is why it survives the load below.
    EXPECT_EQ(&first->GetGameObject().GetScene(), &Engine().DontDestroyOnLoadScene());

    ASSERT_TRUE(Engine().LoadScene("Lobby"));
    Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->initCalls, 1);
    EXPECT_EQ(ManagerCount(), 1u);
}

TEST_F(MonoSingletonTest, TypeMayNameItself) {
    NamedManager* named = NamedManager::Instance();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetGameObject().Name(), "Game.NamedManager (Singleton)");
}

TEST_F(MonoSingletonTest, SceneComponentIsUsedWithoutInitAndLostWithItsScene) {
    // Placed in an ordinary scene before the first use. Instance finds this component and creates
    // nothing, so it neither calls Init nor moves or renames the object.
    auto& placed = engine::GameObject::Create("PlacedManager").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_EQ(placed.initCalls, 0);
    EXPECT_EQ(placed.GetGameObject().Name(), "PlacedManager");

    ASSERT_TRUE(Engine().LoadScene("Lobby"));  // not kept: destroyed with its scene
    // Opened after the load, so the single warning counted below comes from the Instance call.
    engine::LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(ManagerCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(MonoSingletonTest, DestroyedInstanceGivesNoneWithOneWarningPerCall) {
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    engine::Destroy(created->GetGameObject());
    // Lets a frame run, so the destruction has been carried out before Instance is asked again.
    Step();

    engine::LogCapture log;
    // Each call warns, not just the first, and none of them builds a replacement.
    for (int call = 0; call < 3; ++call) EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_EQ(log.Records().size(), 3u);
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.level, LogLevel::Warning);
        EXPECT_EQ(record.message, "[Singleton] Instance 'ManagerProbe' already destroyed. Returning null.");
    }
    EXPECT_EQ(ManagerCount(), 0u);
    EXPECT_TRUE(Manager::IsShutDown());
}

TEST_F(MonoSingletonTest, DestroyingAnyComponentOfTheTypeShutsItDown) {
    Manager* kept = Manager::Instance();
    // A second component that Instance never returned. Destroying it still shuts the singleton
    // down, because the mark belongs to the type and not to one object.
    auto& stray = engine::GameObject::Create("Stray").AddComponent<Manager>();
    engine::Destroy(stray);
    Step();
    EXPECT_NE(kept, nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, ResetHooksStartOver) {
    engine::Destroy(Manager::Instance()->GetGameObject());
    Step();
    ASSERT_TRUE(Manager::IsShutDown());
    // The shut-down mark outlives the objects, so without this step the type would go on giving
    // null. After it, Instance builds a new object.
    engine::ResetHooks::RunAll();
    EXPECT_FALSE(Manager::IsShutDown());
    Manager* fresh = Manager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The count belongs to the new object, so 1 means that Init ran once for it.
    EXPECT_EQ(fresh->initCalls, 1);
}

}  // namespace
