// The development server's story episodes through the stage endpoints, from the story fixture:
// the first reading's diamonds of dev_server/story.json, the progress it moves, refusals.
#include <gtest/gtest.h>

#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Reads story episodes through the start and completion requests that stages use, and compares the
// answers with the player's diamonds and story progress. Read takes the token from the start
// straight to the completion, so one call is one whole reading. Each test begins from a newly
// loaded player who has the first main episode behind them, which makes main episode 2 a first
// reading and episode 1 a repeat.
class StoryEpisodesTest : public DevServerRun {
protected:
    void SetUp() override { Restart("dev_server/story_player.json"); }

    // The chapter travels in the message's id field, where other stages carry their stage id.
    static pt::PtStage Episode(pt::PtStageType type, std::int32_t chapter, std::int32_t episode) {
        pt::PtStage stage;
        stage.set_stagetype(type);
        stage.set_id(chapter);
        stage.set_episode(episode);
        return stage;
    }

    // Both requests have to be accepted, so refused episodes are tested on the start request by
    // itself.
    pt::PtStageClearRewards Read(pt::PtStageType type, std::int32_t chapter, std::int32_t episode) {
        pt::PtString token;
        token.set_value(
            Accepted<pt::PtStringResp>("POST", "/api/game/stage/start", Episode(type, chapter, episode)).value());
        return Accepted<pt::PtStageClearRewards>("POST", "/api/game/stage/complete", token);
    }
};

TEST_F(StoryEpisodesTest, AFirstReadingGrantsItsDiamondsAndMovesTheMainStoryOn) {
    const pt::PtUserResp before = Player();
    const pt::PtStageClearRewards first = Read(pt::MainEpisode, 1, 2);
    ASSERT_TRUE(first.has_firstclearreward());
    EXPECT_EQ(first.firstclearreward().diamond(), 30) << "story.json's, not the table's 20";
    // An episode has no ordinary reward and no EXP, so a repeated reading has nothing to give.
    EXPECT_FALSE(first.has_reward());
    EXPECT_EQ(first.exp(), 0);
    pt::PtUserResp after = Player();
    EXPECT_EQ(after.wealth().diamond(), before.wealth().diamond() + 30);
    EXPECT_EQ(after.gamemeta().mainepisode().chapter(), 1);
    EXPECT_EQ(after.gamemeta().mainepisode().episode(), 2);
    EXPECT_EQ(after.stamina().amount(), before.stamina().amount()) << "episodes cost no stamina";
    EXPECT_EQ(OrderedMap(after.gamemeta().adv()).Find(1), 1005) << "nor move the map";

    // Read again, and an episode read before the run: nothing more.
    for (std::int32_t episode : {2, 1}) {
        // Episode 2 was read in this run, episode 1 before it. Reading 1 last also shows that an
        // older episode doesn't pull the progress back from 2.
        const pt::PtStageClearRewards again = Read(pt::MainEpisode, 1, episode);
        EXPECT_FALSE(again.has_firstclearreward()) << episode;
    }
    after = Player();
    EXPECT_EQ(after.wealth().diamond(), before.wealth().diamond() + 30);
    EXPECT_EQ(after.gamemeta().mainepisode().episode(), 2);
}

TEST_F(StoryEpisodesTest, ASideEpisodeIsListedAsReadOnce) {
    EXPECT_EQ(Read(pt::SubEpisode, 1, 1).firstclearreward().diamond(), 10);
    EXPECT_FALSE(Read(pt::SubEpisode, 1, 1).has_firstclearreward());
    const pt::PtUserResp player = Player();
    // The main story keeps one furthest point, while side episodes keep a list of those read under
    // each chapter. Find gives null for a chapter without a list.
    const pt::PtIntList* read = OrderedMap(player.gamemeta().subepisode().clear()).Find(1);
    ASSERT_NE(read, nullptr);
    // One entry after two readings: the second must not append another 1.
    EXPECT_EQ(std::vector<std::int32_t>(read->values().begin(), read->values().end()), std::vector<std::int32_t>{1});
    EXPECT_EQ(player.gamemeta().mainepisode().episode(), 1) << "the main story stays";
}

TEST_F(StoryEpisodesTest, AStartOfAnEpisodeTheTableLacksIsInvalidData) {
    // Covers an episode chapter 1 lacks, a chapter the table lacks, and episode 0 for both types.
    // Zero is also what an unset number field reads as, so a request that leaves the episode out
    // is refused in the same way.
    for (const pt::PtStage& stage : {Episode(pt::MainEpisode, 1, 9), Episode(pt::MainEpisode, 1, 0),
                                     Episode(pt::SubEpisode, 9, 1), Episode(pt::SubEpisode, 1, 0)}) {
        SCOPED_TRACE(std::to_string(stage.stagetype()) + " " + std::to_string(stage.id()) + "-" +
                     std::to_string(stage.episode()));
        ExpectRefused("POST", "/api/game/stage/start", stage, pt::InvalidData);
    }
}

}  // namespace
}  // namespace plumvale::devserver
