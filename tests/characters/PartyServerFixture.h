// Test support for the party screens against the loopback game server, with the message box.
#pragma once

#include <string>
#include <vector>

#include "net/RestAPIRequest.h"
#include "tests/characters/PartyFixture.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/loopback/LoopbackServer.h"
#include "tests/support/loopback/PumpUntil.h"
#include "ui/MessageBox.h"

namespace plumvale::test {

/// The party screens against the loopback game server, with the message box.
class PartyServerTest : public PartyTest {
protected:
    static constexpr const char* kPresetPath = "/api/game/character/preset";

    void SetUp() override {
        PartyTest::SetUp();
        MessageBox::Instance();
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(RestAPIRequest::Instance()->SetServerUrl(server.BaseUrl()));
        RestAPIRequest::Instance()->SetRequestTimeout(5.0);
    }
    void TearDown() override {
        server.Stop();
        PartyTest::TearDown();
    }

    /// The next preset request is answered with `code`.
    void AnswerPreset(pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kPresetPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// Pumps until every request has been answered.
    void Settle() {
        ASSERT_TRUE(PumpUntil(400, [] { return RestAPIRequest::Instance()->PendingCount() == 0; }));
    }
    /// The body of the `n`th preset request.
    pt::PtSetPreset PresetSent(std::size_t n) const {
        pt::PtSetPreset sent;
        auto requests = server.Requests(kPresetPath);
        EXPECT_LT(n, requests.size());
        if (n < requests.size()) {
            EXPECT_TRUE(sent.ParseFromString(requests[n].body));
        }
        return sent;
    }
    static std::vector<std::string> Lineup(const pt::PtSetPreset& sent) {
        return {sent.preset().lineup().begin(), sent.preset().lineup().end()};
    }

    LoopbackServer server;
};

}  // namespace plumvale::test
