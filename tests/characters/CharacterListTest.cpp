// The character list: the count, the opening order and filter, the staggered fade-in, sorting
// within a filter, the new marks, taps and a roster id without a definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharacterListItem.h"
#include "characters/JobTribeToggle.h"
#include "characters/UIPanel_CharacterList.h"
#include "characters/UIPanel_CharacterManagement.h"
#include "characters/UIPanel_Party.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "tests/characters/PartyFixture.h"

namespace plumvale::test {
namespace {

// Drives the character list through its own handlers and reads the outcome from the cards its grid
// shows. Set-up makes the list, the management screen and the party panel and links the list to
// the other two, so a tap or a button press can be followed into them. Expected order comes from
// the player state's own sort, shown order from the card components. The fade is checked by
// stepping frames of a fixed length and noting when a card's alpha first leaves zero.
class CharacterListTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        list = &Make<UIPanel_CharacterList>("GUI/Prefabs/Character/UIPanel_CharacterList.prefab");
        screen = &Make<UIPanel_CharacterManagement>("GUI/Prefabs/Character/UIPanel_CharacterManagement.prefab");
        party = &Make<UIPanel_Party>(kPartyPanel);
        // The three panels come from separate prefabs, so the list's links to the other two are
        // set by hand before a test opens it.
        list->ui_characterManagement = screen;
        list->uIPanel_Party = party;
        Step();
    }

    /// The shown cards' ids in grid order.
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (int index : list->loopGridView->ShownIndices()) {
            auto* card = list->loopGridView->ShownItem(index)->GetComponent<CharacterListItem>();
            ids.push_back(card->id);
        }
        return ids;
    }
    CharacterListItem& CardAt(int index) {
        return *list->loopGridView->ShownItem(index)->GetComponent<CharacterListItem>();
    }
    // The fade works on the card's CanvasGroup: 0 means it has not begun to show, 1 that it has
    // finished.
    float Alpha(int index) { return CardAt(index).GetComponent<engine::CanvasGroup>()->Alpha(); }

    /// Seconds from now until each of the first `count` cards starts to show, stepping 1/64 s.
    std::vector<double> FadeStarts(int count) {
        // 1/64 is exact in binary, so frame / 64.0 carries no rounding error into the timing
        // checks.
        SetFrameStep(1.0 / 64.0);
        // -1 marks a card that has not started. One that never shows keeps it and then fails the
        // lower bound in the caller.
        std::vector<double> starts(static_cast<std::size_t>(count), -1.0);
        // 64 frames make one second, well past the last of eight cards, which is due at 0.15 +
        // 0.05 * 7 = 0.5 s.
        for (int frame = 1; frame <= 64; ++frame) {
            Step();
            for (int k = 0; k < count; ++k) {
                if (starts[static_cast<std::size_t>(k)] < 0.0 && Alpha(k) > 0.0f) {
                    starts[static_cast<std::size_t>(k)] = frame / 64.0;
                }
            }
        }
        return starts;
    }
    // Works the popup in a player's order: open, check the all toggle, check the job's toggle,
    // confirm. A name that matches no toggle leaves the all toggle as the last one checked.
    void Filter(const std::string& job) {
        list->OnClickFilterButton();
        JobTribeToggleGroup& jobs = *list->popup_filtering->jobfilter;
        jobs.toggle_all->Check();
        for (const auto& toggle : jobs.toggles) {
            if (jobs.NameOf(*toggle) == job) toggle->Check();
        }
        list->popup_filtering->OnClickConfirm();
    }
    // An empty job means no filter and skips the definition lookup. With a job given, each roster
    // id needs a definition, because the result is dereferenced.
    static std::vector<std::string> Expected(CharacterSortType sort, const std::string& job) {
        std::vector<std::string> ids;
        for (const auto& record : User().SortCharacterDatas(sort)) {
            if (job.empty() || GameDataManager::Instance()->Get_CharacterInfo(record->id)->job == job)
                ids.push_back(record->id);
        }
        return ids;
    }

    UIPanel_CharacterList* list = nullptr;
    UIPanel_CharacterManagement* screen = nullptr;
    UIPanel_Party* party = nullptr;
};

TEST_F(CharacterListTest, OpeningCountsSortsByCombatPowerAndStaggersTheFirstCards) {
    // Sorting by grade beforehand means the combat-power order checked below has to come from
    // opening the list.
    User().SortCharacterDatas(CharacterSortType::Grade);
    list->Open();
    EXPECT_EQ(list->txt_qty->text, engine::Format(Text("UI_Lobby/CharacterQty"), 10, 13));
    EXPECT_EQ(list->txt_sort->text, Text("UI_Lobby/Overall"));
    EXPECT_EQ(ShownIds(), Expected(CharacterSortType::Overall, ""));
    EXPECT_TRUE(list->popup_filtering->jobfilter->toggle_all->isOn);

    // firstShownItemCount 8: card k starts 0.15 + 0.05 k s after it is drawn; cards 8 and 9 show at once.
    EXPECT_EQ(list->firstShownItemCount, 8);
    EXPECT_EQ(Alpha(8), 1.0f);
    EXPECT_EQ(Alpha(9), 1.0f);
    const std::vector<double> starts = FadeStarts(8);
    for (int k = 0; k < 8; ++k) {
        const double due = 0.15 + 0.05 * k;
        // Each start must fall in the first frame after its due time. Card 0 is due at 0.15 s and
        // starts at frame 10 (0.15625 s); card 7 is due at 0.5 s, which is frame 32 exactly, so it
        // starts at frame 33.
        EXPECT_GT(starts[static_cast<std::size_t>(k)], due) << "card " << k;
        EXPECT_LE(starts[static_cast<std::size_t>(k)], due + 1.0 / 64.0 + 1e-6) << "card " << k;
    }
}

TEST_F(CharacterListTest, ASortScrollsUpReplaysTheFadeAndKeepsTheFilterUntilTheNextOpening) {
    for (const char* id : {"hero_juniper", "hero_sorrel", "hero_thistle"}) Own(id);  // four rows: one to scroll
    list->Open();
    // Lets the opening fade finish, so that an alpha of 0 after the sort can only mean a restart.
    StepFor(1.0);
    list->loopGridView->SetScrollOffset(200.0f);
    ASSERT_GT(list->loopGridView->ScrollOffset(), 0.0f);
    list->OnSelectSortType(CharacterSortType::PATK);
    EXPECT_EQ(list->loopGridView->ScrollOffset(), 0.0f);
    EXPECT_EQ(Alpha(0), 0.0f) << "the fade-in plays again";
    StepFor(1.0);

    Filter("Healer");
    EXPECT_EQ(ShownIds(), Expected(CharacterSortType::PATK, "Healer"));
    list->OnSelectSortType(CharacterSortType::Grade);
    EXPECT_EQ(ShownIds(), Expected(CharacterSortType::Grade, "Healer"));
    // The two Healers are hero_clover and hero_willow. The count also keeps the comparison above
    // from passing on two empty lists.
    EXPECT_EQ(ShownIds().size(), 2u);
    EXPECT_EQ(list->txt_sort->text, Text("UI_Lobby/Grade"));
    EXPECT_EQ(Alpha(0), 0.0f) << "the fade-in plays again";
    StepFor(0.5);
    EXPECT_EQ(Alpha(0), 1.0f);

    // Opened again, the list is the whole roster by combat power.
    list->Close();
    StepFor(0.5);
    list->Open();
    EXPECT_EQ(ShownIds(), Expected(CharacterSortType::Overall, ""));
    EXPECT_EQ(list->txt_sort->text, Text("UI_Lobby/Overall"));
    EXPECT_TRUE(list->popup_filtering->jobfilter->toggle_all->isOn);
}

TEST_F(CharacterListTest, NewMarksTapsAndAnIdWithoutDefinition) {
    User().new_characters = {"hero_cinder", "hero_clover"};
    list->Open();
    for (int index : list->loopGridView->ShownIndices()) {
        CharacterListItem& card = CardAt(index);
        // Checks both directions: the two listed heroes carry the mark and the other shown cards
        // do not.
        const bool fresh = card.id == "hero_cinder" || card.id == "hero_clover";
        EXPECT_EQ(card.img_alram->ActiveSelf(), fresh) << card.id;
    }
    const std::vector<std::string> shown = ShownIds();
    // The position in ShownIds serves as the grid index, which holds while the first shown card
    // has index 0, as it does just after opening.
    const int cinder = static_cast<int>(std::find(shown.begin(), shown.end(), "hero_cinder") - shown.begin());
    CardAt(cinder).OnClick();
    ASSERT_NE(screen->curData, nullptr);
    EXPECT_EQ(screen->curData->id, "hero_cinder");
    list->OnClickPartyButton();
    // No frame is stepped after the press, so either sign of an opening panel is accepted.
    EXPECT_TRUE(party->IsOpen() || party->canvasGroup()->blocksRaycasts);

    Own("hero_nobody");
    CharacterListItem& card = CardAt(0);
    // Set is called directly on a card already in use. The failure is logged, yet the card still
    // takes the new id.
    card.Set("hero_nobody", nullptr, true);
    EXPECT_TRUE(Logs().Contains("CharacterListItem Failed Set : hero_nobody"));
    EXPECT_EQ(card.id, "hero_nobody");
}

}  // namespace
}  // namespace plumvale::test
