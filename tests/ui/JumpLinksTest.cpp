// In-app jump links: which texts are jump links and which screen each one opens.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/UIJumpProc.h"

namespace plumvale {
namespace {

/// Records every opening as one text.
class RecordingTargets final : public IUIJumpTargets {
public:
    // One entry per opening, in call order. A link that opens nothing leaves it empty, and a link
    // that opened two screens would show as two entries.
    std::vector<std::string> opened;
    // Returned for whatever category is asked about, so a test sets the page limit here before it
    // processes a link.
    int gachaPages = 3;

    bool OpenShopCategory(int index) override { return Note("shop " + std::to_string(index)); }
    bool OpenGachaDefault() override { return Note("gacha"); }
    int GachaPageCount(std::string_view) override { return gachaPages; }
    bool OpenGacha(std::string_view category, int index) override {
        return Note("gacha " + std::string(category) + " " + std::to_string(index));
    }
    bool OpenTheme() override { return Note("theme"); }

private:
    // Returning true tells the caller that the screen did open.
    bool Note(std::string what) {
        opened.push_back(std::move(what));
        return true;
    }
};

// The targets are registered statically and outlive a test, so TearDown removes the recorder again
// to keep it out of later tests.
class JumpLinksTest : public ::testing::Test {
protected:
    void SetUp() override { UIJumpProc::SetTargets(targets); }
    void TearDown() override { UIJumpProc::SetTargets(nullptr); }

    std::shared_ptr<RecordingTargets> targets = std::make_shared<RecordingTargets>();
};

// Handled and opened are separate results: a text containing the jump scheme counts as handled
// even when no screen matches it.
TEST_F(JumpLinksTest, TheLinkTable) {
    struct Case {
        const char* link;
        bool handled;
        const char* opens;  // "" for nothing
    };
    // A shop index must be a whole number that fits: "x", "2x" and 99999999999 all fall back to 0.
    // A gacha link without an index opens the default page. Names are case sensitive, so "shop"
    // opens nothing, and neither does a link with words before it, though both are still handled.
    const Case cases[] = {
        {"UIJump://Shop/2", true, "shop 2"},
        {"UIJump://Shop/x", true, "shop 0"},
        {"UIJump://Shop", true, "shop 0"},
        {"UIJump://Shop/2x", true, "shop 0"},
        {"UIJump://Shop/99999999999", true, "shop 0"},
        {"UIJump://Gacha/Character/1", true, "gacha Character 1"},
        {"UIJump://Gacha/StarCandy/0", true, "gacha StarCandy 0"},
        {"UIJump://Gacha/Character", true, "gacha"},
        {"UIJump://Gacha", true, "gacha"},
        {"UIJump://Theme", true, "theme"},
        {"UIJump://Unknown", true, ""},
        {"UIJump://shop/1", true, ""},
        {"see UIJump://Theme", true, ""},
        {"https://www.example/news", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        targets->opened.clear();
        EXPECT_EQ(UIJumpProc::Process(c.link), c.handled) << c.link;
        std::vector<std::string> expected;
        // An empty string stands for no opening, so the expected list stays empty instead of
        // holding an empty entry.
        if (*c.opens != '\0') expected.push_back(c.opens);
        EXPECT_EQ(targets->opened, expected) << c.link;
    }
}

// With 3 pages the valid indices run from 0 to 2: page 9 becomes 2, -4 becomes 0, and 2 stays as
// it is.
TEST_F(JumpLinksTest, AGachaPageIsClampedToThePagesThatExist) {
    targets->gachaPages = 3;
    for (auto [link, opens] : {std::pair{"UIJump://Gacha/Character/9", "gacha Character 2"},
                               std::pair{"UIJump://Gacha/Character/-4", "gacha Character 0"},
                               std::pair{"UIJump://Gacha/StarCandy/2", "gacha StarCandy 2"}}) {
        targets->opened.clear();
        EXPECT_TRUE(UIJumpProc::Process(link));
        EXPECT_EQ(targets->opened, std::vector<std::string>{opens}) << link;
    }
    // With no pages the highest index would be -1. The result must still be 0, so the lower bound
    // wins.
    targets->gachaPages = 0;
    targets->opened.clear();
    EXPECT_TRUE(UIJumpProc::Process("UIJump://Gacha/Character/1"));
    EXPECT_EQ(targets->opened, std::vector<std::string>{"gacha Character 0"});
}

// Uses no fixture, so it clears the targets itself. Links still count as handled, and Targets()
// still gives an object to ask, whose page count is -1.
TEST(JumpLinksHeadless, WithoutScreensALinkIsStillHandled) {
    UIJumpProc::SetTargets(nullptr);
    EXPECT_TRUE(UIJumpProc::Process("UIJump://Shop/2"));
    EXPECT_TRUE(UIJumpProc::Process("UIJump://Gacha/Character/1"));
    EXPECT_TRUE(UIJumpProc::Process("UIJump://Theme"));
    EXPECT_EQ(UIJumpProc::Targets().GachaPageCount("Character"), -1);
}

}  // namespace
}  // namespace plumvale
