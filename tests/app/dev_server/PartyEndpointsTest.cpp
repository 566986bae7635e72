// The development server's party presets, through its handlers without a socket.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dev_server/DevServerHandlers.h"
#include "protocol/MessageIo.h"
#include "protocol/Messages.h"
#include "protocol/OrderedMap.h"

namespace plumvale::devserver {
namespace {

// Drives the preset endpoint by building serialized requests, handing them straight to the
// handlers and reading the outcome back from the player state. Each test starts with handlers
// newly created from the data folder, so stored presets do not carry over between tests. One test
// follows accepted presets from request to roster, including an empty line-up and a replacement.
// The other sends bodies that break one rule at a time and compares the whole state with a
// snapshot taken beforehand.
const std::filesystem::path kData = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "data";

class PartyEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        handlers = DevServerHandlers::Create({kData}, nullptr, &error);
        // A fatal check here keeps a test body from running with null handlers, and prints the
        // reason that creation gave.
        ASSERT_TRUE(handlers) << error;
    }

    /// The result code of the preset request with `body`.
    pt::PtResultCode Put(const std::string& body) {
        DevServerRequest request;
        request.method = "PUT";
        request.path = "/api/game/character/preset";
        request.body = body;
        // The token comes from the same handlers that will check it, so a refusal seen by a test
        // concerns the body and not the authorization.
        request.headers.emplace("authorization", "Bearer " + handlers->ServerToken());
        const DevServerReply reply = handlers->Handle(std::move(request));
        // A refused preset still answers with status 200. The refusal travels in the message's
        // code, which is what callers compare.
        EXPECT_EQ(reply.status, 200);
        auto head = ParseMessage<pt::PtResponse>(reply.body);
        EXPECT_TRUE(head.has_value());
        // An unparsable reply has already failed the check above. Returning Unknown avoids reading
        // an empty optional and lets the caller's comparison run.
        return head ? head->code() : pt::Unknown;
    }
    static std::string Preset(int seq, const std::string& label, const std::vector<std::string>& lineup) {
        pt::PtSetPreset body;
        body.set_seq(seq);
        body.mutable_preset()->set_label(label);
        for (const std::string& id : lineup) body.mutable_preset()->add_lineup(id);
        return body.SerializeAsString();
    }
    /// The presets a user-info reply with the roster section carries.
    pt::PtUserCharacters Presets() const { return handlers->State().UserInfo(8).characters(); }

    std::unique_ptr<DevServerHandlers> handlers;
};

TEST_F(PartyEndpointsTest, APresetOfOwnedDistinctCharactersIsStoredUnderItsNumberWithItsLabel) {
    EXPECT_EQ(Put(Preset(3, "Trio", {"hero_ember", "hero_bramble", "hero_cinder"})), pt::SUCCEED);
    // The roster is held in a local because Find returns a pointer that is used over several
    // statements.
    const pt::PtUserCharacters roster = Presets();
    const pt::PtCharacterPreset* trio = OrderedMap(roster.presets()).Find(3);
    ASSERT_NE(trio, nullptr);
    EXPECT_EQ(trio->label(), "Trio");
    EXPECT_EQ(std::vector<std::string>(trio->lineup().begin(), trio->lineup().end()),
              (std::vector<std::string>{"hero_ember", "hero_bramble", "hero_cinder"}));
    // A rename may store an empty line-up; the battle start's preset 0 has no label.
    EXPECT_EQ(Put(Preset(5, "", {})), pt::SUCCEED);
    ASSERT_NE(OrderedMap(Presets().presets()).Find(5), nullptr);
    EXPECT_EQ(OrderedMap(Presets().presets()).Find(5)->lineup_size(), 0);
    // Storing again replaces: preset 0, the battle start's, has no label.
    EXPECT_EQ(Put(Preset(0, "", {"hero_cinder"})), pt::SUCCEED);
    const pt::PtUserCharacters after = Presets();
    // The fixture's 0, 1 and 2 plus the new 3 and 5 make five. Storing 0 again replaces its entry,
    // so a sixth here would mean that it was appended.
    EXPECT_EQ(OrderedMap(after.presets()).Size(), 5u) << "0, 1 and 2 of the fixture, 3 and 5";
    EXPECT_EQ(OrderedMap(after.presets()).Find(0)->lineup_size(), 1);
    EXPECT_EQ(OrderedMap(after.presets()).Find(0)->label(), "");
}

TEST_F(PartyEndpointsTest, ARefusedPresetStoresNothing) {
    // Nine different ids, so the refusal cannot be put down to a repeat.
    const std::vector<std::string> nine = {"hero_bramble", "hero_cinder", "hero_marigold", "hero_ember", "hero_sorrel",
                                           "hero_nettle",  "hero_clover", "hero_willow",   "hero_hazel"};
    struct Case {
        const char* what;
        std::string body;
        pt::PtResultCode code;
    };
    // Numbers 6 and -1 sit just outside the accepted range, whose ends 0 and 5 are both stored by
    // the test above.
    const std::vector<Case> cases = {
        {"an unreadable body", std::string("\x0a\xff\xff", 3), pt::InvalidData},
        {"a number past 5", Preset(6, "x", {"hero_bramble"}), pt::InvalidRequest},
        {"a negative number", Preset(-1, "x", {"hero_bramble"}), pt::InvalidRequest},
        {"nine characters", Preset(1, "x", nine), pt::InvalidRequest},
        {"a repeat", Preset(1, "x", {"hero_bramble", "hero_bramble"}), pt::InvalidRequest},
        {"a character not owned", Preset(1, "x", {"hero_bramble", "hero_juniper"}), pt::InvalidRequest},
    };
    // One snapshot serves the whole loop, since each refusal must leave the state equal to it.
    const PlayerState::Snapshot before = handlers->State().Save();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Put(c.body), c.code);
        EXPECT_TRUE(handlers->State().Save() == before);
    }
}

}  // namespace
}  // namespace plumvale::devserver
