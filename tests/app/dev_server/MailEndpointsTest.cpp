// The development server's gifts: opening the sample's mails, redeeming its coupons, their
// refusals, and the coupon file's reader.
#include <gtest/gtest.h>

#include <string>

#include "app/dev_server/DevServerCoupons.h"
#include "protocol/OrderedMap.h"
#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// The mail endpoint takes its id as a serialized PtInt, so the body is the message's wire bytes
// and not the number as text.
std::string MailId(std::int32_t id) {
    pt::PtInt mail;
    mail.set_value(id);
    return mail.SerializeAsString();
}

using MailEndpointsTest = DevServerLocalDayRun;

TEST_F(MailEndpointsTest, AMailGrantsItsGoodsOnceAndLeavesTheMailbox) {
    // Stops the test unless both mails are there, because the later checks rely on mail 2 being
    // the one left at index 0.
    ASSERT_EQ(UserInfo(pt::MailBox).mailbox_size(), 2);
    const pt::PtUserResp before = Player();
    const auto opened = Answer<pt::PtGoodsPackageResp>("POST", "/api/game/mail/open", MailId(1));
    ASSERT_EQ(opened.code(), pt::SUCCEED);
    EXPECT_EQ(opened.diamond(), 100);
    EXPECT_EQ(OrderedMap(opened.materials()).Find("mat_flower"), 3);
    const pt::PtUserResp after = Player();
    EXPECT_EQ(after.wealth().diamond(), before.wealth().diamond() + 100);
    // ValueOr with 0 lets the check hold whether or not the player already had the material; only
    // the growth by 3 matters.
    EXPECT_EQ(OrderedMap(after.inventory().materials()).Find("mat_flower"),
              OrderedMap(before.inventory().materials()).ValueOr("mat_flower", 0) + 3);
    const pt::PtUserResp mailbox = UserInfo(pt::MailBox);
    ASSERT_EQ(mailbox.mailbox_size(), 1);
    EXPECT_EQ(mailbox.mailbox(0).id(), 2);

    // An opened mail is gone from the mailbox, so opening it again gives the same code as an id
    // that never existed. Mail 2 is still there, which is why it is refused as expired instead.
    ExpectRefused("POST", "/api/game/mail/open", MailId(1), pt::MailNotFound);
    ExpectRefused("POST", "/api/game/mail/open", MailId(99), pt::MailNotFound);
    ExpectRefused("POST", "/api/game/mail/open", MailId(2), pt::MailExpired);  // 2024-01-01
}

// The late attempt comes first on purpose: it must leave the mail in place for the second attempt
// to open. The other way round, the mail would already be gone and the refusal would be
// MailNotFound. The moment of expiry itself still counts as in time, and one step past it does
// not.
TEST_F(MailEndpointsTest, AMailCanBeOpenedUpToItsExpiryMoment) {
    const std::int64_t expiry = Player().mailbox(1).expireat();
    handlers->Clock().Set(expiry + 1);
    ExpectRefused("POST", "/api/game/mail/open", MailId(2), pt::MailExpired);
    handlers->Clock().Set(expiry);
    const auto opened = Answer<pt::PtGoodsPackageResp>("POST", "/api/game/mail/open", MailId(2));
    ASSERT_EQ(opened.code(), pt::SUCCEED);
    EXPECT_EQ(opened.gold(), 1000);
}

TEST_F(MailEndpointsTest, ACouponIsRedeemedOnceAndOnePerType) {
    const pt::PtUserResp before = Player();
    const auto redeemed = Answer<pt::PtGoodsPackageResp>("POST", "/api/game/coupon", Text("PLUMVALE2026"));
    ASSERT_EQ(redeemed.code(), pt::SUCCEED);
    EXPECT_EQ(redeemed.gold(), 5000);
    EXPECT_EQ(redeemed.diamond(), 100);
    EXPECT_EQ(Player().wealth().gold(), before.wealth().gold() + 5000);

    struct Case {
        const char* code;
        pt::PtResultCode refused;
    };
    // These cases need the redemption above. LAUNCHWEEK is refused for its type only because a
    // coupon of that type is already used. The last three show that codes are compared exactly: no
    // folding of case and no trimming of a trailing space.
    for (const Case c : {Case{"PLUMVALE2026", pt::CouponAlreadyUsed}, Case{"LAUNCHWEEK", pt::CouponUsedType},
                         Case{"WINTER2024", pt::CouponExpired}, Case{"", pt::CouponInvalid},
                         Case{"plumvale2026", pt::CouponInvalid}, Case{"PLUMVALE2026 ", pt::CouponInvalid}}) {
        SCOPED_TRACE(c.code);
        ExpectRefused("POST", "/api/game/coupon", Text(c.code), c.refused);
    }
    // This coupon succeeds although another was redeemed before it, so the one-per-type rule does
    // not block it.
    const auto untyped = Answer<pt::PtGoodsPackageResp>("POST", "/api/game/coupon", Text("MARIGOLD"));
    ASSERT_EQ(untyped.code(), pt::SUCCEED);
    EXPECT_EQ(OrderedMap(Player().inventory().characterpieces()).Find("hero_marigold"), 5);
}

TEST_F(MailEndpointsTest, ACouponFileThatDoesNotReadRedeemsNothing) {
    ScratchServerData data;
    Restart("dev_server/player.json", kDefaultSeed, data.path);
    // The JSON is well formed, but the negative amount makes the whole file unreadable. Code A
    // therefore gets a server error, not CouponInvalid, even though it is listed.
    data.Write("dev_server/coupons.json", R"({"coupons": [{"code": "A", "goods": {"gold": -1}}]})");
    ExpectRefused("POST", "/api/game/coupon", Text("A"), pt::InternalServerError);
    std::filesystem::remove(data.path / "dev_server/coupons.json");
    // A missing file is answered like a damaged one and does not count as an empty list of
    // coupons.
    ExpectRefused("POST", "/api/game/coupon", Text("A"), pt::InternalServerError);
}

TEST(CouponsTest, TheSampleReadsAndDamagedFilesSayWhy) {
    const std::filesystem::path sample = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";
    const auto tables = DevServerTables::Load(sample);
    ASSERT_TRUE(tables);
    std::string error;
    // The reader needs the tables because goods are checked against them: the hero_nobody case
    // below fails on that lookup.
    auto coupons = ReadCoupons(*ReadFile(sample / "dev_server/coupons.json"), *tables, &error);
    ASSERT_TRUE(coupons) << error;
    ASSERT_FALSE(coupons->empty());
    EXPECT_EQ(coupons->front().code, "PLUMVALE2026");
    EXPECT_EQ(coupons->front().type, "launch");
    EXPECT_EQ(coupons->front().expireAt, 0);

    struct Case {
        const char* file;
        const char* reason;
    };
    // Each reason is a fragment to be found in the error, not its full text. The number
    // 18446744073709551615 is 2^64 - 1, which does not fit a signed 64-bit time, so it must be
    // refused and not wrap to -1.
    for (const Case c : {
             Case{"[]", "not {\"coupons\""},
             Case{R"({"coupons": [], "more": 1})", "not {\"coupons\""},
             Case{R"({"coupons": [{"goods": {}}]})", "without a code"},
             Case{R"({"coupons": [{"code": "", "goods": {}}]})", "empty or repeated"},
             Case{R"({"coupons": [{"code": "A", "goods": {}}, {"code": "A", "goods": {}}]})", "empty or repeated"},
             Case{R"({"coupons": [{"code": "A", "goods": {}, "expireAt": "soon"}]})", "expireAt"},
             Case{R"({"coupons": [{"code": "A", "goods": {}, "expireAt": 18446744073709551615}]})", "expireAt"},
             Case{R"({"coupons": [{"code": "A", "goods": {}, "kind": "x"}]})", "unknown member kind"},
             Case{R"({"coupons": [{"code": "A", "goods": {"coins": 1}}]})", "PtGoodsPackage"},
             Case{R"({"coupons": [{"code": "A", "goods": {"characters": ["hero_nobody"]}}]})", "no character"},
         }) {
        SCOPED_TRACE(c.file);
        // Cleared for each case so that a message left by the case before cannot satisfy the
        // search.
        error.clear();
        EXPECT_FALSE(ReadCoupons(c.file, *tables, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace plumvale::devserver
