// The party panel against the loopback game server: tabs, saving and renaming presets.
#include <gtest/gtest.h>

#include "characters/UIPanel_Party.h"
#include "tests/characters/PartyServerFixture.h"

namespace plumvale::test {
namespace {

// Works the party panel as a player does, through tabs, card taps and dialog answers, then checks
// the request the server received, the stored preset and the labels on screen. Preset 1 is stored
// before the panel is made, so the panel opens with a known line-up and label. A save follows a
// fixed order: script the reply, press the button or answer the rename question, call Settle, then
// read the results. Requests are numbered from 0 in the order sent within one test.
class PartyPanelTest : public PartyServerTest {
protected:
    void SetUp() override {
        PartyServerTest::SetUp();
        User().partypreset.insert_or_assign(1, {"hero_bramble", "hero_cinder"});
        User().partypresetlabel.insert_or_assign(1, "Alpha");
        panel = &Make<UIPanel_Party>(kPartyPanel);
        panel->Open();
        formation = panel->partySettingMng.Get();
    }

    void Tab(int k) {
        auto* tab = panel->GetGameObject().Find("Tabs/Tab" + std::to_string(k))->GetComponent<engine::Toggle>();
        tab->SetIsOn(true);
    }
    // Tabs count from 1 and partyLabels from 0, so tab 5 reads index 4 and k must be at least 1.
    std::string TabLabel(int k) const { return panel->partyLabels[static_cast<std::size_t>(k - 1)]->text; }

    /// The rename question answered yes with `typed`.
    void Rename(const std::string& typed) {
        panel->OnClickEditPartyLabel();
        auto dialog = DialogReader::Read();
        ASSERT_TRUE(dialog.has_value());
        EXPECT_EQ(dialog->title, Text("MessageBox/Title_PartyLabelEdit"));
        // The name has to be in the field before the yes below, because that answer is what sends
        // it.
        MessageBox::Instance()->Get_Inputfield()->SetText(typed);
        ASSERT_TRUE(DialogReader::Answer(true));
    }

    UIPanel_Party* panel = nullptr;
    PartySettingManager* formation = nullptr;
};

TEST_F(PartyPanelTest, OpensOnPresetOneAndSavesANeverLabelledPresetUnderItsShownDefaultLabel) {
    EXPECT_EQ(panel->curpreset, 1);
    EXPECT_EQ(formation->Get_SelectedCharacterIds(), (std::vector<std::string>{"hero_bramble", "hero_cinder"}));
    EXPECT_EQ(TabLabel(1), "Alpha");
    EXPECT_EQ(TabLabel(2), "Party 2");
    EXPECT_EQ(TabLabel(5), "Party 5");
    EXPECT_EQ(panel->curLabel->text, "Alpha");

    Tab(2);
    EXPECT_EQ(panel->curpreset, 2);
    EXPECT_EQ(panel->curLabel->text, "Party 2");
    EXPECT_TRUE(formation->Get_SelectedCharacterIds().empty());
    panel->OnClickSettingComplete();
    // With nothing pending, Settle would not give a wrongly sent request time to arrive, so a few
    // frames are pumped instead.
    PumpFrames(4);
    EXPECT_EQ(server.RequestCount(kPresetPath), 0u) << "an empty party sends nothing";
    EXPECT_FALSE(DialogReader::IsShowing());

    Tap(*formation, "hero_quill");
    Tap(*formation, "hero_ember");
    AnswerPreset(pt::SUCCEED);
    panel->OnClickSettingComplete();
    Settle();
    const pt::PtSetPreset sent = PresetSent(0);
    // Seq is the preset number, here 2 from the open tab, and the line-up keeps the order of the
    // taps.
    EXPECT_EQ(sent.seq(), 2);
    EXPECT_EQ(sent.preset().label(), "Party 2");
    EXPECT_EQ(Lineup(sent), (std::vector<std::string>{"hero_quill", "hero_ember"}));
    ASSERT_NE(User().Get_PartyPreset(2), nullptr);
    EXPECT_EQ(*User().Get_PartyPreset(2), (std::vector<std::string>{"hero_quill", "hero_ember"}));
    EXPECT_EQ(User().partypresetlabel.at(2), "Party 2");
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("MessageBox/Title_SuccessSavePreset"));
    EXPECT_EQ(dialog->text, Text("MessageBox/Desc_SuccessSavePreset"));
}

TEST_F(PartyPanelTest, AnotherTabDropsUnsavedChangesAndARefusedSaveChangesNothing) {
    Tap(*formation, "hero_quill");
    // Leaving for preset 3 and coming back loads preset 1 from the player state, which still holds
    // two heroes because the tap was never saved.
    Tab(3);
    Tab(1);
    EXPECT_EQ(formation->Get_SelectedCharacterIds(), (std::vector<std::string>{"hero_bramble", "hero_cinder"}));

    // Called once, ahead of both refused requests in this test.
    ExpectError("InvalidRequest");
    Tap(*formation, "hero_quill");
    AnswerPreset(pt::InvalidRequest);
    panel->OnClickSettingComplete();
    Settle();
    // The server got three heroes while the stored preset below keeps two: the player state
    // changes on success, not on sending.
    EXPECT_EQ(Lineup(PresetSent(0)), (std::vector<std::string>{"hero_bramble", "hero_cinder", "hero_quill"}));
    EXPECT_EQ(*User().Get_PartyPreset(1), (std::vector<std::string>{"hero_bramble", "hero_cinder"}));
    EXPECT_EQ(User().partypresetlabel.at(1), "Alpha");
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("SystemAlert/InvalidRequest"));
    DialogReader::Answer();

    AnswerPreset(pt::InvalidRequest);
    Rename("Beta");
    Settle();
    EXPECT_EQ(PresetSent(1).preset().label(), "Beta");
    EXPECT_EQ(User().partypresetlabel.at(1), "Alpha");
    EXPECT_EQ(TabLabel(1), "Alpha");
    EXPECT_EQ(panel->curLabel->text, "Alpha");
}

TEST_F(PartyPanelTest, RenamingSavesThePartyAndAnEmptyNameShowsTheDefaultLabelAgain) {
    Tab(2);
    Tap(*formation, "hero_fennel");
    AnswerPreset(pt::SUCCEED);
    // hero_fennel was tapped but not saved; the rename sends the line-up on screen with the new
    // label, so one request stores both.
    Rename("Archers");
    Settle();
    pt::PtSetPreset sent = PresetSent(0);
    EXPECT_EQ(sent.seq(), 2);
    EXPECT_EQ(sent.preset().label(), "Archers");
    EXPECT_EQ(Lineup(sent), (std::vector<std::string>{"hero_fennel"}));
    EXPECT_EQ(User().partypresetlabel.at(2), "Archers");
    EXPECT_EQ(TabLabel(2), "Archers");
    EXPECT_EQ(panel->curLabel->text, "Archers");
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->text, Text("MessageBox/Title_SuccessPartyLabelEdit"));
    DialogReader::Answer();

    // An empty name with nobody selected: an empty label and line-up stored, the default shown.
    formation->SelectCharactersOnce({});
    AnswerPreset(pt::SUCCEED);
    // Unlike the save button, which sends nothing for an empty party, a rename goes out with an
    // empty line-up.
    Rename("");
    Settle();
    sent = PresetSent(1);
    EXPECT_EQ(sent.preset().label(), "");
    EXPECT_TRUE(Lineup(sent).empty());
    EXPECT_EQ(User().partypresetlabel.at(2), "");
    ASSERT_NE(User().Get_PartyPreset(2), nullptr);
    EXPECT_TRUE(User().Get_PartyPreset(2)->empty());
    // The stored label stays empty; the default, with the preset's number, is only displayed.
    EXPECT_EQ(TabLabel(2), "Party 2");
    EXPECT_EQ(panel->curLabel->text, "Party 2");

    // No does nothing.
    ASSERT_TRUE(DialogReader::Answer());
    panel->OnClickEditPartyLabel();
    ASSERT_TRUE(DialogReader::Answer(false));
    PumpFrames(4);
    // Still the two renames above, so answering no sent nothing.
    EXPECT_EQ(server.RequestCount(kPresetPath), 2u);
}

}  // namespace
}  // namespace plumvale::test
