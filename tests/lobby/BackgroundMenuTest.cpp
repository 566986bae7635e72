// The settings menu's background tab: the cells of owned and locked backgrounds and the change of
// the lobby's background against the loopback game server.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "lobby/BackgroundItem.h"
#include "lobby/Menu_Background.h"
#include "lobby/UIPanel_Menu.h"
#include "tests/lobby/LobbyFixture.h"

namespace plumvale::test {
namespace {

// Opens the background tab in the loaded lobby, taps its cells and answers the dialogs that
// follow, then compares the user's data, the cells' markers and the lobby picture. The fixture
// puts the owned and current backgrounds into the user's data before OpenTab loads the lobby, and
// OpenTab must run before a test reads a cell or lobby_. A reply queued with Answer has to be in
// place before the dialog is answered with yes, because that answer sends the request.
constexpr const char* kBackgroundPath = "/api/game/user/background";

class BackgroundMenuTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        User().backgrounds = {"bg_meadow", "bg_plain"};
        User().current_background.value("bg_plain");
    }
    /// The lobby, the menu and its background tab.
    Menu_Background& OpenTab() {
        // Kept because the picture belongs to the lobby and not to the tab; lobby_ is null until
        // this has run.
        lobby_ = &LoadLobby();
        auto& menu = Find<UIPanel_Menu>();
        menu.Open();
        menu.toggle_background->SetIsOn(true);
        StepFor(0.5);
        return Find<Menu_Background>();
    }
    // Searches only the cells the grid shows at the moment and compares the id of the row each one
    // holds. A background out of view ends in the throw, just as an unknown id does.
    static BackgroundItem& Cell(Menu_Background& tab, const std::string& id) {
        engine::RecyclingGridView& grid = *tab.gridView;
        for (int index : grid.ShownIndices()) {
            engine::GameObject* item = grid.ShownItem(index);
            auto* cell = item != nullptr ? item->GetComponent<BackgroundItem>() : nullptr;
            if (cell != nullptr && cell->data != nullptr && cell->data->Id() == id) return *cell;
        }
        throw std::runtime_error("no cell shows " + id);
    }
    /// A tap on the cell's button.
    static void Tap(BackgroundItem& cell) { cell.GetGameObject().GetComponent<engine::Button>()->onClick.Invoke(); }
    // Serves one request only, so each confirmed change needs its own call. The reply carries just
    // the result code.
    void Answer(pt::PtResultCode code) {
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(kBackgroundPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // Every listed id goes through Cell, so the count also demands that all five cells are on
    // show.
    int Checked(Menu_Background& tab) {
        int checked = 0;
        for (const char* id : {"bg_meadow", "bg_festival", "bg_tower", "bg_market", "bg_plain"}) {
            checked += Cell(tab, id).icon_check->ActiveSelf() ? 1 : 0;
        }
        return checked;
    }

    Lobby* lobby_ = nullptr;
};

TEST_F(BackgroundMenuTest, ALockedCellShowsHowItIsObtainedAndItAndTheCurrentOneIgnoreTaps) {
    auto& tab = OpenTab();
    BackgroundItem& market = Cell(tab, "bg_market");
    EXPECT_TRUE(market.icon_lock->ActiveSelf());
    EXPECT_TRUE(market.image_black->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(market.text_LockType), Text("Background/LockType_Shop"));
    BackgroundItem& plain = Cell(tab, "bg_plain");
    EXPECT_TRUE(plain.icon_check->ActiveSelf());
    EXPECT_FALSE(plain.icon_lock->ActiveSelf());
    EXPECT_FALSE(Cell(tab, "bg_meadow").icon_lock->ActiveSelf());

    // Both taps come before the single step, so a dialog from either the locked or the current
    // cell would be caught.
    Tap(market);
    Tap(plain);
    Step();
    EXPECT_FALSE(DialogReader::IsShowing());
}

TEST_F(BackgroundMenuTest, NoSendsNothingAndYesChangesTheBackgroundOnSuccessOnly) {
    auto& tab = OpenTab();
    Tap(Cell(tab, "bg_meadow"));
    Step();
    ASSERT_TRUE(DialogReader::IsShowing());
    ASSERT_TRUE(DialogReader::Answer(false));
    Step();
    // This zero is the base for the count of two further down.
    EXPECT_EQ(server.RequestCount(kBackgroundPath), 0u);

    // A refusal changes neither the check nor the picture.
    ExpectError("InvalidRequest");
    Answer(pt::InvalidRequest);
    Tap(Cell(tab, "bg_meadow"));
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));  // the refusal's alert
    Step();
    EXPECT_EQ(User().current_background.ValueOrEmpty(), "bg_plain");
    EXPECT_TRUE(Cell(tab, "bg_plain").icon_check->ActiveSelf());
    EXPECT_EQ(lobby_->background->sprite, nullptr);

    Answer(pt::SUCCEED);
    Tap(Cell(tab, "bg_meadow"));
    Step();
    ASSERT_TRUE(DialogReader::Answer(true));
    Settle();
    Step();
    // One refused and one accepted request, which makes index 1 the accepted one.
    ASSERT_EQ(server.RequestCount(kBackgroundPath), 2u);
    pt::PtString sent;
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kBackgroundPath)[1].body));
    EXPECT_EQ(sent.value(), "bg_meadow");
    const auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("MessageBox/Title_SuccessChangeBackground"));
    EXPECT_EQ(User().current_background.ValueOrEmpty(), "bg_meadow");
    EXPECT_TRUE(Cell(tab, "bg_meadow").icon_check->ActiveSelf());
    // Exactly one check means that bg_plain lost its own when bg_meadow gained one.
    EXPECT_EQ(Checked(tab), 1);
    EXPECT_EQ(lobby_->background->sprite, Sprite("GUI/Lobby/Background/bg_meadow.png"));
}

}  // namespace
}  // namespace plumvale::test
