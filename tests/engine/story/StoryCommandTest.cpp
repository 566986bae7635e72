// Story command parameters: values read by type whatever the locale, and script lines checked
// against a declaration, each refusal naming its line.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "engine/story/StoryCommand.h"

namespace {

using engine::ParseStoryParameter;
using engine::StoryParameterType;

// Serves as the target of a command declaration, so that the tests can see how script text reaches
// typed fields. ProbeType ties parameter names to these members, and Line builds the parsed line
// that a script would give. The tests first read single values with ParseStoryParameter, then let
// Check judge whole lines, and last let Create make a Probe and fill it. Refused lines throw
// StoryScriptError with the line number in the message.
struct Probe final : engine::StoryCommand {
    bool clickUI = false;
    bool printer = true;
    float x = 0.0f;
    std::int32_t count = 0;
    std::string label;
    std::vector<std::string> params;
    // No test here runs the command, so an empty task is enough.
    engine::Task<void> ExecuteAsync(engine::CancellationToken) override { return {}; }
};

engine::StoryCommandType ProbeType() {
    engine::StoryCommandType type("Probe", [] { return std::make_unique<Probe>(); });
    // The builder writes into type, so the chain has to be complete before type is returned.
    // Required applies to the parameter just before it, which makes "count" the only one a line
    // must give. The third argument for "printer" is its default.
    engine::StoryCommandBuilder<Probe>(type)
        .Nameless(&Probe::label)
        .Parameter("clickUI", &Probe::clickUI)
        .Parameter("printer", &Probe::printer, true)
        .Parameter("x", &Probe::x)
        .Parameter("count", &Probe::count)
        .Required()
        .Parameter("params", &Probe::params);
    return type;
}

engine::StoryLine Line(std::string value, std::vector<std::pair<std::string, std::string>> params) {
    engine::StoryLine line;
    line.kind = engine::StoryLine::Kind::Command;
    line.number = 7;
    line.command = "Probe";
    line.value = std::move(value);
    line.params = std::move(params);
    return line;
}

/// A decimal comma, as some device languages have.
struct CommaDecimal : std::numpunct<char> {
    // std::locale takes over the facet that the test creates with new and deletes it with the last
    // locale using it.
    char do_decimal_point() const override { return ','; }
};

TEST(StoryCommandTest, ReadsEachTypeAndRefusesWhatIsNotOfIt) {
    struct Case {
        StoryParameterType type;
        const char* text;
        bool ok;
    };
    // Booleans are matched by case, so "True" fails. "inf" is refused although the C library's
    // number readers accept it, and 99999999999 is refused because it exceeds 2147483647, the
    // largest 32-bit integer.
    const Case cases[] = {
        {StoryParameterType::Bool, "true", true},
        {StoryParameterType::Bool, "false", true},
        {StoryParameterType::Bool, "maybe", false},
        {StoryParameterType::Bool, "True", false},
        {StoryParameterType::Decimal, "-40.5", true},
        {StoryParameterType::Decimal, "2", true},
        {StoryParameterType::Decimal, "1,5", false},
        {StoryParameterType::Decimal, "inf", false},
        {StoryParameterType::Decimal, "", false},
        {StoryParameterType::Decimal, "1.5x", false},
        {StoryParameterType::Integer, "-3", true},
        {StoryParameterType::Integer, "2.5", false},
        {StoryParameterType::Integer, "99999999999", false},
        {StoryParameterType::Text, "", true},
        {StoryParameterType::TextList, "a,,b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseStoryParameter(c.type, c.text).has_value(), c.ok)
            << engine::StoryParameterTypeName(c.type) << " " << c.text;
    }
    EXPECT_EQ(ParseStoryParameter(StoryParameterType::TextList, "1.5,2")->list, (std::vector<std::string>{"1.5", "2"}));
    // An empty piece between commas is kept, while a wholly empty text gives no pieces at all
    // instead of a single empty one.
    EXPECT_EQ(ParseStoryParameter(StoryParameterType::TextList, "a,,b")->list,
              (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(ParseStoryParameter(StoryParameterType::TextList, "")->list.empty());
    EXPECT_EQ(ParseStoryParameter(StoryParameterType::Integer, "-3")->integer, -3);

    // A device language with a decimal comma changes nothing.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the locale changes.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The C locale is set on its own, because a C++ locale without a name does not change it.
    // Where the machine lacks this one, the call changes nothing and the facet alone makes the
    // test.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when the machine has it
    const auto read = ParseStoryParameter(StoryParameterType::Decimal, "-40.5");
    const bool commaRefused = !ParseStoryParameter(StoryParameterType::Decimal, "1,5");
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    // The checks wait until both locales are restored: an ASSERT that left the test earlier would
    // leave the decimal comma in force for later tests.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->decimal, -40.5f);
    EXPECT_TRUE(commaRefused);
}

TEST(StoryCommandTest, ChecksLinesAgainstTheDeclarationNamingTheLine) {
    const engine::StoryCommandType type = ProbeType();
    struct Case {
        engine::StoryLine line;
        const char* fragment;  // nullptr: accepted
    };
    const Case cases[] = {
        {Line("", {{"count", "1"}, {"x", "-40.5"}, {"clickUI", "true"}, {"params", "a,b"}}), nullptr},
        {Line("", {{"count", "1"}, {"x", "1,5"}}), "line 7: @Probe \"x\": \"1,5\" is not a decimal"},
        {Line("", {{"count", "1"}, {"clickUI", "maybe"}}), "line 7: @Probe \"clickUI\": \"maybe\" is not a bool"},
        {Line("", {{"count", "1"}, {"zoom", "2"}}), "line 7: @Probe has no parameter \"zoom\""},
        {Line("", {{"x", "1"}}), "line 7: @Probe needs its \"count\""},
        {Line("", {{"count", "{Count}"}}), nullptr},  // a variable is checked when the line plays
    };
    for (const Case& c : cases) {
        try {
            type.Check(c.line);
            // Reached only when Check accepted the line, which is right only for rows without a
            // fragment.
            EXPECT_EQ(c.fragment, nullptr) << "accepted";
        } catch (const engine::StoryScriptError& error) {
            // Has to end the test, since searching for a null fragment is undefined.
            ASSERT_NE(c.fragment, nullptr) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
    // This type declares nothing, so the nameless value of the line has nowhere to go.
    engine::StoryCommandType bare("Bare", [] { return std::make_unique<Probe>(); });
    EXPECT_THROW(bare.Check(Line("value", {})), engine::StoryScriptError);  // takes no nameless value
}

TEST(StoryCommandTest, MakesCommandsWithTheLinesValuesAndTheDefaults) {
    const engine::StoryCommandType type = ProbeType();
    auto made = type.Create(Line("Hole", {{"count", "3"}, {"x", "10"}, {"params", "1.5"}}));
    // The cast holds because the factory in ProbeType makes a Probe. The reference is valid only
    // as long as made owns the command.
    const auto& probe = static_cast<const Probe&>(*made);
    EXPECT_EQ(probe.LineNumber(), 7);
    EXPECT_EQ(probe.label, "Hole");
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.x, 10.0f);
    EXPECT_FALSE(probe.clickUI);  // no default: false
    EXPECT_TRUE(probe.printer);   // its declared default
    EXPECT_EQ(probe.params, (std::vector<std::string>{"1.5"}));
    // A value a variable made wrong is refused when the command is made.
    EXPECT_THROW(type.Create(Line("", {{"count", "three"}})), engine::StoryScriptError);
}

}  // namespace
