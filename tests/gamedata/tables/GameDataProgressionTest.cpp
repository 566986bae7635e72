// The stage and episode rules over the sample villages and stories.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gamedata/tables/GameDataManager.h"
#include "tests/gamedata/tables/SampleDataFixture.h"

namespace plumvale {
namespace {

using Cat = SD_StoryModeInfo::StoryInfo_Category;
using D = VillageDifficulty;

/// Progress set directly by a test.
struct FakeProgress : IPlayerProgress {
    std::int32_t normal = 0, theme = 0, chapter = 0, episode = 0;
    std::optional<SubEpisodeMap> sub;
    std::int32_t NormalStageId() const override { return normal; }
    std::int32_t ThemeNormalStageId() const override { return theme; }
    std::int32_t MainChapter() const override { return chapter; }
    std::int32_t MainEpisode() const override { return episode; }
    const SubEpisodeMap* SubEpisodeOpen() const override { return sub ? &*sub : nullptr; }
};

class ProgressionTest : public test::SampleDataTest {
protected:
    void SetUp() override {
        SampleDataTest::SetUp();
        GameDataManager::SetPlayerProgress(progress);
    }

    const char* Stage(D diff, int last, int cur) const {
        switch (Data().CheckClearStage(diff, last, cur)) {
            case StageState::Open:
                return "Open";
            case StageState::Clear:
                return "Clear";
            case StageState::Lock:
                return "Lock";
            default:
                return "None";
        }
    }
    const SD_StoryModeInfo::RowData& Episode(Cat category, int chapter, int episode) const {
        for (const auto* row : Data().Get_EpisodeList(category, chapter)) {
            if (row->Episode() == episode) return *row;
        }
        throw std::out_of_range("no such sample episode");
    }
    EpisodeState State(Cat category, int chapter, int episode) const {
        return Data().Get_EpisodeState(Episode(category, chapter, episode));
    }

    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
};

struct StageCase {
    int normalProgress;  // the player's normalStageId, read by the hard rules
    D diff;
    int last;
    int cur;
    const char* expected;
};

TEST_F(ProgressionTest, StagesOpenInOrderVillageByVillage) {
    const std::vector<StageCase> cases = {
        // A new player: only the first stage of village 1.
        {0, D::Normal, 0, 1001, "Open"},
        {0, D::Normal, 0, 1002, "Lock"},
        {0, D::Normal, 0, 1006, "Lock"},
        {0, D::Normal, 0, 3001, "Open"},  // the theme map asks the same way: village number 1, position 0
        // Third stage of village 2 cleared last.
        {0, D::Normal, 1008, 1001, "Clear"},
        {0, D::Normal, 1008, 1005, "Clear"},
        {0, D::Normal, 1008, 1008, "Clear"},
        {0, D::Normal, 1008, 1009, "Open"},
        {0, D::Normal, 1008, 1010, "Lock"},
        {0, D::Normal, 1008, 1011, "Lock"},
        // The last stage of village 2 opens village 3's first stage only.
        {0, D::Normal, 1010, 1011, "Open"},
        {0, D::Normal, 1010, 1012, "Lock"},
        {0, D::Normal, 1010, 1016, "Lock"},
        {0, D::Normal, 1005, 1006, "Open"},
        {0, D::Normal, 1004, 1006, "Lock"},
        {0, D::Normal, 1010, 9999, "Lock"},
        // Hard, nothing cleared: village 1's first hard stage needs village 1's normal stages.
        {1003, D::Hard, 0, 2001, "Lock"},
        {1005, D::Hard, 0, 2001, "Open"},
        {1007, D::Hard, 0, 2001, "Open"},
        {1007, D::Hard, 0, 2002, "Lock"},
        {1007, D::Hard, 0, 2004, "Lock"},
        {0, D::Hard, 0, 2001, "Lock"},
        // Hard within a village.
        {1010, D::Hard, 2002, 2001, "Clear"},
        {1010, D::Hard, 2002, 2003, "Open"},
        {1010, D::Hard, 2002, 2004, "Lock"},
        // The next village's first hard stage: the whole previous hard list and that village's
        // normal stages.
        {1008, D::Hard, 2003, 2004, "Lock"},
        {1010, D::Hard, 2003, 2004, "Open"},
        {1012, D::Hard, 2003, 2004, "Open"},
        {1012, D::Hard, 2003, 2005, "Lock"},
        {1012, D::Hard, 2003, 2007, "Lock"},
        {1012, D::Hard, 2005, 2002, "Clear"},
        {1012, D::Hard, 2003, 1001, "Lock"},
        // Any other difficulty.
        {1010, D::None, 1001, 1002, "Lock"},
    };
    for (const auto& c : cases) {
        progress->normal = c.normalProgress;
        EXPECT_STREQ(Stage(c.diff, c.last, c.cur), c.expected)
            << "difficulty " << static_cast<int>(c.diff) << ", last " << c.last << ", stage " << c.cur
            << ", normal progress " << c.normalProgress;
    }
}

TEST_F(ProgressionTest, ThemeStagesAndStagePositions) {
    EXPECT_EQ(Data().CheckClearThemeStage(0, 3001), StageState::Open);
    EXPECT_EQ(Data().CheckClearThemeStage(0, 3002), StageState::Lock);
    EXPECT_EQ(Data().CheckClearThemeStage(3002, 3001), StageState::Clear);
    EXPECT_EQ(Data().CheckClearThemeStage(3002, 3003), StageState::Open);
    EXPECT_EQ(Data().CheckClearThemeStage(3002, 3004), StageState::Lock);
    EXPECT_EQ(Data().CheckClearThemeStage(3001, 9999), StageState::Lock);

    EXPECT_EQ(Data().Get_StageIndex(1008, D::Normal), 2);
    EXPECT_EQ(Data().Get_StageIndex(2005, D::None), 1);
    EXPECT_EQ(Data().Get_StageIndex(1008, D::Hard), -1);
    EXPECT_EQ(Data().Get_StageIndex(2005), 1);
    EXPECT_EQ(Data().Get_StageIndex(9999), -1);

    D diff = D::None;
    EXPECT_EQ(Data().Get_VillageInfoFindStage(2005, diff)->Id(), "village_02");
    EXPECT_EQ(diff, D::Hard);
    EXPECT_EQ(Data().Get_VillageInfoFindStage(9999, diff), nullptr);
    EXPECT_EQ(diff, D::Normal);
    int index = 7;
    EXPECT_EQ(Data().Get_VillageInfoFindStage(1013, index)->Id(), "village_03");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Data().Get_VillageInfoFindStage(9999, index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(ProgressionTest, MainEpisodesNeedTheirStageAndThePreviousEpisode) {
    EXPECT_EQ(State(Cat::Main, 1, 1), EpisodeState::Locked);  // nothing cleared

    progress->normal = 1003;  // lock stage of episode 2, reached
    EXPECT_EQ(State(Cat::Main, 1, 1), EpisodeState::New);
    EXPECT_EQ(State(Cat::Main, 1, 2), EpisodeState::NeedPrev);
    EXPECT_EQ(State(Cat::Main, 1, 3), EpisodeState::Locked);

    progress->chapter = 1;
    progress->episode = 1;
    EXPECT_EQ(State(Cat::Main, 1, 1), EpisodeState::Read);
    EXPECT_EQ(State(Cat::Main, 1, 2), EpisodeState::New);

    progress->normal = 1006;  // a later village reaches every lock stage of village 1
    progress->episode = 3;
    EXPECT_EQ(State(Cat::Main, 1, 3), EpisodeState::Read);
    EXPECT_EQ(State(Cat::Main, 2, 1), EpisodeState::New);  // episode 1 never needs a previous one
    EXPECT_EQ(State(Cat::Main, 2, 2), EpisodeState::Locked);

    // Read means at or before (mainChapter, mainEpisode).
    const auto& ch2ep3 = Episode(Cat::Main, 2, 3);
    progress->chapter = 2;
    progress->episode = 3;
    EXPECT_TRUE(Data().Get_IsEpisodeRead(ch2ep3));
    progress->episode = 2;
    EXPECT_FALSE(Data().Get_IsEpisodeRead(ch2ep3));
    progress->chapter = 3;
    progress->episode = 0;
    EXPECT_TRUE(Data().Get_IsEpisodeRead(ch2ep3));
    EXPECT_FALSE(Data().Get_IsEpisodeRead(Episode(Cat::Sub, 1, 1)));
}

TEST_F(ProgressionTest, SideEpisodesFollowTheirLockType) {
    // Stage lock: the theme progress must reach the lock stage.
    EXPECT_EQ(State(Cat::Sub, 1, 1), EpisodeState::Locked);
    progress->theme = 3002;
    EXPECT_EQ(State(Cat::Sub, 1, 1), EpisodeState::New);     // no chapter entry yet
    EXPECT_EQ(State(Cat::Sub, 1, 2), EpisodeState::Locked);  // ...only episode 1 is new
    EXPECT_EQ(State(Cat::Sub, 1, 3), EpisodeState::Locked);  // lock stage 3004 not reached
    progress->sub = IPlayerProgress::SubEpisodeMap{{1, {{1, EpisodeState::Read}}}};
    EXPECT_EQ(State(Cat::Sub, 1, 1), EpisodeState::Read);
    EXPECT_EQ(State(Cat::Sub, 1, 2), EpisodeState::New);
    progress->sub = IPlayerProgress::SubEpisodeMap{{1, {{2, EpisodeState::New}}}};
    EXPECT_EQ(State(Cat::Sub, 1, 2), EpisodeState::Read);  // held counts as read, whatever is stored
    EXPECT_EQ(State(Cat::Sub, 1, 1), EpisodeState::New);
    progress->sub = IPlayerProgress::SubEpisodeMap{{1, {{3, EpisodeState::New}}}};
    progress->theme = 3004;
    EXPECT_EQ(State(Cat::Sub, 1, 2), EpisodeState::NeedPrev);

    // Achievement lock and no lock: exactly what is stored, else locked.
    progress->sub = IPlayerProgress::SubEpisodeMap{{2, {{1, EpisodeState::New}, {2, EpisodeState::Read}}}};
    EXPECT_EQ(State(Cat::Sub, 2, 1), EpisodeState::New);
    EXPECT_EQ(State(Cat::Sub, 2, 2), EpisodeState::Read);
    EXPECT_EQ(State(Cat::Sub, 3, 1), EpisodeState::Locked);
}

TEST_F(ProgressionTest, WithoutARegistrationNothingIsClearedOrRead) {
    GameDataManager::SetPlayerProgress(nullptr);
    EXPECT_EQ(Data().CheckClearStage(D::Normal, 0, 1001), StageState::Open);
    EXPECT_EQ(Data().CheckClearStage(D::Hard, 0, 2001), StageState::Lock);
    EXPECT_EQ(State(Cat::Main, 1, 1), EpisodeState::Locked);
}

class ProgressionBeforeLoadingTest : public engine::test::EngineTest {};

TEST_F(ProgressionBeforeLoadingTest, EveryStageIsLocked) {
    const GameDataManager& d = *GameDataManager::Instance();
    EXPECT_EQ(d.CheckClearStage(D::Normal, 0, 1001), StageState::Lock);
    EXPECT_EQ(d.CheckClearThemeStage(0, 3001), StageState::Lock);
    EXPECT_EQ(d.Get_StageIndex(1001, D::Normal), -1);
    int index = 0;
    EXPECT_EQ(d.Get_VillageInfoFindStage(1001, index), nullptr);
    EXPECT_EQ(index, -1);
}

}  // namespace
}  // namespace plumvale
