// The party formation: its cards, the class summary, the party cost and the selection.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/CharacterMiniCardItem.h"
#include "characters/StagePartySynergy.h"
#include "characters/SynergyManager.h"
#include "engine/text/NumberFormat.h"
#include "tests/characters/PartyFixture.h"

namespace plumvale::test {
namespace {

/// Records what the long press opens it on.
class RecordingSummary final : public engine::Component, public ICharacterSummaryInfo {
public:
    // One entry for each call, as "id@index", so a test can check both the hero and the position
    // it was opened at.
    std::vector<std::string> opened;
    void Set(std::shared_ptr<CharacterSettingData> entry, PartySettingManager& source) override {
        // The position is asked of the manager that was passed in, which ties the entry to that
        // manager's current sort order.
        const int index = source.Get_IndexByCharacterData(entry);
        opened.push_back(entry->id + "@" + std::to_string(index));
    }
};

// Each test works on one PartySettingManager taken from the fixture. Set chooses the preset, the
// stage and whether it is a maze floor; taps or SelectCharactersOnce then change the selection.
// Badges and Slots read what is visible, while Get_SelectedCharacterIds reads the selection
// itself, so the two can be compared.
class FormationTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        formation = &Formation();
    }

    /// "Knight x3, Wizard x2" of the shown badges, in their display order.
    std::string Badges() const {
        std::string out;
        std::vector<StagePartySynergy*> shown;
        for (const auto& badge : formation->tjMng->synergys) {
            if (badge->GetGameObject().ActiveSelf()) shown.push_back(badge.Get());
        }
        // Badges are placed by sibling index, which need not match their order in synergys, so the
        // text is built from the sorted copy.
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) {
            return a->GetGameObject().SiblingIndex() < b->GetGameObject().SiblingIndex();
        });
        for (StagePartySynergy* badge : shown) {
            out += (out.empty() ? "" : ", ") + badge->tj + " " + badge->text_qty->text;
        }
        return out;
    }

    // Hidden slots are left out, so the result is the visible line-up in slot order and is empty
    // for an empty party.
    std::vector<std::string> Slots() const {
        std::vector<std::string> ids;
        for (const auto& slot : formation->selectedSlot) {
            if (slot->GetGameObject().ActiveSelf()) ids.push_back(slot->GetID());
        }
        return ids;
    }

    // Null for a hero the player does not own. Callers here dereference the result, so they pass
    // owned ids.
    static std::shared_ptr<CharacterSettingData> Record(const std::string& id) {
        return User().Get_CharacterData(std::string_view(id));
    }

    PartySettingManager* formation = nullptr;
};

TEST_F(FormationTest, AMiniCardShowsTheRankOnePriceAndIconsAndHidesForRankZeroOrNoId) {
    CharacterMiniCardItem& card = *formation->selectedSlot[0];
    card.Set("hero_cinder", 1);
    EXPECT_TRUE(card.GetGameObject().ActiveSelf());
    EXPECT_EQ(card.text_cost->text, "3");
    EXPECT_EQ(card.imgae_tribe->sprite, Sprite("GUI/Icons/Tribe/Dragon.png"));
    EXPECT_EQ(card.image_job->sprite, Sprite("GUI/Icons/Job/Knight.png"));
    EXPECT_EQ(card.image_item->sprite, Sprite("GUI/Characters/Card_Mini/hero_cinder_Basic_1.png"));
    // Rank 0 hides the card even though the id is valid.
    card.Set("hero_cinder", 0);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
    // The rank is the last part of the portrait's file name, so rank 3 asks for the picture ending
    // in _3.
    card.Set("hero_bramble", 3);
    EXPECT_EQ(card.text_cost->text, "9");
    EXPECT_EQ(card.image_item->sprite, Sprite("GUI/Characters/Card_Mini/hero_bramble_Basic_3.png"));
    // An empty id hides the card even with a valid rank.
    card.Set("", 1);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
}

TEST_F(FormationTest, TheClassSummaryCountsJobsLargestFirstInTheOrderOfTheirFirstMember) {
    formation->Set(1, nullptr, false);
    EXPECT_EQ(Badges(), "") << "an empty party shows no badge";
    // Healer, Knight, Wizard, Knight, Wizard, Knight.
    for (const char* id : {"hero_clover", "hero_bramble", "hero_quill", "hero_cinder", "hero_ember", "hero_marigold"}) {
        Tap(*formation, id);
    }
    // Size decides first: the Healer was picked before the others but stands last with one member.
    EXPECT_EQ(Badges(), "Knight x3, Wizard x2, Healer x1");
    // Equal counts: the job whose member stands first.
    Tap(*formation, "hero_cinder");
    Tap(*formation, "hero_marigold");
    Tap(*formation, "hero_willow");
    // The second taps removed two Knights, leaving clover, bramble, quill, ember and willow.
    // Healer and Wizard both count two, and Healer leads because clover stands before quill.
    EXPECT_EQ(Badges(), "Healer x2, Wizard x2, Knight x1");

    // A definition whose job names no job counts under None.
    SynergyManager& summary = *formation->tjMng;
    // A copy, so that changing the job does not touch the shared definition the other heroes' code
    // reads.
    CharacterDatas::CharacterInfo odd = *Record("hero_bramble")->infodata();
    odd.job = "Bard";
    summary.Refresh({&odd});
    ASSERT_TRUE(summary.synergys[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(summary.synergys[0]->tj, "None");
    EXPECT_EQ(summary.synergys[0]->image_icon->sprite, Sprite("GUI/Icons/Job/None.png"));
}

TEST_F(FormationTest, ThePartyCostIsTheLevelsBasePlusTheBestMapEffectTheSelectionMeets) {
    // Level 3: a base of 7.
    auto costOf = [&](const StageDatas::StageInfo* stage, bool maze, const std::vector<std::string>& ids) {
        // Set runs on each call, so a stage whose effects were changed since the last call is
        // handed over again before the selection is made.
        formation->Set(1, stage, maze);
        formation->SelectCharactersOnce(ids);
        // Each case also checks that the label agrees with the computed cost.
        EXPECT_EQ(Shown(formation->txt_providesummonstone), std::to_string(formation->Cost()));
        return formation->Cost();
    };
    // Set takes the stage by pointer, so it is held in a local that outlives the calls.
    const StageDatas::StageInfo village = Stage(1001);  // Wizard 2: +2, Elf 3: +3
    const StageDatas::StageInfo theme = Stage(3001);    // ..., "Spirit" 1 counted on tribes: +1
    EXPECT_EQ(costOf(nullptr, false, {"hero_quill", "hero_ember"}), 7);
    // Both heroes are Wizards, which meets the effect that asks for two: 7 + 2 = 9. With
    // hero_quill alone it is not met and the base of 7 remains.
    EXPECT_EQ(costOf(&village, false, {"hero_quill", "hero_ember"}), 9);
    EXPECT_EQ(costOf(&village, false, {"hero_quill"}), 7);
    EXPECT_EQ(costOf(&theme, false, {"hero_ember"}), 8);
    // Twice the base of 7 is 14. The two Wizards would meet the +2 effect, but on a maze floor it
    // is not added; the next case gives the same 14 with no stage and nobody selected.
    EXPECT_EQ(costOf(&village, true, {"hero_quill", "hero_ember"}), 14) << "a maze floor doubles the base only";
    EXPECT_EQ(costOf(nullptr, true, {}), 14);

    StageDatas::StageInfo knights;
    auto effect = [](StageDatas::MapEffect::TJ tj, std::string type, int qty, int add) {
        return StageDatas::MapEffect{tj, std::move(type), qty, add};
    };
    using TJ = StageDatas::MapEffect::TJ;
    // Three Knights meet both effects. The larger one counts, 7 + 2 = 9, where a sum would give
    // 10.
    knights.mapinfo.effects = {effect(TJ::Job, "Knight", 2, 1), effect(TJ::Job, "Knight", 3, 2)};
    const std::vector<std::string> three = {"hero_bramble", "hero_cinder", "hero_marigold"};
    EXPECT_EQ(costOf(&knights, false, three), 9) << "the best bonus, not the sum";
    // Both effects are met by three Knights, but neither 0 nor -4 moves the cost away from the
    // base.
    knights.mapinfo.effects = {effect(TJ::Job, "Knight", 1, 0), effect(TJ::Job, "Knight", 1, -4)};
    EXPECT_EQ(costOf(&knights, false, three), 7) << "a bonus of 0 or below never counts";
    // The lower-case name does not match the job "Knight". If it did, the cost would be 12.
    knights.mapinfo.effects = {effect(TJ::Job, "knight", 1, 5)};
    EXPECT_EQ(costOf(&knights, false, three), 7) << "names compare case by case";

    // A level without a row in the level table: no base.
    ExpectError("no level row for level 99");
    User().level.value(99);
    // With a base of 0, the two Wizards' +2 is the whole cost.
    EXPECT_EQ(costOf(&village, false, {"hero_quill", "hero_ember"}), 2);
}

TEST_F(FormationTest, AFullPartyIgnoresOtherCardsAndATapOnAMemberTakesItOut) {
    auto keep = std::make_shared<CountingTutorial>();
    // The test keeps its own pointer so that it can read the completed count after handing the
    // tutorial over.
    TutorialHooks::SetTutorialManager(keep);
    keep->playing = true;
    User().tutorial = false;
    formation->Set(1, nullptr, false);
    const std::vector<std::string> eight = {"hero_bramble", "hero_cinder", "hero_marigold", "hero_quill",
                                            "hero_ember",   "hero_fennel", "hero_nettle",   "hero_clover"};
    for (const std::string& id : eight) Tap(*formation, id);
    EXPECT_EQ(Slots(), eight);
    EXPECT_EQ(keep->completed, 1) << "the eighth pick completes the tutorial step";
    EXPECT_TRUE(Card(*formation, "hero_quill")->Selected());
    // Taken with the party full, to show that the ninth tap leaves the combat power as it was.
    const std::string power = Shown(formation->txt_overall);
    Tap(*formation, "hero_willow");
    EXPECT_EQ(Slots(), eight) << "a ninth card changes nothing";
    EXPECT_FALSE(Card(*formation, "hero_willow")->Selected());
    EXPECT_EQ(Shown(formation->txt_overall), power);
    // The refused tap must not complete the tutorial step a second time.
    EXPECT_EQ(keep->completed, 1);
    // A tap on a member, on its card or on its slot, takes it out; the later ones move up.
    Tap(*formation, "hero_quill");
    // hero_quill stood fourth, so hero_ember moves from fifth to fourth and the rest follow
    // without a gap.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"hero_bramble", "hero_cinder", "hero_marigold", "hero_ember",
                                                 "hero_fennel", "hero_nettle", "hero_clover"}));
    EXPECT_FALSE(Card(*formation, "hero_quill")->Selected());
    // The first slot holds hero_bramble. Clicking the slot removes it just as its card would,
    // which leaves six of the eight.
    formation->selectedSlot[0]->OnClick();
    EXPECT_EQ(Slots().front(), "hero_cinder");
    EXPECT_EQ(formation->Get_SelectedCharacterIds().size(), 6u);
}

TEST_F(FormationTest, AutoDeployPicksTheStrongestTheFilterShowsAndASortKeepsSlotsAndFilter) {
    formation->Set(1, nullptr, false);
    // The filter shows the five Knights and Wizards.
    PartySettingManager::CharacterList shown;
    // The expected five are bramble, cinder and marigold as Knights, quill and ember as Wizards.
    for (const auto& record : User().characters) {
        const std::string& job = record->infodata()->job;
        if (job == "Knight" || job == "Wizard") shown.push_back(record);
    }
    ASSERT_EQ(shown.size(), 5u);
    formation->OnFilterChanged(shown);
    // Five heroes are fewer than the eight slots, so all five are deployed. This shows that the
    // choice stays within the filter, not which heroes win when there are too many.
    formation->OnClick_AutoDeploy();
    auto ids = formation->Get_SelectedCharacterIds();
    // Sorted by id so that the comparison does not depend on slot order; the order by strength is
    // checked on sortlist below.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids,
              (std::vector<std::string>{"hero_bramble", "hero_cinder", "hero_ember", "hero_marigold", "hero_quill"}));
    for (std::size_t i = 1; i < formation->sortlist.size(); ++i) {
        // Equal combat powers may stand next to each other, hence not a strict comparison.
        EXPECT_GE(formation->sortlist[i - 1]->overall, formation->sortlist[i]->overall);
    }
    // A sort change keeps the slots and the filter.
    const std::vector<std::string> slots = Slots();
    formation->OnSelectSortType(CharacterSortType::MDEF);
    EXPECT_EQ(Slots(), slots);
    // Still five entries: the sort reorders the filtered list and does not bring the other heroes
    // back.
    EXPECT_EQ(formation->sortlist.size(), 5u);
    // An empty grid deploys nobody.
    formation->OnFilterChanged({});
    // The five members from before are still selected here, so deploying from an empty list has to
    // clear them.
    formation->OnClick_AutoDeploy();
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(Shown(formation->txt_overall), "0");
    EXPECT_EQ(formation->Get_CharacterBySortOrder(0), nullptr) << "no entry of an empty list";
}

TEST_F(FormationTest, AHiddenMemberLeavesThePowerAtTheNextChangeButKeepsCountingForTheCost) {
    const StageDatas::StageInfo village = Stage(1001);  // Wizard 2: +2
    formation->Set(1, &village, false);
    Tap(*formation, "hero_quill");
    Tap(*formation, "hero_ember");
    // Taken as numbers, so that the expected sums can be formatted in the same "N0" form as the
    // label.
    const int quill = Record("hero_quill")->overall;
    const int ember = Record("hero_ember")->overall;
    const int bramble = Record("hero_bramble")->overall;
    EXPECT_EQ(Shown(formation->txt_overall), engine::NumberFormat::Format(quill + ember, "N0"));
    EXPECT_EQ(formation->Cost(), 9);
    // Only Knights shown: nothing changes until the selection does.
    PartySettingManager::CharacterList knights;
    for (const auto& record : User().characters) {
        if (record->infodata()->job == "Knight") knights.push_back(record);
    }
    // Both selected Wizards drop out of the filtered list, yet the power label keeps their sum
    // because the selection has not changed.
    formation->OnFilterChanged(knights);
    EXPECT_EQ(Shown(formation->txt_overall), engine::NumberFormat::Format(quill + ember, "N0"));
    Tap(*formation, "hero_bramble");
    // The tap recomputes the power from members the filter shows, which is hero_bramble alone.
    EXPECT_EQ(Shown(formation->txt_overall), engine::NumberFormat::Format(bramble, "N0"));
    // The cost looks at the whole selection: two Wizards are still in it, so it stays 7 + 2 = 9.
    EXPECT_EQ(formation->Cost(), 9) << "the hidden Wizards still count";
    EXPECT_EQ(formation->Get_SelectedCharacterIds().size(), 3u);
}

TEST_F(FormationTest, LineUpsSkipIdsNotOwnedAndRepeatsAndFillAtMostEightSlots) {
    // hero_gone is in the preset but not in the roster. It must be skipped without leaving an
    // empty slot between the other two.
    User().partypreset.insert_or_assign(2, {"hero_bramble", "hero_gone", "hero_quill"});
    formation->Set(2, nullptr, false);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"hero_bramble", "hero_quill"}));
    // Ten ids with one repeat: eight distinct slots.
    formation->SelectCharactersOnce({"hero_bramble", "hero_cinder", "hero_bramble", "hero_marigold", "hero_quill",
                                     "hero_ember", "hero_fennel", "hero_nettle", "hero_clover", "hero_willow"});
    // The second hero_bramble is dropped, which leaves nine different ids. The first eight fill
    // the slots in the given order, and hero_willow, the ninth, is left out.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"hero_bramble", "hero_cinder", "hero_marigold", "hero_quill",
                                                 "hero_ember", "hero_fennel", "hero_nettle", "hero_clover"}));
    EXPECT_EQ(formation->selectCharcters.size(), 8u);
    // A preset never saved empties the party.
    formation->SetPreset(4);
    EXPECT_TRUE(Slots().empty());
    // An empty party without a stage costs the plain base for level 3.
    EXPECT_EQ(formation->Cost(), 7);
}

TEST_F(FormationTest, ALongPressOpensTheSummaryOnItsCharacterUnlessATutorialStepPlays) {
    auto& summary = engine::GameObject::Create("Summary").AddComponent<RecordingSummary>();
    // The reference pairs the interface with the component that implements it, so the manager can
    // call the recorder through the interface.
    formation->popup_characterSummary = engine::Ref<ICharacterSummaryInfo>::FromObject(summary, &summary);
    formation->Set(1, nullptr, false);
    PartyMiniCardItem* card = Card(*formation, "hero_quill");
    ASSERT_NE(card, nullptr);
    card->btn->OnPointerDown();
    // Holding for 1.25 s lasts long enough to count as a long press. The summary opens on the
    // hold, and the release that follows must not select the card.
    StepFor(1.25);
    card->btn->OnPointerUp();
    const int index = formation->Get_IndexByCharacterData(Record("hero_quill"));
    EXPECT_EQ(summary.opened, (std::vector<std::string>{"hero_quill@" + std::to_string(index)}));
    EXPECT_TRUE(formation->Get_SelectedCharacterIds().empty()) << "a long press is no tap";
    // Positions outside the list are held to its ends: -3 gives the first entry and 99 the last.
    // The earlier test shows the one exception, an empty list, which gives null.
    EXPECT_EQ(formation->Get_CharacterBySortOrder(-3), formation->sortlist.front());
    EXPECT_EQ(formation->Get_CharacterBySortOrder(99), formation->sortlist.back());
    EXPECT_EQ(formation->Get_IndexByCharacterData(nullptr), -1);

    auto tutorial = std::make_shared<CountingTutorial>();
    tutorial->playing = true;
    TutorialHooks::SetTutorialManager(tutorial);
    // Called directly, without the button, so the guard is shown to sit in the handler itself. The
    // count stays at the one entry from the first press.
    formation->OnLongPressCard(card);
    EXPECT_EQ(summary.opened.size(), 1u);
}

}  // namespace
}  // namespace plumvale::test
