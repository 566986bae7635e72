// The development server's reward files: the forms the stage EXP and story files take and
// refuse, and the sample files.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dev_server/DevServerRewardFiles.h"

namespace plumvale::devserver {
namespace {

using Category = StoryRewards::Category;

// Parses the two reward files from text and from disk, separating three outcomes: entries read, an
// empty result, and a refusal with a message. Text that breaks the form is refused as a whole,
// whereas a missing file counts as having no entries.
const std::filesystem::path kData = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";

TEST(RewardFilesTest, StageExpIsAnObjectOfStageIdsToWholeNumbers) {
    // Both ends of the accepted range are here, 0 and 2147483647. Stage ids may be negative, but
    // an amount may not.
    std::optional<StageExp> read = ParseStageExp(R"({"1001": 60, "2001": 0, "-4": 2147483647})");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (StageExp{{1001, 60}, {2001, 0}, {-4, 2147483647}}));
    EXPECT_EQ(ParseStageExp("{}"), StageExp{});

    // 2147483648 is one past the 32-bit limit, and the key 4294967296 would become 0 if it were
    // cut to 32 bits. A key must be a number in full, so a trailing space or a leading plus is
    // refused.
    for (const char* bad : {"", "[]", "7", R"({"1001": -1})", R"({"1001": 2147483648})", R"({"1001": 1.5})",
                            R"({"1001": "60"})", R"({"x": 1})", R"({"": 1})", R"({"1001 ": 1})", R"({"+1001": 1})",
                            R"({"4294967296": 1})", R"({"1001": null})", R"({"1001": 60)"}) {
        std::string error;
        EXPECT_FALSE(ParseStageExp(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(RewardFilesTest, StoryRewardsAreDiamondsByCategoryChapterAndEpisode) {
    std::optional<StoryRewards> read = ParseStoryRewards(R"({"main": {"1": {"2": 30}}, "sub": {"3": {"1": 5}}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Diamonds(Category::Main, 1, 2), 30);
    EXPECT_EQ(read->Diamonds(Category::Sub, 3, 1), 5);
    // Chapter 1, episode 2 exists under main, so 0 here shows that the categories are kept apart.
    EXPECT_EQ(read->Diamonds(Category::Sub, 1, 2), 0) << "no entry";
    EXPECT_EQ(read->Diamonds(Category::Main, 3, 1), 0);
    EXPECT_TRUE(ParseStoryRewards("{}"));

    for (const char* bad :
         {"[]", R"({"side": {}})", R"({"main": []})", R"({"main": {"1": 30}})", R"({"main": {"one": {"1": 30}}})",
          R"({"main": {"1": {"1": -30}}})", R"({"main": {"1": {"1": true}}})"}) {
        std::string error;
        EXPECT_FALSE(ParseStoryRewards(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(RewardFilesTest, TheSampleFilesReadAndAMissingFileHasNoEntries) {
    std::string error;
    std::optional<StageExp> exp = ReadStageExp(kData, &error);
    ASSERT_TRUE(exp) << error;
    EXPECT_EQ(exp->at(1001), 60);
    std::optional<StoryRewards> story = ReadStoryRewards(kData, &error);
    ASSERT_TRUE(story) << error;
    EXPECT_EQ(story->Diamonds(Category::Main, 1, 2), 30);

    const std::filesystem::path nowhere = kData / "no_such_folder";
    // An empty optional would not equal an empty StageExp, so this also proves that a missing file
    // is not an error.
    EXPECT_EQ(ReadStageExp(nowhere), StageExp{});
    EXPECT_EQ(ReadStoryRewards(nowhere), StoryRewards{});
}

}  // namespace
}  // namespace plumvale::devserver
