// The client's input script reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
        {"tap", "line 1: expected the seconds"},
        {"-1 tap", "line 1: expected the seconds"},
        {"1e3 tap", "line 1: expected the seconds"},
        {"nan tap", "line 1: expected the seconds"},
        {"86401 tap", "line 1: expected the seconds"},
        {"2 tap\n1 tap", "line 2: the time goes back"},
        {"1 tap now", "line 1: tap takes no argument"},
        {"1 press", "line 1: press needs"},
        {"1 answer maybe", "line 1: answer takes"},
        {"1 answer yes no", "line 1: more than one argument"},
        {"1 swipe", "line 1: unknown action"},
        {"1 seed -1", "line 1: seed takes a whole number"},
        {"1 seed 18446744073709551616", "line 1: seed takes"},
        {"1 enter 0", "line 1: enter takes a stage id"},
        {"1 enter 2147483648", "line 1: enter takes"},
        {"1 enter +5", "line 1: enter takes"},
        {"1 buy 7", "line 1: buy takes an offer"},
        {"1 buy", "line 1: buy takes"},
        {"1 place 1", "line 1: place takes a hand slot"},
        {"1 place 7 1", "line 1: place takes"},
        {"1 place 1 13", "line 1: place takes"},
        {"1 place 1 2 3", "line 1: more than two arguments"},
        {"1 start now", "line 1: start takes no argument"},
        {"1 continue 2", "line 1: continue takes no"},
        {"1 victory characters", "line 1: victory takes"},
        {"1 defeat next", "line 1: defeat takes"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadScript(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.text << " -> " << error;
    }
}

TEST(ClientScriptTest, ReadsTheBattleActions) {
    using Kind = ScriptAction::Kind;
    std::string error;
    auto actions = ReadScript(
        "3 seed 18446744073709551615\n3 enter 1001 # preset 0\n3 continue\n3 buy 6\n3 place 1 12\n3 start\n"
        "3 victory next\n3 defeat characters",
        &error);
    ASSERT_TRUE(actions) << error;
    struct Expected {
        Kind kind;
        const char* argument;
        const char* second;
    };
    const Expected expected[] = {{Kind::Seed, "18446744073709551615", ""},
                                 {Kind::Enter, "1001", ""},
                                 {Kind::Continue, "", ""},
                                 {Kind::Buy, "6", ""},
                                 {Kind::Place, "1", "12"},
                                 {Kind::Start, "", ""},
                                 {Kind::Victory, "next", ""},
                                 {Kind::Defeat, "characters", ""}};
    ASSERT_EQ(actions->size(), std::size(expected));
    for (std::size_t i = 0; i < actions->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*actions)[i].kind, expected[i].kind);
        EXPECT_EQ((*actions)[i].argument, expected[i].argument);
        EXPECT_EQ((*actions)[i].second, expected[i].second);
    }
}

TEST(ClientScriptTest, TheSampleScriptsRead) {
    std::string error;
    auto coldStart = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/cold_start.txt", &error);
    ASSERT_TRUE(coldStart) << error;
    ASSERT_FALSE(coldStart->empty());
    EXPECT_EQ(coldStart->back().kind, ScriptAction::Kind::Tap);

    auto victory = ReadScriptFile(std::string(PLUMVALE_SOURCE_DIR) + "/data/client/stage_victory.txt", &error);
    ASSERT_TRUE(victory) << error;
    auto has = [&](ScriptAction::Kind kind) {
        return std::any_of(victory->begin(), victory->end(), [&](const ScriptAction& a) { return a.kind == kind; });
    };
    EXPECT_TRUE(has(ScriptAction::Kind::Seed));
    EXPECT_TRUE(has(ScriptAction::Kind::Enter));
    EXPECT_TRUE(has(ScriptAction::Kind::Victory));
}

}  // namespace
}  // namespace plumvale::client
