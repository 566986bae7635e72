// The client's input script reader.
#include <gtest/gtest.h>

#include <string>

#include "app/client/ClientScript.h"

namespace plumvale::client {
namespace {

TEST(ClientScriptTest, ReadsActionsCommentsAndBlankLines) {
    std::string error;
    auto actions = ReadScript(
        "# cold start\n\n1 press btn_guest\n1.5 answer yes  # the guest question\r\n"
        "  2.25\ttap\n2.25 answer confirm",
        &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 4u);
    EXPECT_EQ((*actions)[0].kind, ScriptAction::Kind::Press);
    EXPECT_EQ((*actions)[0].argument, "btn_guest");
    EXPECT_EQ((*actions)[0].line, 3);
    EXPECT_EQ((*actions)[1].kind, ScriptAction::Kind::Answer);
    EXPECT_EQ((*actions)[1].argument, "yes");
    EXPECT_DOUBLE_EQ((*actions)[1].at, 1.5);
    EXPECT_EQ((*actions)[2].kind, ScriptAction::Kind::Tap);
    EXPECT_DOUBLE_EQ((*actions)[2].at, 2.25);
    EXPECT_EQ((*actions)[3].argument, "confirm");
    EXPECT_EQ((*actions)[3].line, 6);
    EXPECT_TRUE(ReadScript("")->empty());
}

TEST(ClientScriptTest, RefusesWhatItCannotRun) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"tap", "line 1: expected the seconds"},        {"-1 tap", "line 1: expected the seconds"},
        {"1e3 tap", "line 1: expected the seconds"},    {"nan tap", "line 1: expected the seconds"},
        {"86401 tap", "line 1: expected the seconds"},  {"2 tap\n1 tap", "line 2: the time goes back"},
        {"1 tap now", "line 1: tap takes no argument"}, {"1 press", "line 1: press needs"},
        {"1 answer maybe", "line 1: answer takes"},     {"1 answer yes no", "line 1: more than one argument"},
        {"1 swipe", "line 1: unknown action"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadScript(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(ClientScriptTest, TheSampleScriptReads) {
    std::string error;
    auto actions = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/cold_start.txt", &error);
    ASSERT_TRUE(actions) << error;
    ASSERT_FALSE(actions->empty());
    EXPECT_EQ(actions->back().kind, ScriptAction::Kind::Tap);
}

}  // namespace
}  // namespace plumvale::client
