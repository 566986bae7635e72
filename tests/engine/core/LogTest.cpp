// The debug log's sinks and captures.
#include "engine/core/Log.h"
#include "tests/support/main/TestRules.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, CapturesSeeEveryLevelAndNest) {
    // The text is declared before the error is logged below, and a part of the message is enough.
    engine::test::ExpectError("three");
    engine::LogCapture outer;
    engine::Log::Info("one");
    {
        engine::LogCapture inner;
        engine::Log::Warning("two");
        engine::Log::Error("three");
        EXPECT_EQ(inner.Records().size(), 2u);
        EXPECT_EQ(inner.Count(engine::LogLevel::Error, "thr"), 1u);
    }
    engine::Log::Info("four");
    // Opening the inner capture takes nothing from the outer one, which holds one, two, three,
    // four; index 1 is therefore the warning.
    ASSERT_EQ(outer.Records().size(), 4u);
    EXPECT_EQ(outer.Records()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(outer.Count(engine::LogLevel::Info), 2u);
    EXPECT_TRUE(outer.Contains("four"));
}

}  // namespace
