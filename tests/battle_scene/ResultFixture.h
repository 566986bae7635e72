// Test support for the battle results: the sample data, the message box, the loopback game
// server, a recording lobby and a recording round flow that survives scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "assets/AddressablesManager.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/IBattleEntries.h"
#include "battle_scene/ILobbyDepths.h"
#include "battle_view/BattleViewComponentTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "gamedata/tables/StageData.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"

namespace plumvale::test {

/// Every lobby call as a line.
class RecordingLobby final : public ILobbyDepths {
public:
    // In call order, with the arguments written into the line, so one comparison checks the calls,
    // their order and their values.
    std::vector<std::string> calls;
    int village = 1;
    void OpenDungeon() override { calls.push_back("OpenDungeon"); }
    void SetDungeon() override { calls.push_back("SetDungeon"); }
    void OpenMaze() override { calls.push_back("OpenMaze"); }
    // A false argument is recorded as the bare name; only true is spelled out.
    void SetThemeTheater(bool on) override { calls.push_back(on ? "SetThemeTheater(true)" : "SetThemeTheater"); }
    void SetStageSelection(pt::PtStageType type) override {
        calls.push_back("SetStageSelection(" + std::to_string(static_cast<int>(type)) + ")");
    }
    int CurrentVillageNumber() const override { return village; }
    void NextVillage() override {
        // Raised as well as recorded, so code that asks for the current village afterwards sees
        // the new number.
        ++village;
        calls.push_back("NextVillage");
    }
    void ChangeStageByIndex(int index) override {
        calls.push_back("ChangeStageByIndex(" + std::to_string(index) + ")");
    }
    void OpenCharacterList() override { calls.push_back("OpenCharacterList"); }
};

/// A round flow that records the entry the loader called.
class RecordingEntries final : public engine::Component, public IBattleEntries, public IBattleStageSource {
public:
    // One line per entry call. The fields below hold only the values of the latest recorded load.
    std::vector<std::string> entries;
    std::string token;
    std::vector<std::string> party;
    int stageId = 0;
    std::int32_t startCost = 0;
    StageDatas::StageInfo stage;
    // Set this together with the stage: while it is false, CurrentStageInfo returns null whatever
    // the stage holds.
    bool hasStage = false;

    void SetLoadedStageDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                             pt::PtStageType type, VillageDifficulty diff, std::int32_t cost) override {
        Record("stage", t, p, info, cost);
        // Record has to run first, because this extends the line it has just added. Type 1 with
        // difficulty 0 gives "stage/1/0".
        entries.back() += "/" + std::to_string(static_cast<int>(type)) + "/" + std::to_string(static_cast<int>(diff));
    }
    void SetLoadedMazeDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                            std::int32_t cost) override {
        Record("maze", t, p, info, cost);
    }
    // The type and the difficulty are ignored here, so a tutorial line reads just "tutorial".
    void SetLoadedTutorial(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                           pt::PtStageType, VillageDifficulty, std::int32_t cost) override {
        Record("tutorial", t, p, info, cost);
    }
    void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup>,
                          std::shared_ptr<BattleMode_CharacterGroup>) override {
        // Does not go through Record, so the token, party, stage id and start cost keep the values
        // of an earlier load.
        entries.push_back("simulator");
    }
    // Points into this component, so the result is usable only while the component lives.
    const StageDatas::StageInfo* CurrentStageInfo() const override { return hasStage ? &stage : nullptr; }

private:
    void Record(const std::string& kind, const std::string& t, const std::vector<std::string>& p,
                const StageDatas::StageInfo& info, std::int32_t cost) {
        entries.push_back(kind);
        token = t;
        party = p;
        stageId = info.id;
        startCost = cost;
    }
};

// Gives each test a fresh user, a running loopback server that the request layer is pointed at,
// and a recording lobby. Tests fill User(), run the code, call Settle when requests are under way,
// and then read the lobby's calls or the server.
class ResultTest : public SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        // The piece template holds the battle presentation's components.
        RegisterBattleViewComponentTypes();
        // The user data is a singleton. Destroying it here and again in TearDown keeps levels and
        // characters from leaking between tests.
        UserDataManager::Instance().Destroy();
        auto source = std::make_shared<engine::LanguageSource>();
        for (const char* term : {"SystemAlert/Title", "SystemAlert/ConnDisconnected", "SystemAlert/ConnDuplicated",
                                 "SystemAlert/LimitOver", "SystemAlert/Error_RetryMsg", "UI_Lobby/Confirm",
                                 "SystemText/MsgBox_Confirm", "StoryTitle/Main_1_3", "UI_Lobby/FirstReward"}) {
            // The translation is the term in brackets, so a shown text reveals which term was
            // looked up and that the lookup really took place.
            source->SetTranslation(term, "English", Text(term));
        }
        engine::Localization::AddSource(source);
        engine::Localization::SetCurrentLanguage("English");
        MessageBox::Instance();
        // The server must run before its address is read in the next line. If this assertion
        // fails, gtest skips the test body but still calls TearDown.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
        lobby = std::make_shared<RecordingLobby>();
        // The hook is static, so it is replaced for each test; the fixture keeps its own reference
        // for reading the calls.
        BattleResultHooks::SetLobbyDepths(lobby);
    }
    void TearDown() override {
        // The server stops before the user data and the base fixture go away, the reverse of the
        // order in which they were set up.
        server.Stop();
        UserDataManager::Instance().Destroy();
        SampleDataTest::TearDown();
    }

    static std::string Text(const std::string& term) { return "[" + term + "]"; }
    static UserDataManager& User() { return UserDataManager::Instance(); }

    // Returns a copy, so a test may change rounds without touching the loaded asset. A missing
    // stage is reported with EXPECT, because ASSERT cannot be used in a function that returns a
    // value; the caller then goes on with an empty stage.
    static StageDatas::StageInfo Stage(int id) {
        auto data = AddressablesManager::Instance()->LoadAsset<StageData>("GameDatas/Stages/Stage_" +
                                                                          std::to_string(id) + ".asset");
        EXPECT_NE(data, nullptr) << "stage " << id;
        return data == nullptr ? StageDatas::StageInfo{} : data->info;
    }

    /// Pumps until every request has been answered.
    void Settle() {
        // ASSERT leaves only this helper. On a timeout the test is marked as failed, but the
        // calling body carries on.
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }

    LoopbackServer server;
    std::shared_ptr<RecordingLobby> lobby;
};

}  // namespace plumvale::test
