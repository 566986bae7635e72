// The encyclopedia: the lobby's order, greys and switch, the back button, and the unlocks of the
// voice lines, stories and album by ownership, affinity and costumes; the motion tab.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "characters/UIPanel_Encyclopedia.h"
#include "engine/core/Engine.h"
#include "gamedata/tables/GameDataManager.h"
#include "tests/characters/PartyFixture.h"
#include "ui/UIPanel.h"

namespace plumvale::test {
namespace {

// Works the encyclopedia panel from its lobby grid into a hero's details and back, checking which
// content is unlocked. Set-up opens the panel once; a test then changes the player's records,
// picks a hero and switches to the tab it wants to read. The order matters: unlocks are checked
// after the hero is opened again, so a change to ownership, affinity or costumes comes before
// Reopen, and Tab comes after it. The helpers read active game objects and item lists, so the
// checks follow what the panel shows.
class EncyclopediaTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        // Declared before the panel is made, so the message is already expected whenever loading
        // logs it.
        ExpectError("No asset for key");  // the sample catalogue has no rank illustrations
        panel = &Make<UIPanel_Encyclopedia>("GUI/Prefabs/Encyclopedia/UIPanel_Encyclopedia.prefab");
        Step();
        panel->Open();
        Step();
    }
    Encyclopedia_Lobby& Lobby() { return *panel->lobby; }
    Encyclopedia_Details& Details() { return *panel->details; }
    std::vector<ProfileCardItem*> Cards() {
        std::vector<ProfileCardItem*> cards;
        for (int index : Lobby().gridView->ShownIndices()) {
            cards.push_back(Lobby().gridView->ShownItem(index)->GetComponent<ProfileCardItem>());
        }
        return cards;
    }
    /// Opens the details of `id` from the all-heroes grid.
    void Pick(const std::string& id) {
        // The lobby takes a position in its characters list, so the id is first turned into that
        // index.
        for (std::size_t k = 0; k < Lobby().characters.size(); ++k) {
            if (Lobby().characters[k]->id == id) {
                Lobby().ClickProfileCardWithIndex(static_cast<std::int32_t>(k));
                Step();
                return;
            }
        }
        // FAIL returns from this helper only; the calling test goes on with its next line.
        FAIL() << "no hero " << id;
    }
    // The pauses let the closing and opening run out between two picks. It is also called before
    // any details were opened, as in the first voice-line case, so CloseDetail has to cope with
    // that.
    void Reopen(const std::string& id) {
        panel->CloseDetail();
        StepFor(0.5);
        Pick(id);
        StepFor(0.5);
    }
    // Gives the indices of the active voice items, so a gap in the unlocked lines would show up as
    // a missing number.
    std::vector<int> OpenVoices() {
        std::vector<int> open;
        const auto& items = Details().profile->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->GetGameObject().ActiveSelf()) open.push_back(static_cast<int>(i));
        }
        return open;
    }
    // The end is included: Upto(2) gives 0, 1, 2.
    static std::vector<int> Upto(int last) {
        std::vector<int> all;
        for (int i = 0; i <= last; ++i) all.push_back(i);
        return all;
    }
    void Tab(const std::string& name) {
        // Switches through the tab's own toggle, so the panel's handler runs as it does for a tap.
        // The name completes the object's name, as in Tab_Album.
        panel->GetGameObject().Find("Details/Tabs/Tab_" + name)->GetComponent<engine::Toggle>()->SetIsOn(true);
        Step();
    }

    UIPanel_Encyclopedia* panel = nullptr;
};

TEST_F(EncyclopediaTest, LobbyOrdersGreysSwitchesAndBacksOut) {
    std::vector<std::string> roster;
    for (const auto& record : User().characters) roster.push_back(record->id);
    EXPECT_EQ(roster,
              (std::vector<std::string>{"hero_cinder", "hero_ember", "hero_willow", "hero_hazel", "hero_marigold",
                                        "hero_quill", "hero_bramble", "hero_clover", "hero_fennel", "hero_nettle"}))
        << "grade descending, then id, in the player state itself";
    for (ProfileCardItem* card : Cards()) {
        // A card is grey exactly when the player has no record for its hero.
        EXPECT_EQ(card->IsGrey(), User().Get_CharacterData(std::string_view(card->curData->id)) == nullptr)
            << card->curData->id;
    }
    EXPECT_EQ(Cards().size(), 13u);
    // The button flips between two views. The first press leaves the 10 owned heroes of 13, the
    // second brings the other three back, and the label changes with each.
    Lobby().OnButtonClick();
    EXPECT_EQ(Lobby().text_btn->text, Text("UI_Lobby/OwnCard"));
    EXPECT_EQ(Cards().size(), 10u);
    Lobby().OnButtonClick();
    EXPECT_EQ(Lobby().text_btn->text, Text("UI_Lobby/ShowAll"));
    EXPECT_EQ(Cards().size(), 13u);

    Pick("hero_bramble");
    EXPECT_TRUE(Details().canvasGroup()->blocksRaycasts);
    // The back button goes one level at a time: the first press closes the details and leaves the
    // lobby and panel open, the second closes the panel.
    panel->button_back->onClick.Invoke();
    StepFor(0.5);
    EXPECT_FALSE(Details().IsOpen());
    EXPECT_TRUE(Lobby().IsOpen());
    EXPECT_TRUE(panel->IsOpen());
    panel->button_back->onClick.Invoke();
    StepFor(0.5);
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(EncyclopediaTest, VoiceLinesOpenWithOwnershipAndAffinity) {
    // This shared pointer keeps the record alive while the loop takes it out of the roster, so the
    // same record can be put back.
    auto bramble = User().Get_CharacterData(std::string_view("hero_bramble"));
    const struct {
        bool owned;
        int L;
        int last;
    } cases[] = {{false, 0, 2}, {true, 1, 2}, {true, 2, 3}, {true, 4, 5}, {true, 5, 5}, {true, 6, 6}, {true, 7, 7}};
    for (const auto& c : cases) {
        if (!c.owned) {
            std::erase(User().characters, bramble);
        } else if (User().Get_CharacterData(std::string_view("hero_bramble")) == nullptr) {
            // The record returns at the end of the roster, out of grade order. That does no harm
            // here, since Pick searches by id.
            User().characters.push_back(bramble);
        }
        bramble->affinity_level = c.L - 1;
        Reopen("hero_bramble");
        EXPECT_EQ(OpenVoices(), Upto(c.last)) << "owned " << c.owned << ", L " << c.L;
    }
}

TEST_F(EncyclopediaTest, FriendshipStoriesAndTheAlbumUnlock) {
    // The hero leaves the roster before the details open, so they are filled for a hero without a
    // record.
    std::erase(User().characters, User().Get_CharacterData(std::string_view("hero_cinder")));
    Pick("hero_cinder");  // no longer owned
    Tab("Friendship");
    EXPECT_TRUE(Details().friendship->lockItem->GetGameObject().ActiveSelf());
    // Without ownership no story is listed, and the lock names level 1, the first one to reach.
    EXPECT_EQ(Details().friendship->lockItem->level, 1);
    EXPECT_TRUE(Details().friendship->items.empty());
    Tab("Album");
    EXPECT_TRUE(Details().album->obj_empty->ActiveSelf());

    auto bramble = User().Get_CharacterData(std::string_view("hero_bramble"));
    // A stored affinity of 0 opens one story and locks the next at level 2; 2 opens three and
    // locks level 4. At 4 all five are open, and a lock of 0 here means that the lock item is
    // hidden.
    const struct {
        int affinity;
        std::size_t stories;
        int lock;
    } cases[] = {{0, 1, 2}, {2, 3, 4}, {4, 5, 0}};
    for (const auto& c : cases) {
        bramble->affinity_level = c.affinity;
        Reopen("hero_bramble");
        Tab("Friendship");
        EXPECT_EQ(Details().friendship->items.size(), c.stories) << c.affinity;
        EXPECT_EQ(Details().friendship->lockItem->GetGameObject().ActiveSelf(), c.lock != 0) << c.affinity;
        if (c.lock != 0) {
            EXPECT_EQ(Details().friendship->lockItem->level, c.lock);
        }
    }

    // Affinity goes back to 0 so that the album entry can come only from the costume added next.
    bramble->affinity_level = 0;
    User().ownedcharactercostumes.push_back("cos_bramble_summer");
    Reopen("hero_bramble");
    Tab("Album");
    ASSERT_EQ(Details().album->albumDatas.size(), 1u);
    EXPECT_EQ(Details().album->albumDatas[0].costume, "cos_bramble_summer");
    EXPECT_FALSE(Details().album->obj_empty->ActiveSelf());
}

TEST_F(EncyclopediaTest, AHeroWithoutARowReadsAsEmptyAndVoiceLinesBeyondTheItemsAreSkipped) {
    // Guards the premise: if the sample data gained a row for this hero, the checks below would
    // test something else.
    ASSERT_EQ(Data().Get_EncyclopediaInfo("hero_hazel"), nullptr);
    Pick("hero_hazel");  // owned
    EXPECT_TRUE(Logs().Contains("no encyclopedia data for hero_hazel"));
    EXPECT_TRUE(OpenVoices().empty());
    Tab("Friendship");
    EXPECT_TRUE(Details().friendship->items.empty());
    Tab("Album");
    EXPECT_TRUE(Details().album->albumDatas.empty());
    EXPECT_TRUE(Details().album->obj_empty->ActiveSelf());

    // Bramble's lines at L 7 on three voice items: those three open, the other lines skipped.
    User().Get_CharacterData(std::string_view("hero_bramble"))->affinity_level = 6;
    Details().profile->items.resize(3);
    Reopen("hero_bramble");
    EXPECT_EQ(OpenVoices(), Upto(2));
    EXPECT_TRUE(Logs().Contains("more voice lines than voice items for hero_bramble"));
}

TEST_F(EncyclopediaTest, MotionArrowsWalkTheRanksAndAHitReturnsToIdle) {
    Pick("hero_bramble");
    Tab("Motion");
    Encyclopedia_Motion& motion = *Details().motion;
    // Each step is added to the current rank and the result is held between 1 and 3. Step 0 shows
    // rank 1 as it stands; a further +1 at rank 3 or -1 at rank 1 changes nothing. The arrow that
    // would lead past an end is hidden.
    const struct {
        int step, rank;
        bool left, right;
    } walk[] = {{0, 1, false, true}, {1, 2, true, true},   {1, 3, true, false}, {1, 3, true, false},
                {-1, 2, true, true}, {-1, 1, false, true}, {-1, 1, false, true}};
    for (const auto& w : walk) {
        motion.SetRank(w.step);
        EXPECT_EQ(motion.curRank, w.rank);
        EXPECT_EQ(motion.btn_left->ActiveSelf(), w.left) << w.rank;
        EXPECT_EQ(motion.btn_right->ActiveSelf(), w.right) << w.rank;
        EXPECT_EQ(motion.spineUI->spine->State().Skin(), "Star" + std::to_string(w.rank));
    }
    StepFor(0.5);
    // A hit plays once without looping, and three seconds are enough for it to end and hand over
    // to the looping idle.
    motion.OnMotionValueChanged("Hit");
    const engine::SkeletonAnimation& state = motion.spineUI->spine->State();
    EXPECT_EQ(state.Current()->animation, "Hit");
    EXPECT_FALSE(state.Current()->loop);
    StepFor(3.0);
    EXPECT_EQ(state.Current()->animation, "Idle");
    EXPECT_TRUE(state.Current()->loop);
}

TEST_F(EncyclopediaTest, LeavingTheDetailsStopsTheNarration) {
    Pick("hero_bramble");
    Encyclopedia_Profile& profile = *Details().profile;
    profile.items[0]->OnClickPlayButton();
    // Stops the test here if nothing plays, since the last check would then pass without proving
    // anything.
    ASSERT_TRUE(profile.audioSource->IsPlaying());
    EXPECT_EQ(profile.audioSource->Clip().name, "AudioFiles/Voice/hero_bramble/Lobby_1.wav");
    panel->CloseDetail();
    // No frame runs after CloseDetail, so the sound has to stop within that call.
    EXPECT_FALSE(profile.audioSource->IsPlaying());
}

}  // namespace
}  // namespace plumvale::test
