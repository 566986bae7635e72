// Test support for the story screen: the sample data with the story panel and the reward popup on
// a canvas, the message box and the loopback game server, the player's progress and the rows of
// the story table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "engine/core/Engine.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "gamedata/tables/GameDataManager.h"
#include "lobby/EpisodeItem.h"
#include "lobby/Episode_Manager.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/UIPanel_Story.h"
#include "net/RestAPIRequest.h"
#include "player/PlayerStateHooks.h"
#include "player/UserDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::test {

// Builds the story screen under a canvas with sample data and a server whose replies the test
// scripts, and offers the steps of a reading as helpers. A test opens an episode list with
// OpenEpisodes, scripts the start and completion replies, finds a cell with Cell and presses it
// with Enter, then waits with Settle before it looks at the player and the cells. SetUp fixes the
// player's progress and 300 diamonds, which the tests use as their baseline. Replies must be
// scripted before the press that causes the request.
class StoryScreenTest : public SampleDataTest {
protected:
    static constexpr const char* kStartPath = "/api/game/stage/start";
    static constexpr const char* kCompletePath = "/api/game/stage/complete";

    // The component types are registered before the prefabs are instantiated, since those are
    // built from them, and the server is started before its address is handed to the request
    // layer.
    void SetUp() override {
        SampleDataTest::SetUp();
        RegisterLobbyComponentTypes();
        UserDataManager::Instance().Destroy();
        PlayerStateHooks::Register();
        TutorialHooks::Reset();
        // Fixed because tests compare with English text such as "Chapter 1.".
        engine::Localization::SetCurrentLanguage("English");
        auto& canvasObject = engine::RectTransform::Create("Canvas").GetGameObject();
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::UiRaycaster>();
        canvasObject.GetComponent<engine::Canvas>()->SyncToScreen();
        AddressablesManager& assets = *AddressablesManager::Instance();
        engine::GameObject* panelObject = assets.Instantiate("GUI/Prefabs/Story/UIPanel_Story.prefab", &canvasObject);
        ASSERT_NE(panelObject, nullptr);
        panel = panelObject->GetComponent<UIPanel_Story>();
        engine::GameObject* popupObject = assets.Instantiate("GUI/Prefabs/Popup_Reward.prefab", &canvasObject);
        ASSERT_NE(popupObject, nullptr);
        popup = popupObject->GetComponent<UIPopup_Reward>();
        MessageBox::Instance();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
        // Main 1-1 read, 1-2 open, 1-3 waiting for it.
        User().normalStageId = 1005;
        // Chapter and episode name the last one read, so episode 2 is the next that can be new.
        User().mainChapter = 1;
        User().mainEpisode = 1;
        User().nickname.value("Traveller");
        User().diamond.value(300);
    }
    // Ends the story runtime before the server and the player's data, so nothing in a script still
    // reaches for them.
    void TearDown() override {
        engine::StoryEngine::Destroy();
        server.Stop();
        UserDataManager::Instance().Destroy();
        TutorialHooks::Reset();
        SampleDataTest::TearDown();
    }

    static UserDataManager& User() { return UserDataManager::Instance(); }
    static std::string Text(const std::string& term) { return engine::Localization::GetTranslation(term); }
    // A missing label gives "?", so it cannot pass for a label that is there but empty.
    static std::string Shown(const engine::Ref<engine::Text>& text) { return text.Get() != nullptr ? text->text : "?"; }

    /// Opens the screen and the episode list of `chapter`.
    Episode_Manager& OpenEpisodes(SD_StoryModeInfo::StoryInfo_Category category, int chapter) {
        panel->Open();
        Episode_Manager& list = *panel->episode_Manager();
        list.Set(category, chapter);
        // One frame lets the list build its cells; tests that measure the fade count this frame
        // too.
        Step();
        return list;
    }

    /// The cell shown for `episode`, or none.
    static EpisodeItem* Cell(Episode_Manager& list, int episode) {
        // Only the cells in view exist, so an episode scrolled out gives null. Look the cell up
        // again after a refresh rather than keep it, as the list may show other data in it.
        for (int index : list.listView->ShownIndices()) {
            engine::GameObject* item = list.listView->ShownItem(index);
            auto* cell = item != nullptr ? item->GetComponent<EpisodeItem>() : nullptr;
            if (cell != nullptr && cell->curData != nullptr && cell->curData->Episode() == episode) return cell;
        }
        return nullptr;
    }

    /// Presses the cell and answers its confirmation box.
    void Enter(EpisodeItem& cell, bool yes = true) {
        // Works for locked cells too, since they also answer the press with a box.
        cell.OnClickEnterButton();
        ASSERT_TRUE(RunUntil(8, [] { return DialogReader::IsShowing(); }));
        ASSERT_TRUE(DialogReader::Answer(yes));
    }

    /// Pumps until every request has been answered.
    void Settle() {
        // Also true at once when nothing was sent, so callers check the request count afterwards.
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }

    // The token in the reply is what the later completion request has to send back.
    void AnswerStart(pt::PtResultCode code, const std::string& token) {
        pt::PtStringResp reply;
        reply.set_code(code);
        reply.set_value(token);
        server.ScriptOnce(kStartPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // The diamonds are put in even with a refusing code, which lets a test show that they are then
    // ignored.
    void AnswerComplete(pt::PtResultCode code, std::int64_t diamonds) {
        pt::PtStageClearRewards reply;
        reply.set_code(code);
        reply.mutable_firstclearreward()->set_diamond(diamonds);
        server.ScriptOnce(kCompletePath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }

    /// A story row from its fields.
    static std::shared_ptr<SD_StoryModeInfo::RowData> Row(const nlohmann::json& fields) {
        nlohmann::json row = {{"type", 1},        {"category", 0}, {"chapter", 1}, {"episode", 1},   {"thumbnail", ""},
                              {"naniscript", ""}, {"reward", 0},   {"title", ""},  {"locktype", -1}, {"lockvalue", ""}};
        // The given fields replace the defaults and the rest stay, so {"chapter", 2} alone gives
        // chapter 2, episode 1, with lock type -1.
        row.update(fields);
        auto data = std::make_shared<SD_StoryModeInfo::RowData>();
        from_json(row, *data);
        return data;
    }

    // Both point into objects under the canvas, found in SetUp; the fixture does not delete them.
    UIPanel_Story* panel = nullptr;
    UIPopup_Reward* popup = nullptr;
    LoopbackServer server;
};

}  // namespace plumvale::test
