// The log wrapper: levels and the text of each kind of argument.
#include "core/PrintLog.h"

#include "engine/core/Log.h"
#include "tests/support/main/TestRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

using engine::LogLevel;
using plumvale::PrintLog;

// Checks that each logging call writes one record at its own level and turns its argument into
// text. The two enums stand for the two ways an enum can be written: Plain has no stream operator
// and comes out as its number, while Named brings one and comes out as the word it prints.
enum class Plain { A = 0, B = 7 };
enum class Named { Gold, Diamond };
std::ostream& operator<<(std::ostream& os, Named n) { return os << (n == Named::Gold ? "Gold" : "Diamond"); }

TEST(PrintLogTest, EachOperationWritesAtItsLevel) {
    engine::test::ExpectError("error line");
    engine::LogCapture capture;
    PrintLog::Log("info line");
    PrintLog::LogWarning(std::string("warning line"));
    PrintLog::LogError(std::string_view("error line"));
    ASSERT_EQ(capture.Records().size(), 3u);
    EXPECT_EQ(capture.Records()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Records()[0].message, "info line");
    EXPECT_EQ(capture.Records()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Records()[1].message, "warning line");
    EXPECT_EQ(capture.Records()[2].level, LogLevel::Error);
    EXPECT_EQ(capture.Records()[2].message, "error line");
}

TEST(PrintLogTest, ValuesAreWrittenAsText) {
    engine::LogCapture capture;
    PrintLog::Log(42);
    PrintLog::Log(std::int64_t{-9000000000});
    // Must print as the short "0.1"; widened to double with full digits it would show the float's
    // rounding error.
    PrintLog::Log(0.1f);
    PrintLog::Log(true);
    PrintLog::Log(Plain::B);
    PrintLog::Log(Named::Diamond);
    PrintLog::Log("");
    const char* expected[] = {"42", "-9000000000", "0.1", "True", "7", "Diamond", ""};
    // Stops the test on a wrong count, since the loop below indexes the records by the expected
    // list.
    ASSERT_EQ(capture.Records().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(capture.Records()[i].message, expected[i]) << i;
    }
}

}  // namespace
