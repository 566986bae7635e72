// The development server's profile endpoints: the nickname's rules, owned pictures and
// backgrounds, and refusals leaving the run as it was.
#include <gtest/gtest.h>

#include "tests/app/dev_server/DevServerRun.h"

namespace plumvale::devserver {
namespace {

// Sends nickname, picture and background changes to the profile endpoints as text messages and
// checks the player afterwards. Accepted values must appear in the player's info as sent, while
// refused ones must return the expected code. The shared base class supplies the running handlers
// and the request helpers.
class ProfileEndpointsTest : public DevServerRun {
protected:
    static pt::PtString Text(const std::string& value) {
        pt::PtString body;
        body.set_value(value);
        return body;
    }
};

TEST_F(ProfileEndpointsTest, ANicknameOfOneToSixteenCharactersWithoutControlsIsTaken) {
    struct Case {
        const char* nick;
        bool taken;
    };
    // Length is counted in characters and not in bytes: sixteen Hangul syllables take 48 bytes and
    // still pass. Blank names are refused even when the blank is not an ASCII space.
    const Case cases[] = {
        {"Ann", true},
        {"Sixteen letters!", true},                          // 16
        {"Seventeen letters", false},                        // 17
        {"\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"  // 16 Hangul syllables, 48 bytes
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80"
         "\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80\xea\xb0\x80",
         true},
        {"", false},
        {"   ", false},
        {"\xe3\x80\x80", false},  // an ideographic space alone
        {"A\tB", false},
        {"A\nB", false},
        {"Ann\x7f", false},
        {"Ann\xc2\x85", false},  // a C1 control
        {"Ann\xff", false},      // not UTF-8
        {" Bo ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        // Each name meets a restarted run, so a name accepted earlier cannot influence the next
        // case.
        Restart();
        if (c.taken) {
            Accepted<pt::PtResponse>("PUT", "/api/game/user/nick", Text(c.nick));
            // The name is stored exactly as sent, so " Bo " keeps its outer spaces.
            EXPECT_EQ(Player().info().nick(), c.nick);
        } else {
            ExpectRefused("PUT", "/api/game/user/nick", Text(c.nick), pt::InvalidNick);
        }
    }
}

TEST_F(ProfileEndpointsTest, OnlyAnOwnedPictureOrBackgroundIsChosen) {
    Accepted<pt::PtResponse>("PUT", "/api/game/user/profile", Text("pf_cinder"));
    Accepted<pt::PtResponse>("PUT", "/api/game/user/background", Text("bg_meadow"));
    EXPECT_EQ(Player().info().profilepicture(), "pf_cinder");
    EXPECT_EQ(Player().info().background(), "bg_meadow");
    // Besides pictures that are not owned, the list tries an id of another kind and an empty one.
    for (const char* id : {"pf_marigold", "hero_bramble", ""}) {
        ExpectRefused("PUT", "/api/game/user/profile", Text(id), pt::InvalidRequest);
    }
    for (const char* id : {"bg_market", "pf_cinder", ""}) {
        ExpectRefused("PUT", "/api/game/user/background", Text(id), pt::InvalidRequest);
    }
    // This request is sent without a message, through Send, so the comparison of the state is
    // written out here.
    const PlayerState::Snapshot before = handlers->State().Save();
    EXPECT_EQ(ParseMessage<pt::PtResponse>(Send("PUT", "/api/game/user/background").body)->code(), pt::InvalidRequest)
        << "no body: no background";
    EXPECT_TRUE(handlers->State().Save() == before);
}

}  // namespace
}  // namespace plumvale::devserver
