// The roster's sort orders and the job and tribe filter, through the party panel's template.
#include <gtest/gtest.h>

#include "characters/JobTribeToggleGroup.h"
#include "characters/Popup_Filtering.h"
#include "tests/characters/PartyFixture.h"

namespace plumvale::test {
namespace {

// Runs the filter popup and the sort drop-down of a party panel's formation and checks the
// resulting list, the grid cards and the toggles. No server is started, as the work is done on the
// roster in memory. Filter edits take effect on confirm, whereas choosing a sort order acts at
// once and also reorders the player's own roster. Check flips a toggle, so the tests depend on
// knowing its state beforehand.
class SortFilterTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        formation = &Formation();
        filter = formation->popup_filtering.Get();
        ASSERT_NE(filter, nullptr);
        formation->Set(1, nullptr, false);
    }

    /// The toggle of that name in the group.
    static JobTribeToggle& Toggle(JobTribeToggleGroup& group, const std::string& name) {
        // Throws instead of returning null when no name matches, so callers can press the result
        // directly.
        for (const auto& ref : group.toggles) {
            if (ref.Get() != nullptr && group.NameOf(*ref) == name) return *ref;
        }
        throw std::runtime_error("no toggle " + name);
    }
    // Reads the toggles themselves, not checkedtypes or the all toggle, so those can be compared
    // with it separately.
    static bool AllChecked(const JobTribeToggleGroup& group) {
        for (const auto& ref : group.toggles) {
            if (!ref->isOn) return false;
        }
        return true;
    }

    PartySettingManager* formation = nullptr;
    Popup_Filtering* filter = nullptr;
};

TEST_F(SortFilterTest, KnightsThatAreElvesOrFairiesPassAndAnEmptyJobGroupChoosesEveryJob) {
    formation->OnClickFilter();
    JobTribeToggleGroup& jobs = *filter->jobfilter;
    JobTribeToggleGroup& tribes = *filter->tribefilter;
    jobs.toggle_all->Check();  // all off
    Toggle(jobs, "Knight").Check();
    tribes.toggle_all->Check();
    Toggle(tribes, "Elf").Check();
    Toggle(tribes, "Fairy").Check();
    filter->OnClickConfirm();
    // A hero must match a chosen job and a chosen tribe, while within one group either choice is
    // enough: Knight with Elf or Fairy leaves one of the ten.
    EXPECT_EQ(Ids(formation->sortlist), (std::vector<std::string>{"hero_bramble"}))
        << "hero_cinder (Dragon), hero_marigold (Ghost) and the Elf and Fairy healers are dropped";
    EXPECT_EQ(Card(*formation, "hero_cinder"), nullptr);
    EXPECT_NE(Card(*formation, "hero_bramble"), nullptr);

    // Reopened, the popup shows the applied filter; with every job unchecked it chooses them all.
    formation->OnClickFilter();
    EXPECT_TRUE(Toggle(jobs, "Knight").isOn);
    EXPECT_FALSE(Toggle(jobs, "Wizard").isOn);
    // Knight is the only job still on, so flipping it empties the group.
    Toggle(jobs, "Knight").Check();
    ASSERT_TRUE(jobs.checkedtypes.empty());
    tribes.toggle_all->Check();  // every tribe
    filter->OnClickConfirm();
    EXPECT_EQ(formation->sortlist.size(), User().characters.size()) << "the whole roster";
    EXPECT_TRUE(AllChecked(jobs));
    EXPECT_TRUE(jobs.toggle_all->isOn);
    // Confirm turns the empty choice into the full one, filling in six jobs rather than matching
    // nobody.
    EXPECT_EQ(filter->jobs.size(), 6u);
}

TEST_F(SortFilterTest, TheAllToggleFollowsItsGroupAndChecksOrUnchecksEveryToggle) {
    formation->OnClickFilter();
    JobTribeToggleGroup& tribes = *filter->tribefilter;
    ASSERT_TRUE(tribes.toggle_all->isOn);
    Toggle(tribes, "Ghost").Check();
    EXPECT_FALSE(tribes.toggle_all->isOn) << "one unchecked unchecks the all toggle";
    Toggle(tribes, "Ghost").Check();
    EXPECT_TRUE(tribes.toggle_all->isOn) << "every toggle checked checks it";
    Toggle(tribes, "Elf").Check();
    Toggle(tribes, "Witch").Check();
    // With two of seven off, the all toggle is off too, so this press turns the group on; the next
    // one finds it on and turns the group off.
    tribes.toggle_all->Check();
    EXPECT_TRUE(AllChecked(tribes)) << "the all toggle checks the unchecked ones";
    EXPECT_EQ(tribes.checkedtypes.size(), 7u);
    tribes.toggle_all->Check();
    EXPECT_TRUE(tribes.checkedtypes.empty());
    for (const auto& toggle : tribes.toggles) EXPECT_FALSE(toggle->isOn);
    // The edits apply only on confirm: closing and reopening shows the applied filter again.
    filter->Close();
    formation->OnClickFilter();
    EXPECT_TRUE(AllChecked(tribes));
}

TEST_F(SortFilterTest, PhysicalAttackSortsByTheGrownRankOneStatAndReordersThePlayersRoster) {
    // Cuts the ten heroes of the base fixture to three with known attack values; Set runs again
    // below to list them.
    UserDataManager::Instance().characters.clear();
    auto fennel = Own("hero_fennel");     // base 90
    auto nettle = Own("hero_nettle", 3);  // base 85 grown to 90.1
    auto bramble = Own("hero_bramble");   // base 70
    formation->Set(1, nullptr, false);
    formation->OnClickSort();
    Popup_CharacterSort& sort = *formation->popup_sort;
    EXPECT_TRUE(sort.isOn);
    sort.toggles[static_cast<int>(CharacterSortType::PATK)]->SetIsOn(true);
    EXPECT_EQ(formation->sortType, CharacterSortType::PATK);
    EXPECT_FALSE(sort.isOn) << "choosing closes the drop-down";
    EXPECT_EQ(Shown(formation->txt_sort), Text("UI_Lobby/CharacterSort_PATK"));
    // By base values hero_fennel would lead with 90 against 85; growth at affinity 3 lifts
    // hero_nettle to 90.1 and puts it first.
    EXPECT_EQ(Ids(formation->sortlist), (std::vector<std::string>{"hero_nettle", "hero_fennel", "hero_bramble"}));
    // Compares record pointers, so the same objects must have moved, not copies.
    EXPECT_EQ(User().characters, (PartySettingManager::CharacterList{nettle, fennel, bramble}))
        << "the player state's own list is sorted";
    // Opening the formation again sorts by combat power.
    formation->Set(1, nullptr, false);
    EXPECT_EQ(formation->sortType, CharacterSortType::Overall);
    // Neighbours may be equal, so no order is fixed between heroes of the same power.
    for (std::size_t i = 1; i < User().characters.size(); ++i) {
        EXPECT_GE(User().characters[i - 1]->overall, User().characters[i]->overall);
    }
}

}  // namespace
}  // namespace plumvale::test
