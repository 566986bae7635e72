// Effect roots: hits landed by their sequences, sounds at the battle speed, removal on real time.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleMode_CharacterGroup.h"
#include "battle_view/EffectRoot.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "engine/core/Time.h"
#include "engine/story/SequenceRunner.h"
#include "tests/battle/BattleTestSupport.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "ui/AudioFXManager.h"

namespace plumvale::test {
namespace {

// Plays effect roots from short scripted sequences and checks what reaches the battle units, the
// sound source and the clock. The damage tests build two equal duels, hit one directly and the
// other through a root, and demand the same remaining health. A sequence passes the rules of its
// kind on reading, is set on the root, and runs once the root has its action or characters and
// Play is called. The remaining tests cover sounds per target, removal on real time, missing
// actions, wrong indices and the cut-in length.
std::shared_ptr<const engine::SequenceScript> Sequence(const std::string& steps, eEffectSequenceKind kind) {
    std::string error;
    auto script = ReadEffectSequence(R"({"steps": [)" + steps + "]}", kind, error);
    EXPECT_TRUE(script) << error;
    return script;
}

class EffectRootTest : public BattleTest {
protected:
    struct Duel {
        std::shared_ptr<BattleMode_Character> attacker;
        std::shared_ptr<BattleMode_Character> target;
        std::shared_ptr<BattleMode_CharacterGroup> left;
        std::shared_ptr<BattleMode_CharacterGroup> right;
    };
    // Each call builds a fresh pair with the same stats, so one duel can serve as the reference
    // for another. The units join their sides first and are reset afterwards, which is the state
    // in which the attack starts.
    Duel MakeDuel() {
        Duel duel;
        duel.left = MakeSide(GroupType::Left);
        duel.right = MakeSide(GroupType::Right);
        duel.attacker = MakeUnit(MakeInfo("attacker", JobType::Wizard), {{Stats::P_ATK, 100.0f}});
        duel.target = MakeUnit(MakeInfo("target", JobType::Wizard), {{Stats::P_DEF, 10.0f}});
        duel.left->AddCharacter(duel.attacker, 1);
        duel.right->AddCharacter(duel.target, 1);
        duel.attacker->Reset();
        duel.target->Reset();
        return duel;
    }
    std::shared_ptr<BattleMode_BasicAttack> Attack(const Duel& duel) {
        return std::make_shared<BattleMode_BasicAttack>(duel.attacker, duel.target, AttackType::Physic, 100, 1.0f);
    }
    BasicAttackRoot& MakeBasicRoot(const std::string& steps) {
        auto& root = engine::GameObject::Create("BasicAttackRoot").AddComponent<BasicAttackRoot>();
        root.sequence = Sequence(steps, eEffectSequenceKind::BasicAttack);
        return root;
    }
};

TEST_F(EffectRootTest, TwoHalfSharesFromTheSequenceLandAsTwoDirectHalfShares) {
    const Duel direct = MakeDuel();
    const auto directAttack = Attack(direct);
    // The reference is split into the same two halves as the sequence. Health is a whole number,
    // so one full hit could round differently from two halves.
    directAttack->ProcessingAction(0.5f);
    directAttack->ProcessingAction(0.5f);

    const Duel played = MakeDuel();
    auto& root = MakeBasicRoot(R"({"call": "ProcessAction", "args": [0.5]}, {"wait": 0.1, "clock": "scaled"},
        {"call": "ProcessAction", "args": [0.5]}, {"call": "DestroySelf"})");
    root.Initialize(Attack(played));
    // The sequence begins with a hit and no wait, so the first share lands inside Play and can be
    // read before any frame runs.
    ASSERT_TRUE(root.Play());
    const int afterFirst = played.target->Cur_HP;
    EXPECT_LT(afterFirst, played.target->Max_HP());
    // This covers the wait of 0.1 s, after which the second share lands.
    StepFor(0.2);
    EXPECT_LT(played.target->Cur_HP, afterFirst);
    EXPECT_EQ(played.target->Cur_HP, direct.target->Cur_HP);
    // Equal health alone would also hold if neither target had been hurt, so the reference must
    // have lost some.
    EXPECT_LT(direct.target->Cur_HP, direct.target->Max_HP());
}

TEST_F(EffectRootTest, LandingAtOnceAppliesTheWholeActionOnceAndDropsTheSequenceShares) {
    const Duel direct = MakeDuel();
    Attack(direct)->ProcessingAction(1.0f);

    const Duel played = MakeDuel();
    // The leading wait makes sure that damage seen right after Play comes from landing at once and
    // not from the sequence.
    auto& root = MakeBasicRoot(R"({"wait": 0.1, "clock": "scaled"}, {"call": "ProcessAction", "args": [0.5]},
        {"wait": 0.1, "clock": "scaled"}, {"call": "ProcessAction", "args": [0.5]}, {"call": "DestroySelf"})");
    root.landAtOnce = true;
    root.Initialize(Attack(played));
    ASSERT_TRUE(root.Play());
    EXPECT_EQ(played.target->Cur_HP, direct.target->Cur_HP);
    // Both scripted shares fall due in this time, at about 0.1 and 0.2 s. Unchanged health shows
    // that neither is added to the whole hit.
    StepFor(0.5);
    EXPECT_EQ(played.target->Cur_HP, direct.target->Cur_HP);
}

TEST_F(EffectRootTest, DuplicatedSoundsStartOncePerTargetAtTheBattleSpeed) {
    auto& flow = engine::GameObject::Create("Flow").AddComponent<battle_view_test::TestFlow>();
    flow.active = true;
    auto& clock = engine::GameObject::Create("Time").AddComponent<InGameTimeController>();
    clock.SetMode(nullptr, 1);
    // The mode is chosen first and then applied by this call; mode 1 gives a skill speed of 1.5.
    clock.SetTimeScale(true);
    ASSERT_FLOAT_EQ(clock.SkillTimeScale(), 1.5f);

    auto& root = engine::GameObject::Create("SkillRoot").AddComponent<SkillRoot>();
    root.audioclips.push_back(engine::SoundClip{"hit.wav", std::make_shared<engine::AudioClip>()});
    std::vector<InGameCharacter*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(&engine::GameObject::Create("Piece" + std::to_string(i)).AddComponent<EnemyCharacter>());
    }
    // Three targets are set, so a duplicated sound starts three times. The caster being one of
    // them does not change the count.
    root.SetCharacters(pieces[0], pieces[0], pieces, nullptr);
    AudioFXManager::Instance()->SetIsOn(true);
    root.PlaySFX(0, true);
    EXPECT_EQ(root.audioSource().OneShotsPlayed().size(), 3u);
    EXPECT_FLOAT_EQ(root.audioSource().Pitch(), 1.5f);
    root.PlaySFX(0, false);
    EXPECT_EQ(root.audioSource().OneShotsPlayed().size(), 4u);
    // The list holds one clip, so index 1 is just past its end. The call adds no sound, and the
    // count stays at 3 + 1 = 4.
    root.PlaySFX(1, false);  // no such sound
    EXPECT_EQ(root.audioSource().OneShotsPlayed().size(), 4u);

    AudioFXManager::Instance()->SetIsOn(false);
    root.PlaySFX(0, true);
    root.PlaySFX(0, false);
    EXPECT_EQ(root.audioSource().OneShotsPlayed().size(), 4u);

    AudioFXManager::Instance()->SetIsOn(true);
    root.ResetTarget();
    // With the targets cleared, a duplicated sound has nothing to repeat for and starts zero
    // times, although sound is on again.
    root.PlaySFX(0, true);
    EXPECT_EQ(root.audioSource().OneShotsPlayed().size(), 4u);
}

TEST_F(EffectRootTest, ARemovedRootLivesHalfASecondOfRealTimeWhileWorldTimeIsFrozen) {
    // Steps of a hundredth of a second make both 0.49 and 0.5 s fall on whole frames.
    SetFrameStep(1.0 / 100.0);
    auto& root = engine::GameObject::Create("BasicAttackRoot").AddComponent<BasicAttackRoot>();
    // The reference only observes the root, so it can report the removal without preventing it.
    engine::Ref<BasicAttackRoot> kept(root);
    engine::Time::SetTimeScale(0.0f);
    const double start = engine::Time::UnscaledTime();
    root.DestroySelf();
    // The margin of 1e-9 absorbs the rounding of many added frame steps. Without it the loop could
    // run one frame too far and find the root already gone.
    ASSERT_TRUE(RunUntil(200, [&] { return engine::Time::UnscaledTime() - start >= 0.49 - 1e-9; }));
    EXPECT_TRUE(kept.IsAlive());
    ASSERT_TRUE(RunUntil(200, [&] { return engine::Time::UnscaledTime() - start >= 0.5 - 1e-9; }));
    EXPECT_FALSE(kept.IsAlive());
}

TEST_F(EffectRootTest, ARootWithoutAnActionShowsThePreviewHitAndWarns) {
    auto& target = engine::GameObject::Create("Target").AddComponent<EnemyCharacter>();
    auto& root = MakeBasicRoot(R"({"call": "ProcessAction", "args": [1]}, {"call": "DestroySelf"})");
    // A target is given but Initialize is not called, so the hit in the sequence finds no action.
    // Playing must still succeed and leave a warning in the log.
    root.SetCharacters(nullptr, &target, nullptr);
    EXPECT_TRUE(root.Play());
    EXPECT_TRUE(Logs().Contains("No Action"));
}

TEST_F(EffectRootTest, AnEffectIndexOutsideTheListLogsAndSpawnsNothing) {
    auto& root = engine::GameObject::Create("Root").AddComponent<BasicAttackRoot>();
    ExpectError("루트를 체크하십쇼");
    // The new root has no effects in its list, so even index 0 is outside it.
    EXPECT_EQ(root.SpawnNewEffectObject(0, nullptr), nullptr);
}

TEST_F(EffectRootTest, TheCutInLengthFollowsTheBattleSpeed) {
    auto& flow = engine::GameObject::Create("Flow").AddComponent<battle_view_test::TestFlow>();
    flow.active = true;
    auto& clock = engine::GameObject::Create("Time").AddComponent<InGameTimeController>();
    auto& root = engine::GameObject::Create("SkillRoot").AddComponent<SkillRoot>();
    // The lengths are 3 s divided by the battle speed: 3 / 1 = 3, 3 / 1.5 = 2 and 3 / 2 = 1.5.
    for (const auto& [index, length] : {std::pair{0, 3.0f}, std::pair{1, 2.0f}, std::pair{2, 1.5f}}) {
        clock.SetMode(nullptr, index);
        clock.SetTimeScale(true);
        EXPECT_FLOAT_EQ(root.GetEventDuration(), length) << index;
    }
}

}  // namespace
}  // namespace plumvale::test
