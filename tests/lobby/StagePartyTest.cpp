// The stage party popup against the loopback game server: the preset picker, the battle start of a
// stage, the tutorial stage and a maze floor, and their refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_scene/BattleResultHooks.h"
#include "battle_scene/IBattleEntries.h"
#include "battle_scene/SceneLoadScreen.h"
#include "battle_view/BattleViewComponentTypes.h"
#include "characters/PartyPresetItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/HttpClient.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "lobby/IMazePanel.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/UIPopup_StagePartySetting.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {
namespace {

/// Stands in for the battle scene's round flow; survives the scene load and records the entry.
class RecordingEntries final : public engine::Component, public IBattleEntries {
public:
    // Stays empty until an entry call sets it, which is what LoadToEntry polls to learn that the
    // battle has been reached.
    std::string entry;
    std::string token;
    std::vector<std::string> party;
    int stageId = 0;
    // A maze entry is handed no type or difficulty, so Enter gets -1 for both and they read the
    // same as before any entry.
    int type = -1;
    int diff = -1;
    std::int32_t startCost = 0;

    void SetLoadedStageDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                             pt::PtStageType ty, VillageDifficulty d, std::int32_t cost) override {
        Enter("stage", t, p, info, cost, static_cast<int>(ty), static_cast<int>(d));
    }
    void SetLoadedMazeDatas(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                            std::int32_t cost) override {
        Enter("maze", t, p, info, cost, -1, -1);
    }
    void SetLoadedTutorial(const std::string& t, const std::vector<std::string>& p, const StageDatas::StageInfo& info,
                           pt::PtStageType ty, VillageDifficulty d, std::int32_t cost) override {
        Enter("tutorial", t, p, info, cost, static_cast<int>(ty), static_cast<int>(d));
    }
    void OnStartSimulator(std::shared_ptr<BattleMode_CharacterGroup>,
                          std::shared_ptr<BattleMode_CharacterGroup>) override {
        entry = "simulator";
    }

private:
    // The stage, maze and tutorial calls meet here and differ in `kind` and in the two enum
    // values. Everything is copied because the arguments are references, and a second entry would
    // overwrite the first.
    void Enter(const char* kind, const std::string& t, const std::vector<std::string>& p,
               const StageDatas::StageInfo& info, std::int32_t cost, int ty, int d) {
        entry = kind;
        token = t;
        party = p;
        stageId = info.id;
        startCost = cost;
        type = ty;
        diff = d;
    }
};

// Counts closes so that the maze test can tell a close made when the dialog appears from one made
// when it is answered.
class CountingMazePanel final : public engine::Component, public IMazePanel {
public:
    int closes = 0;
    void Set(const MazeLineUp&) override {}
    void Close() override { ++closes; }
};

// With `turned` true the popup asks about the maze reset and starts nothing; with false the floor
// starts. The maze test flips it between two attempts on the same popup.
class ScriptedMazeDay final : public IMazeValidator {
public:
    bool turned = false;
    bool CheckValidate() override { return turned; }
};

class StagePartyTest : public PartyServerTest {
protected:
    static constexpr const char* kStagePopup = "GUI/Prefabs/Party/UIPopup_StagePartySetting.prefab";
    static constexpr const char* kStartPath = "/api/game/stage/start";
    static constexpr const char* kMazeStartPath = "/api/game/maze/stage/start";

    // Leaves a popup that has not been set yet, for a player past the tutorial. Preset 0 has to be
    // filled before a test calls Set, because the formation then begins with that party.
    void SetUp() override {
        PartyServerTest::SetUp();
        RegisterLobbyComponentTypes();
        // The battle scene's piece template holds the battle presentation's components.
        RegisterBattleViewComponentTypes();
        User().tutorial = true;
        User().partypreset.insert_or_assign(0, {"hero_bramble", "hero_cinder"});
        popup = &Make<UIPopup_StagePartySetting>(kStagePopup);
        formation = popup->partySettingMng.Get();
        auto& recorder = engine::GameObject::Create("BattleScene");
        // Without this the scene load would destroy the recorder along with the lobby, and
        // `entries` would dangle while LoadToEntry is polling it.
        engine::DontDestroyOnLoad(recorder);
        entries = &recorder.AddComponent<RecordingEntries>();
        // The fixture keeps its own share of the validator, so a test can still change the day
        // after the hooks have received it.
        mazeDay = std::make_shared<ScriptedMazeDay>();
        BattleResultHooks::SetMazeValidator(mazeDay);
    }

    // Scripts a single reply for a start path, so each expected start needs its own call. The
    // token travels in the reply's value and should come out unchanged in the recorder's `token`;
    // a refusal passes an empty one.
    void AnswerStart(const char* path, pt::PtResultCode code, const std::string& token) {
        pt::PtStringResp reply;
        reply.set_code(code);
        reply.set_value(token);
        server.ScriptOnce(path, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // The callback is the way back to the stage detail. Counting its runs separates closing the
    // popup, which adds one, from starting a battle, which must leave the count alone.
    void OpenStage(int id = 1001) {
        popup->Set(Stage(id), pt::Adv, VillageDifficulty::Normal, [this] { ++stageDetailOpens; });
    }
    /// The battle load runs to the round flow's entry; the lobby's objects are gone after it.
    void LoadToEntry() {
        // The sample catalogue lacks most character art, and the voices are remote content.
        ExpectError("PreLoad failed");
        ExpectError("Cannot load AudioFiles/Voice/");
        // Gives the load up to 3000 frames but stops at the first one with an entry, so the limit
        // costs time only when the load fails.
        ASSERT_TRUE(RunUntil(3000, [&] { return !entries->entry.empty(); }));
        // Cleared so that a later use fails plainly instead of reading a destroyed object.
        // Anything a test wants from the popup or the formation has to be read before this helper
        // runs.
        popup = nullptr;
        formation = nullptr;
    }

    UIPopup_StagePartySetting* popup = nullptr;
    PartySettingManager* formation = nullptr;
    RecordingEntries* entries = nullptr;
    std::shared_ptr<ScriptedMazeDay> mazeDay;
    // Counts over the whole test, across every Set and Close, so later expectations build on
    // earlier ones.
    int stageDetailOpens = 0;
};

// The preset's reply is held back on purpose: the stage start has to go out while it is still
// pending, and the user's own preset 0 may change only once the reply is in. The battle load comes
// last because it takes the lobby's objects with it.
TEST_F(StagePartyTest, TheStartSavesPresetZeroWithoutWaitingThenStartsTheStageAndLoadsTheBattle) {
    OpenStage();
    EXPECT_EQ(formation->Get_SelectedCharacterIds(), (std::vector<std::string>{"hero_bramble", "hero_cinder"}))
        << "the party of the last start";
    Tap(*formation, "hero_quill");
    Tap(*formation, "hero_ember");  // two Wizards: +2
    // The base cost is 7, as the tutorial test shows with a party of one; the two Wizards add 2,
    // which makes 9.
    EXPECT_EQ(formation->Cost(), 9);
    pt::PtResponse saved;
    saved.set_code(pt::SUCCEED);
    // A held reply leaves the request counted but unanswered until Release, which makes the order
    // of the two calls observable.
    server.ScriptOnce(kPresetPath, ScriptedReply::Held(saved.SerializeAsString()));
    AnswerStart(kStartPath, pt::SUCCEED, "tok-1001");
    std::vector<std::string> sent;
    // The request counts are kept per path and cannot tell which call went first, so the URLs are
    // collected in the order they are sent.
    engine::HttpClient::SetRequestObserver(
        [&sent](const engine::HttpRequest& request) { sent.push_back(request.url); });
    popup->BattleStart();
    // Both halves are needed: the start has arrived and the preset is still held. Either one alone
    // would also pass if the start waited for the preset.
    ASSERT_TRUE(PumpUntil(400, [&] { return server.RequestCount(kStartPath) == 1 && server.HeldCount() == 1; }))
        << "the stage start does not wait for the preset's reply";
    // The observer captures the local `sent` by reference, so it must be removed before that
    // vector goes out of scope.
    engine::HttpClient::SetRequestObserver(nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{server.BaseUrl() + "api/game/character/preset",
                                              server.BaseUrl() + "api/game/stage/start"}));
    const pt::PtSetPreset preset = PresetSent(0);
    EXPECT_EQ(preset.seq(), 0);
    EXPECT_EQ(preset.preset().label(), "");
    // Preset 0's two characters come first and the tapped ones follow in the order of the taps.
    // The same order is expected in the saved preset, in the user's data and at the battle's
    // entry.
    const std::vector<std::string> party = {"hero_bramble", "hero_cinder", "hero_quill", "hero_ember"};
    EXPECT_EQ(Lineup(preset), party);
    pt::PtStage stage;
    ASSERT_TRUE(stage.ParseFromString(server.LastRequest(kStartPath)->body));
    EXPECT_EQ(stage.stagetype(), pt::Adv);
    EXPECT_EQ(stage.id(), 1001);
    EXPECT_EQ(stage.episode(), 0);
    EXPECT_EQ(*User().Get_PartyPreset(0), (std::vector<std::string>{"hero_bramble", "hero_cinder"}))
        << "not before the reply";
    // Releasing and settling before the load lets the reply reach the user's data while the lobby
    // is still there.
    server.Release(kPresetPath);
    Settle();
    EXPECT_EQ(*User().Get_PartyPreset(0), party);
    LoadToEntry();
    EXPECT_EQ(entries->entry, "stage");
    EXPECT_EQ(entries->party, party);
    EXPECT_EQ(entries->stageId, 1001);
    EXPECT_EQ(entries->type, static_cast<int>(pt::Adv));
    EXPECT_EQ(entries->diff, static_cast<int>(VillageDifficulty::Normal));
    // The cost the formation showed before the start, 7 + 2, has to arrive at the battle
    // unchanged.
    EXPECT_EQ(entries->startCost, 9);
    EXPECT_EQ(entries->token, "tok-1001");
    EXPECT_EQ(stageDetailOpens, 0) << "a battle start does not go back to the stage detail";
}

// The same BattleStart call branches on the user's tutorial flag: no preset is scripted here
// because none may be sent, and the entry differs while the type, difficulty and id are passed as
// for an ordinary stage.
TEST_F(StagePartyTest, BeforeTheTutorialIsDoneNoPresetIsSavedAndTheTutorialEntryLoads) {
    User().tutorial = false;
    OpenStage();
    // Replaces the two characters that came from preset 0, so the party really has one member.
    formation->SelectCharactersOnce({"hero_cinder"});
    AnswerStart(kStartPath, pt::SUCCEED, "tok-tutorial");
    popup->BattleStart();
    LoadToEntry();
    // Read after the load, so that a save sent late would be counted as well.
    EXPECT_EQ(server.RequestCount(kPresetPath), 0u);
    EXPECT_EQ(entries->entry, "tutorial");
    EXPECT_EQ(entries->party, (std::vector<std::string>{"hero_cinder"})) << "a party of one starts";
    EXPECT_EQ(entries->stageId, 1001);
    EXPECT_EQ(entries->type, static_cast<int>(pt::Adv));
    EXPECT_EQ(entries->diff, static_cast<int>(VillageDifficulty::Normal));
    EXPECT_EQ(entries->startCost, 7);
    EXPECT_EQ(entries->token, "tok-tutorial");
}

// Three starts on one popup: an empty party, a refused stage start and a refused preset save. They
// build on each other, since the second leaves the saved party that the last expectation compares
// with.
TEST_F(StagePartyTest, AnEmptyPartyOrARefusedStartStaysAndARefusedPresetSaveStillLoads) {
    OpenStage();
    formation->SelectCharactersOnce({});
    popup->BattleStart();
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("SystemAlert/Title"));
    EXPECT_EQ(dialog->text, Text("MessageBox/Desc_PartySettingNoCharacter"));
    DialogReader::Answer();
    PumpFrames(4);
    // Without a path the count covers every request, so neither the preset nor the stage start
    // went out. The frames pumped before it give a delayed request time to show up.
    EXPECT_EQ(server.RequestCount(), 0u) << "nothing is sent";

    ExpectError("InvalidRequest");
    formation->SelectCharactersOnce({"hero_fennel", "hero_nettle"});
    // The save succeeds although the start is refused, so preset 0 now holds fennel and nettle.
    AnswerPreset(pt::SUCCEED);
    AnswerStart(kStartPath, pt::InvalidRequest, "");
    popup->BattleStart();
    Settle();
    // The refusal raises a dialog of its own, which has to be answered before the popup is used
    // again.
    DialogReader::Answer();
    PumpFrames(8);
    EXPECT_TRUE(popup->IsOpen()) << "a refused start keeps the popup";
    EXPECT_EQ(formation->Get_SelectedCharacterIds(), (std::vector<std::string>{"hero_fennel", "hero_nettle"}));
    EXPECT_TRUE(entries->entry.empty());

    // The preset refused: the battle loads all the same and preset 0 keeps the last saved party.
    AnswerPreset(pt::InvalidRequest);
    AnswerStart(kStartPath, pt::SUCCEED, "tok-again");
    formation->SelectCharactersOnce({"hero_willow", "hero_bramble"});
    popup->BattleStart();
    LoadToEntry();
    EXPECT_EQ(entries->party, (std::vector<std::string>{"hero_willow", "hero_bramble"}));
    // Bramble and cinder were replaced by fennel and nettle in the second start; willow and
    // bramble were refused in the third and so are not stored, although they are the party that
    // fights.
    EXPECT_EQ(*User().Get_PartyPreset(0), (std::vector<std::string>{"hero_fennel", "hero_nettle"}));
}

// One popup serves first as a stage and then as a maze floor, which also shows that the later Set
// drops the earlier callback. The floor is tried once on a turned day and once on a valid one.
TEST_F(StagePartyTest, AMazeFloorChecksTheDayFirstAndStartsWithTwiceTheBase) {
    CountingMazePanel& maze = engine::GameObject::Create("UIPanel_Maze").AddComponent<CountingMazePanel>();
    OpenStage();
    popup->Close();
    EXPECT_EQ(stageDetailOpens, 1) << "the stage variant goes back to the stage detail";
    // A copy of stage 1001 in which only the id changes, so the base cost stays 7 and the doubled
    // cost can be worked out from it.
    StageDatas::StageInfo floor = Stage(1001);
    floor.id = 1;
    // Set with the floor alone selects the maze variant: no type, no difficulty and no callback.
    popup->Set(floor);
    mazeDay->turned = true;
    AnswerPreset(pt::SUCCEED);
    popup->BattleStart();
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("MessageBox/Title_MazeReset"));
    EXPECT_EQ(dialog->text, Text("MessageBox/Desc_MazeReset"));
    // The dialog by itself must not close the panel; the count goes from 0 to 1 with the answer.
    EXPECT_EQ(maze.closes, 0);
    DialogReader::Answer();
    EXPECT_EQ(maze.closes, 1) << "any answer closes the maze panel";
    PumpFrames(4);
    // Both start paths are checked, so a floor sent by mistake as an ordinary stage would be
    // noticed too.
    EXPECT_EQ(server.RequestCount(kMazeStartPath), 0u);
    EXPECT_EQ(server.RequestCount(kStartPath), 0u);

    popup->Close();
    EXPECT_EQ(stageDetailOpens, 1) << "the maze variant never runs the stage's callback";
    // Closing takes time, so the formation is looked at after half a second. The second Set then
    // has to bring back a popup that is fully closed.
    StepFor(0.5);
    EXPECT_FALSE(formation->GetGameObject().ActiveSelf()) << "closed with its children";
    popup->Set(floor);
    EXPECT_NE(Card(*formation, "hero_quill"), nullptr) << "the grid shows again";
    mazeDay->turned = false;
    AnswerPreset(pt::SUCCEED);
    AnswerStart(kMazeStartPath, pt::SUCCEED, "tok-maze");
    popup->BattleStart();
    LoadToEntry();
    EXPECT_EQ(server.RequestCount(kMazeStartPath), 1u);
    EXPECT_EQ(entries->entry, "maze");
    EXPECT_EQ(entries->party, (std::vector<std::string>{"hero_bramble", "hero_cinder"}));
    // Twice the base: 2 x 7 = 14, with no Wizard bonus for bramble and cinder.
    EXPECT_EQ(entries->startCost, 14);
    EXPECT_EQ(entries->token, "tok-maze");
}

// Presets 1 and 3 are saved while 2, 4 and 5 have no entry. Row i stands for preset i + 1, and
// preset 0, the party of the last start, is not listed.
TEST_F(StagePartyTest, ThePickerListsPresetsOneToFiveAndHandsTheChosenLineUpToTheFormation) {
    // The id in the middle has no character data. It still takes a card in the row, but adds no
    // power and is dropped when the preset is applied.
    User().partypreset.insert_or_assign(1, {"hero_quill", "hero_gone", "hero_ember"});
    User().partypresetlabel.insert_or_assign(1, "Mages");
    // Saved but empty, unlike preset 2, which is missing from the map. The two rows differ in
    // their power text, "" against "0".
    User().partypreset.insert_or_assign(3, {});
    User().partypresetlabel.insert_or_assign(3, "");
    OpenStage();
    popup->OnButtonPreset();
    UIPopup_PartyPresetOption& picker = *popup->popup_preset;
    engine::RecyclingListView& list = *picker.listView;
    ASSERT_EQ(list.ItemCount(), 5);
    std::vector<PartyPresetItem*> rows;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* row = list.ShownItem(i);
        ASSERT_NE(row, nullptr) << "row " << i;
        rows.push_back(row->GetComponent<PartyPresetItem>());
    }
    // A row keeps its card objects and hides the unused ones, so active cards are counted rather
    // than the size of the list.
    auto cards = [](const PartyPresetItem& row) {
        int shown = 0;
        for (const auto& card : row.characters) shown += card->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(rows[0]->text_presetIndex->text, "Mages");
    EXPECT_EQ(cards(*rows[0]), 3);
    // Computed from the user's data, so the expectation does not depend on the catalogue's
    // figures.
    const int power = User().Get_CharacterData(std::string_view("hero_quill"))->overall +
                      User().Get_CharacterData(std::string_view("hero_ember"))->overall;
    EXPECT_EQ(rows[0]->Get_CombatPower(), power) << "an id no longer owned counts nothing";
    EXPECT_EQ(rows[0]->text_combatQty->text, engine::Format("{0:#,###}", power));
    EXPECT_EQ(rows[1]->text_presetIndex->text, "Party 2");
    EXPECT_EQ(cards(*rows[1]), 0);
    EXPECT_EQ(rows[1]->text_combatQty->text, "0") << "never saved";
    // The empty saved label falls back to the numbered name, just as a missing one does.
    EXPECT_EQ(rows[2]->text_presetIndex->text, "Party 3");
    EXPECT_EQ(rows[2]->text_combatQty->text, "") << "saved empty";
    EXPECT_EQ(rows[4]->text_presetIndex->text, "Party 5");
    EXPECT_EQ(rows[0]->text_apply->text, Text("UI_Lobby/Apply"));

    rows[0]->OnClickPresetApply();
    EXPECT_EQ(formation->Get_SelectedCharacterIds(), (std::vector<std::string>{"hero_quill", "hero_ember"}));
    // Applying has emptied the list, so the pointers in `rows` must not be used from here on; the
    // next opening fetches its row afresh.
    EXPECT_EQ(list.ItemCount(), 0) << "the picker closes without rows";
    popup->OnButtonPreset();
    // The row's own button, bound in the row's template, applies that row.
    engine::GameObject* apply = list.ShownItem(1)->Find("Button_Apply");
    ASSERT_NE(apply, nullptr);
    apply->GetComponent<engine::Button>()->onClick.Invoke();
    // The formation held quill and ember from the first apply, so an empty result shows that the
    // party was really replaced and not merely left as it was.
    EXPECT_TRUE(formation->Get_SelectedCharacterIds().empty()) << "a preset never saved empties the party";
}

}  // namespace
}  // namespace plumvale::test
