// Server replies reaching the player as dialogs, through the loopback game server.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "net/RestAPIRequest.h"
#include "protocol/Messages.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "tests/ui/MessageBoxFixture.h"

namespace plumvale::test {
namespace {

// Sends a mail request to a loopback server and checks which dialog the scripted reply brings up.
// SetUp starts the server, creates the message box and then points the client at the server's
// address, which is known only once it runs. SendMail waits for the request to finish, so a test
// can read the dialog directly after it.
class MessageBoxServerTest : public MessageBoxFixture {
protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        ASSERT_TRUE(server.Start());
        Box();  // registered before the first request, as at start-up
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
    }
    // The server is stopped before the base fixture takes the engine down.
    void TearDown() override {
        server.Stop();
        MessageBoxFixture::TearDown();
    }

    void SendMail() {
        pt::PtInt mail;
        mail.set_value(1);
        // Counts calls of the reply callback; a failed request must leave the count at 0.
        RestAPIRequest::Instance()->Req_MailReward(mail, [this](const pt::PtGoodsPackageResp&) { ++replies; });
        // Pumps until no request is pending and fails the test if that does not happen within the
        // limit of 400.
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }

    LoopbackServer server;
    int replies = 0;
};

TEST_F(MessageBoxServerTest, AFailedReplyWithACodeShowsThatCodesDialog) {
    ExpectError("LimitOver");
    pt::PtResponse body;
    // Status 500 alone does not name a cause; the code 104 in the body selects the LimitOver text.
    body.set_code(static_cast<pt::PtResultCode>(104));
    server.Script("/api/game/mail/open", ScriptedReply::Bytes(body.SerializeAsString(), 500));
    SendMail();
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("SystemAlert/LimitOver"));
    EXPECT_EQ(dialog->title, Text("SystemAlert/Title"));
    EXPECT_EQ(replies, 0);
    DialogReader::Answer();
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(MessageBoxServerTest, AnInaccessibleAreaReplyShowsItsDialogWhoseAnswerQuits) {
    // The body is empty here, so the status 418 alone has to select the dialog.
    server.Script("/api/game/mail/open", ScriptedReply::Bytes("", 418));
    SendMail();
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("SystemAlert/InaccessibleArea"));
    ASSERT_EQ(dialog->buttons.size(), 1u);
    EXPECT_EQ(dialog->buttons[0].label, Text("UI_Lobby/Confirm"));
    // The dialog alone must not quit the game; only its answer does.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    DialogReader::Answer();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
}  // namespace plumvale::test
