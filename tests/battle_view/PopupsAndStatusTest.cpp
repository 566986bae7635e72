// Number popups and floating labels (stacking within a frame, texts, the cut-in), status effects
// (one per kind, the shield break) and status icons (countdown, blink, cut-in, icon choice).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "battle_view/RankIcon.h"
#include "engine/core/Time.h"
#include "engine/media/ObjectPools.h"
#include "tests/battle_view/BattleViewSceneFixture.h"
#include "tests/battle_view/PieceTestSupport.h"

namespace battle_view_test {
namespace {

using plumvale::BuffEffectManager;
using plumvale::BuffStateIconPrefabs;
using plumvale::eFontType;
using plumvale::eStateAbility;
using BuffStats = plumvale::CharacterDatas::BuffStats;
using eDotType = plumvale::CharacterDatas::eDotType;

// Drives one enemy piece through the damage popups, floating labels, status effects and status
// icons, and checks what appears in the scene and when it goes. Each test starts from SetUp, which
// builds the "mon_slime" piece and then its icon row, so row_ belongs to piece_. Popups and labels
// are counted per piece and per frame, and that count sets how high the next one is stacked.
// Countdowns run on game time, so the tests step frames, change the time scale or open a cut-in
// through hub_ to tell game time from real time.
class PopupsAndStatusTest : public BattleViewSceneTest {
protected:
    void SetUp() override {
        BattleViewSceneTest::SetUp();
        piece_ = &MakeSetUpPiece<plumvale::EnemyCharacter>("mon_slime");
        piece_->SetBuffIconManager();
        row_ = piece_->buffIcons();
    }
    /// The active popups in the scene, by their height.
    std::vector<plumvale::BattleFont*> Popups() {
        std::vector<plumvale::BattleFont*> out;
        for (auto* font : GetEngine().FindObjectsOfType<plumvale::BattleFont>()) out.push_back(font);
        return out;
    }

    plumvale::EnemyCharacter* piece_ = nullptr;
    plumvale::BuffIconManager* row_ = nullptr;
};

TEST_F(PopupsAndStatusTest, HitsOfOneFrameStackAndTheNextFrameStartsAtTheTop) {
    // Heights are measured from the Top anchor, so the checks do not depend on where the piece
    // stands.
    const float top = piece_->SpotTransform(plumvale::InGameCharacter::Top)->Position().y;
    piece_->ShowFont(eFontType::DMG_Normal, -120);
    piece_->ShowFont(eFontType::DMG_Critical, -300);
    piece_->ShowFont(eFontType::MpDec, -30);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 3u);
    std::vector<float> heights;
    for (auto* font : popups) heights.push_back(font->GetTransform().Position().y - top);
    // The order in which the scene search returns popups is not relied on. Sorted offsets should
    // be 0, 0.4 and 0.8, one step of 0.4 for each popup already shown this frame.
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0.0f, 1e-5f);
    EXPECT_NEAR(heights[1], 0.4f, 1e-5f);
    EXPECT_NEAR(heights[2], 0.8f, 1e-5f);
    // The texts carry the sign of the amount passed in. A set compares them without regard to
    // order.
    std::set<std::string> texts;
    for (auto* font : popups) texts.insert(font->TextMesh()->text);
    EXPECT_EQ(texts, (std::set<std::string>{"-120", "-300", "-30"}));
    for (auto* font : popups) {
        EXPECT_EQ(font->GetAnimator()->CurrentState(), font->TextMesh()->text == "-300"
                                                           ? plumvale::BattleFont::kCriticalAnimation
                                                           : plumvale::BattleFont::kNormalAnimation);
        EXPECT_EQ(font->TextMesh()->fontSize, fonts_->size_normal);
    }
    // One new frame is enough to bring the per-piece count back to zero, although the three
    // earlier popups may still be flying.
    Step(1);
    EXPECT_EQ(fonts_->CurrentFrameCount(*piece_), 0u);
    piece_->ShowFont(eFontType::DMG_Heal, 50);
    EXPECT_EQ(fonts_->CurrentFrameCount(*piece_), 1u);
    // The popup that was made last frame's latest stands at the top again.
    float newest = 1e9f;
    // The sentinel 1e9 stays in place if no popup reads "50", so the height check below then fails
    // instead of passing by accident.
    for (auto* font : Popups()) {
        if (font->TextMesh()->text == "50") newest = font->GetTransform().Position().y - top;
    }
    EXPECT_NEAR(newest, 0.0f, 1e-5f);
    // The animations give the popups back to the pool when they end.
    StepFor(1.0);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(PopupsAndStatusTest, ACutInStartReturnsEveryFlyingPopup) {
    piece_->ShowFont(eFontType::DMG_Normal, -10);
    piece_->ShowFont(eFontType::DMG_Normal, -20);
    // Two frames are far shorter than the popup animation, so both popups are still out when the
    // cut-in starts.
    Step(2);
    ASSERT_EQ(Popups().size(), 2u);
    hub_->StartSkillEvent(nullptr, {});
    EXPECT_TRUE(Popups().empty());
    // One made during the cut-in plays on real time at the skill speed.
    piece_->ShowFont(eFontType::DMG_Normal, -5);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups()[0]->GetAnimator()->UpdateMode(), engine::AnimatorUpdateMode::UnscaledTime);
    hub_->EndSkillEvent();
}

TEST_F(PopupsAndStatusTest, RowLabelsHaveTheDamageLineFirstAndStateLabelsTheirColour) {
    // Each part of the text is left out when its value is zero, and the line break goes with it:
    // 0.15 and 0.1 give two lines, 0 and 0.1 give one, two zeros give an empty text.
    EXPECT_EQ(plumvale::EffectLabelManager::PositionText(0.15f, 0.1f), "Damage +15% up\nResistance +10% down");
    EXPECT_EQ(plumvale::EffectLabelManager::PositionText(0.0f, 0.1f), "Resistance +10% down");
    EXPECT_EQ(plumvale::EffectLabelManager::PositionText(0.0f, 0.0f), "");
    labels_->SpawnPositionEffectLabel(*piece_, 10);  // row 3 of the sample constants: no bonus, 15 % resistance
    labels_->SpawnStateLabel(*piece_, eStateAbility::Special_Stun);
    labels_->SpawnDeBuffLabel(*piece_, BuffStats::CRIT);
    // The three kinds of label share one count per piece and frame, so they stack on each other.
    EXPECT_EQ(labels_->CurrentFrameCount(*piece_), 3u);
    std::map<std::string, plumvale::EffectLabelItem*> byText;
    for (auto* item : GetEngine().FindObjectsOfType<plumvale::EffectLabelItem>()) {
        byText[item->tmp_desc()->text] = item;
    }
    // These asserts must come before the lookups below: indexing a map with a missing text would
    // insert a null pointer, which would then be dereferenced.
    ASSERT_EQ(byText.count("Resistance +15% down"), 1u);
    ASSERT_EQ(byText.count("Stun"), 1u);
    ASSERT_EQ(byText.count("CRIT down"), 1u);
    EXPECT_EQ(byText["Stun"]->tmp_desc()->color, labels_->color_state_negative);
    EXPECT_EQ(byText["Stun"]->tmp_desc()->fontSize, labels_->size_stateability);
    EXPECT_EQ(byText["CRIT down"]->tmp_desc()->color, labels_->color_debuff);
    const float middle = piece_->SpotTransform(plumvale::InGameCharacter::Middle)->Position().y;
    // "Stun" was the second label of this frame, so it stands one yGap above the Middle anchor.
    EXPECT_NEAR(byText["Stun"]->GetTransform().LocalPosition().y, middle + labels_->yGap, 1e-5f);
    StepFor(1.25);
    EXPECT_TRUE(GetEngine().FindObjectsOfType<plumvale::EffectLabelItem>().empty());
}

TEST_F(PopupsAndStatusTest, AnIconOfThreeSecondsBlinksAtOnceAndEndsOnGameTime) {
    plumvale::BuffIconItem* icon = row_->AddIcon(nullptr, 3.0f);
    ASSERT_NE(icon, nullptr);
    // The reference can still be asked whether the icon lives after it has ended, which the raw
    // pointer cannot.
    engine::Ref<plumvale::BuffIconItem> kept(*icon);
    Step(3);
    EXPECT_LT(kept->Alpha(), 1.0f);  // blinking from the start
    StepFor(1.0);
    // A cut-in stands the countdown still.
    piece_->SubscribeEventSubject();
    hub_->StartSkillEvent(nullptr, {});
    EXPECT_EQ(kept->Alpha(), 0.0f);
    // Less than two seconds were left on the icon, so it outlives these five only if the cut-in
    // really stops the countdown.
    StepFor(5.0);
    ASSERT_TRUE(kept.IsAlive());
    hub_->EndSkillEvent();
    const double resumed = engine::Time::ScaledTime();
    // Time before the cut-in is three frames plus one second. The five seconds inside the cut-in
    // are left out of the sum on purpose.
    const double elapsedBefore = 3 * FrameStep() + 1.0;
    // The icon counts as ended when its object is gone or when the row no longer holds it.
    ASSERT_TRUE(RunUntil(200, [&] { return !kept.IsAlive() || row_->Count() == 0; }));
    const double total = elapsedBefore + (engine::Time::ScaledTime() - resumed);
    EXPECT_NEAR(total, 3.0, 2 * FrameStep());
    EXPECT_EQ(row_->Count(), 0u);
}

TEST_F(PopupsAndStatusTest, ALongIconShowsSteadilyUntilItsLastFiveSeconds) {
    plumvale::BuffIconItem* icon = row_->AddIcon(nullptr, 12.0f);
    // After 6.5 of 12 seconds 5.5 remain, so the icon is still steady. One second later 4.5 remain
    // and it blinks.
    StepFor(6.5);
    EXPECT_EQ(icon->Alpha(), 1.0f);
    StepFor(1.0);
    EXPECT_LT(icon->Alpha(), 1.0f);
    // An icon without end stays until the row is released.
    row_->AddIcon(nullptr, 0.0f);
    StepFor(10.0);
    // By now 17.5 seconds have passed and the 12-second icon has ended. The one left is the icon
    // added with duration 0, which means no end.
    EXPECT_EQ(row_->Count(), 1u);
    piece_->ReleaseAllBuffItems();
    EXPECT_EQ(row_->Count(), 0u);
}

TEST_F(PopupsAndStatusTest, IconChoiceTable) {
    using T = BuffEffectManager::eBuffType;
    struct Case {
        BuffStats stat;
        T buff;
        T debuff;
    };
    // Buff and debuff differ only for CDI and AttackDelay, which have a buff icon of their own but
    // use the Atk icon as a debuff. Stats without an icon of their own use Atk in both columns.
    const Case cases[] = {
        {BuffStats::P_DEF, T::P_Def, T::P_Def},
        {BuffStats::M_DEF, T::M_Def, T::M_Def},
        {BuffStats::CRIT, T::Crit, T::Crit},
        {BuffStats::CDI, T::CDI, T::Atk},
        {BuffStats::AttackDelay, T::AtkDelay, T::Atk},
        {BuffStats::HP, T::Atk, T::Atk},
        {BuffStats::MP, T::Atk, T::Atk},
        {BuffStats::MpRecovery, T::Atk, T::Atk},
        {BuffStats::P_ATK, T::Atk, T::Atk},
        {BuffStats::M_ATK, T::Atk, T::Atk},
        {BuffStats::All_ATK, T::Atk, T::Atk},
        {BuffStats::None, T::Atk, T::Atk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuffStateIconPrefabs::BuffIconOf(c.stat), c.buff) << static_cast<int>(c.stat);
        EXPECT_EQ(BuffStateIconPrefabs::DebuffIconOf(c.stat), c.debuff) << static_cast<int>(c.stat);
    }
    // Through the row: the sprite shown is the table's.
    row_->AddBuffIcon(BuffStats::CDI, 4.0f);
    // CDI is used for both calls because its two columns differ: a mix-up of the tables would show
    // a wrong sprite at item 0 or 1.
    row_->AddDebuffIcon(BuffStats::CDI, 4.0f);
    row_->AddStateIcon(eStateAbility::Special_Silent, 4.0f);
    row_->AddDotIcon(eDotType::Burn, 4.0f);
    // The count is asserted first because the items are then read by index, in the order they were
    // added.
    ASSERT_EQ(row_->Count(), 4u);
    EXPECT_EQ(row_->Item(0)->SpriteIcon()->sprite, iconSprites_->BuffIcons[static_cast<int>(T::CDI)]);
    EXPECT_EQ(row_->Item(1)->SpriteIcon()->sprite, iconSprites_->DeBuffIcons[static_cast<int>(T::Atk)]);
    EXPECT_EQ(row_->Item(2)->SpriteIcon()->sprite, iconSprites_->StateIcons[2]);
    EXPECT_EQ(row_->Item(3)->SpriteIcon()->sprite, iconSprites_->DotIcons[1]);
    // A damage-over-time type of None adds no icon. It leaves a log entry and the count stays at
    // four.
    row_->AddDotIcon(eDotType::None, 4.0f);
    EXPECT_EQ(row_->Count(), 4u);
    EXPECT_TRUE(Logs().Contains("type None"));
}

TEST_F(PopupsAndStatusTest, TwoStunsGiveOneEffectAndTwoIcons) {
    // The effect is kept once per kind and piece, while the row takes a new icon for every call.
    for (int i = 0; i < 2; ++i) {
        effects_->SpawnStateAbilityEffect(eStateAbility::Special_Stun, *piece_);
        row_->AddStateIcon(eStateAbility::Special_Stun, 5.0f);
    }
    auto* stun = effects_->StateEffect(*piece_, eStateAbility::Special_Stun);
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(row_->Count(), 2u);
    // The effect sits on its template's anchor and draws in the piece's column order.
    EXPECT_EQ(stun->GetGameObject().Parent(), &piece_->SpotTransform(stun->SpawnSpot)->GetGameObject());
    // StateEffect returns a single effect and would hide a duplicate, so the scene is searched as
    // well. The rfind call at position 0 tests for a name that starts with "Stun", whatever
    // follows it.
    int stunEffects = 0;
    for (auto* item : GetEngine().FindObjectsOfType<plumvale::BuffEffectItem>()) {
        if (item->GetGameObject().Name().rfind("Stun", 0) == 0) ++stunEffects;
    }
    EXPECT_EQ(stunEffects, 1);
    effects_->RemoveStateAbilityEffect(eStateAbility::Special_Stun, *piece_);
    Step(1);
    EXPECT_EQ(effects_->StateEffect(*piece_, eStateAbility::Special_Stun), nullptr);
    // A piece that never had effects: an error naming it.
    ExpectError("no status effects of mon_bat");
    // Both errors are announced before the second piece is made, so that anything logged while
    // building it is covered too.
    ExpectError(plumvale::InGameCharacter::kNoSpineSkinError);
    auto& other = MakeSetUpPiece<plumvale::EnemyCharacter>("mon_bat");
    effects_->RemoveDotEffect(eDotType::Poison, other);
}

TEST_F(PopupsAndStatusTest, TheShieldBreakIsGoneOneSecondOfGameTimeAfterItAppears) {
    effects_->SpawnStateAbilityEffect(eStateAbility::Special_Shield, *piece_);
    effects_->ShowShieldHit(*piece_);
    // The cast gives null both when there is no effect and when it is not a shield effect, so one
    // assert covers the two cases.
    auto* shield =
        dynamic_cast<plumvale::ShieldEffectItem*>(effects_->StateEffect(*piece_, eStateAbility::Special_Shield));
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(shield->PropertyController(), nullptr);
    EXPECT_TRUE(shield->PropertyController()->IsFlashing());

    Step(1);  // the time control has started
    // At half speed one second of game time takes two seconds of real time, which shows that the
    // broken shield follows the game clock.
    engine::Time::SetTimeScale(0.5f);
    Step(1);
    plumvale::BuffEffectItem* broken = effects_->CreateShieldDestroy(*piece_);
    ASSERT_NE(broken, nullptr);
    engine::Ref<plumvale::BuffEffectItem> kept(*broken);
    EXPECT_EQ(broken->GetGameObject().Parent(),
              &piece_->SpotTransform(plumvale::InGameCharacter::Middle)->GetGameObject());
    StepFor(2.0 - FrameStep());  // 1 s of game time less half a frame
    EXPECT_TRUE(kept.IsAlive());
    // Two frames at half speed add one frame of game time, which brings the total from half a
    // frame under one second to half a frame over it.
    Step(2);
    EXPECT_FALSE(kept.IsAlive());

    // Without a shield effect a hit only warns.
    effects_->RemoveStateAbilityEffect(eStateAbility::Special_Shield, *piece_);
    Step(1);
    effects_->ShowShieldHit(*piece_);
    EXPECT_TRUE(Logs().Contains("no shield effect on mon_slime"));
}

}  // namespace
}  // namespace battle_view_test
