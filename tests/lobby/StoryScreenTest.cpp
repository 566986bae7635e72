// The story screen: the chapters' lock rule, the cells' texts and states, the fade of the first
// cells, and the reading of an episode against the loopback game server: a first reading framed
// by the stage start and completion, a free replay, and the refusals and failures that change
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/ITutorialManager.h"
#include "core/LocalSaveDataManager.h"
#include "engine/assets/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/TextFormat.h"
#include "lobby/ChapterItem.h"
#include "lobby/Chapter_Manager.h"
#include "net/LoadTicketCounter.h"
#include "tests/lobby/StoryScreenFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/FadeGroup.h"
#include "ui/LobbyHub.h"

namespace plumvale::test {
namespace {

using Category = SD_StoryModeInfo::StoryInfo_Category;
using engine::StoryEngine;

/// A lobby with music, so the story's music calls can be heard.
class MusicLobby final : public LobbyHub {
public:
    // The clip holds no sound: the tests know it by its name, "lobby".
    engine::SoundClip music{"lobby", std::make_shared<engine::AudioClip>()};
    void ShowCurPanelName(std::string_view) override {}
    void SetOnBackButton() override {}
    void SetLobby() override {}
    engine::SoundClip LobbyMusic() const override { return music; }
};

/// Records the tutorials the screens ask to start.
class StartingTutorial final : public ITutorialManager {
public:
    std::vector<std::string> started;
    bool isPlaying() const override { return false; }
    void ForceCompleteCallNaniCurrentStep() override {}
    // Copies the key, since a string_view may not outlive the call.
    void StartTutorial(std::string_view key) override { started.emplace_back(key); }
};

TEST_F(StoryScreenTest, OpeningShowsTheMainStoryAndItsTutorialClosingEmptiesTheScreen) {
    auto tutorial = std::make_shared<StartingTutorial>();
    TutorialHooks::SetTutorialManager(tutorial);
    panel->Open();
    Step();
    // Exactly one entry: opening the screen asks for its tutorial once.
    EXPECT_EQ(tutorial->started, std::vector<std::string>{"Key_Story"});
    EXPECT_TRUE(panel->toggle->IsOn());
    Chapter_Manager& grid = *panel->chapter_Manager();
    EXPECT_EQ(grid.category, Category::Main);
    // The side story, an episode list, then the screen closed and opened again.
    panel->toggle_sub->SetIsOn(true);
    Step();
    EXPECT_EQ(grid.category, Category::Sub);
    grid.chapters[0]->button()->onClick.Invoke();
    Step();
    Episode_Manager& list = *panel->episode_Manager();
    ASSERT_TRUE(list.IsOpen());
    panel->Close();
    // Closing takes several frames, so the list's state is waited for and not read straight after
    // Close.
    ASSERT_TRUE(RunUntil(64, [&] { return !list.IsOpen(); }));
    EXPECT_EQ(grid.loopGridView->ItemCount(), 0);
    // The pool must be empty as well as the list, or hidden cells would stay behind after closing.
    EXPECT_EQ(grid.loopGridView->PoolSize(Chapter_Manager::kItemTemplate), 0);
    EXPECT_EQ(list.listView->ItemCount(), 0);
    panel->Open();
    Step();
    // The screen was closed on the side story, yet it opens on the main story again.
    EXPECT_EQ(grid.category, Category::Main);
    EXPECT_TRUE(panel->toggle->IsOn());
    EXPECT_EQ(grid.loopGridView->ItemCount(), 2);
}

TEST_F(StoryScreenTest, TheNextChapterOpensExactlyWhenThePreviousOneIsReadToItsEnd) {
    // Chapters 1, 2 and 3 of the main story, a chapter 0 and a side chapter; chapter 1 has three
    // episodes in the table.
    std::vector<std::shared_ptr<SD_StoryModeInfo::RowData>> rows = {
        Row({{"type", 0}, {"chapter", 1}}), Row({{"type", 0}, {"chapter", 2}}), Row({{"type", 0}, {"chapter", 3}}),
        Row({{"type", 0}, {"chapter", 0}}), Row({{"type", 0}, {"category", 1}, {"chapter", 7}})};
    Chapter_Manager::Rows list;
    // The list holds plain pointers; `rows` owns the data and has to outlive it.
    for (const auto& row : rows) list.push_back(row.get());
    struct Case {
        // The last episode read, as chapter and episode.
        int chapter, episode;
        // One value per row in the order above: chapters 1, 2, 3 and 0, then the side chapter.
        std::vector<bool> locked;
    };
    // Chapter 1 ends at episode 3, so {1, 2} keeps chapter 2 locked and {1, 3} opens it. {1, 4}
    // locks it again: the rule wants exactly the last episode, not at least that one. Chapter 1,
    // chapter 0 and the side chapter are open in every case.
    const Case cases[] = {
        {0, 0, {false, true, true, false, false}},   // only the first is open
        {1, 2, {false, true, true, false, false}},   // chapter 1 not read to its end
        {1, 3, {false, false, true, false, false}},  // C + 1 opens, C + 2 stays locked
        {1, 4, {false, true, true, false, false}},
        {2, 0, {false, false, true, false, false}},  // chapter 2 has episodes, none read
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(Chapter_Manager::IsChapterLocked(list, i, c.chapter, c.episode), c.locked[i])
                << c.chapter << "-" << c.episode << ", row " << i;
        }
    }
}

TEST_F(StoryScreenTest, CellsShowTheirChapterTextsStatesAndLockConditions) {
    // Chapter 1, episode 1 of the side story counts as read, which leaves its episode 2 to be held
    // by the stage lock alone.
    User().subEpisodeOpen = UserDataManager::SubEpisodeMap{{1, {{1, EpisodeState::Read}}}};
    User().themeNormalStageId = 3001;
    panel->Open();
    Step();
    Chapter_Manager& grid = *panel->chapter_Manager();
    ASSERT_EQ(grid.chapters.size(), 2u);
    EXPECT_EQ(Shown(grid.chapters[0]->text_chapter), "Chapter 1.");
    EXPECT_FALSE(grid.chapters[0]->locked->ActiveSelf());
    EXPECT_TRUE(grid.chapters[1]->locked->ActiveSelf());
    // A locked chapter's button does nothing.
    grid.chapters[1]->button()->onClick.Invoke();
    EXPECT_FALSE(panel->episode_Manager()->IsOpen());
    grid.chapters[0]->button()->onClick.Invoke();
    Step();
    Episode_Manager& list = *panel->episode_Manager();
    ASSERT_TRUE(list.IsOpen());
    // The chapter grid closes behind the episode list, but only after some frames.
    EXPECT_TRUE(RunUntil(64, [&] { return !grid.IsOpen(); }));

    struct Shows {
        EpisodeState state;
        bool lock, newMark, reward;
        // Left empty when the lock text is not to be compared.
        std::string lockText;
    };
    auto expect = [&](Episode_Manager& shown, int episode, const std::string& chapterText, const Shows& want) {
        EpisodeItem* cell = Cell(shown, episode);
        // An ASSERT leaves only this lambda, so the remaining cells are still checked after a
        // missing one.
        ASSERT_NE(cell, nullptr) << chapterText;
        EXPECT_EQ(Shown(cell->text_chapter), chapterText);
        EXPECT_EQ(cell->curState, want.state) << chapterText;
        EXPECT_EQ(cell->locked->ActiveSelf(), want.lock) << chapterText;
        EXPECT_EQ(cell->newMark->ActiveSelf(), want.newMark) << chapterText;
        EXPECT_EQ(cell->reward->GetGameObject().ActiveSelf(), want.reward) << chapterText;
        if (!want.lockText.empty()) {
            EXPECT_EQ(Shown(cell->text_lockcon), want.lockText) << chapterText;
        }
    };
    expect(list, 1, "Chapter1 - 1.", {EpisodeState::Read, false, false, false, ""});
    // The first unread episode with its conditions met: it carries the new mark and still shows
    // its reward.
    expect(list, 2, "Chapter1 - 2.", {EpisodeState::New, false, true, true, ""});
    // Episode 2 is not read yet, so episode 3 is locked with the text about the previous episode
    // and not with a stage number.
    expect(list, 3, "Chapter1 - 3.",
           {EpisodeState::NeedPrev, true, false, true, Text("UI_Lobby/StoryPrevEpisodeRead")});

    // At stage 1001 episode 2 waits for stage 1-3.
    User().normalStageId = 1001;
    // The cells keep the state they were filled with, so a change to the player's stage shows only
    // after a refresh.
    list.RefreshShown();
    expect(list, 2, "Chapter1 - 2.",
           {EpisodeState::Locked, true, false, true, engine::Format(Text("UI_Lobby/StoryOpenCondition_Stage"), 1, 3)});

    // Side stories: no chapter text, "Episode {1}.", the theatre's prefix on a stage lock.
    list.Close();
    panel->OnSubStoryChanged(true);
    Step();
    EXPECT_EQ(Shown(grid.chapters[0]->text_chapter), "");
    // The lock rule for chapters does not reach the side story, so the second chapter is open here
    // although it was locked in the main story.
    for (const engine::Ref<ChapterItem>& chapter : grid.chapters) EXPECT_FALSE(chapter->locked->ActiveSelf());
    list.Set(Category::Sub, 1);
    Step();
    // The lock text is put together from the theatre's name, a space and the stage condition
    // filled with 1 and 2.
    expect(
        list, 2, "Episode 2.",
        {EpisodeState::Locked, true, false, true,
         Text("UI_Lobby/ButtonThemaTheater") + " " + engine::Format(Text("UI_Lobby/StoryOpenCondition_Stage"), 1, 2)});
    list.Set(Category::Sub, 2);
    Step();
    // An achievement lock puts the achievement's id into the text as it stands and gets no theatre
    // prefix.
    expect(list, 1, "Episode 1.",
           {EpisodeState::Locked, true, false, true,
            engine::Format(Text("UI_Lobby/StoryOpenCondition_Achievement"), "ach_collect_5")});
}

TEST_F(StoryScreenTest, ALockStageThatIsNoStageOfAVillageKeepsTheLockText) {
    // Three ways to miss: no number at all, a number that is no stage, and a real stage number
    // with a letter behind it. The last shows that the whole value must be a number, not just its
    // beginning.
    for (const char* value : {"abc", "99999", "1001x"}) {
        auto row = Row({{"locktype", 0}, {"lockvalue", value}});
        // A bare cell with nothing but the lock label, so Set has to cope with the parts that are
        // not there.
        engine::GameObject& object = engine::GameObject::Create("Cell");
        EpisodeItem& cell = object.AddComponent<EpisodeItem>();
        auto& text = engine::GameObject::Create("Lock").AddComponent<engine::Text>();
        text.text = "kept";
        cell.text_lockcon = text;
        cell.Set(*row, nullptr, false);
        EXPECT_EQ(cell.curState, EpisodeState::Locked) << value;
        // The condition cannot be worded, so the label is left as it was while the cell is still
        // locked.
        EXPECT_EQ(text.text, "kept") << value;
    }
}

TEST_F(StoryScreenTest, TheFirstCellsFadeInOneAfterAnother) {
    // Set before the list opens. Steps of 0.01 s are fine enough to land between two starts that
    // are 0.05 s apart.
    SetFrameStep(0.01);
    Episode_Manager& list = OpenEpisodes(Category::Main, 1);  // one frame
    ASSERT_EQ(list.firstShownItemCount, 3);
    EXPECT_FALSE(list.first);
    // Each starts 0.05 s after the one before: 0.25, 0.30, 0.35 s.
    auto alpha = [&](int episode) { return Cell(list, episode)->fadegroup->group->Alpha(); };
    for (int episode = 1; episode <= 3; ++episode) EXPECT_EQ(alpha(episode), 0.0f);
    // With the opening frame this makes 0.27 s: past the first start at 0.25, short of the second
    // at 0.30.
    StepFor(0.26);
    EXPECT_GT(alpha(1), 0.0f);
    EXPECT_EQ(alpha(2), 0.0f);
    // Now 0.32 s: the second has begun, the third at 0.35 has not.
    StepFor(0.05);
    EXPECT_GT(alpha(2), 0.0f);
    EXPECT_EQ(alpha(3), 0.0f);
    // Now 0.37 s, just past the third start.
    StepFor(0.05);
    EXPECT_GT(alpha(3), 0.0f);
    StepFor(0.5);
    for (int episode = 1; episode <= 3; ++episode) EXPECT_EQ(alpha(episode), 1.0f);
}

TEST_F(StoryScreenTest, AFirstReadingIsAStageWhoseCompletionCreditsTheRepliedDiamonds) {
    auto& lobby = engine::GameObject::Create("Lobby").AddComponent<MusicLobby>();
    // The two volumes differ, and the effects are switched off below. The story must therefore
    // take 0.4 for its music but 0 for its effects: a switched-off channel counts as silent
    // whatever its stored volume.
    LocalSaveDataManager::Instance().Set_BGMVolume(0.4f);
    LocalSaveDataManager::Instance().Set_AudioFXVolume(0.7f);
    BGMManager::Instance()->SetIsOn(true);
    AudioFXManager::Instance()->SetIsOn(false);
    Episode_Manager& list = OpenEpisodes(Category::Main, 1);
    // Both replies are laid out before the press, since the completion follows the script's stop
    // without another chance to prepare it.
    AnswerStart(pt::SUCCEED, "token-1-2");
    AnswerComplete(pt::SUCCEED, 30);
    Enter(*Cell(list, 2));
    ASSERT_TRUE(PumpUntil(400, [] { return StoryEngine::IsPlaying(); }));
    pt::PtStage sent;
    ASSERT_EQ(server.RequestCount(kStartPath), 1u);
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kStartPath)[0].body));
    EXPECT_EQ(sent.stagetype(), pt::MainEpisode);
    EXPECT_EQ(sent.id(), 1);
    EXPECT_EQ(sent.episode(), 2);
    EXPECT_EQ(StoryEngine::GetStringVariable("UserName"), "Traveller");
    EXPECT_FLOAT_EQ(StoryEngine::MusicVolume(), 0.4f);
    EXPECT_EQ(StoryEngine::EffectVolume(), 0.0f);
    // The load tickets are all given back once the script plays, so no loading overlay stays over
    // it.
    EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u);

    // Stopped at its first line, it still completes.
    StoryEngine::Stop();
    Settle();
    // The reading takes the runtime down with it, not just the script.
    EXPECT_FALSE(StoryEngine::IsInitialized());
    pt::PtString token;
    ASSERT_EQ(server.RequestCount(kCompletePath), 1u);
    ASSERT_TRUE(token.ParseFromString(server.Requests(kCompletePath)[0].body));
    // The token from the start reply comes back unchanged; it ties the completion to its start.
    EXPECT_EQ(token.value(), "token-1-2");
    EXPECT_EQ(User().diamond.value(), 330);  // the reply's 30, not the table's 20
    EXPECT_EQ(User().mainEpisode, 2);
    ASSERT_EQ(popup->items.size(), 1u);
    EXPECT_EQ(popup->items[0].item, GoodsInfo::Item(GoodsInfo::GoodsType::Diamond, 30));
    // One frame lets the list show the new progress.
    Step();
    EXPECT_EQ(Cell(list, 2)->curState, EpisodeState::Read);
    // Reading episode 2 is what episode 3 was waiting for, so it goes from NeedPrev to New.
    EXPECT_EQ(Cell(list, 3)->curState, EpisodeState::New);
    EXPECT_EQ(BGMManager::Instance()->Source().Clip().name, lobby.music.name);
}

TEST_F(StoryScreenTest, AnotherScriptStoppingOnTheSharedRuntimeDoesNotEndTheReading) {
    // A script already plays (a tutorial's, say): the episode's start stops it on the way.
    engine::Task<void> init = StoryEngine::InitializeAsync();
    ASSERT_TRUE(PumpUntil(400, [] { return StoryEngine::IsInitialized(); }));
    engine::Task<void> other = StoryEngine::PreloadAndPlayAsync("Story_Sub_1_1");
    ASSERT_TRUE(PumpUntil(400, [] { return StoryEngine::IsPlaying(); }));
    Episode_Manager& list = OpenEpisodes(Category::Main, 1);
    // Read before the press, while the cell is known to show episode 2.
    const std::string own = Cell(list, 2)->curData->NaniScript();
    AnswerStart(pt::SUCCEED, "token-1-2");
    AnswerComplete(pt::SUCCEED, 30);
    Enter(*Cell(list, 2));
    // Waiting for IsPlaying would pass at once because of the other script, so the name of the
    // playing script is compared.
    ASSERT_TRUE(PumpUntil(400, [&] { return StoryEngine::PlayingScript() == own; }));
    Settle();
    // The other script's stop has been heard by now and must not have been taken for the end of
    // this episode.
    EXPECT_EQ(server.RequestCount(kCompletePath), 0u);
    EXPECT_TRUE(StoryEngine::IsInitialized());
    // Its own script's stop completes it, once.
    StoryEngine::Stop();
    Settle();
    EXPECT_EQ(server.RequestCount(kCompletePath), 1u);
    EXPECT_EQ(User().mainEpisode, 2);
}

TEST_F(StoryScreenTest, AReplaySendsNothingAndEndsWithItsNotice) {
    Episode_Manager& list = OpenEpisodes(Category::Main, 1);
    Enter(*Cell(list, 1));
    // No server is involved in a replay, so stepping frames is enough.
    ASSERT_TRUE(RunUntil(16, [] { return StoryEngine::IsPlaying(); }));
    StoryEngine::Stop();
    ASSERT_TRUE(RunUntil(8, [] { return DialogReader::IsShowing(); }));
    EXPECT_EQ(DialogReader::Read()->title, Text("MessageBox/Title_StoryComplete"));
    // Counts all paths, so neither a start nor a completion was sent.
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(User().diamond.value(), 300);
    EXPECT_EQ(Cell(list, 1)->curState, EpisodeState::Read);
}

TEST_F(StoryScreenTest, RefusalsAndFailuresChangeNothing) {
    auto& lobby = engine::GameObject::Create("Lobby").AddComponent<MusicLobby>();
    Episode_Manager& list = OpenEpisodes(Category::Main, 1);
    // What must hold after each failure. It needs the script to be over, and it looks cell 2 up
    // again on each call because the list may have been refreshed.
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(User().diamond.value(), 300) << what;
        EXPECT_EQ(User().mainEpisode, 1) << what;
        EXPECT_EQ(Cell(list, 2)->curState, EpisodeState::New) << what;
        EXPECT_EQ(LoadTicketCounter::Instance().TicketCount(), 0u) << what;
        EXPECT_FALSE(StoryEngine::IsPlaying()) << what;
    };

    // "No", a NeedPrev and a Locked cell send nothing.
    Enter(*Cell(list, 2), false);
    // Answered with yes, so it is the NeedPrev state and not the answer that keeps the request
    // back.
    Enter(*Cell(list, 3));
    // At stage 1001 episode 2 is locked; stage 1005 is put back afterwards because the later parts
    // need it new.
    User().normalStageId = 1001;
    list.RefreshShown();
    Enter(*Cell(list, 2));
    PumpFrames(4);
    EXPECT_EQ(server.RequestCount(), 0u);
    User().normalStageId = 1005;
    list.RefreshShown();

    // A refused start plays nothing.
    ExpectError("InvalidData");
    AnswerStart(pt::InvalidData, "");
    Enter(*Cell(list, 2));
    Settle();
    // Further frames after the reply, so a script started by mistake would be seen.
    PumpFrames(4);
    EXPECT_EQ(server.RequestCount(kCompletePath), 0u);
    unchanged("refused start");

    // A refused completion keeps the episode new.
    DialogReader::Answer();
    AnswerStart(pt::SUCCEED, "t");
    // The refusal still carries 30 diamonds; the balance must stay at 300 because the code
    // decides, not the reward.
    AnswerComplete(pt::InvalidData, 30);
    Enter(*Cell(list, 2));
    ASSERT_TRUE(PumpUntil(400, [] { return StoryEngine::IsPlaying(); }));
    StoryEngine::Stop();
    Settle();
    Step();
    // The total since the server started: the refused start above had sent no completion.
    EXPECT_EQ(server.RequestCount(kCompletePath), 1u);
    unchanged("refused completion");
    DialogReader::Answer();

    // A script that does not load: the overlay goes, the music comes back, nothing is sent.
    ExpectError("Story_Missing");
    // A stage lock at 1001 that the player at 1005 has passed, on episode 1, which is already
    // read. The press is therefore a replay, and the only thing that can fail is the loading of
    // the script.
    auto missing = Row({{"naniscript", "Story_Missing"},
                        {"thumbnail", "GUI/Story/Thumb_0_1_1.png"},
                        {"locktype", 0},
                        {"lockvalue", "1001"}});
    EpisodeItem& cell = *Cell(list, 1);
    // Puts the row straight into the cell, past the list, so the list must not be refreshed before
    // the press.
    cell.Set(*missing, nullptr, false);
    ASSERT_EQ(cell.curState, EpisodeState::Read);
    BGMManager::Instance()->Stop();
    // Earlier parts have sent requests, so the count is compared with this one and not with zero.
    const std::size_t sent = server.RequestCount();
    Enter(cell);
    // The script never plays, so the end of the cell's own start-up task is what can be waited
    // for.
    ASSERT_TRUE(RunUntil(16, [&] { return cell.StartUp().IsDone(); }));
    EXPECT_FALSE(StoryEngine::IsInitialized());
    EXPECT_EQ(server.RequestCount(), sent);
    EXPECT_EQ(BGMManager::Instance()->Source().Clip().name, lobby.music.name);
    unchanged("missing script");
}

}  // namespace
}  // namespace plumvale::test
