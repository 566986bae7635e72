// Sequence files: the form that is read, the faults that are refused, and the check of calls
// against an operation table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/story/SequenceOperations.h"
#include "engine/story/SequenceScript.h"

namespace {

using engine::SequenceFormatError;
using engine::SequenceOperations;
using engine::SequenceParam;
using engine::SequenceScript;
using engine::SequenceStep;

// Checks how sequence text becomes steps and how an operation table judges and runs those steps,
// without any engine object. FromJson turns a text into a script or throws SequenceFormatError.
// The table then works on the finished script: Check returns the first misfit as text, Call runs
// one step, and Resolve gives the place of each step's operation in the table. The declarations in
// the table decide which arguments fit, so the same script can pass one table and fail another.
TEST(SequenceScriptTest, ReadsWaitsFramesAndCallsWithTheirLiterals) {
    const SequenceScript script = SequenceScript::FromJson(R"({"steps": [
        {"wait": 0.25, "clock": "scaled"}, {"wait": 1, "clock": "real"}, {"wait": 3, "clock": "skill"},
        {"frames": 2}, {"call": "Hit", "args": [0.5, 3, "Idle", true]}, {"call": "End"}]})");
    const auto& steps = script.Steps();
    // The checks below index up to steps[5], so a wrong count has to end the test here.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, SequenceStep::Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.25);
    EXPECT_EQ(steps[1].clock, engine::SequenceClock::Real);
    EXPECT_EQ(steps[2].clock, engine::SequenceClock::Skill);
    EXPECT_EQ(steps[3].frames, 2);
    ASSERT_EQ(steps[4].arguments.size(), 4u);
    // Reading the exact alternative also checks the stored type, since std::get throws on another
    // one: 0.5 must be held as a double and 3 as a whole number.
    EXPECT_EQ(std::get<double>(steps[4].arguments[0]), 0.5);
    EXPECT_EQ(std::get<std::int64_t>(steps[4].arguments[1]), 3);
    EXPECT_EQ(std::get<std::string>(steps[4].arguments[2]), "Idle");
    EXPECT_TRUE(std::get<bool>(steps[4].arguments[3]));
    EXPECT_TRUE(steps[5].arguments.empty());
    EXPECT_EQ(script.CountCalls("End"), 1);
    EXPECT_TRUE(script.UsesClock(engine::SequenceClock::Skill));
}

TEST(SequenceScriptTest, RefusesMalformedFilesNamingTheStep) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    // Each fragment is matched anywhere in the message, so it names only the part that matters.
    // 18446744073709551615 is 2^64 - 1, more than std::int64_t can hold; it has to be refused for
    // its range and not wrap round to -1.
    const Case cases[] = {
        {"", "not JSON"},
        {"[]", "expected an object"},
        {R"({"steps": 3})", "steps: expected a list"},
        {R"({"steps": [], "extra": 1})", "unknown member \"extra\""},
        {R"({"steps": [7]})", "steps[0]: expected an object"},
        {R"({"steps": [{}]})", "exactly one of"},
        {R"({"steps": [{"wait": 1, "frames": 2}]})", "exactly one of"},
        {R"({"steps": [{"wait": -1, "clock": "real"}]})", "steps[0].wait: expected seconds >= 0"},
        {R"({"steps": [{"wait": "1", "clock": "real"}]})", "steps[0].wait: expected a number"},
        {R"({"steps": [{"wait": 1}]})", "steps[0].clock"},
        {R"({"steps": [{"wait": 1, "clock": "game"}]})", "got \"game\""},
        {R"({"steps": [{"frames": 1.5}]})", "steps[0].frames: expected a whole number"},
        {R"({"steps": [{"frames": -1}]})", "expected 0 to"},
        {R"({"steps": [{"frames": 18446744073709551615}]})", "expected 0 to"},
        {R"({"steps": [{"call": ""}]})", "expected an operation name"},
        {R"({"steps": [{"call": "A", "args": 1}]})", "args: expected a list"},
        {R"({"steps": [{"call": "A", "args": [null]}]})", "args[0]: expected a number, a text or a boolean"},
        {R"({"steps": [{"call": "A", "args": [[1]]}]})", "args[0]"},
        {R"({"steps": [{"call": "A", "args": [18446744073709551615]}]})", "out of range"},
        {R"({"steps": [{"call": "A", "when": 1}]})", "unknown member \"when\""},
    };
    for (const Case& c : cases) {
        try {
            SequenceScript::FromJson(c.text);
            // Reached only when the text was read without an exception. An exception of another
            // type is not caught below and fails the test by itself.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const SequenceFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

// The plain form is read without a document; an escaped member name sends the same file through
// the full reader, so each file here must read the same both ways.
TEST(SequenceScriptTest, PlainFilesReadAsTheFullReaderReadsThem) {
    // The files vary what a hand-written reader could treat differently: spacing, member order,
    // negative zero, empty lists, whole numbers of 18 and 19 digits, the smallest and largest
    // doubles, and escaped or non-ASCII text.
    const char* const files[] = {
        R"({"steps": []})",
        "{\t\"steps\" :\r\n[ {\"frames\":0} , {\"frames\": 100000} ] }\n",
        R"({"steps": [{"clock": "skill", "wait": 0}, {"wait": -0, "clock": "real"}, {"wait": -0.0, "clock": "scaled"}]})",
        R"({"steps": [{"wait": 1e-7, "clock": "real"}, {"wait": 2.5E+3, "clock": "real"}, {"wait": 1e308, "clock": "real"}]})",
        R"({"steps": [{"call": "A", "args": []}, {"args": [0.1, -3, 0, "", "x y", false, true], "call": "B"}]})",
        R"({"steps": [{"call": "A", "args": [123456789012345678, -123456789012345678, 1234567890123456789]}]})",
        R"({"steps": [{"call": "A", "args": [5e-324, 4.9406564584124654e-324, 0.30000000000000004, 1.7976931348623157e308]}]})",
        R"({"steps": [{"call": "Caf\u00e9", "args": ["\"", "é"]}]})",
    };
    // Writes out the fields of each step, so that two scripts give the same text only when they
    // agree in kind, clock, counts, types and exact values.
    auto describe = [](const SequenceScript& script) {
        std::string out;
        for (const SequenceStep& step : script.Steps()) {
            // The sign is written apart because -0.0 equals 0.0 in a plain comparison, yet both
            // readers have to keep it alike.
            out += std::to_string(static_cast<int>(step.kind)) + " " + std::to_string(std::signbit(step.seconds)) +
                   " " + std::to_string(static_cast<int>(step.clock)) + " " + std::to_string(step.frames) + " " +
                   step.operation;
            char seconds[32];
            // The %a form shows every bit of a double. std::to_string writes six decimals, so 1e-7
            // would come out as 0.000000 and pass for zero. The longest result, such as "
            // -0x1.fffffffffffffp+1023", takes 25 characters and fits the buffer.
            std::snprintf(seconds, sizeof seconds, " %a", step.seconds);
            out += seconds;
            for (const auto& value : step.arguments) {
                // The index keeps apart values that print alike, such as the text "true" and the
                // boolean true.
                out += " [" + std::to_string(value.index()) + "]";
                if (const double* number = std::get_if<double>(&value)) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%a", *number);
                    out += text;
                } else if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) {
                    out += std::to_string(*whole);
                } else if (const std::string* text = std::get_if<std::string>(&value)) {
                    out += *text;
                } else {
                    out += std::get<bool>(value) ? "true" : "false";
                }
            }
            out += "\n";
        }
        return out;
    };
    for (const char* file : files) {
        std::string escaped = file;
        escaped.replace(escaped.find("\"steps\""), 7, R"("st\u0065ps")");
        EXPECT_EQ(describe(SequenceScript::FromJson(file)), describe(SequenceScript::FromJson(escaped))) << file;
    }
    // What the plain form leaves to the full reader: repeated members (the last one holds) and faults.
    struct Left {
        const char* text;
        int steps;  ///< -1: refused
    };
    // In the first row the later "frames" wins, giving one step of 2 frames; in the second the
    // later empty list wins, giving no steps. The rest must be refused: 1e999 is beyond a double,
    // 01 has a leading zero, and truex and the stray x are not JSON.
    const Left left[] = {
        {R"({"steps": [{"frames": 1, "frames": 2}]})", 1},
        {R"({"steps": [{"frames": 1}], "steps": []})", 0},
        {R"({"steps": [{"wait": 1e999, "clock": "real"}]})", -1},
        {R"({"steps": [{"call": "A"}]} x)", -1},
        {R"({"steps": [{"call": "A", "args": [01]}]})", -1},
        {R"({"steps": [{"call": "A", "args": [truex]}]})", -1},
    };
    for (const Left& c : left) {
        SCOPED_TRACE(c.text);
        if (c.steps < 0) {
            EXPECT_THROW(SequenceScript::FromJson(c.text), SequenceFormatError);
            continue;
        }
        const SequenceScript script = SequenceScript::FromJson(c.text);
        ASSERT_EQ(script.Steps().size(), static_cast<std::size_t>(c.steps));
        // Only the row with the repeated "frames" has a step to look at, so the 2 can stand here
        // as a constant.
        if (c.steps > 0) {
            EXPECT_EQ(script.Steps()[0].frames, 2);
        }
    }
}

TEST(SequenceOperationsTest, CheckNamesTheFirstCallThatDoesNotFit) {
    SequenceOperations operations;
    // Declarations without functions are enough here, because Check compares names and arguments
    // and runs nothing.
    operations.Declare("Shake", {SequenceParam::Integer(0, 2)});
    // Two defaults for three parameters belong to the last two. Only the first argument is then
    // required, which is where "1 to 3 arguments" comes from.
    operations.Declare("Zoom", {SequenceParam::Number(), SequenceParam::Number(), SequenceParam::Integer(0, 35)},
                       {0.0, std::int64_t{8}});
    operations.Declare("Say", {SequenceParam::Text(), SequenceParam::Bool()});
    struct Case {
        const char* steps;
        const char* fault;  // empty: fits
    };
    // A whole number fits where a number is wanted, as the 1 for Zoom, but 1.5 does not fit a
    // whole-number parameter. Messages count steps from 0 and arguments from 1, so a wrong second
    // argument of the first step reads "steps[0]: Say argument 2".
    const Case cases[] = {
        {R"([{"call": "Shake", "args": [2]}])", ""},
        {R"([{"call": "Zoom", "args": [0.5]}])", ""},
        {R"([{"call": "Zoom", "args": [1, 0.2, 9]}])", ""},
        {R"([{"call": "Say", "args": ["hi", false]}])", ""},
        {R"([{"call": "Shake", "args": [3]}])", "steps[0]: Shake argument 1: expected 0 to 2, got 3"},
        {R"([{"call": "Shake", "args": [1.5]}])", "steps[0]: Shake argument 1: expected a whole number"},
        {R"([{"call": "Shake"}])", "steps[0]: Shake takes 1 arguments, got 0"},
        {R"([{"call": "Zoom", "args": []}])", "steps[0]: Zoom takes 1 to 3 arguments, got 0"},
        {R"([{"call": "Zoom", "args": [1, 2, 3, 4]}])", "steps[0]: Zoom takes 1 to 3 arguments, got 4"},
        {R"([{"call": "Say", "args": [1, true]}])", "steps[0]: Say argument 1: expected a text"},
        {R"([{"call": "Say", "args": ["x", 1]}])", "steps[0]: Say argument 2: expected a boolean"},
        {R"([{"frames": 1}, {"call": "Fly"}])", "steps[1]: no operation named \"Fly\""},
    };
    for (const Case& c : cases) {
        const SequenceScript script = SequenceScript::FromJson(std::string(R"({"steps": )") + c.steps + "}");
        // The whole message is compared, not a fragment, so any change of wording in Check has to
        // be made here too.
        EXPECT_EQ(operations.Check(script), c.fault) << c.steps;
    }
}

TEST(SequenceOperationsTest, CallsFillInDefaultsAndRefuseUnboundOperations) {
    SequenceOperations operations;
    float ratio = 0.0f;
    int ease = 0;
    // The single default belongs to the last parameter: a call with [1] reaches the function as 1
    // and 8.
    operations.Add("Zoom", {SequenceParam::Number(), SequenceParam::Integer()},
                   [&](const engine::SequenceArguments& args) {
                       ratio = args.Number(0);
                       ease = args.Integer(1);
                   },
                   {std::int64_t{8}});
    operations.Declare("Unbound", {});
    const SequenceScript script =
        SequenceScript::FromJson(R"({"steps": [{"call": "Zoom", "args": [1]}, {"call": "Unbound"}]})");
    // The function writes to locals of the test, and they are read straight after, so Call has to
    // run it before returning.
    operations.Call(script.Steps()[0]);
    EXPECT_EQ(ratio, 1.0f);
    EXPECT_EQ(ease, 8);
    EXPECT_TRUE(operations.Has("Unbound"));
    // Has asks for the declaration and IsBound for the function, so a declared operation can
    // answer yes to one and no to the other.
    EXPECT_FALSE(operations.IsBound("Unbound"));
    // Calling an operation without a function throws instead of passing over the step in silence.
    EXPECT_THROW(operations.Call(script.Steps()[1]), std::logic_error);
    // Bind only attaches a function to a declared name; for an unknown one it returns false and
    // does not throw.
    EXPECT_FALSE(operations.Bind("Missing", [](const engine::SequenceArguments&) {}));
    // A default has to fit its own parameter, and a whole number for a boolean is refused at the
    // declaration, before any script is read.
    EXPECT_THROW(operations.Declare("Bad", {SequenceParam::Bool()}, {std::int64_t{1}}), std::logic_error);
}

TEST(SequenceOperationsTest, ACopyKeepsItsDeclarationsAndADeclarationRenewsTheCheckedScripts) {
    SequenceOperations operations;
    operations.Declare("Hit", {});
    auto script = std::make_shared<const SequenceScript>(SequenceScript::FromJson(R"({"steps": [{"call": "Hit"}]})"));
    std::string fault;
    // Resolve gives one place per step. "Hit" is the only entry, so it stands at 0.
    ASSERT_EQ(operations.Resolve(script, fault)->at(0), 0u);
    // Taken after a script has been resolved, so the copy starts from a table that already holds a
    // checked result.
    const SequenceOperations copy = operations;
    // "Aim" sorts before "Hit": the places of the table change, the copy's do not.
    operations.Declare("Aim", {});
    // A result remembered from before "Aim" would still say 0 and lead the step to the wrong
    // operation.
    EXPECT_EQ(operations.Resolve(script, fault)->at(0), 1u);
    EXPECT_FALSE(copy.Has("Aim"));
    EXPECT_EQ(copy.Resolve(script, fault)->at(0), 0u);
    // A table no copy shares changes in place and forgets what it had checked.
    operations.Declare("Block", {});
    // The order is now Aim, Block, Hit, which puts "Hit" at 2.
    EXPECT_EQ(operations.Resolve(script, fault)->at(0), 2u);
    operations.Bind("Hit", [](const engine::SequenceArguments&) {});
    // A new declaration under an old name drops the bound function, which was made for the old
    // parameters.
    operations.Declare("Hit", {SequenceParam::Number()});
    EXPECT_FALSE(operations.IsBound("Hit"));
    // "Hit" now wants a number and the script passes none, so the script that fitted before gives
    // null and a reason in fault.
    EXPECT_EQ(operations.Resolve(script, fault), nullptr);
    EXPECT_NE(fault, "");
}

TEST(SequenceOperationsTest, NumbersBeyondFloatRangeAreClamped) {
    // 1e308 fits a double but is far above the largest float, about 3.4e38. Number must then give
    // the nearest finite float, and it must also accept a value stored as a whole number.
    const std::vector<engine::SequenceValue> values{1e308, -1e308, std::int64_t{3}};
    const engine::SequenceArguments args(values);
    EXPECT_EQ(args.Number(0), std::numeric_limits<float>::max());
    EXPECT_EQ(args.Number(1), -std::numeric_limits<float>::max());
    EXPECT_EQ(args.Number(2), 3.0f);
}

}  // namespace
