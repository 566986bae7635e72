// Test support for the lobby screens: the sample lobby scene against the loopback game server, on
// a fixed trusted clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle_scene/BattleResultHooks.h"
#include "characters/ITutorialManager.h"
#include "engine/core/Engine.h"
#include "lobby/Lobby.h"
#include "lobby/LobbyHooks.h"
#include "lobby/LobbyScene.h"
#include "player/DayRule.h"
#include "player/PlayerStateHooks.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {

/// A tutorial stand-in that records what the lobby asks of it.
class RecordingLobbyTutorial final : public ILobbyTutorial {
public:
    int next = 1;
    int started = 0;
    void CheckMainTutorial() override {}
    void ChecknSetSubTutorials() override {}
    int MainTutorialNum() const override { return next; }
    void StartMainTutorial(int num) override { started = num; }
};

/// Records every sub tutorial asked for.
class KeyRecordingTutorial final : public ITutorialManager {
public:
    std::vector<std::string> started;
    bool isPlaying() const override { return false; }
    void ForceCompleteCallNaniCurrentStep() override {}
    void StartTutorial(std::string_view key) override { started.emplace_back(key); }
};

class LobbyTest : public PartyServerTest {
protected:
    static constexpr const char* kLobbyScene = "Scenes/Lobby.scene";
    /// 2026-03-02 12:00:00 UTC.
    static constexpr std::int64_t kNoonMs = 1772452800000;

    void SetUp() override {
        PartyServerTest::SetUp();
        InstallLobbyScene();
        // The map's stage states read the player's progress, as the launcher registers it.
        PlayerStateHooks::Register();
        SetNow(kNoonMs);
        Lobby::NeedCheck = true;
        User().tutorial = true;
        User().level.value(3);
        User().cur_staminapoint.value(30);
        User().staminarechargetime.value(kNoonMs);
    }
    void TearDown() override {
        DayRule::SetClock(nullptr);
        LobbyHooks::Reset();
        BattleResultHooks::Reset();
        Lobby::NeedCheck = true;
        PartyServerTest::TearDown();
    }

    /// The trusted clock reads `unixMs` until set again.
    void SetNow(std::int64_t unixMs) {
        now_ = unixMs;
        DayRule::SetClock([this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(now_)); });
    }

    /// Loads the lobby scene and runs its first frame.
    Lobby& LoadLobby() {
        auto load = AddressablesManager::Instance()->LoadScene(kLobbyScene, false);
        EXPECT_NE(load, nullptr);
        EXPECT_TRUE(RunUntil(32, [&] { return load != nullptr && load->IsDone(); }));
        EXPECT_TRUE(load != nullptr && load->Succeeded());
        Step();
        Lobby* lobby = GetEngine().FindObjectOfType<Lobby>(true);
        if (lobby == nullptr) throw std::runtime_error("no lobby in the lobby scene");
        return *lobby;
    }

    /// The scene's only T (inactive ones included).
    template <class T>
    T& Find() {
        T* found = GetEngine().FindObjectOfType<T>(true);
        if (found == nullptr) throw std::runtime_error("none in the scene");
        return *found;
    }

    std::int64_t now_ = kNoonMs;
};

}  // namespace plumvale::test
