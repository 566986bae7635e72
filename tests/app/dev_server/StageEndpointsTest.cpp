// The development server's stage start and completion on loopback: tokens, rewards from the
// stage rows, the first clear once.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerHttpTest.h"

namespace plumvale::devserver {
namespace {

// Clears stages over HTTP with protobuf bodies and checks both the answers and what the player
// ends up with. A clear takes two requests: Start asks for a stage and gives back a token, and
// Complete spends that token, so a second clear needs a second Start. Both helpers turn a failed
// step into nullopt, while the tests post by hand where the refusal's code is what they want to
// see. The server remembers earlier clears and credits within a test, so the expected amounts
// build up from one request to the next.
class StageEndpointsTest : public DevServerHttpTest {
protected:
    // Gives a token when the transport, the parse, the code and a non-empty value all hold, so
    // nullopt tells that the start failed but not at which step.
    std::optional<std::string> Start(std::int32_t id) {
        pt::PtStage request;
        request.set_stagetype(pt::Adv);
        request.set_id(id);
        auto res = http->Post("/api/game/stage/start", bearer, request.SerializeAsString(), "application/x-protobuf");
        if (!res) return std::nullopt;
        auto reply = ParseMessage<pt::PtStringResp>(res->body);
        if (!reply || reply->code() != pt::SUCCEED || reply->value().empty()) return std::nullopt;
        return reply->value();
    }

    // Checks the transport and the parse but not the reply's code, so a test that needs an
    // accepted clear has to compare code() itself.
    std::optional<pt::PtStageClearRewards> Complete(const std::string& token) {
        pt::PtString request;
        request.set_value(token);
        auto res =
            http->Post("/api/game/stage/complete", bearer, request.SerializeAsString(), "application/x-protobuf");
        if (!res) return std::nullopt;
        return ParseMessage<pt::PtStageClearRewards>(res->body);
    }
};

TEST_F(StageEndpointsTest, ACompletionAnswersTheStageRowsRewardsAndTheFirstClearOnlyOnce) {
    std::optional<std::string> token = Start(1001);
    ASSERT_TRUE(token);
    std::optional<pt::PtStageClearRewards> first = Complete(*token);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code(), pt::SUCCEED);
    ASSERT_TRUE(first->has_firstclearreward());
    EXPECT_EQ(first->firstclearreward().gold(), 500);
    EXPECT_EQ(first->firstclearreward().diamond(), 10);
    EXPECT_EQ(OrderedMap(first->firstclearreward().materials()).Find("mat_ore"), 3);
    EXPECT_EQ(first->reward().gold(), 200);
    EXPECT_EQ(OrderedMap(first->reward().characterpieces()).Find("hero_bramble"), 2);

    std::optional<pt::PtStageClearRewards> again = Complete(*Start(1001));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->code(), pt::SUCCEED);
    EXPECT_FALSE(again->has_firstclearreward()) << "the first clear is given once";
    EXPECT_EQ(again->reward().gold(), 200);
}

TEST_F(StageEndpointsTest, TheRewardsAnsweredAreCreditedToTheRunsPlayer) {
    // A lambda that returns a value can't use ASSERT_TRUE, which leaves the function with a bare
    // return, hence EXPECT_TRUE and an empty message to go on with.
    auto wealthAndInventory = [this] {
        pt::PtUserReq request;
        request.set_contain(pt::Wealth | pt::Inventory);
        auto res = http->Post("/api/game/user/info", bearer, request.SerializeAsString(), "application/x-protobuf");
        EXPECT_TRUE(res);
        return res ? ParseMessage<pt::PtUserResp>(res->body).value_or(pt::PtUserResp()) : pt::PtUserResp();
    };
    const pt::PtUserResp before = wealthAndInventory();
    ASSERT_TRUE(Complete(*Start(1001)));
    pt::PtUserResp after = wealthAndInventory();
    // 700 is the first clear's 500 gold plus the ordinary 200. The wealth is compared with the
    // snapshot, the inventory with the player's starting 5 ore and 12 pieces.
    EXPECT_EQ(after.wealth().gold(), before.wealth().gold() + 700);
    EXPECT_EQ(after.wealth().diamond(), before.wealth().diamond() + 10);
    EXPECT_EQ(OrderedMap(after.inventory().materials()).Find("mat_ore"), 5 + 3);
    EXPECT_EQ(OrderedMap(after.inventory().characterpieces()).Find("hero_bramble"), 12 + 2);

    std::optional<std::string> refused = Start(1001);
    ASSERT_TRUE(refused);
    ASSERT_TRUE(Complete(*refused));
    pt::PtString spent;  // completed already: refused, nothing credited
    spent.set_value(*refused);
    // Posted by hand since Complete reads the body as rewards, and here the refusal's code is
    // wanted.
    auto again = http->Post("/api/game/stage/complete", bearer, spent.SerializeAsString(), "application/x-protobuf");
    ASSERT_TRUE(again);
    EXPECT_EQ(ParseMessage<pt::PtResponse>(again->body)->code(), pt::InvalidData);
    after = wealthAndInventory();
    EXPECT_EQ(after.wealth().gold(), before.wealth().gold() + 700 + 200) << "the second clear gives its reward only";
    // Two accepted clears give 2 pieces each on top of the 12. Had the refused completion been
    // credited as well, this would be 18 and the gold another 200 higher.
    EXPECT_EQ(OrderedMap(after.inventory().characterpieces()).Find("hero_bramble"), 12 + 2 + 2);
}

TEST_F(StageEndpointsTest, UnknownStagesTokensAndBearersAreRefused) {
    EXPECT_FALSE(Start(999999)) << "no row for the stage";
    std::optional<std::string> token = Start(1001);
    ASSERT_TRUE(token);
    ASSERT_TRUE(Complete(*token));
    pt::PtString request;
    request.set_value(*token);
    auto res = http->Post("/api/game/stage/complete", bearer, request.SerializeAsString(), "application/x-protobuf");
    ASSERT_TRUE(res);
    auto error = ParseMessage<pt::PtError>(res->body);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), pt::InvalidData) << "a token completes once";
    pt::PtStage stage;
    stage.set_id(1001);
    // The wrong bearer replaces the fixture's headers. Its code differs from the InvalidData of a
    // spent token, so a client can tell a lost login from a bad request.
    res = http->Post("/api/game/stage/start", {{"Authorization", "Bearer wrong"}}, stage.SerializeAsString(),
                     "application/x-protobuf");
    ASSERT_TRUE(res);
    error = ParseMessage<pt::PtError>(res->body);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), pt::TokenExpired);
}

}  // namespace
}  // namespace plumvale::devserver
