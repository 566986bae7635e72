// Reading story scripts: print lines with and without an author, commands with nameless and
// named values, comments, and the refusals that name their line.
#include <gtest/gtest.h>

#include <string>

#include "engine/story/StoryScript.h"

namespace {

using engine::StoryLine;
using engine::StoryScript;

TEST(StoryScriptTest, ReadsPrintsAndCommandsSkippingComments) {
    const StoryScript script = StoryScript::Parse(
        "; intro\r\n\n  Guide: Hello there  \nThe wind: turns\nNo author here\n"
        "@wait 1.5\n@sound Gong.wav volume:0.5 label:\"two \\\"words\\\"\"\n@stop\n");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, StoryLine::Kind::Print);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].author, "Guide");
    EXPECT_EQ(lines[0].text, "Hello there");
    EXPECT_EQ(lines[1].author, "");  // "The wind" is not a name
    EXPECT_EQ(lines[1].text, "The wind: turns");
    EXPECT_EQ(lines[2].text, "No author here");
    EXPECT_EQ(lines[3].kind, StoryLine::Kind::Command);
    EXPECT_EQ(lines[3].command, "wait");
    EXPECT_EQ(lines[3].value, "1.5");
    EXPECT_EQ(lines[4].command, "sound");
    EXPECT_EQ(lines[4].value, "Gong.wav");
    ASSERT_NE(lines[4].Param("label"), nullptr);
    EXPECT_EQ(*lines[4].Param("label"), "two \"words\"");
    EXPECT_EQ(*lines[4].Param("volume"), "0.5");
    EXPECT_EQ(lines[4].Param("pitch"), nullptr);
    EXPECT_EQ(lines[5].command, "stop");
    EXPECT_TRUE(lines[5].value.empty());
}

TEST(StoryScriptTest, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"ok\n@\n", "line 2: a command without a name"},
        {"@wa-it 1\n", "line 1: a command name with other characters"},
        {"@say \"open\n", "unclosed quoted value"},
        {"@say \"a\\n\"\n", "unknown escape"},
        {"@say \"a\"b\n", "text right after a quoted value"},
        {"@say a\"b\n", "a quote inside an unquoted value"},
        {"@say x:1 y\n", "nameless value after named parameters"},
        {"@say a b\n", "a second nameless value"},
        {"@say x:1 x:2\n", "given twice"},
        {"@say x: 1\n", "without a value"},
        {"a\rb\n", "control character"},
    };
    for (const Case& c : cases) {
        try {
            StoryScript::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::StoryScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(StoryScript::Parse(std::string("a\0b", 3)), engine::StoryScriptError);
    EXPECT_THROW(StoryScript::Parse(std::string(StoryScript::kMaxLineLength + 1, 'a')), engine::StoryScriptError);
    EXPECT_THROW(StoryScript::Parse(std::string(StoryScript::kMaxBytes + 1, '\n')), engine::StoryScriptError);
}

TEST(StoryScriptTest, ExpandsVariablesOnceAndKeepsUnclosedBraces) {
    auto lookup = [](const std::string& name) { return name == "A" ? std::string("{B}") : "<" + name + ">"; };
    EXPECT_EQ(engine::ExpandStoryVariables("x{A}y{B}z", lookup), "x{B}y<B>z");
    EXPECT_EQ(engine::ExpandStoryVariables("open { here", lookup), "open { here");
    EXPECT_EQ(engine::ExpandStoryVariables("{}", lookup), "<>");
}

}  // namespace
