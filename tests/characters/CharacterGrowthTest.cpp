// The character management screen against the loopback game server: the roster arrows, the
// header, the five growth tabs with their costs, requests and refusals, and the growth effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CostumeItem.h"
#include "characters/Popup_CharacterStatDetail.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPanel_CharacterSummaryInfo.h"
#include "characters/UIPanel_Party.h"
#include "characters/UIPopup_Costume.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/characters/PartyServerFixture.h"
#include "ui/AudioFXManager.h"
#include "ui/UIPopup_Reward.h"

namespace plumvale::test {
namespace {

// Opens the character screen on a prepared roster and wallet, presses its buttons and compares the
// sent requests, the player state and the shown texts. The usual path is to set the player's
// record, open a tab, script the server's reply, click and settle; the reply has to be scripted
// before the click. Records are shared with the screen, but a tab shows a changed record only once
// it is filled again, so tests often leave a tab and return. Some tests edit the loaded character
// tables and restore them before checking, because later code reads the same tables.
constexpr const char* kScreen = "GUI/Prefabs/Character/UIPanel_CharacterManagement.prefab";
constexpr const char* kSkillPath = "/api/game/character/skill/enhance";
constexpr const char* kAffinityPath = "/api/game/character/affinity/enhance";
constexpr const char* kPiecePath = "/api/game/character/piece/enhance";
constexpr const char* kArtifactPath = "/api/game/character/artifact/enhance";
constexpr const char* kBuyPath = "/api/game/character/costume/buy";
constexpr const char* kWearPath = "/api/game/character/costume/change";
constexpr const char* kRepresentPath = "/api/game/user/represent_character";

class CharacterGrowthTest : public PartyServerTest {
protected:
    void SetUp() override {
        PartyServerTest::SetUp();
        screen = &Make<UIPanel_CharacterManagement>(kScreen);
        // The costume test reads the bought item from this popup, so it has to exist before a
        // purchase succeeds.
        reward = &Make<UIPopup_Reward>("GUI/Prefabs/Popup_Reward.prefab");
    }

    /// The next request on `path` is answered with `code`.
    void Answer(const char* path, pt::PtResultCode code) {
        // Only the result code is set. Costs and new levels are not in the reply, so the changes
        // seen after a success are worked out on the client.
        pt::PtResponse reply;
        reply.set_code(code);
        server.ScriptOnce(path, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    /// The next artifact request is accepted with the outcome `rose`.
    void AnswerArtifact(bool rose) {
        // The code and the outcome are separate: SUCCEED with false is an accepted request whose
        // chance failed, and its costs are still taken.
        pt::PtBoolResp reply;
        reply.set_code(pt::SUCCEED);
        reply.set_value(rose);
        server.ScriptOnce(kArtifactPath, ScriptedReply::Bytes(reply.SerializeAsString()));
    }
    // The pointer leads to the player's own record, so a write through it is what the screen reads
    // at its next fill.
    std::shared_ptr<CharacterSettingData> Record(const std::string& id) { return User().Get_CharacterData(id); }
    // Selecting a tab is what fills it. To show a record changed under an open tab, tests select
    // another tab first and then come back.
    void Tab(const std::string& name) {
        screen->GetGameObject().Find("Tabs/Tab_" + name)->GetComponent<engine::Toggle>()->SetIsOn(true);
        PumpFrames(2);
    }
    // A missing button counts as off, so a true result proves both that the button exists and that
    // it can be pressed.
    static bool On(ButtonDirecting* button) { return button != nullptr && button->btn()->IsInteractable(); }
    // Looks at the whole chain of parents, so an active object under a hidden parent counts as
    // hidden.
    static bool Shows(engine::GameObject* object) { return object != nullptr && object->ActiveInHierarchy(); }
    template <class T>
    static bool Shows(const engine::Ref<T>& ref) {
        return ref.Get() != nullptr && ref->GetGameObject().ActiveInHierarchy();
    }
    // Fires the click event itself and does not look at whether the button is on; tests check that
    // separately with On. A failed assertion ends this helper, not the calling test.
    static void Click(ButtonDirecting* button) {
        ASSERT_NE(button, nullptr);
        button->btn()->onClick.Invoke();
    }
    bool Banner() const { return screen->obj_max.Get() != nullptr && screen->obj_max->ActiveSelf(); }
    // The result is dereferenced without a check, so the screen's prefab must contain the effect
    // popup.
    Popup_ReinforceEffect& Effect() {
        return *screen->GetGameObject().GetComponentInChildren<Popup_ReinforceEffect>(true);
    }
    // Visibility is judged by the canvas group's alpha, not by the object's active state.
    bool EffectShown() { return Effect().canvasGroup()->Alpha() > 0.0f; }
    // A running count of played one-shots. Tests note it before an action and compare afterwards,
    // so earlier sounds do not matter.
    std::size_t Sounds() const { return AudioFXManager::Instance()->Source().OneShotsPlayed().size(); }

    UIPanel_CharacterManagement* screen = nullptr;
    UIPopup_Reward* reward = nullptr;
};

// ---- The screen ---------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, TheArrowsWrapAtTheRosterEndsAndShownCharactersAreNoLongerNew) {
    User().characters.resize(3);  // Bramble, Cinder, Marigold
    ExpectError("marigold");      // the sample catalogue has no pictures of her
    // Showing a character takes its id off this list. Setting Marigold leaves Bramble, and the
    // arrow that wraps round to Bramble empties it.
    User().new_characters = {"hero_bramble", "hero_marigold"};
    screen->Set("hero_marigold");
    EXPECT_EQ(screen->curData->id, "hero_marigold");
    EXPECT_EQ(User().new_characters, (std::vector<std::string>{"hero_bramble"}));
    // Marigold is last of three, so next wraps to the first entry and previous wraps back to the
    // last.
    screen->OnClickNext();
    EXPECT_EQ(screen->curData->id, "hero_bramble");
    EXPECT_TRUE(User().new_characters.empty());
    screen->OnClickPrevious();
    EXPECT_EQ(screen->curData->id, "hero_marigold");
    EXPECT_EQ(screen->characterBasicInfo->curID, "hero_marigold");

    // A roster of one: both arrows show it again, the open tab refreshed.
    User().characters.resize(1);
    screen->Set("hero_bramble");
    Tab("Skill");
    // Written behind the open tab's back: the level text can reach 3, the stored 2 plus one, only
    // if an arrow refills the tab even though the character stays the same.
    Record("hero_bramble")->activeskill_level = 2;
    screen->OnClickNext();
    EXPECT_EQ(screen->curData->id, "hero_bramble");
    screen->OnClickPrevious();
    EXPECT_EQ(screen->curData->id, "hero_bramble");
    EXPECT_EQ(screen->skill->txt_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 3));

    ExpectError("hero_juniper is not owned");
    // An id the player does not own is refused with a logged error, and the character on screen
    // stays.
    screen->Set("hero_juniper");
    EXPECT_EQ(screen->curData->id, "hero_bramble");
}

TEST_F(CharacterGrowthTest, TheHeaderShowsAffinityPlusOneAndTheStatRowsTheirFormats) {
    screen->Set("hero_bramble");
    // Affinity is stored from 0 and shown from 1, so a fresh character reads as level 1.
    EXPECT_EQ(screen->characterBasicInfo->txt_affinity->text,
              engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 1));
    auto& detail = *screen->GetGameObject().GetComponentInChildren<Popup_CharacterStatDetail>(true);
    ASSERT_EQ(detail.items.size(), 8u);
    const CharacterSettingData& bramble = *Record("hero_bramble");
    using CharacterDatas::Stats;
    // Bramble's magic attack at rank 1 is not 0: row 1 is it.
    EXPECT_NE(bramble.Get_Stats(Stats::M_ATK, 1), 0.0f);
    EXPECT_EQ(detail.items[1]->stattype, Stats::M_ATK);
    // The eight rows fall into three formats: rows 0 to 3 are whole numbers with separators, rows
    // 4 and 5 use the per-second text, and rows 6 and 7 are percentages, checked through
    // FormatValue below.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(detail.items[k]->txt_value->text,
                  engine::Format("{0:N0}", bramble.Get_Stats(detail.items[k]->stattype, 1)));
    }
    for (std::size_t k = 4; k < 6; ++k) {
        EXPECT_EQ(detail.items[k]->txt_value->text,
                  engine::Format(Text("UI_Lobby/Stat_Second"), bramble.Get_Stats(detail.items[k]->stattype, 1)));
    }
    // A character without magic attack at rank 1 shows physical attack there; the table's value
    // is changed for the test and put back.
    auto& magic = const_cast<CharacterDatas::CharacterInfo*>(bramble.infodata())->statsinfo.M_ATK.value_base;
    const float kept = magic;
    magic = 0.0f;
    detail.SetStat(bramble);
    magic = kept;
    EXPECT_EQ(detail.items[1]->stattype, Stats::P_ATK);
    EXPECT_EQ(detail.items[1]->txt_value->text, engine::Format("{0:N0}", bramble.Get_Stats(Stats::P_ATK, 1)));
    // The decimal appears only when there is one: 15.5 keeps its tenth, while 150.0 is shown as
    // 150.
    EXPECT_EQ(CharacterStatPage::FormatValue(6, 15.5f), "15.5%");
    EXPECT_EQ(CharacterStatPage::FormatValue(7, 150.0f), "150%");
}

TEST_F(CharacterGrowthTest, TheRepresentativeButtonIsOffForTheRepresentativeAndARefusalChangesNothing) {
    User().represent_character.value("hero_bramble");
    screen->Set("hero_bramble");
    CharacterBasicInfo& header = *screen->characterBasicInfo;
    EXPECT_FALSE(On(header.btn_select.Get()));
    EXPECT_TRUE(header.image_select->ActiveSelf());

    screen->OnClickNext();  // Cinder
    EXPECT_TRUE(On(header.btn_select.Get()));
    EXPECT_FALSE(header.image_select->ActiveSelf());
    ExpectError("InvalidRequest");
    // The refusal must leave the old representative in place and the button on, so the same
    // character can be tried again. Its dialog is answered before the second attempt, whose own
    // dialog is read at the end.
    Answer(kRepresentPath, pt::InvalidRequest);
    header.OnClickRepresentButton();
    Settle();
    EXPECT_EQ(User().represent_character.ValueOrEmpty(), "hero_bramble");
    EXPECT_TRUE(On(header.btn_select.Get()));
    DialogReader::Answer(true);

    Answer(kRepresentPath, pt::SUCCEED);
    header.OnClickRepresentButton();
    Settle();
    EXPECT_EQ(User().represent_character.ValueOrEmpty(), "hero_cinder");
    // The header updates for the character already on screen: the button goes off and the mark
    // appears without another Set.
    EXPECT_FALSE(On(header.btn_select.Get()));
    EXPECT_TRUE(header.image_select->ActiveSelf());
    auto dialog = DialogReader::Read();
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->title, Text("MessageBox/TitleSuccessChanageRepresentCharacter"));
}

TEST_F(CharacterGrowthTest, TheClosetHidesBannerAndFrameAndLeavingItBringsBackTheFrameOnly) {
    Record("hero_bramble")->activeskill_level = 3;  // the skill's cap: the banner shows
    screen->Set("hero_bramble");
    // The banner is up directly after Set, with no tab selected by the test, so the closet below
    // has something to hide.
    EXPECT_TRUE(Banner());
    Tab("Closet");
    EXPECT_FALSE(Banner());
    EXPECT_FALSE(screen->baseFormPanel->ActiveSelf());
    Tab("Friendship");
    EXPECT_TRUE(screen->baseFormPanel->ActiveSelf());
}

TEST_F(CharacterGrowthTest, TheFormationsLongPressOpensTheSummaryOnItsStatPageAndItsArrowsStopAtTheListsEnds) {
    ExpectError("SkeletonData");  // the sample catalogue has the figures of two heroes only
    auto& panel = Make<UIPanel_Party>(kPartyPanel);
    panel.Open();
    PartySettingManager& formation = *panel.partySettingMng;
    ASSERT_GE(formation.sortlist.size(), 2u);
    // The ids are copied as strings, so the later comparisons do not depend on the list's entries.
    const std::string first = formation.sortlist.front()->id;
    const std::string last = formation.sortlist.back()->id;
    PartyMiniCardItem* card = Card(formation, first);
    ASSERT_NE(card, nullptr);
    formation.OnLongPressCard(card);
    PumpFrames(2);
    auto& summary = *panel.GetGameObject().GetComponentInChildren<UIPanel_CharacterSummaryInfo>(true);
    EXPECT_TRUE(summary.IsOpen());
    EXPECT_EQ(summary.curData->id, first);
    EXPECT_TRUE(summary.statinfo->IsOpen());
    // The skill page is opened on purpose: only then does finding the stat page after the next
    // arrow show that changing character resets the page.
    summary.toggle_skill->SetIsOn(true);
    PumpFrames(2);
    EXPECT_TRUE(summary.skillinfo->IsOpen());

    // This list does not wrap as the management screen's roster does: previous on the first entry
    // stays there.
    summary.OnClickPrevious();
    EXPECT_EQ(summary.curData->id, first);
    summary.OnClickNext();
    PumpFrames(16);
    EXPECT_EQ(summary.curData->id, formation.sortlist[1]->id);
    EXPECT_TRUE(summary.statinfo->IsOpen()) << "each character opens on the stat page";
    EXPECT_FALSE(summary.skillinfo->IsOpen());
    // From index 1 the last of n entries is n - 2 clicks away, so n clicks press the arrow twice
    // more at the end. With five entries, three clicks arrive and two must change nothing.
    for (std::size_t k = 0; k < formation.sortlist.size(); ++k) summary.OnClickNext();
    EXPECT_EQ(summary.curData->id, last);
}

// ---- Piece level --------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, PieceCostsShowHeldAgainstNeededAndTheLastPiecesRemoveTheEntry) {
    struct Case {
        std::optional<std::int64_t> held;
        const char* text;
        bool on;
    };
    // Ten of ten is exactly enough and turns the button on, nine is one short, and no entry at all
    // is shown as 0. The colour of the held number changes together with the button.
    const Case cases[] = {
        {10, "<color=#FFBE46>10</color>/10", true},
        {9, "<color=#FF685E>9</color>/10", false},
        {std::nullopt, "<color=#FF685E>0</color>/10", false},
    };
    screen->Set("hero_bramble");  // grade 1, level 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Erased first so that the case without a value really has no entry, rather than one left
        // from the case before.
        User().characterPieces.erase("hero_bramble");
        if (c.held) User().characterPieces["hero_bramble"] = *c.held;
        Tab("Skill");
        Tab("Stat");
        CharacterStat& stat = *screen->stat;
        EXPECT_EQ(stat.text_pieces->text, c.text);
        EXPECT_EQ(On(stat.button_Levelup.Get()), c.on);
        // Piece levels are shown as stored, so level 0 reads 0, unlike skill and affinity, which
        // are shown one higher.
        EXPECT_EQ(stat.text_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 0));
    }
    const std::size_t sounds = Sounds();
    Answer(kPiecePath, pt::SUCCEED);
    Click(screen->stat->button_Levelup.Get());
    Settle();
    PumpFrames(1);
    EXPECT_EQ(Record("hero_bramble")->characterpiece_level, 1);
    EXPECT_FALSE(User().characterPieces.contains("hero_bramble"));
    EXPECT_TRUE(EffectShown());
    EXPECT_TRUE(Effect().fx_puzzle->IsPlaying());
    EXPECT_EQ(Sounds(), sounds + 1);
}

TEST_F(CharacterGrowthTest, ThePuzzleBoardAndTheCapAndALevelWithoutACostRow) {
    auto bramble = Record("hero_bramble");
    bramble->characterpiece_level = 5;
    User().characterPieces["hero_bramble"] = 1000;
    screen->Set("hero_bramble");
    Tab("Stat");
    CharacterStat& stat = *screen->stat;
    ASSERT_EQ(stat.img_puzzle.size(), 5u);
    Answer(kPiecePath, pt::SUCCEED);
    Click(stat.button_Levelup.Get());
    Settle();
    // Level 6 on a board of five: every piece shown, the first in colour.
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(stat.img_puzzle[k]->GetGameObject().ActiveSelf()) << k;
        // A piece in colour is one whose material is empty. At level 6 the first round of five is
        // complete and 6 - 5 = 1 piece counts towards the next, so just index 0 has no material.
        EXPECT_EQ(stat.img_puzzle[k]->material.empty(), k == 0) << k;
    }
    for (int cap : {10, 12}) {  // a level above the cap counts as it
        bramble->characterpiece_level = cap;
        Tab("Skill");
        Tab("Stat");
        EXPECT_FALSE(stat.obj_detail->ActiveSelf()) << cap;
        EXPECT_TRUE(Banner()) << cap;
    }
    // Going back below the cap shows that the banner is decided anew at each fill and does not
    // stay once it has been shown.
    bramble->characterpiece_level = 3;
    Tab("Skill");
    Tab("Stat");
    EXPECT_FALSE(Banner()) << "below the cap again";

    // A level past the table's rows needs -1 pieces: the button stays on, a success takes none.
    bramble->characterpiece_level = 9;
    Tab("Skill");
    Tab("Stat");
    ASSERT_EQ(stat.requiredCount, 55);
    // The real row for level 9 asks for 55, so the missing-row value is written straight into the
    // tab after its fill. Refilling the tab before the press would overwrite it.
    stat.requiredCount = -1;
    Answer(kPiecePath, pt::SUCCEED);
    stat.OnClickLevelUp();
    Settle();
    EXPECT_EQ(bramble->characterpiece_level, 10);
    // The 35 pieces were the price of the first press, from level 5 to 6. The press with -1 must
    // neither take a piece nor give one back, which would make 966 instead of 965.
    EXPECT_EQ(User().Get_CharacterPieceQty("hero_bramble"), 1000 - 35);
}

// ---- Artifacts ----------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, AnArtifactIsMadeThenEnhancedGuaranteedOrByChance) {
    // The seals and the gold match the price of making the artifact exactly, so both reach 0. The
    // stones are for the enhancements that follow.
    User().artifactseal.value(5);
    User().gold.value(1000);
    User().enhancestone.value(4);
    User().highenhancestone.value(2);
    screen->Set("hero_bramble");
    Tab("Artifact");
    CharacterArtifact& tab = *screen->artifact;
    EXPECT_TRUE(Shows(tab.btn_Make));
    EXPECT_FALSE(Shows(tab.btn_Reinforce));
    EXPECT_FALSE(Shows(tab.toggle_fixenhance));
    EXPECT_EQ(tab.text_probability->text, "100%");
    EXPECT_EQ(tab.text_typename1->text, Text("WealthName/ArtifactSeal"));
    EXPECT_EQ(tab.text_type1->text, "<color=#FFBE46>5</color>/5");
    EXPECT_EQ(tab.text_type2->text, "<color=#FFBE46>1,000</color>/1,000");
    EXPECT_EQ(tab.itemicon->img_icon->material, tab.grayscale);
    EXPECT_TRUE(tab.itemicon->txt_qty->text.empty()) << "an artifact not made shows no level";
    EXPECT_TRUE(On(tab.btn_Make.Get()));

    // Making and enhancing go to the same path, so the requests are told apart by their order:
    // index 0 is the making, 1 the chance try and 2 the guaranteed one.
    AnswerArtifact(true);
    Click(tab.btn_Make.Get());
    Settle();
    pt::PtEnhanceArtifact sent;
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kArtifactPath).at(0).body));
    EXPECT_EQ(sent.enhancetype(), 0);
    EXPECT_EQ(sent.slot(), 0);
    // Level 0 already means a made artifact, so making one puts 0 in the slot, and the first
    // enhancement aims at the step after it.
    EXPECT_EQ(Record("hero_bramble")->artifactinfo[0], 0);
    EXPECT_EQ(User().artifactseal.value(), 0);
    EXPECT_EQ(User().gold.value(), 0);
    EXPECT_FALSE(Shows(tab.btn_Make));
    EXPECT_TRUE(Shows(tab.btn_Reinforce));
    EXPECT_TRUE(Shows(tab.toggle_fixenhance));
    EXPECT_EQ(tab.text_typename1->text, Text("WealthName/EnhanceStone"));
    EXPECT_EQ(tab.text_probability->text, "80%");
    // Enough stones and no gold: the button is on.
    EXPECT_TRUE(On(tab.btn_Reinforce.Get()));
    EXPECT_EQ(tab.text_type1->text, "<color=#FFBE46>4</color>/2");

    // The toggle reads the same step's other list.
    tab.toggle_fixenhance->SetIsOn(true);
    PumpFrames(1);
    EXPECT_EQ(tab.text_probability->text, "100%");
    EXPECT_EQ(tab.text_type1->text, "<color=#FFBE46>4</color>/4");
    EXPECT_EQ(tab.text_reinforceGold->text, "500");
    // Switched back because the toggle decides which price is taken and which type is sent: off
    // sends 1 for a chance try, on sends 0.
    tab.toggle_fixenhance->SetIsOn(false);
    PumpFrames(1);

    // A failed chance: every amount taken, gold too, the level kept, the failure's effect alone.
    Effect().ImmediateltyClose();
    const std::size_t sounds = Sounds();
    AnswerArtifact(false);
    Click(tab.btn_Reinforce.Get());
    Settle();
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kArtifactPath).at(1).body));
    EXPECT_EQ(sent.enhancetype(), 1);
    EXPECT_EQ(Record("hero_bramble")->artifactinfo[0], 0);
    // The chance price of this step is 2 stones, 1 high stone and 250 gold: 4 - 2 = 2, 2 - 1 = 1
    // and 0 - 250 = -250.
    EXPECT_EQ(User().enhancestone.value(), 2);
    EXPECT_EQ(User().highenhancestone.value(), 1);
    EXPECT_EQ(User().gold.value(), -250);
    EXPECT_TRUE(EffectShown());
    EXPECT_TRUE(Effect().fx_fail->IsPlaying());
    EXPECT_FALSE(Effect().fx_success->IsPlaying());
    // A failed chance shows its effect silently, so the count stays where it was, while successful
    // enhancements in the piece and skill tests add one sound.
    EXPECT_EQ(Sounds(), sounds);

    // Guaranteed is type 0; at the cap the detail hides and the banner shows.
    tab.toggle_fixenhance->SetIsOn(true);
    PumpFrames(1);
    AnswerArtifact(true);
    Click(tab.btn_Reinforce.Get());
    Settle();
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kArtifactPath).at(2).body));
    EXPECT_EQ(sent.enhancetype(), 0);
    // The cap is set by hand instead of enhancing through each level, and RefreshInfo is called
    // directly to fill the open tab again.
    Record("hero_bramble")->artifactinfo[0] = 5;
    tab.RefreshInfo();
    EXPECT_FALSE(tab.obj_detail->ActiveSelf());
    EXPECT_TRUE(Banner());
}

TEST_F(CharacterGrowthTest, AnArtifactStepsChanceShowsItsTenthsAndAMissingCostShowsZeroAndNoGold) {
    Record("hero_bramble")->artifactinfo[0] = 0;
    User().enhancestone.value(12);
    screen->Set("hero_bramble");
    Tab("Artifact");
    CharacterArtifact& tab = *screen->artifact;
    // The chance list of the step after level 0, emptied for the test and put back.
    auto& step = const_cast<CharacterDatas::ArtifactGradeInfo&>(
        Record("hero_bramble")->infodata()->Get_ArtifactInfo(0)->gradeinfo[1]);
    std::vector<CharacterDatas::MaterialInfo> kept;
    // Swapping with an empty vector empties the list without copying it, and the second swap
    // restores it. The refresh must run between the two; the checks then read texts the tab has
    // already written.
    kept.swap(step.prob_materials);
    const float probability = step.probability;
    step.probability = 0.355f;
    // One logged error is announced for each material the list lacks and one for the missing
    // costs, all before the refresh that raises them.
    ExpectError("lists no EnhanceStone");
    ExpectError("lists no HighEnhanceStone");
    ExpectError("has no costs");
    tab.RefreshInfo();
    kept.swap(step.prob_materials);
    step.probability = probability;
    // 0.355 times 100 keeps its tenth and shows 35.5%. A material without a cost counts as needing
    // 0, so 12 held against 0 gets the colour for enough, while the gold text is left empty.
    EXPECT_EQ(tab.text_probability->text, "35.5%");
    EXPECT_EQ(tab.text_type1->text, "<color=#FFBE46>12</color>/0");
    EXPECT_TRUE(tab.text_reinforceGold->text.empty());
}

// ---- Skill --------------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, TheSkillCostsItsLevelsPriceAndStopsAtTheLastIndex) {
    auto cinder = Record("hero_cinder");  // his skill's damage grows with its level: so does his power
    // The stored level counts from 0 while the text counts from 1, so 0 reads as level 1 here and
    // 1 reads as level 2 after the enhancement.
    cinder->activeskill_level = 0;
    User().gold.value(1000);
    screen->Set("hero_cinder");
    CharacterSkill& tab = *screen->skill;
    EXPECT_EQ(tab.txt_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 1));
    EXPECT_EQ(tab.txt_upgradeprice->text, "1,000");
    EXPECT_TRUE(On(tab.btn_reinforce.Get()));
    // One gold less than the price of 1,000 turns the button off; the exact price is enough.
    // OnClickActiveSkill is used here to fill the tab again after the wallet has changed.
    User().gold.value(999);
    tab.OnClickActiveSkill();
    EXPECT_FALSE(On(tab.btn_reinforce.Get()));

    User().gold.value(1000);
    tab.OnClickActiveSkill();
    // The power text is kept from before the request. Later it must differ from this and also
    // equal a fresh calculation, so neither a stale header nor a wrongly updated one passes.
    const std::string power = screen->characterBasicInfo->txt_overall->text;
    const std::size_t sounds = Sounds();
    Answer(kSkillPath, pt::SUCCEED);
    Click(tab.btn_reinforce.Get());
    Settle();
    PumpFrames(1);
    EXPECT_EQ(Sounds(), sounds + 1);
    pt::PtEnhanceSkill sent;
    ASSERT_TRUE(sent.ParseFromString(server.Requests(kSkillPath).at(0).body));
    // The request names the level to reach, not the current one: from stored level 0 it sends 1.
    EXPECT_EQ(sent.targetlevel(), 1);
    EXPECT_EQ(User().gold.value(), 0);
    EXPECT_EQ(cinder->activeskill_level, 1);
    EXPECT_EQ(tab.txt_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 2));
    EXPECT_EQ(tab.txt_upgradeprice->text, "2,000");
    EXPECT_NE(screen->characterBasicInfo->txt_overall->text, power);
    EXPECT_EQ(screen->characterBasicInfo->txt_overall->text,
              engine::NumberFormat::Format(cinder->Calc_Overall(1), "N0"));
    EXPECT_TRUE(EffectShown());
    EXPECT_TRUE(Effect().fx_success->IsPlaying());

    // A refusal changes nothing.
    User().gold.value(5000);
    ExpectError("NotEnoughWealth");
    Answer(kSkillPath, pt::NotEnoughWealth);
    Click(tab.btn_reinforce.Get());
    Settle();
    DialogReader::Answer(true);
    EXPECT_EQ(User().gold.value(), 5000);
    EXPECT_EQ(cinder->activeskill_level, 1);

    cinder->activeskill_level = 3;
    tab.OnClickActiveSkill();
    EXPECT_FALSE(tab.obj_detail->ActiveSelf());
    EXPECT_TRUE(Banner());
}

// ---- Affinity -----------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, GiftsShortOfOneAreRedAndASuccessTakesThemAll) {
    auto bramble = Record("hero_bramble");
    bramble->affinity_level = 2;  // gift_book: 3 books and 2 flowers
    // Three of three books are enough and one of two flowers is not. A single short gift is enough
    // to keep the button off.
    User().materialitems["mat_book"] = 3;
    User().materialitems["mat_flower"] = 1;
    screen->Set("hero_bramble");
    Tab("Friendship");
    CharacterAffinity& tab = *screen->affinity;
    ASSERT_GE(tab.giftItems.size(), 2u);
    EXPECT_EQ(tab.text_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 3));
    EXPECT_TRUE(tab.giftItems[0]->full);
    EXPECT_FALSE(tab.giftItems[1]->full);
    EXPECT_EQ(tab.giftItems[1]->text_ownQty->text, "<color=#FF685E>1</color>/2");
    EXPECT_FALSE(On(tab.btn_affinityup.Get()));
    // This step needs two gifts, so the slots from index 2 onwards must be hidden.
    for (std::size_t k = 2; k < tab.giftItems.size(); ++k) EXPECT_FALSE(Shows(tab.giftItems[k])) << k;

    User().materialitems["mat_flower"] = 2;
    Tab("Skill");
    Tab("Friendship");
    EXPECT_TRUE(On(tab.btn_affinityup.Get()));
    Answer(kAffinityPath, pt::SUCCEED);
    Click(tab.btn_affinityup.Get());
    Settle();
    EXPECT_EQ(bramble->affinity_level, 3);
    // Gifts used up completely lose their entry instead of staying at 0: 3 - 3 books and 2 - 2
    // flowers.
    EXPECT_FALSE(User().materialitems.contains("mat_book"));
    EXPECT_FALSE(User().materialitems.contains("mat_flower"));
    EXPECT_EQ(tab.text_level->text, engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 4));
    EXPECT_EQ(screen->characterBasicInfo->txt_affinity->text,
              engine::Format(Text("UI_Lobby/Level_CharacterManagement"), 4));

    // Set past the steps by hand: with no next gift list to show, the materials are hidden and the
    // banner takes their place.
    bramble->affinity_level = 5;  // past the last step
    Tab("Skill");
    Tab("Friendship");
    EXPECT_FALSE(tab.obj_materials->ActiveSelf());
    EXPECT_TRUE(Banner());
}

TEST_F(CharacterGrowthTest, AGiftWithoutAMaterialRowShowsItsOwnCountsAndACharacterWithoutStepsItsCap) {
    auto bramble = Record("hero_bramble");
    auto& gifts = const_cast<CharacterDatas::CharacterInfo*>(bramble->infodata())->giftinfo;
    // The short flower makes the slot start as not full. When the slot later reads full with 1 of
    // 1, that state must come from the new fill and not from the one before.
    User().materialitems["mat_flower"] = 0;  // step 0's flower, short
    screen->Set("hero_bramble");
    Tab("Friendship");
    CharacterAffinity& tab = *screen->affinity;
    EXPECT_FALSE(tab.giftItems[0]->full);

    // Step 0's material names no row (changed for the test and put back): the slot shows its own
    // counts and state, no picture.
    const std::string kept = gifts[0].materials[0].Id;
    // The id is changed in the loaded table, which the next fill reads. It goes back as soon as
    // the tab has been filled, since the slot keeps what it was given.
    gifts[0].materials[0].Id = "mat_gone";
    User().materialitems["mat_gone"] = 1;
    ExpectError("no material data mat_gone");
    Tab("Skill");
    Tab("Friendship");
    gifts[0].materials[0].Id = kept;
    EXPECT_TRUE(tab.giftItems[0]->full);
    EXPECT_EQ(tab.giftItems[0]->text_ownQty->text, "<color=#FFBE46>1</color>/1");
    EXPECT_EQ(tab.giftItems[0]->image_icon->sprite, nullptr);
    // The missing row costs the slot its picture but not its count, so one held of one needed
    // still allows the request.
    EXPECT_TRUE(On(tab.btn_affinityup.Get()));

    // No gift steps at all: the cap, without an icon.
    std::vector<CharacterDatas::GiftInfo> steps;
    // The swap leaves the character without gift steps during one fill. That must be handled as
    // the cap, although the stored level has not moved.
    steps.swap(gifts);
    Tab("Skill");
    Tab("Friendship");
    steps.swap(gifts);
    EXPECT_TRUE(Banner());
    EXPECT_FALSE(tab.obj_materials->ActiveSelf());
    EXPECT_EQ(tab.image_affinityIcon->sprite, nullptr);
}

// ---- Costumes -----------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, TheClosetOpensOnTheWornCardBuysAtTheExactPriceAndWearsWhatIsOwned) {
    User().ownedcharactercostumes = {"cos_cinder_basic"};
    User().diamond.value(1200);  // the festival costume's price
    auto cinder = Record("hero_cinder");
    cinder->cur_costume = "cos_cinder_basic";
    screen->Set("hero_cinder");
    Tab("Closet");
    // Gives the turn of the worn card time to finish, since the scale checked below is its end
    // position.
    PumpFrames(16);
    CharacterCostume& closet = *screen->costume;
    EXPECT_EQ(closet.text_userTicketCount->text, "0");
    // Written with the tab open and read without another fill, so the counter has to listen to the
    // wallet itself.
    User().costumeticket.value(1234);  // the wallet counters follow the wallet
    EXPECT_EQ(closet.text_userTicketCount->text, "1,234");
    ASSERT_NE(closet.curitem.Get(), nullptr);
    EXPECT_EQ(closet.curitem->data->Id(), "cos_cinder_basic");
    EXPECT_EQ(closet.curitem->image_back->GetGameObject().GetTransform().LocalScale().x, 1.0f) << "turned";
    // The worn costume can be neither bought nor put on again, so the mark replaces the button.
    EXPECT_TRUE(closet.onwear->ActiveSelf());
    EXPECT_FALSE(closet.button->GetGameObject().ActiveSelf());

    CostumeItem* festival = nullptr;
    // The grid is asked only for the cards it currently shows, so the search runs over those, and
    // the assertion after it stops the test if the festival card is not among them.
    for (int index : closet.gridview->ShownIndices()) {
        auto* card = closet.gridview->ShownItem(index)->GetComponent<CostumeItem>();
        if (card->data->Id() == "cos_cinder_festival") festival = card;
    }
    ASSERT_NE(festival, nullptr);
    EXPECT_TRUE(festival->image_lock->ActiveSelf());
    EXPECT_EQ(festival->priceTag->text_price->text, "1,200");
    ASSERT_NE(festival->priceTag->image_currency->sprite, nullptr);
    EXPECT_EQ(festival->priceTag->image_currency->sprite->name, "costume_goods_diamond_small");
    festival->OnClickCard();
    EXPECT_TRUE(On(closet.button.Get()));
    // One diamond below the price must turn the button off. Clearing curitem makes the same card
    // count as newly chosen, so the button is worked out again with the changed wallet.
    User().diamond.value(1199);
    closet.curitem = nullptr;
    festival->OnClickCard();
    EXPECT_FALSE(On(closet.button.Get()));

    User().diamond.value(1200);
    closet.curitem = nullptr;
    festival->OnClickCard();
    Click(closet.button.Get());
    auto& popup = *screen->GetGameObject().GetComponentInChildren<UIPopup_Costume>(true);
    EXPECT_EQ(popup.text_count->text, "<color=#FFBE46>1,200</color>/1,200");
    popup.Close();
    PumpFrames(16);
    EXPECT_EQ(server.RequestCount(kBuyPath), 0u) << "closing the popup sends nothing";

    Click(closet.button.Get());
    // The purchase is sent by the popup's own button, not by the closet's, so scripting the reply
    // after the popup has opened is early enough.
    Answer(kBuyPath, pt::SUCCEED);
    popup.OnButtonBuy();
    Settle();
    // The price equals the wallet, 1,200 - 1,200 = 0. The card unlocks in place, and the button's
    // text changes to wearing for the costume now owned.
    EXPECT_EQ(User().diamond.value(), 0);
    EXPECT_FALSE(festival->image_lock->ActiveSelf());
    ASSERT_EQ(reward->items.size(), 1u);
    EXPECT_EQ(reward->items[0].item.type, GoodsInfo::GoodsType::Costume);
    EXPECT_EQ(reward->items[0].item.id, "cos_cinder_festival");
    EXPECT_EQ(closet.text_btn->text, Text("UI_Lobby/WearCostume_Btn"));

    // The old card is remembered before the request, because wearitem is expected to name the
    // festival card once the change succeeds.
    CostumeItem* basic = closet.wearitem.Get();
    ASSERT_NE(basic, nullptr);
    Answer(kWearPath, pt::SUCCEED);
    Click(closet.button.Get());
    Settle();
    EXPECT_EQ(cinder->cur_costume, "cos_cinder_festival");
    EXPECT_TRUE(festival->wear);
    EXPECT_FALSE(basic->wear) << "the mark moves";
    EXPECT_TRUE(closet.onwear->ActiveSelf());

    // Previews end with the worn skin.
    closet.characterSpine->ChangeSkin("Basic");
    EXPECT_EQ(closet.characterSpine->spine->State().Skin(), "Star1");
    Tab("Skill");
    EXPECT_EQ(closet.characterSpine->spine->State().Skin(), "Festival");
}

// ---- The effect ---------------------------------------------------------------------------------

TEST_F(CharacterGrowthTest, TheEffectGoesAfterASecondOrAtATapWithNoTimedCloseAfter) {
    screen->Set("hero_bramble");
    Popup_ReinforceEffect& effect = Effect();
    screen->PlayEffect({0, 0, 0}, true, false);
    EXPECT_TRUE(EffectShown());
    // With 16 frames to half a second, a full second takes about 32: at 31 frames the effect is
    // still up, and two frames later it must be gone.
    PumpFrames(31);
    EXPECT_TRUE(EffectShown());
    PumpFrames(2);
    EXPECT_FALSE(EffectShown());

    screen->PlayEffect({0, 0, 0}, true, false);
    PumpFrames(16);  // half a second
    engine::PointerEvent tap;
    tap.type = engine::PointerEventType::Click;
    effect.OnPointerEvent(tap);
    EXPECT_FALSE(EffectShown());
    screen->PlayEffect({0, 0, 0}, false, false);
    // By now 16 + 20 = 36 frames have passed since the tapped effect began, beyond its one-second
    // close, but only 20 since this one. It is still visible only if the tap also cancelled the
    // pending close.
    PumpFrames(20);  // past the tapped one's close, before this one's
    EXPECT_TRUE(EffectShown());
}

}  // namespace
}  // namespace plumvale::test
