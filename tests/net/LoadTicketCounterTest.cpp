// The loading overlay's ticket count.
#include <gtest/gtest.h>

#include <regex>

#include "core/SingletonRegistry.h"
#include "net/LoadTicketCounter.h"

namespace plumvale {
namespace {

// Checks that the ticket counter is open exactly while an issued ticket has not been returned,
// whatever stray returns arrive. The counter is a process-wide singleton, so TearDown resets the
// registry; otherwise tickets and listeners of one test would still be there in the next.
class LoadTicketCounterTest : public ::testing::Test {
protected:
    void TearDown() override { SingletonRegistry::ResetAllForTests(); }
};

TEST_F(LoadTicketCounterTest, OpenExactlyWhileATicketIsOut) {
    auto& counter = LoadTicketCounter::Instance();
    int checks = 0;
    counter.OnChecked().Add([&] { ++checks; });
    EXPECT_FALSE(counter.isOpen());

    std::string first = counter.IssueTicket();
    std::string second = counter.IssueTicket();
    EXPECT_NE(first, second);
    EXPECT_TRUE(
        std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    EXPECT_EQ(counter.tickets(), (std::vector<std::string>{first, second}));

    counter.ReturnTicket(first);
    EXPECT_TRUE(counter.isOpen());
    EXPECT_TRUE(counter.blocksInput());
    counter.ReturnTicket(first);
    counter.ReturnTicket("never-issued");
    EXPECT_TRUE(counter.isOpen());
    EXPECT_EQ(counter.TicketCount(), 1u);

    counter.ReturnTicket(second);
    EXPECT_FALSE(counter.isOpen());
    EXPECT_FALSE(counter.blocksInput());
    // Two issues plus four returns. The repeated return of first and the return of an unknown
    // ticket raise the event as well, although neither changes the count.
    EXPECT_EQ(checks, 6);
}

}  // namespace
}  // namespace plumvale
