// Per-engine module states: made on first use, one per engine, torn down after the objects and
// destroyed newest first, reset by ResetHooks::RunAll.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "tests/support/main/TestRules.h"

namespace {

using Trace = std::vector<std::string>;
Trace* g_trace = nullptr;

void Note(std::string line) {
    if (g_trace != nullptr) g_trace->push_back(std::move(line));
}

struct Counter final : engine::EngineModule {
    static constexpr const char* kModuleName = "tests.Counter";
    Counter() { Note("Counter made"); }
    ~Counter() override { Note("Counter destroyed"); }
    void OnEngineTeardown() override { Note("Counter teardown at " + std::to_string(count)); }
    int count = 0;
};

// Made after the Counter it uses, so gone before it.
struct User final : engine::EngineModule {
    static constexpr const char* kModuleName = "tests.User";
    User() : counter(engine::EngineModules::Get<Counter>()) { Note("User made"); }
    ~User() override { Note("User destroyed"); }
    void OnEngineTeardown() override {
        ++counter.count;  // the modules it uses are still there
        Note("User teardown");
    }
    Counter& counter;
};

struct Late final : engine::EngineModule {
    static constexpr const char* kModuleName = "tests.Late";
    ~Late() override { Note("Late destroyed"); }
    void OnEngineTeardown() override { Note("Late teardown"); }
};

// Asks for a module nobody made yet while being torn down, and fails.
struct Troubled final : engine::EngineModule {
    static constexpr const char* kModuleName = "tests.Troubled";
    ~Troubled() override { Note("Troubled destroyed"); }
    void OnEngineTeardown() override {
        engine::EngineModules::Get<Late>();
        throw std::runtime_error("teardown failed");
    }
};

// Uses a module from OnDestroy while the engine goes away.
class CountsOnDestroy : public engine::Component {
    void OnDestroy() override {
        engine::EngineModules::Get<Counter>().count += 10;
        Note("OnDestroy");
    }
};

class EngineModulesTest : public ::testing::Test {
protected:
    void SetUp() override { g_trace = &trace; }
    void TearDown() override { g_trace = nullptr; }
    Trace trace;
};

TEST_F(EngineModulesTest, OneStatePerEngineMadeOnFirstUse) {
    EXPECT_EQ(engine::EngineModules::Find<Counter>(), nullptr);
    EXPECT_THROW(engine::EngineModules::Get<Counter>(), std::logic_error);
    {
        engine::Engine first;
        EXPECT_EQ(engine::EngineModules::Find<Counter>(), nullptr);
        auto& counter = engine::EngineModules::Get<Counter>();
        counter.count = 5;
        EXPECT_EQ(&engine::EngineModules::Get<Counter>(), &counter);
        EXPECT_EQ(engine::EngineModules::Find<Counter>(), &counter);
    }
    EXPECT_EQ(engine::EngineModules::Find<Counter>(), nullptr);
    engine::Engine second;
    EXPECT_EQ(engine::EngineModules::Get<Counter>().count, 0);
    EXPECT_EQ(trace, (Trace{"Counter made", "Counter teardown at 5", "Counter destroyed", "Counter made"}));
}

TEST_F(EngineModulesTest, TeardownComesAfterTheObjectsAndGoesNewestFirst) {
    engine::LogCapture log;
    engine::test::ExpectError("engine module 'tests.Troubled': teardown failed");
    {
        engine::Engine engine;
        engine::GameObject::Create("Holder").AddComponent<CountsOnDestroy>();
        engine::EngineModules::Get<Troubled>();
        engine::EngineModules::Get<User>();  // makes Counter first
        trace.clear();
    }
    // Late was made during the teardown: torn down in turn, and the newest.
    EXPECT_EQ(trace, (Trace{"OnDestroy", "User teardown", "Counter teardown at 11", "Late teardown", "Late destroyed",
                            "User destroyed", "Counter destroyed", "Troubled destroyed"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "engine module 'tests.Troubled': teardown failed"), 1u);
}

TEST_F(EngineModulesTest, ResetHooksStartTheRunningEnginesModulesOver) {
    engine::Engine engine;
    engine::EngineModules::Get<Counter>().count = 3;
    engine::ResetHooks::RunAll();
    EXPECT_EQ(engine::EngineModules::Find<Counter>(), nullptr);
    EXPECT_EQ(engine::EngineModules::Get<Counter>().count, 0);
    EXPECT_EQ(trace, (Trace{"Counter made", "Counter teardown at 3", "Counter destroyed", "Counter made"}));
}

}  // namespace
