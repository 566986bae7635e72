// The profile picture panel against the loopback game server: the opening selection, locks in
// both modes, previews, the change with its refusal, and rank marks outside 1 to 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/UIPanel_Profile.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {
namespace {

// Picks pictures in the profile panel's grid and checks the slots, the preview and the change
// request that reaches the server. Clicking a slot moves only the preview; the player's own
// picture changes once the server accepts the request sent by the change button. The tests
// therefore compare three things that can differ: the marked slot, the previewed id and the stored
// picture. Replies are scripted before the button is pressed, and Settle runs before the outcome
// is read.
constexpr const char* kProfilePath = "/api/game/user/profile";

class ProfilePictureTest : public PartyServerTest {
protected:
    // The owned ids are set before the panel is made, since making it sorts them, and they are out
    // of order so that the sort can be seen.
    void SetUp() override {
        PartyServerTest::SetUp();
        User().owned_profilepictures = {"pf_quill", "pf_default", "pf_cinder"};
        User().profile_picture.value(std::string("pf_cinder"));
        panel = &Make<UIPanel_Profile>("GUI/Prefabs/Profile/UIPanel_Profile.prefab");
        Step();
        panel->Open();
        Step();
    }
    // Looks only at the slots the grid shows now, so an id that the current mode does not list
    // gives null. Look a slot up again after switching modes instead of keeping the pointer.
    ProfileSlotItem* Slot(const std::string& id) {
        for (int index : panel->gridView->ShownIndices()) {
            auto* slot = panel->gridView->ShownItem(index)->GetComponent<ProfileSlotItem>();
            if (slot->curId == id) return slot;
        }
        return nullptr;
    }
    // Gathers each marked slot rather than stopping at the first, so a mark left behind on an
    // earlier choice would appear as an extra id.
    std::vector<std::string> Selected() {
        std::vector<std::string> ids;
        for (int index : panel->gridView->ShownIndices()) {
            auto* slot = panel->gridView->ShownItem(index)->GetComponent<ProfileSlotItem>();
            if (slot->image_select->ActiveSelf()) ids.push_back(slot->curId);
        }
        return ids;
    }
    static std::vector<bool> Marks(const std::vector<engine::Ref<engine::GameObject>>& marks) {
        std::vector<bool> shown;
        for (const auto& mark : marks) shown.push_back(mark->ActiveSelf());
        return shown;
    }
    // Scripts a single reply for the profile path, so each request needs its own call beforehand.
    void Answer(pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kProfilePath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    bool ChangeUsable() { return panel->profile->button_change->btn()->IsInteractable(); }

    UIPanel_Profile* panel = nullptr;
};

TEST_F(ProfilePictureTest, OpensOnTheCurrentPictureAndLocksOnlyPicturesNotOwned) {
    EXPECT_EQ(panel->profile->GetCurrentID(), "pf_cinder");
    EXPECT_EQ(panel->profile->text_name->text, Text("ProfileName/pf_cinder"));
    EXPECT_EQ(Selected(), (std::vector<std::string>{"pf_cinder"}));
    EXPECT_EQ(User().owned_profilepictures, (std::vector<std::string>{"pf_cinder", "pf_default", "pf_quill"}))
        << "sorted by id when the panel is made";
    for (const char* id : {"pf_bramble", "pf_marigold", "pf_ember", "pf_fennel"}) {
        EXPECT_TRUE(Slot(id)->image_lock->ActiveSelf()) << id;
        EXPECT_TRUE(Slot(id)->image_black->ActiveSelf()) << id;
    }
    EXPECT_FALSE(Slot("pf_default")->image_lock->ActiveSelf());
    EXPECT_TRUE(ChangeUsable());

    // A locked slot can still be clicked and previewed; only the change button is withheld.
    Slot("pf_marigold")->OnClick();
    EXPECT_EQ(panel->profile->GetCurrentID(), "pf_marigold");
    EXPECT_FALSE(ChangeUsable()) << "a picture not owned cannot be chosen";
    EXPECT_EQ(Selected(), (std::vector<std::string>{"pf_marigold"}));
}

TEST_F(ProfilePictureTest, RankMarksShowOnlyRanksOneToThree) {
    // A rank from 1 to 3 lights the mark at index rank - 1, so pf_cinder with rank 2 gives false,
    // true, false.
    const struct {
        const char* id;
        std::vector<bool> marks;
    } cases[] = {
        {"pf_default", {false, false, false}},  // rank 0
        {"pf_bramble", {true, false, false}},  {"pf_cinder", {false, true, false}},
        {"pf_marigold", {false, false, true}}, {"pf_quill", {false, false, false}},  // rank 4
    };
    for (const auto& c : cases) {
        // The click puts the same picture in the preview, so slot and preview can be held to one
        // expected row.
        Slot(c.id)->OnClick();
        EXPECT_EQ(Marks(Slot(c.id)->image_Ranks), c.marks) << c.id;
        EXPECT_EQ(Marks(panel->profile->image_Ranks), c.marks) << c.id;
    }
}

TEST_F(ProfilePictureTest, OwnedModeLocksNothingAndSwitchingKeepsThePreview) {
    Slot("pf_quill")->OnClick();
    panel->OnClickOwnProfiles();
    Step();
    // The label names what the next press will show, so owned mode reads ShowAll and the full grid
    // reads OwnCard.
    EXPECT_EQ(panel->text_button->text, Text("UI_Lobby/ShowAll"));
    EXPECT_EQ(panel->gridView->ShownIndices().size(), 3u);
    for (const char* id : {"pf_cinder", "pf_default", "pf_quill"}) {
        ASSERT_NE(Slot(id), nullptr) << id;
        EXPECT_FALSE(Slot(id)->image_lock->ActiveSelf()) << id;
    }
    EXPECT_EQ(Selected(), (std::vector<std::string>{"pf_quill"}));
    EXPECT_EQ(panel->profile->GetCurrentID(), "pf_quill");

    panel->OnClickOwnProfiles();
    Step();
    EXPECT_EQ(panel->text_button->text, Text("UI_Lobby/OwnCard"));
    EXPECT_EQ(panel->profile->GetCurrentID(), "pf_quill") << "the preview stays";
    EXPECT_EQ(Selected(), (std::vector<std::string>{"pf_quill"}));

    // A preview the owned grid does not list: no slot stays selected there.
    Slot("pf_marigold")->OnClick();
    panel->OnClickOwnProfiles();
    Step();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(panel->profile->GetCurrentID(), "pf_marigold");
    // The selected slot is cleared although the previewed id stays, so curProfile may be null
    // while a picture is on display.
    EXPECT_EQ(panel->curProfile.Get(), nullptr);
}

TEST_F(ProfilePictureTest, ChangeSendsEvenTheCurrentPictureAndARefusalChangesNothing) {
    Answer(pt::SUCCEED);
    // Nothing was clicked, so the preview is still pf_cinder, the picture already in use.
    panel->profile->OnClickChangeButton();
    Settle();
    ASSERT_EQ(server.Requests(kProfilePath).size(), 1u);
    pt::PtString sent;
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kProfilePath)[0].body));
    EXPECT_EQ(sent.value(), "pf_cinder");
    ASSERT_TRUE(DialogReader::IsShowing());
    EXPECT_EQ(DialogReader::Read()->title, Text("MessageBox/Title_SuccessChangeProfile"));
    DialogReader::Answer();

    Slot("pf_default")->OnClick();
    Answer(pt::InvalidRequest);
    ExpectError("InvalidRequest");
    panel->profile->OnClickChangeButton();
    Settle();
    EXPECT_EQ(User().profile_picture.value(), std::optional<std::string>("pf_cinder"));

    DialogReader::Answer();
    Slot("pf_default")->OnClick();
    Answer(pt::SUCCEED);
    // The choice refused above is now accepted, which shows that the reply decides whether the
    // picture is stored.
    panel->profile->OnClickChangeButton();
    Settle();
    EXPECT_EQ(User().profile_picture.value(), std::optional<std::string>("pf_default"));
}

}  // namespace
}  // namespace plumvale::test
