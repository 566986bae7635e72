// Rank-up effect: the bent path and the timeline of one merge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle_view/InGameCharacter.h"
#include "battle_view/RankUpEffectSpawner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandom.h"
#include "engine/core/Time.h"
#include "gamedata/definitions/CharacterSpotSO.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/AudioFXManager.h"

namespace battle_view_test {
namespace {

using plumvale::RankUpEffectSpawner;
using Type = RankUpEffectSpawner::eEffectType;

// Checks the curve a rank-up trail follows and the timeline of a merge, from flash through trails
// to the final burst. The path tests call GetWayPoint directly with fixed angles. The merge tests
// build a spawner with marked templates, place ranked pieces on tiles or in the hand, and run
// InitRankUpEffect as a routine on a plain host component. They then count live template copies at
// chosen moments of game time. The target's rank selects the burst, and its place, hand or board,
// decides where the burst appears and in what sorting order.
constexpr double kPi = 3.14159265358979323846;

// InitRankUpEffect returns a routine that needs a component to run on. This one adds no behaviour
// of its own.
class RoutineHost final : public engine::Component {};

/// A bare piece of `rank`.
template <class T>
T& RankedPiece(const std::string& name, int rank = 1) {
    T& piece = MakePiece<T>(name);
    // The rank reaches the piece only through SetData. The null record and default spot are enough
    // here because these tests read no character data.
    piece.SetData(nullptr, plumvale::CharacterSpotSO{}, rank);
    return piece;
}

// The position comes from the object's transform, while the index is only stored and reported
// back, so the two need not agree.
TestTile& MakeTile(engine::Vector3 position, int index) {
    auto& object = engine::GameObject::Create("Tile" + std::to_string(index));
    object.GetTransform().SetPosition(position);
    auto& tile = object.AddComponent<TestTile>();
    tile.index = index;
    return tile;
}

TEST(RankUpPathTest, TheBendFollowsTheDrawnAngleToOneSideOrTheOther) {
    // Entry 0 is the end point. Entries 1 and 2 are a unit vector turned by the angle, moved one
    // unit back and one unit forward along the path: cos 20 is 0.940, giving x of -0.060 and
    // 1.940, and sin 20 gives y of 0.342 for both.
    const auto way = RankUpEffectSpawner::GetWayPoint({0, 0, 0}, {3, 0, 0}, 20);
    EXPECT_EQ(way[0], (engine::Vector3{3, 0, 0}));
    EXPECT_NEAR(way[1].x, -0.060, 5e-4);
    EXPECT_NEAR(way[1].y, 0.342, 5e-4);
    EXPECT_NEAR(way[2].x, 1.940, 5e-4);
    EXPECT_NEAR(way[2].y, 0.342, 5e-4);
    EXPECT_EQ(way[1].z, 0.0f);

    // 60 gives an offset of -30: the bend goes below the line.
    const auto other = RankUpEffectSpawner::GetWayPoint({0, 0, 0}, {3, 0, 0}, 60);
    // cos(-30) is 0.866, so the two bend points lie at x -0.134 and 1.866, both half a unit below
    // the line.
    EXPECT_NEAR(other[1].x, std::cos(-30 * kPi / 180) - 1, 1e-5);
    EXPECT_NEAR(other[1].y, -0.5, 1e-5);
    EXPECT_NEAR(other[2].x, std::cos(-30 * kPi / 180) + 1, 1e-5);
    EXPECT_LT(other[2].y, 0.0f);

    // The angle is drawn from the engine's random source, 20 to 79.
    engine::ScriptedRandom scripted;
    // The queued 60 is the angle used above, so the overload that draws its own angle must give
    // exactly the same path.
    scripted.PushInt(60);
    {
        engine::Random::Override draws(scripted);
        EXPECT_EQ(RankUpEffectSpawner::GetWayPoint({0, 0, 0}, {3, 0, 0}), other);
    }
    // Nothing left in the queue shows that the angle was really taken from the overridden source.
    EXPECT_EQ(scripted.Remaining(), 0u);

    // A path of no length has no direction: the bend is taken from the x axis.
    const auto still = RankUpEffectSpawner::GetWayPoint({1, 1, 5}, {1, 1, 5}, 30);
    // With start and end equal, the bend point falls on the start in x and y. Its z is 0, not the
    // 5 of the input.
    EXPECT_EQ(still[1], (engine::Vector3{1, 1, 0}));
}

class RankUpEffectTest : public engine::test::EngineTest {
protected:
    /// A spawner whose four templates are inactive particle objects, and a bench stand-in.
    RankUpEffectSpawner& MakeSpawner() {
        auto& spawner = engine::GameObject::Create("RankUpEffectSpawner").AddComponent<RankUpEffectSpawner>();
        // The enum value serves both as the template's name and as its slot in rankUpPrefabs, so
        // both must keep the same order.
        for (int i = 0; i < 4; ++i) {
            auto& prefab = engine::GameObject::Create(RankUpEffectSpawner::TypeName(static_cast<Type>(i)));
            auto& system = prefab.AddComponent<engine::ParticleSystem>();
            // A known order of 1 lets the tests tell a burst raised above the bench (51) from one
            // left in the world (1).
            system.SetSortingOrder(1);
            prefab.SetActive(false);
            spawner.rankUpPrefabs[static_cast<std::size_t>(i)] = system;
        }
        spawner.sfx_rankup = engine::SoundClip{"rankup.wav", std::make_shared<engine::AudioClip>()};
        return spawner;
    }
    /// Live copies of one template (the copies are named after it with "(Clone)").
    static std::vector<engine::GameObject*> Live(Type type) {
        std::vector<engine::GameObject*> out;
        const std::string name = RankUpEffectSpawner::TypeName(type) + "(Clone)";
        for (auto* system : engine::Engine::Current().FindObjectsOfType<engine::ParticleSystem>()) {
            // Objects already marked for destruction can still turn up in the search, so they are
            // skipped. The exact name match also keeps the inactive template itself out.
            if (system->GetGameObject().Name() == name && !system->GetGameObject().IsPendingDestroy()) {
                out.push_back(&system->GetGameObject());
            }
        }
        return out;
    }
};

// Slot i lies at (i, -3, 0), which makes the expected burst position for a hand target easy to
// work out.
class TestBench final : public engine::Component, public plumvale::IBenchSlots {
public:
    engine::Vector3 HandSlotPosition(int handIndex) const override {
        return {static_cast<float>(handIndex), -3.0f, 0.0f};
    }
};

TEST_F(RankUpEffectTest, OneMergeFlashesTrailsThenBurstsWithItsSound) {
    // Steps of a hundredth of a second are fine enough to separate the checks at 0.99 and 1.02.
    SetFrameStep(1.0 / 100.0);
    plumvale::AudioFXManager::Instance()->SetIsOn(true);
    engine::GameObject::Create("Bench").AddComponent<TestBench>();
    auto& spawner = MakeSpawner();

    auto& target = RankedPiece<plumvale::UserCharacter>("Target", 2);
    target.SetHand(0);
    auto& onBoard = RankedPiece<plumvale::UserCharacter>("OnBoard");
    onBoard.SetTile(&MakeTile({1, 0, 0}, 3));
    onBoard.SetCurState(plumvale::eCharacterState::OnChess);
    auto& onHand = RankedPiece<plumvale::UserCharacter>("OnHand");
    onHand.SetHand(1);
    plumvale::RankUpCopies copies;
    copies.OnChess.emplace_back(onBoard);
    copies.OnHand.emplace_back(onHand);

    auto& host = engine::GameObject::Create("Spawner").AddComponent<RoutineHost>();
    int removed = 0;
    const double start = engine::Time::ScaledTime();
    auto& fx = plumvale::AudioFXManager::Instance()->Source();
    // The sound source belongs to a shared instance, so only the growth from this count is
    // checked.
    const std::size_t soundsBefore = fx.OneShotsPlayed().size();
    host.StartRoutine(
        spawner.InitRankUpEffect(copies, target, engine::Vector3{5, -3, 0}, [&](const plumvale::RankUpCopies& given) {
            removed += static_cast<int>(given.OnChess.size() + given.OnHand.size());
        }));
    // Waits until the given time since the start, not for a further span, so errors do not add up
    // from one check to the next. The 1e-9 absorbs rounding in the summed frame times.
    auto at = [&](double seconds) {
        ASSERT_TRUE(RunUntil(400, [&] { return engine::Time::ScaledTime() - start >= seconds - 1e-9; }));
    };
    // No frame has been stepped yet: the routine's first part runs inside StartRoutine, so the
    // callback has already received both copies and the flashes are out.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Live(Type::CardSelect).size(), 3u);
    EXPECT_TRUE(Live(Type::SumTrail).empty());

    at(0.41);
    EXPECT_TRUE(Live(Type::CardSelect).empty());
    ASSERT_EQ(Live(Type::SumTrail).size(), 3u);
    EXPECT_TRUE(Live(Type::Evolution2).empty());

    // This check and the next enclose the start of the burst between 0.99 and 1.02 seconds.
    at(0.99);
    EXPECT_TRUE(Live(Type::Evolution2).empty());
    at(1.02);
    const auto bursts = Live(Type::Evolution2);
    ASSERT_EQ(bursts.size(), 1u);
    // The target sits in hand slot 0, so the burst takes the bench position (0, -3, 0). The
    // position passed to the routine does not move it.
    EXPECT_EQ(bursts[0]->GetTransform().Position(), (engine::Vector3{0, -3, 0}));
    EXPECT_EQ(bursts[0]->GetComponent<engine::ParticleSystem>()->SortingOrder(), 51);  // over the bench
    EXPECT_EQ(fx.OneShotsPlayed().size(), soundsBefore + 1);
    EXPECT_EQ(Live(Type::SumTrail).size(), 3u);

    at(1.7);
    EXPECT_TRUE(Live(Type::SumTrail).empty());
}

TEST_F(RankUpEffectTest, ABoardTargetBurstsAboveItsCellAndAnOddRankShowsNoBurst) {
    auto& spawner = MakeSpawner();
    auto& host = engine::GameObject::Create("Spawner").AddComponent<RoutineHost>();
    auto& target = RankedPiece<plumvale::UserCharacter>("Target", 3);
    target.SetTile(&MakeTile({2, 2, 0}, 5));
    target.SetCurState(plumvale::eCharacterState::OnChess);
    // No copies, no extra position and a null callback are all accepted, and the burst still
    // comes.
    host.StartRoutine(spawner.InitRankUpEffect({}, target, std::nullopt, nullptr));
    StepFor(1.1);
    const auto bursts = Live(Type::Evolution3);
    ASSERT_EQ(bursts.size(), 1u);
    // The cell lies at y = 2 and the burst stands 0.6 above it.
    EXPECT_NEAR(bursts[0]->GetTransform().Position().y, 2.6f, 1e-5f);
    EXPECT_EQ(bursts[0]->GetComponent<engine::ParticleSystem>()->SortingOrder(), 1);  // in the world

    auto& odd = RankedPiece<plumvale::UserCharacter>("Odd", 1);
    odd.SetTile(&MakeTile({0, 0, 0}, 0));
    odd.SetCurState(plumvale::eCharacterState::OnChess);
    ExpectError("no burst for rank 1");
    host.StartRoutine(spawner.InitRankUpEffect({}, odd, std::nullopt, nullptr));
    StepFor(1.1);
    EXPECT_EQ(Live(Type::Evolution2).size(), 0u);
    // The one Evolution3 burst is still the first target's, so the rank 1 merge added none.
    EXPECT_EQ(Live(Type::Evolution3).size(), 1u);
}

}  // namespace
}  // namespace battle_view_test
