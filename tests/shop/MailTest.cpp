// The mailbox: merging the server's mails, the rows with their expiry and fade-in, and claims.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "shop/MailContents.h"
#include "shop/MailListItem.h"
#include "shop/UIPanel_Mail.h"
#include "tests/shop/ShopFixture.h"

namespace plumvale::test {
namespace {

// Follows mails from the server's reply into the user's data, onto the grid's rows and through a
// claim. Mails built here go into a scripted user info reply, which opening the mailbox requests
// and merges into User().maildata. Clicking a row fills the contents view, whose reward button
// sends the claim. Replies have to be scripted before the call that requests them, and row 0 is
// the mail merged last.
pt::PtUserMail Mail(int id, const std::string& title, std::int64_t gold = 100) {
    pt::PtUserMail mail;
    mail.set_id(id);
    mail.set_title(title);
    mail.set_message("Body of " + title);
    mail.set_expireat(1767225600000);
    mail.mutable_goodspack()->set_gold(gold);
    return mail;
}

class MailTest : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        clock = std::make_shared<engine::FixedDeviceClock>();
        // The fixture keeps its own pointer to the installed clock, so a test can change the time
        // or the UTC offset later.
        engine::Services::SetClock(clock);
        mailbox = &Make<UIPanel_Mail>("GUI/Prefabs/Shop/UIPanel_Mail.prefab");
    }

    /// Opens the mailbox with the server answering `mails`.
    void OpenWith(const std::vector<pt::PtUserMail>& mails) {
        pt::PtUserResp reply;
        reply.set_contain(pt::MailBox);
        for (const auto& mail : mails) *reply.add_mailbox() = mail;
        Answer(kUserInfo, reply);
        mailbox->Open();
        Settle();
    }
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (const auto& mail : User().maildata.Datas()) ids.push_back(mail->id);
        return ids;
    }
    MailListItem* Row(int index) {
        engine::GameObject* item = mailbox->loopGridView->ShownItem(index);
        return item != nullptr ? item->GetComponent<MailListItem>() : nullptr;
    }
    float RowAlpha(int index) {
        MailListItem* row = Row(index);
        // -1 lies outside the alpha range, so a missing row cannot pass for a transparent or an
        // opaque one.
        return row != nullptr ? row->GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha() : -1.0f;
    }
    MailContents& Contents() { return *mailbox->mailcontents; }

    std::shared_ptr<engine::FixedDeviceClock> clock;
    UIPanel_Mail* mailbox = nullptr;
};

TEST_F(MailTest, OpeningsMergeNewMailsAtTheFrontWithoutDuplicates) {
    OpenWith({Mail(1, "First"), Mail(2, "Second")});
    EXPECT_EQ(Listed(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Sent<pt::PtUserReq>(kUserInfo).contain(), pt::MailBox);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Shown(Row(0)->txt_title), "Second");
    EXPECT_FALSE(Visible(mailbox->text_nomail));

    mailbox->Close();
    OpenWith({Mail(2, "Second"), Mail(3, "Third")});
    // Mail 2 is already known and is not added again, while 3 goes to the front. Mail 1 stays
    // although the second reply leaves it out.
    EXPECT_EQ(Listed(), (std::vector<int>{3, 2, 1}));
}

TEST_F(MailTest, TheExpiryIsTheMailsOwnDateInLocalTime) {
    // The first moment is midnight UTC on 2026-01-01, so one hour west it is still 23:00 the day
    // before. Adding 86399999 ms stops one millisecond short of the next day. Zero is shown as a
    // date like any other, not as a missing expiry.
    const struct {
        std::int64_t expireAt;
        int offsetHours;
        const char* shown;
    } cases[] = {{1767225600000, 0, "Expires 2026-01-01"},
                 {1767225600000, -1, "Expires 2025-12-31"},
                 {1767225600000 + 86399999, 0, "Expires 2026-01-01"},
                 {0, 9, "Expires 1970-01-01"}};
    // The current time is in 2023, so a date taken from the clock instead of the mail would not
    // match any case.
    clock->SetNow(engine::SysMilliseconds(std::chrono::milliseconds(1700000000000)));
    int id = 1;
    for (const auto& c : cases) {
        clock->SetUtcOffset(std::chrono::hours(c.offsetHours));
        // Each case needs a fresh id: a repeated one would count as a duplicate in the merge, and
        // the new mail would not arrive at row 0.
        auto mail = Mail(id++, "Dated");
        mail.set_expireat(c.expireAt);
        OpenWith({mail});
        ASSERT_NE(Row(0), nullptr);
        EXPECT_EQ(Shown(Row(0)->txt_expiredate), c.shown) << c.expireAt << " at UTC" << c.offsetHours;
        mailbox->Close();
    }
}

TEST_F(MailTest, AClaimCreditsTheRepliesGoodsAndRemovesTheMail) {
    OpenWith({Mail(1, "First", 100), Mail(2, "Second", 200)});
    User().gold.value(0);
    Row(0)->OnClick();
    EXPECT_EQ(Shown(Contents().txt_title), "Second");
    EXPECT_EQ(Shown(Contents().txt_content), "Body of Second");
    EXPECT_EQ(Contents().tf_parent->Children().size(), 1u);

    pt::PtGoodsPackageResp reply;
    reply.set_gold(750);
    Answer(kMailOpen, reply);
    Contents().OnClick_Reward();
    Settle();
    EXPECT_EQ(Sent<pt::PtInt>(kMailOpen).value(), 2);
    // The mail announced 200 gold but the reply grants 750, so the credit comes from the reply.
    EXPECT_EQ(User().gold.value(), 750);
    EXPECT_EQ(RewardItems(), (std::vector<std::string>{"Gold::750"}));
    EXPECT_EQ(Listed(), (std::vector<int>{1}));
    EXPECT_EQ(mailbox->loopGridView->ItemCount(), 1);
    StepFor(0.5);
    EXPECT_FALSE(Contents().IsOpen());
    EXPECT_FALSE(Visible(mailbox->text_nomail));

    // With mail 2 gone, row 0 is now mail 1, and claiming it empties the list.
    Row(0)->OnClick();
    reply.set_gold(5);
    Answer(kMailOpen, reply);
    Contents().OnClick_Reward();
    Settle();
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Visible(mailbox->text_nomail));
}

TEST_F(MailTest, ARefusedClaimKeepsTheMailAndItsContentsOpen) {
    OpenWith({Mail(1, "Old")});
    Row(0)->OnClick();
    StepFor(0.5);
    Refuse(kMailOpen, pt::MailExpired);
    ExpectError("MailExpired");
    Contents().OnClick_Reward();
    Settle();
    EXPECT_EQ(DialogText(), Text("SystemAlert/MailExpired"));
    // The mail is removed only on a successful claim, so after a refusal it is still listed and
    // its contents stay open.
    EXPECT_EQ(Listed(), (std::vector<int>{1}));
    EXPECT_TRUE(Contents().IsOpen());
    EXPECT_EQ(User().gold.value(), 0);
}

TEST_F(MailTest, TheFirstRowsFadeInOneAfterAnother) {
    // 1/128 is exact in binary, so the frame times add up without rounding error.
    SetFrameStep(1.0 / 128.0);
    OpenWith({Mail(1, "a"), Mail(2, "b"), Mail(3, "c"), Mail(4, "d"), Mail(5, "e"), Mail(6, "f")});
    // Row 5 is past the cascade and shows at once.
    EXPECT_EQ(RowAlpha(5), 1.0f);
    int frame = 0;
    // Steps to an absolute time by advancing only the frames still due. For row 0, 0.24 s
    // truncates to frame 30 and 0.27 s to frame 34, so the second call steps 4. Times must not go
    // backwards between calls.
    auto stepTo = [&](double seconds) {
        const int target = static_cast<int>(seconds * 128.0);
        Step(target - frame);
        frame = target;
    };
    for (int row = 0; row < 5; ++row) {
        // Starts are 0.05 s apart, from 0.25 s for row 0 to 0.45 s for row 4. Each row is checked
        // just before its start, then shortly after it while still partly faded.
        const double start = 0.25 + 0.05 * row;
        stepTo(start - 0.01);
        EXPECT_EQ(RowAlpha(row), 0.0f) << "row " << row << " before its start";
        stepTo(start + 0.02);
        EXPECT_GT(RowAlpha(row), 0.0f) << "row " << row << " after its start";
        EXPECT_LT(RowAlpha(row), 1.0f) << "row " << row;
    }
    StepFor(0.3);
    for (int row = 0; row < 5; ++row) EXPECT_EQ(RowAlpha(row), 1.0f) << "row " << row;
}

}  // namespace
}  // namespace plumvale::test
