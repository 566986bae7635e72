// Fighter reactions and synergy directors on the sample pieces: numbers and hit reactions, the
// attack and skill root templates of the set-up, death after a cut-in, bursts, the healer gauge, the knight's crit
// reduction and the archer stacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ArcherCondition.h"
#include "battle/BattleMode_ActiveSkillAction.h"
#include "battle/BattleMode_ActiveSynergyAction.h"
#include "battle/BattleMode_BasicAttack.h"
#include "battle/BattleMode_Character.h"
#include "battle/BattleMode_CharacterGroup.h"
#include "battle/EditCharacterInfo.h"
#include "battle/HealerCondition.h"
#include "battle/KnightCondition_Attack.h"
#include "battle/KnightCondition_CritDecrease.h"
#include "battle_view/ConditionStatus.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/FighterReactions.h"
#include "battle_view/SpineObject.h"
#include "battle_view/SynergyDirector.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonAnimation.h"
#include "tests/battle_view/BattleViewSceneFixture.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "ui/AudioFXManager.h"

namespace battle_view_test {
namespace {

using plumvale::BattleMode_Character;
using plumvale::eCharacterState;
using plumvale::FighterReactions;
using plumvale::GroupType;

// Builds a combatant and its piece on stage as a linked pair, then reads the results back from the
// scene: popup numbers by their text, the playing animation by its name. A reaction is called
// directly on the piece's FighterReactions and the scene is stepped afterwards, since animations,
// sequences and removals need later frames to finish. The synergy tests derive from this fixture
// to reuse the same pair-building.
class FighterReactionsTest : public BattleViewSceneTest {
public:
    /// A combatant of `id` at rank 1 on `side`, shown by a set-up piece with its reactions.
    struct Fighter {
        // The unit is kept alive by shared ownership. The piece and reactions are plain pointers
        // to components of a scene object, so they may be used only while that object exists.
        std::shared_ptr<BattleMode_Character> unit;
        plumvale::InGameCharacter* piece = nullptr;
        FighterReactions* reactions = nullptr;
    };
    /// With `setUp` the piece comes from the sample template with the character's skeleton; else
    /// a bare piece.
    template <class Piece>
    Fighter MakeFighter(const std::string& id, bool setUp = true, const std::string& costume = "Basic") {
        plumvale::EditCharacterInfo info;
        info.Character_ID = id;
        Fighter f;
        f.unit = std::make_shared<BattleMode_Character>(
            std::shared_ptr<const plumvale::CharacterSettingData>(info.MakeSettingData(0)), 1);
        f.unit->uid = id;
        // The set-up path brings the skeleton and the costume's root templates. The bare path
        // passes a null setting and a default spot, which is enough for tests that need only
        // anchors and positions.
        if (setUp) {
            f.piece = &MakeSetUpPiece<Piece>(id, 1, costume);
        } else {
            f.piece = &MakePiece<Piece>(id);
            f.piece->SetData(nullptr, plumvale::CharacterSpotSO{}, 1);
        }
        f.reactions = &f.piece->GetGameObject().AddComponent<FighterReactions>();
        // The link runs both ways: `visual` lets the battle code reach the reactions, and
        // SetCoreData gives the piece its unit. Reset comes before SetCoreData, so the piece is
        // handed a unit whose values are already set to their start.
        f.unit->visual = plumvale::VisualRef<plumvale::IBattleModeVisual>(*f.reactions);
        f.unit->Reset();
        f.piece->SetCoreData(f.unit);
        return f;
    }
    std::vector<plumvale::BattleFont*> Popups() {
        std::vector<plumvale::BattleFont*> out;
        // Called without `true`, the search passes over inactive objects, so a hidden popup is not
        // listed.
        for (auto* font : GetEngine().FindObjectsOfType<plumvale::BattleFont>()) out.push_back(font);
        return out;
    }
    // Returns the first popup with exactly this text, or null. Popups of earlier calls may still
    // be on stage, so a test should give each call an amount not used before, or it could find an
    // old number.
    plumvale::BattleFont* PopupReading(const std::string& text) {
        for (auto* font : Popups()) {
            if (font->TextMesh()->text == text) return font;
        }
        return nullptr;
    }
    static std::string Animation(plumvale::InGameCharacter& piece) {
        const auto* current = piece.Spine()->spineAnimation()->State().Current();
        // With no animation playing the result is an empty string, so a comparison fails cleanly
        // instead of reading through null.
        return current != nullptr ? current->animation : std::string();
    }
};

// Walks one slime through healing, MP gain, HP loss, MP loss and a hit while dead. The amounts 40,
// 30, 250, -30 and 12 all differ, because popups are looked up by text alone.
TEST_F(FighterReactionsTest, NumbersShowTheirKindAndHitsReactOnlyToHarm) {
    Fighter slime = MakeFighter<plumvale::EnemyCharacter>("mon_slime");
    slime.piece->ReturnToPreAni();
    ASSERT_EQ(Animation(*slime.piece), "Idle");

    slime.reactions->Show_HPChangeText(40, false);
    ASSERT_NE(PopupReading("40"), nullptr);
    EXPECT_EQ(PopupReading("40")->GetAnimator()->CurrentState(), plumvale::BattleFont::kNormalAnimation);
    EXPECT_EQ(Animation(*slime.piece), "Idle");

    slime.reactions->Show_MPChangeText(30);
    EXPECT_NE(PopupReading("30"), nullptr);
    EXPECT_EQ(Animation(*slime.piece), "Idle");

    // HP loss is shown without its sign, so -250 reads "250", and the critical flag picks the
    // other popup animation. MP loss keeps its sign: -30 reads "-30" below.
    slime.reactions->Show_HPChangeText(-250, true);
    ASSERT_NE(PopupReading("250"), nullptr);
    EXPECT_EQ(PopupReading("250")->GetAnimator()->CurrentState(), plumvale::BattleFont::kCriticalAnimation);
    EXPECT_EQ(Animation(*slime.piece), "Hit");

    // Back to Idle first. The Hit from the HP loss would otherwise still be playing and the next
    // check would pass without any reaction to the MP loss.
    slime.piece->ReturnToPreAni();
    slime.reactions->Show_MPChangeText(-30);
    EXPECT_NE(PopupReading("-30"), nullptr);
    EXPECT_EQ(Animation(*slime.piece), "Hit");

    // A dead piece outside a cut-in still shows the number, without a Hit.
    slime.piece->ReturnToPreAni();
    // HP is written directly, so no death reaction runs and the only thing that changes is that
    // the unit now counts as dead.
    slime.unit->Cur_HP = 0;
    slime.reactions->Show_HPChangeText(-12, false);
    EXPECT_NE(PopupReading("12"), nullptr);
    EXPECT_EQ(Animation(*slime.piece), "Idle");
}

/// A bramble (wearing `costume`) on the left about to attack a slime on the right.
struct Duel {
    // The units join their groups first and are reset afterwards, and `full` is read last, so it
    // holds the HP the slime really has when the attack begins. The attack is only built here; a
    // test starts it by passing it to Show_BasicAttack.
    Duel(FighterReactionsTest& test, const std::string& costume) {
        // Sound is off while the pieces are set up. A test that checks sounds must switch it on
        // again after making the Duel.
        plumvale::AudioFXManager::Instance()->SetIsOn(false);
        bramble = test.MakeFighter<plumvale::UserCharacter>("hero_bramble", true, costume);
        slime = test.MakeFighter<plumvale::EnemyCharacter>("mon_slime");
        left->AddCharacter(bramble.unit, 1);
        right->AddCharacter(slime.unit, 1);
        bramble.unit->Reset();
        slime.unit->Reset();
        attack = std::make_shared<plumvale::BattleMode_BasicAttack>(bramble.unit, slime.unit,
                                                                    plumvale::AttackType::Physic, 100, 1.0f);
        full = slime.unit->Cur_HP;
    }
    // Both groups are made by member initializers, which run before the constructor's body, so
    // AddCharacter there already has a group to work on.
    std::shared_ptr<plumvale::BattleMode_CharacterGroup> left =
        std::make_shared<plumvale::BattleMode_CharacterGroup>(GroupType::Left);
    std::shared_ptr<plumvale::BattleMode_CharacterGroup> right =
        std::make_shared<plumvale::BattleMode_CharacterGroup>(GroupType::Right);
    FighterReactionsTest::Fighter bramble;
    FighterReactionsTest::Fighter slime;
    std::shared_ptr<plumvale::BattleMode_BasicAttack> attack;
    int full = 0;  ///< the slime's HP before the attack
};

// Checks first what set-up leaves on a piece, for four characters, and then follows one attack
// from the copy's creation through its landing to its removal.
TEST_F(FighterReactionsTest, TheSetUpKeepsTheCostumesRootTemplatesAndAnAttackPlaysACopyAtTheSceneRoot) {
    // The two counts are the effect prefabs expected on each root. Only hero_bramble's skill has
    // two; every other root in the table has one.
    struct Case {
        const char* id;
        std::size_t attackEffects;
        std::size_t skillEffects;
    };
    ExpectError("Not exist spine fix skin name");  // the bat has no skeleton, but its effects
    for (const Case& c :
         {Case{"hero_bramble", 1, 2}, Case{"hero_cinder", 1, 1}, Case{"mon_slime", 1, 1}, Case{"mon_bat", 1, 1}}) {
        SCOPED_TRACE(c.id);
        // Monsters are made as UserCharacter here too. The templates checked below are expected by
        // character id, so one piece type serves the whole table.
        plumvale::InGameCharacter& piece = MakeSetUpPiece<plumvale::UserCharacter>(c.id);
        const plumvale::BasicAttackRoot* attack = piece.prefab_basicAttack.Get();
        const plumvale::SkillRoot* skill = piece.prefab_skill.Get();
        ASSERT_NE(attack, nullptr);
        ASSERT_NE(skill, nullptr);
        // The casts give both pointers one type; a braced list of a BasicAttackRoot pointer and a
        // SkillRoot pointer has no common element type to deduce.
        for (const plumvale::EffectRoot* root :
             {static_cast<const plumvale::EffectRoot*>(attack), static_cast<const plumvale::EffectRoot*>(skill)}) {
            EXPECT_FALSE(root->GetGameObject().ActiveInHierarchy()) << "a template never plays itself";
            EXPECT_EQ(root->GetTransform().Parent(), &piece.GetTransform()) << "it goes with its piece";
            EXPECT_NE(root->sequence, nullptr);
            // The list can have the right length and still hold an empty reference, so each entry
            // is checked as well as the count further down.
            for (const auto& effect : root->effectPrefabs) EXPECT_NE(effect.Get(), nullptr);
        }
        EXPECT_EQ(attack->audioclips.size(), 1u);
        for (const auto& clip : attack->audioclips) EXPECT_GT(clip.Length(), 0.0f) << clip.name;
        EXPECT_EQ(attack->effectPrefabs.size(), c.attackEffects);
        EXPECT_EQ(skill->effectPrefabs.size(), c.skillEffects);
        EXPECT_FLOAT_EQ(skill->SkillEventDuration, 3.0f);
    }

    Duel duel(*this, "Basic");
    plumvale::AudioFXManager::Instance()->SetIsOn(true);  // the attack's sound plays
    // With `true` the count takes in inactive objects, which the templates are. It is taken before
    // the attack, so the playing copy is the only root that can make a difference at the end.
    const std::size_t templates = GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>(true).size();
    duel.bramble.reactions->Show_BasicAttack(duel.attack);
    std::vector<plumvale::BasicAttackRoot*> playing;
    // Without `true` only active roots are found, which leaves out the templates. The single
    // result must therefore be the copy made for this attack.
    for (auto* root : GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>()) playing.push_back(root);
    ASSERT_EQ(playing.size(), 1u);
    // The root destroys itself before the test ends. A Ref can be asked whether its object is
    // still alive, where a raw pointer would be left dangling.
    engine::Ref<plumvale::BasicAttackRoot> root(*playing.front());
    EXPECT_EQ(root->GetTransform().Parent(), nullptr) << "made at the scene root";
    EXPECT_EQ(root->caster.Get(), duel.bramble.piece);
    EXPECT_EQ(root->MainTarget.Get(), duel.slime.piece);
    EXPECT_EQ(duel.slime.unit->Cur_HP, duel.full) << "the hit waits for the sequence";
    EXPECT_EQ(root->Landings(), 0);

    // This wait ends at the landing and the later one at the root's removal. The sound, the damage
    // and the effect are checked between the two, while the root and its audio source still exist.
    ASSERT_TRUE(RunUntil(64, [&] { return root->Landings() == 1; }));
    // A share of 1 after a single landing means the whole attack fell in one hit, with nothing
    // left for a second.
    EXPECT_FLOAT_EQ(root->LandedShare(), 1.0f);
    // The sequence's sound is the template's first clip, started on the root's own source.
    auto* source = root->GetGameObject().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->OneShotsPlayed().size(), 1u);
    EXPECT_EQ(source->OneShotsPlayed()[0].clip.name, "Ingame_Resources/Sound/SFX/Slash.wav");
    EXPECT_LT(duel.slime.unit->Cur_HP, duel.full);
    EXPECT_FALSE(GetEngine().FindObjectsOfType<plumvale::ParticleEffect>().empty()) << "the effect object plays";
    ASSERT_TRUE(RunUntil(64, [&] { return !root.IsAlive(); }));
    EXPECT_EQ(GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>(true).size(), templates)
        << "the copy removed itself; the templates stay";
    EXPECT_NE(duel.bramble.piece->prefab_basicAttack.Get(), nullptr);
}

TEST_F(FighterReactionsTest, APieceWhoseTemplatesAreMissingLogsAndItsActionsLandAtOnce) {
    // The summer costume's effects are not in the sample catalogue.
    ExpectError("hero_bramble_summer/BasicAttackRoot.prefab");
    ExpectError("hero_bramble_summer/SkillRoot.prefab");
    // Both errors are announced before this line because the pieces are set up, and the missing
    // prefabs logged, inside the Duel constructor.
    Duel duel(*this, "cos_bramble_summer");
    EXPECT_EQ(duel.bramble.piece->prefab_basicAttack.Get(), nullptr);
    EXPECT_EQ(duel.bramble.piece->prefab_skill.Get(), nullptr);
    // The slime wears its basic costume and has a template of its own, so the count is not zero.
    // The check below therefore compares with this number instead of asking for no roots.
    const std::size_t roots = GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>(true).size();
    duel.bramble.reactions->Show_BasicAttack(duel.attack);
    // No frame is stepped between the call and this check, so the damage must have been done
    // inside Show_BasicAttack itself.
    EXPECT_LT(duel.slime.unit->Cur_HP, duel.full) << "landed at once";
    EXPECT_EQ(GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>(true).size(), roots) << "no root made";
}

TEST_F(FighterReactionsTest, ARootWhoseSequenceCannotPlayLandsItsAttackAtOnceAndGoes) {
    ExpectError("has no sequence");
    Duel duel(*this, "Basic");
    // Cleared on the template before the attack, so the copy made from it starts without a
    // sequence too.
    duel.bramble.piece->prefab_basicAttack->sequence = nullptr;
    duel.bramble.reactions->Show_BasicAttack(duel.attack);
    EXPECT_LT(duel.slime.unit->Cur_HP, duel.full);
    // The damage is checked before any step, but the copy's removal needs frames to take effect.
    // The final search skips inactive objects, so the templates do not count.
    Step(2);
    EXPECT_TRUE(GetEngine().FindObjectsOfType<plumvale::BasicAttackRoot>().empty()) << "the copy is gone";
}

TEST_F(FighterReactionsTest, ASkillRootWhoseSequenceCannotPlayEndsItsCutInAtOnce) {
    ExpectError("has no sequence");
    Duel duel(*this, "Basic");
    flow_->active = true;  // cut-ins start only while the battle runs
    // Only the sequence is taken away. The skill root itself is still there, so a copy is made and
    // has to end the cut-in on its own.
    duel.bramble.piece->prefab_skill->sequence = nullptr;
    auto cast = std::make_shared<plumvale::BattleMode_ActiveSkillAction>(duel.bramble.unit, duel.slime.unit,
                                                                         plumvale::SkillTarget::Enemy);
    duel.bramble.reactions->Show_ActiveSkill(cast);
    EXPECT_FALSE(hub_->isEventActivated()) << "the world is not left frozen";
    // The end of the cut-in is checked before time moves, and the copy's removal only after a
    // second. A frozen world must not have to wait for the clean-up.
    StepFor(1.0);
    EXPECT_TRUE(GetEngine().FindObjectsOfType<plumvale::SkillRoot>().empty()) << "the copy is gone";
}

// Follows a death in three stages: held back during the cut-in, playing Die once it ends, and
// disabled only when that animation has run out.
TEST_F(FighterReactionsTest, ADeathDuringACutInWaitsForItsEndAndDisablesWhenDieCompletes) {
    Fighter slime = MakeFighter<plumvale::EnemyCharacter>("mon_slime");
    flow_->active = true;
    slime.piece->SetCurState(eCharacterState::OnChess);
    // Round start enters the piece in the hub. Without it the last check, that the hub no longer
    // knows the piece, would hold from the beginning and prove nothing.
    slime.piece->OnRoundStart();
    // No caster and no targets, so the slime is a mere bystander of this cut-in.
    hub_->StartSkillEvent(nullptr, {});
    ASSERT_TRUE(hub_->isEventActivated());
    slime.unit->Cur_HP = 0;
    slime.reactions->Show_Die();
    // A whole second passes to show that the death waits for the event's end and does not start by
    // itself after some time.
    StepFor(1.0);
    EXPECT_NE(Animation(*slime.piece), "Die");
    EXPECT_EQ(slime.piece->curState(), eCharacterState::OnChess);

    hub_->EndSkillEvent();
    // Two frames are enough for the postponed Die to start. The state must still be OnChess, since
    // the piece stays on the board while the animation plays.
    Step(2);
    EXPECT_EQ(Animation(*slime.piece), "Die");
    EXPECT_EQ(slime.piece->curState(), eCharacterState::OnChess);
    // The length is read from the skeleton, so the test follows the asset. The extra 0.1 s leaves
    // room for the completion to be noticed in a later frame.
    const float dieSeconds = slime.piece->Spine()->GetAnimationDuration("Die");
    StepFor(dieSeconds + 0.1);
    EXPECT_EQ(slime.piece->curState(), eCharacterState::Disable);
    EXPECT_FALSE(hub_->Exist(*slime.piece));
}

/// The six directors on the "SynergyDirector" object, with inactive particle templates.
class SynergyDirectorTest : public FighterReactionsTest {
protected:
    // The base set-up runs first, since the objects below are created in its scene. Both templates
    // and directors are ready before a test body starts.
    void SetUp() override {
        FighterReactionsTest::SetUp();
        auto& object = engine::GameObject::Create(plumvale::SynergyDirector::kObjectName);
        knight_ = &object.AddComponent<plumvale::KnightDirector>();
        archer_ = &object.AddComponent<plumvale::ArcherDirector>();
        healer_ = &object.AddComponent<plumvale::HealerDirector>();
        for (plumvale::SynergyDirector* director :
             {static_cast<plumvale::SynergyDirector*>(knight_), static_cast<plumvale::SynergyDirector*>(archer_),
              static_cast<plumvale::SynergyDirector*>(healer_)}) {
            // The three bursts are named Burst1 to Burst3 in list order, so step 2 is the entry at
            // index 1 and shows up as "Burst2". The directors use the same names, so a name tells
            // the step but not the director.
            for (int step = 1; step <= 3; ++step)
                director->Test_Spawn.emplace_back(Template("Burst" + std::to_string(step)));
            director->Test_Aura = Template("Aura");
            // The clip is an empty AudioClip made in place, so no sound file is needed; the tests
            // only count how often a sound was started.
            director->sfx_active = engine::SoundClip{"active.wav", std::make_shared<engine::AudioClip>()};
        }
        archer_->prefab_archer_condition = {Template("Stack1"), Template("Stack2")};
        auto& circle = Template("Circle");
        // The renderer hangs two levels below the circle, under Inner, so a lookup limited to
        // direct children would miss it.
        auto& inner = engine::GameObject::Create("Inner", &circle);
        engine::GameObject::Create(plumvale::HealerDirector::kMagicChild, &inner).AddComponent<engine::Renderer>();
        healer_->perfab_condition = {circle};
        auto& spots = object.AddComponent<plumvale::SideSpots>();
        for (std::size_t i = 0; i < 5; ++i) {
            spots.UserSide[i] = engine::GameObject::Create("User" + std::to_string(i));
            spots.EnemySide[i] = engine::GameObject::Create("Enemy" + std::to_string(i));
        }
        plumvale::AudioFXManager::Instance()->SetIsOn(true);
    }
    engine::GameObject& Template(const std::string& name) {
        auto& object = engine::GameObject::Create(name);
        object.AddComponent<engine::ParticleSystem>();
        // Switched off last, so the template itself never turns up in Live(), which searches
        // active objects only.
        object.SetActive(false);
        return object;
    }
    std::vector<engine::GameObject*> Live(const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto* system : GetEngine().FindObjectsOfType<engine::ParticleSystem>()) {
            auto& object = system->GetGameObject();
            // A copy carries its template's name plus "(Clone)", so Live("Burst2") matches
            // "Burst2(Clone)". Objects already marked for destruction can still be found until
            // they are really removed, and are left out here.
            if (object.Name() == name + "(Clone)" && !object.IsPendingDestroy()) out.push_back(&object);
        }
        return out;
    }
    /// A root template playing `address` for `kind`, pausing the loop `duration`.
    template <class Root>
    Root& RootTemplate(const std::string& address, plumvale::eEffectSequenceKind kind, float duration) {
        auto& object = engine::GameObject::Create("Root");
        auto& root = object.AddComponent<Root>();
        // Sequence and duration are set before the object is switched off and handed out. The
        // scene owns the object, so the returned reference stays good after this function ends.
        root.sequence = plumvale::LoadEffectSequence(address, kind);
        root.Duration = duration;
        object.SetActive(false);
        return root;
    }
    // A running total of the sounds started so far. Compare it with an earlier reading, not with a
    // fixed number.
    std::size_t Sounds() { return plumvale::AudioFXManager::Instance()->Source().OneShotsPlayed().size(); }

    plumvale::KnightDirector* knight_ = nullptr;
    plumvale::ArcherDirector* archer_ = nullptr;
    plumvale::HealerDirector* healer_ = nullptr;
};

// Both sides go through the same joins. Three members join first and the fourth is held back,
// because its join is the one that reaches step two and must be observed alone.
TEST_F(SynergyDirectorTest, StepTwoInPreparationBurstsOncePerMemberOnThePlayersSideOnly) {
    flow_->state = plumvale::eGameState::PrePareRound;
    plumvale::BattleMode_CharacterGroup::SynergyVisuals visuals;
    // Only slot 0 is filled, with the knight director, so the bursts and sounds counted below have
    // a single source.
    visuals[0] = plumvale::VisualRef<plumvale::ISynergyVisual>(*knight_);
    for (GroupType side : {GroupType::Left, GroupType::Right}) {
        auto group = std::make_shared<plumvale::BattleMode_CharacterGroup>(side, visuals);
        std::vector<Fighter> knights;
        int cell = 0;
        for (const char* id : {"hero_bramble", "hero_cinder", "hero_marigold", "mon_slime"}) {
            knights.push_back(side == GroupType::Left ? MakeFighter<plumvale::UserCharacter>(id, false)
                                                      : MakeFighter<plumvale::EnemyCharacter>(id, false));
            // The size is read after the push, so the pieces stand at x = 1, 2, 3 and 4. At one
            // shared position every burst would match every piece, and the count of one per piece
            // could not hold.
            knights.back().piece->GetTransform().SetPosition({static_cast<float>(knights.size()), 0.0f, 0.0f});
            // `cell++` runs only for the first three, which take cells 0 to 2, so `cell` is 3 when
            // the fourth joins below.
            if (knights.size() < 4) group->AddCharacter(knights.back().unit, cell++);
        }
        Step(1);  // the earlier joins' sounds start
        const std::size_t before = Live("Burst2").size();
        const std::size_t soundsBefore = Sounds();
        group->AddCharacter(knights.back().unit, cell);
        // Taken with no step in between: the bursts must exist as soon as the fourth member has
        // joined, while the sound is allowed one frame.
        const auto bursts = Live("Burst2");
        // For the enemy side the numbers must simply not move. The counts are compared with their
        // earlier values because the left side has already played its sound in this test.
        if (side == GroupType::Right) {
            Step(1);
            EXPECT_EQ(bursts.size(), before);
            EXPECT_EQ(Sounds(), soundsBefore);
            continue;
        }
        // Asserted so that the per-member search only runs on a full set of four bursts.
        ASSERT_EQ(bursts.size(), 4u);
        Step(1);  // the effects player starts its clips in the frame's routines
        EXPECT_EQ(Sounds(), soundsBefore + 1);
        for (const Fighter& f : knights) {
            const auto middle = f.piece->SpotTransform(plumvale::InGameCharacter::Middle)->Position();
            EXPECT_EQ(std::count_if(bursts.begin(), bursts.end(),
                                    [&](auto* b) { return b->GetTransform().Position() == middle; }),
                      1)
                << f.unit->uid;
        }
        StepFor(1.25);
        // The bursts are short-lived and gone by now, while the auras stay, one for each of the
        // four members.
        EXPECT_TRUE(Live("Burst2").empty());
        EXPECT_EQ(knight_->AuraCount(), 4u);
    }
}

TEST_F(SynergyDirectorTest, TheHealerGaugeFillsByHitsAndALateCastIsDropped) {
    auto& root = RootTemplate<plumvale::SynergyRoot>("Ingame_Resources/Synergy/HealerAction.sequence",
                                                     plumvale::eEffectSequenceKind::Synergy, 1.5f);
    healer_->prefab_actionRoot = root;
    // Five hits fill this gauge, so each hit adds 1/5 = 0.2. The loop below reads 0.2, 0.4, 0.6
    // and 0.8 and stops one hit short of full.
    auto record = std::make_shared<plumvale::HealerCondition>(5, GroupType::Left);
    record->IsActive = true;
    healer_->OnLoopStart(record);
    ASSERT_NE(healer_->Circle(GroupType::Left), nullptr);
    // The gauge is compared as a whole, without being dereferenced, so a side that has no gauge
    // fails the check instead of being read as zero.
    EXPECT_EQ(healer_->Gauge(GroupType::Left), 0.0f);
    for (int hits = 1; hits <= 4; ++hits) {
        record->HitCount = hits;
        healer_->SendCondition(record);
        EXPECT_NEAR(*healer_->Gauge(GroupType::Left), 0.2f * hits, 1e-6f);
    }
    auto cast = std::make_shared<plumvale::BattleMode_ActiveSynergyAction>();
    cast->castingGroupType = GroupType::Left;
    // The returned value is the root's Duration, the time the loop is paused. The cast also
    // empties the gauge, although the record still holds four hits.
    EXPECT_FLOAT_EQ(healer_->ShowActionEffect(record, cast), 1.5f);
    EXPECT_EQ(healer_->Gauge(GroupType::Left), 0.0f);
    // The root of the first cast may still be playing, so the late cast is judged by whether this
    // number grows.
    const std::size_t roots = GetEngine().FindObjectsOfType<plumvale::SynergyRoot>().size();

    // Sending an inactive record takes the circle away; the step lets the removal finish. A cast
    // that arrives afterwards returns 0, so the loop is not paused, and makes no root.
    record->IsActive = false;
    healer_->SendCondition(record);
    Step(1);
    EXPECT_EQ(healer_->Circle(GroupType::Left), nullptr);
    EXPECT_EQ(healer_->ShowActionEffect(record, cast), 0.0f);
    EXPECT_EQ(GetEngine().FindObjectsOfType<plumvale::SynergyRoot>().size(), roots);
}

TEST_F(SynergyDirectorTest, TheKnightSequenceLowersTheEnemiesCrit) {
    auto& root = RootTemplate<plumvale::KnightSynergyRoot>("Ingame_Resources/Synergy/KnightAction.sequence",
                                                           plumvale::eEffectSequenceKind::KnightSynergy, 1.5f);
    knight_->prefab_actionRoot = root;
    auto enemies = std::make_shared<plumvale::BattleMode_CharacterGroup>(GroupType::Right);
    Fighter bat = MakeFighter<plumvale::EnemyCharacter>("mon_bat", false);
    enemies->AddCharacter(bat.unit, 0);
    bat.unit->Reset();
    plumvale::ConstValueSO::SynergyStatIncrease info;
    // With ConstValue at zero nothing is added to the base, so the expected reduction is exactly
    // the first BaseValue, 0.1.
    info.BaseValue = {0.1f, 0.2f, 0.3f};
    info.ConstValue = {0.0f, 0.0f, 0.0f};
    auto reduction = std::make_shared<plumvale::KnightCondition_CritDecrease>(enemies, 1, 0, info);
    // The attack record carries the reduction with it, and that is how the sequence started by the
    // director gets at the enemies.
    auto record = std::make_shared<plumvale::KnightCondition_Attack>(enemies, reduction);
    auto cast = std::make_shared<plumvale::BattleMode_ActiveSynergyAction>();
    cast->castingGroupType = GroupType::Left;
    EXPECT_FLOAT_EQ(knight_->ShowActionEffect(record, cast), 1.5f);
    // Read before any frame is stepped: the cast alone must leave the bat's crit untouched, so the
    // later change can only come from the running sequence.
    EXPECT_EQ(bat.unit->CritSynergySubtract(), 0.0f);
    StepFor(1.0);  // the sequence's extra step comes 0.7 s in
    EXPECT_FLOAT_EQ(bat.unit->CritSynergySubtract(), 0.1f);
}

TEST_F(SynergyDirectorTest, ArcherStacksShowTheFirstThenTheSecondIndicatorThenNone) {
    Fighter fennel = MakeFighter<plumvale::UserCharacter>("hero_fennel", false);
    auto record = std::make_shared<plumvale::ArcherCondition>(fennel.unit);
    // Asks the director afresh on each call, so the result always shows the indicators as they are
    // after the latest SendCondition.
    auto shown = [&] {
        std::vector<bool> active;
        for (auto* indicator : archer_->IndicatorsOf(*fennel.piece)) {
            active.push_back(indicator->GetGameObject().ActiveSelf());
        }
        return active;
    };
    // Stack 1 shows the first indicator, stack 2 the second in its place, not both. Stack 0 hides
    // them but keeps them: the expected list still has two entries, unlike the empty list after a
    // death.
    for (const auto& [stack, expected] :
         {std::pair{1, std::vector<bool>{true, false}}, std::pair{2, std::vector<bool>{false, true}},
          std::pair{0, std::vector<bool>{false, false}}}) {
        // One record is changed and sent again each time, so the director must go by its current
        // Stack.
        record->Stack = stack;
        archer_->SendCondition(record);
        EXPECT_EQ(shown(), expected) << stack;
    }
    // The indicators stand above the piece's Top anchor.
    EXPECT_EQ(archer_->IndicatorsOf(*fennel.piece)[0]->GetGameObject().Parent(),
              &fennel.piece->SpotTransform(plumvale::InGameCharacter::Top)->GetGameObject());
    // The list must be empty straight after the call, with no frame stepped, so a dead piece's
    // indicators cannot be reached any more.
    archer_->OnCharacterDead(*fennel.unit);
    EXPECT_TRUE(archer_->IndicatorsOf(*fennel.piece).empty());
}

}  // namespace
}  // namespace battle_view_test
