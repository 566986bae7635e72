// Reading story scripts: print lines with and without an author, commands with nameless and
// named values, comments, and the refusals that name their line.
#include <gtest/gtest.h>

#include <string>

#include "engine/story/StoryScript.h"

namespace {

using engine::StoryLine;
using engine::StoryScript;

TEST(StoryScriptTest, ReadsPrintsAndCommandsSkippingComments) {
    // Covers both line endings, a comment, an empty line and spaces around a print. Eight lines go
    // in and six come out, as the comment and the empty line leave no entry.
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
    // Values stay text here. Turning "1.5" into a number is left to the command that takes it.
    EXPECT_EQ(lines[3].value, "1.5");
    EXPECT_EQ(lines[4].command, "sound");
    EXPECT_EQ(lines[4].value, "Gong.wav");
    ASSERT_NE(lines[4].Param("label"), nullptr);
    // The quotes around the value are removed and \" becomes a plain quote.
    EXPECT_EQ(*lines[4].Param("label"), "two \"words\"");
    EXPECT_EQ(*lines[4].Param("volume"), "0.5");
    // A parameter that was not given is null, which keeps it apart from one with a value.
    EXPECT_EQ(lines[4].Param("pitch"), nullptr);
    EXPECT_EQ(lines[5].command, "stop");
    EXPECT_TRUE(lines[5].value.empty());
}

TEST(StoryScriptTest, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each text breaks one rule, and its fragment is the part of the message that must appear.
    // Fragments that begin with "line" also check the number. Label targets are checked here too,
    // so a jump to nowhere fails in Parse and not during play.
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
        {"@label A\nx\n@label A\n", "line 3: label \"A\" given twice (first on line 1)"},
        {"@goto Nowhere\n", "line 1: no label \"Nowhere\""},
        {"@label A\n@choice \"Go\" goto:B\n", "line 2: no label \"B\""},
        {"@label\n", "line 1: @label needs a label name"},
        {"@goto a-b\n", "@goto needs a label name"},
        {"@label A x:1\n", "@label takes no named parameters"},
        {"@choice \"Go\"\n", "@choice takes its text and goto:<label> only"},
        {"@label A\n@choice \"Go\" goto:A wait:1\n", "line 2: @choice takes its text"},
        {"@choice goto:A\n", "@choice needs the text to offer"},
    };
    for (const Case& c : cases) {
        try {
            StoryScript::Parse(c.text);
            // Reached only if Parse did not throw. Without it a wrongly accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const engine::StoryScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a", which is a valid line.
    EXPECT_THROW(StoryScript::Parse(std::string("a\0b", 3)), engine::StoryScriptError);
    EXPECT_THROW(StoryScript::Parse(std::string(StoryScript::kMaxLineLength + 1, 'a')), engine::StoryScriptError);
    // Made of newlines so that no line is too long and only the total size can be the reason for
    // the refusal.
    EXPECT_THROW(StoryScript::Parse(std::string(StoryScript::kMaxBytes + 1, '\n')), engine::StoryScriptError);
}

TEST(StoryScriptTest, ReadsLabelsGotosAndChoicesAsTheFormsOwnLines) {
    // The choices come before the labels they name, so targets can be checked only once the whole
    // text has been read.
    const StoryScript script = StoryScript::Parse(
        "@choice \"Go {Where}\" goto:Left\n@choice Stay goto:End\n@label Left\nLeft it is.\n@goto End\n"
        "@label End\n");
    const auto& lines = script.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, StoryLine::Kind::Choice);
    // The braces are kept as written, because variables are filled in when the choice is offered.
    EXPECT_EQ(lines[0].text, "Go {Where}");
    EXPECT_EQ(lines[0].label, "Left");
    // A choice keeps its text and target in fields of its own, so command and params stay empty.
    EXPECT_TRUE(lines[0].command.empty());
    EXPECT_TRUE(lines[0].params.empty());
    EXPECT_EQ(lines[1].text, "Stay");
    EXPECT_EQ(lines[2].kind, StoryLine::Kind::Label);
    EXPECT_EQ(lines[4].kind, StoryLine::Kind::Goto);
    EXPECT_EQ(lines[4].label, "End");
    // This is the position within Lines, counted from 0, and not the line number in the text: Left
    // is the third entry, so 2. An unknown label gives -1.
    EXPECT_EQ(script.LabelIndex("Left"), 2);
    EXPECT_EQ(script.LabelIndex("End"), 5);
    EXPECT_EQ(script.LabelIndex("Right"), -1);
}

TEST(StoryScriptTest, ExpandsVariablesOnceAndKeepsUnclosedBraces) {
    // A yields text that itself looks like a variable, while other names come back in angle
    // brackets, so the result shows which names were looked up.
    auto lookup = [](const std::string& name) { return name == "A" ? std::string("{B}") : "<" + name + ">"; };
    // {A} becomes {B} and is not read again, while the {B} written in the text becomes <B>.
    EXPECT_EQ(engine::ExpandStoryVariables("x{A}y{B}z", lookup), "x{B}y<B>z");
    EXPECT_EQ(engine::ExpandStoryVariables("open { here", lookup), "open { here");
    // Empty braces are still a variable, looked up under an empty name.
    EXPECT_EQ(engine::ExpandStoryVariables("{}", lookup), "<>");
}

}  // namespace
