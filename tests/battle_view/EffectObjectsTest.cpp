// Effect objects: arc construction, waypoints on either side, mirroring, depth order, travel and
// removal on game time.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "assets/AddressablesManager.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SpineObject.h"
#include "engine/core/Time.h"
#include "engine/media/ObjectPools.h"
#include "tests/battle_view/BattleViewTestSupport.h"
#include "tests/battle_view/PieceTestSupport.h"
#include "tests/support/fixture/EngineTest.h"

namespace battle_view_test {
namespace {

using plumvale::eDestination;
using plumvale::EffectObject;
using plumvale::EffectWayPoint;
using plumvale::eSpot;
using plumvale::GroupType;

// Checks effect objects in two stages: first the path geometry alone, then whole effects in a
// scene with a caster, a target and fixed spots on both sides. In the scene tests a template goes
// through Prefab and then Spawn, which takes an instance from the pool, initialises it and
// subscribes it. StartEffect then places it and sets its clock running. The user piece stands at x
// = -3 and the enemy at x = 3, while the side spots lie at x = -10 and 10. Lifetimes are checked
// by stepping game time to just before and just after the expected end.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EffectPathTest, FortyFiveDegreeArcRisesOnTheUpperSideInBothDirections) {
    // The apex sits above the midpoint by half the length times tan 45, so 2 * 1 = 2. Each control
    // point lies halfway between one end and the apex, giving (1, 1) and (3, 1). Every point of
    // the path is drawn forward to z = -0.2.
    const auto forward = EffectObject::BuildPath({0, 0, 0}, {4, 0, 0}, 45.0f);
    ASSERT_TRUE(forward.arc);
    ExpectNear(forward.apex, {2, 2, -0.2f});
    ExpectNear(forward.control1, {1, 1, -0.2f});
    ExpectNear(forward.control2, {3, 1, -0.2f});
    // A cubic curve at its half weighs the points 1, 3, 3 and 1 over 8. The height is (0 + 3 * 1 +
    // 3 * 1 + 0) / 8 = 0.75, well below the apex, which the curve does not touch.
    ExpectNear(forward.path.PointAt(0.5), {2, 0.75f, -0.2f});
    ExpectNear(forward.path.Start(), {0, 0, -0.2f});
    ExpectNear(forward.path.End(), {4, 0, -0.2f});

    // Travelling the other way must not turn the arc downwards, so the apex is the same as for the
    // forward path.
    const auto back = EffectObject::BuildPath({4, 0, 0}, {0, 0, 0}, 45.0f);
    ExpectNear(back.apex, {2, 2, -0.2f});
}

TEST(EffectPathTest, NoPositiveAngleGivesAStraightLine) {
    // Zero is included because it is the border: only an angle above it makes an arc. The depth
    // offset of -0.2 applies to the straight line as well.
    for (float angle : {-30.0f, 0.0f}) {
        const auto path = EffectObject::BuildPath({0, 0, 0}, {4, 2, 0}, angle);
        EXPECT_FALSE(path.arc) << angle;
        ExpectNear(path.path.PointAt(0.5), {2, 1, -0.2f});
    }
}

TEST(EffectPathTest, StraightUpBuildsItsApexAheadLikeTravelLeaningRight) {
    const auto up = EffectObject::BuildPath({0, 0, 0}, {0, 4, 0}, 45.0f);
    // Vertical travel has no upper side, so the expected side is taken from a path leaning right
    // by a hair. From the midpoint (0, 2) the apex moves 2 to the left, giving (-2, 2).
    const auto leaning = EffectObject::BuildPath({0, 0, 0}, {0.001f, 4, 0}, 45.0f);
    ExpectNear(up.apex, leaning.apex, 1e-2f);
    EXPECT_GT(up.apex.y, 0.0f);  // never behind the start
    ExpectNear(up.apex, {-2, 2, -0.2f});
}

class EffectObjectsTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plumvale::AddressablesManager::SetCatalogueFolder(std::filesystem::path(PLUMVALE_BINARY_DIR) / "data" /
                                                          "catalogue");
        auto& scene = engine::GameObject::Create("Scene");
        flow_ = &scene.AddComponent<TestFlow>();
        time_ = &scene.AddComponent<plumvale::InGameTimeController>();
        hub_ = &scene.AddComponent<plumvale::SkillEventSubject>();
        sides_ = &scene.AddComponent<plumvale::SideSpots>();
        // Every spot is an object of its own, with its index as its height, so a wrong side or a
        // wrong index yields a different transform.
        for (std::size_t i = 0; i < 5; ++i) {
            auto& user = engine::GameObject::Create("User" + std::to_string(i), &scene);
            user.GetTransform().SetPosition({-10.0f, static_cast<float>(i), 0.0f});
            sides_->UserSide[i] = user;
            auto& enemy = engine::GameObject::Create("Enemy" + std::to_string(i), &scene);
            enemy.GetTransform().SetPosition({10.0f, static_cast<float>(i), 0.0f});
            sides_->EnemySide[i] = enemy;
        }
        user_ = &MakePiece<plumvale::UserCharacter>("User", {-3, 0, 0});
        enemy_ = &MakePiece<plumvale::EnemyCharacter>("Enemy", {3, 0, 0});
        left_ = PlaceUnit(GroupType::Left);
        right_ = PlaceUnit(GroupType::Right);
        // The user piece receives the unit of the left group and the enemy piece that of the right
        // one. Tests that name a side by group rely on this pairing.
        user_->SetCoreData(left_.unit);
        enemy_->SetCoreData(right_.unit);
    }

    /// A pooled effect template (inactive, at the origin) of the given form.
    template <class T>
    T& Prefab(EffectWayPoint from, EffectWayPoint to) {
        auto& object = engine::GameObject::Create("EffectPrefab");
        auto& effect = object.AddComponent<T>();
        effect.StartPoint = from;
        effect.DestinationPoint = to;
        // The x and y scales differ, so the mirroring test can tell which axis was negated and
        // that the size was kept.
        object.GetTransform().SetLocalScale({2, 3, 1});
        object.SetActive(false);
        return effect;
    }
    // Takes an instance from the pool of this template, copies the settings over and subscribes
    // it, in that order. The effect does not run yet: the caller still has to call StartEffect
    // with a caster and a target.
    template <class T>
    T& Spawn(const T& prefab) {
        auto& object = engine::ObjectPools::Take(prefab.GetGameObject());
        // The type of the object depends on T here, so the language needs the word template before
        // the member call.
        T& effect = *object.template GetComponent<T>();
        effect.Initialize(prefab);
        effect.SubscribeEventSubject();
        return effect;
    }

    TestFlow* flow_ = nullptr;
    plumvale::InGameTimeController* time_ = nullptr;
    plumvale::SkillEventSubject* hub_ = nullptr;
    plumvale::SideSpots* sides_ = nullptr;
    plumvale::UserCharacter* user_ = nullptr;
    plumvale::EnemyCharacter* enemy_ = nullptr;
    PlacedUnit left_;
    PlacedUnit right_;
};

TEST_F(EffectObjectsTest, WaypointsResolveForACasterOnEitherSide) {
    // Only the lookup of points is tested, so the template itself serves and nothing is spawned or
    // started.
    auto& effect = Prefab<plumvale::ParticleEffect>({}, {});
    struct Case {
        eDestination type;
        eSpot spot;
        // What the point names for the user caster (target enemy) and for the enemy caster.
        const engine::Transform* forUser;
        const engine::Transform* forEnemy;
    };
    auto anchor = [](plumvale::InGameCharacter& piece, int index) { return piece.SpotTransform(index); };
    auto side = [](const auto& spots, std::size_t index) { return &spots[index]->GetTransform(); };
    // Pieces and side spots number their places differently: Top is anchor 2 on a piece but spot 0
    // on a side. SkillCast is 1 in both. Left and Right have no anchor on a piece and fall back to
    // its own transform, while Left on a side is spot 3.
    const Case cases[] = {
        {eDestination::Self, eSpot::Top, anchor(*user_, 2), anchor(*enemy_, 2)},
        {eDestination::Self, eSpot::BasicAttack, anchor(*user_, 0), anchor(*enemy_, 0)},
        {eDestination::Self, eSpot::Left, &user_->GetTransform(), &enemy_->GetTransform()},
        {eDestination::Opponent, eSpot::Middle, anchor(*enemy_, 3), anchor(*user_, 3)},
        {eDestination::Opponent, eSpot::SkillCast, anchor(*enemy_, 1), anchor(*user_, 1)},
        {eDestination::Opponent, eSpot::Right, &enemy_->GetTransform(), &user_->GetTransform()},
        {eDestination::SelfFixedPos, eSpot::Bottom, side(sides_->UserSide, 2), side(sides_->EnemySide, 2)},
        {eDestination::SelfFixedPos, eSpot::SkillCast, side(sides_->UserSide, 1), side(sides_->EnemySide, 1)},
        {eDestination::OpponentFixedPos, eSpot::Left, side(sides_->EnemySide, 3), side(sides_->UserSide, 3)},
        {eDestination::OpponentFixedPos, eSpot::Top, side(sides_->EnemySide, 0), side(sides_->UserSide, 0)},
    };
    for (const Case& c : cases) {
        const EffectWayPoint point(c.type, c.spot);
        EXPECT_EQ(effect.GetPointTransform(*user_, enemy_, point), c.forUser)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.spot);
        // The same point is looked up again with caster and target exchanged, which shows that
        // Self follows the caster and not the user's side.
        EXPECT_EQ(effect.GetPointTransform(*enemy_, user_, point), c.forEnemy)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.spot);
    }
    // The side form: Self counts as the far side, like OpponentFixedPos.
    const EffectWayPoint self(eDestination::Self, eSpot::Top);
    const EffectWayPoint own(eDestination::SelfFixedPos, eSpot::Top);
    // This form gets the caster's group instead of a caster piece, so it answers with a side spot
    // even for Self. For the left group, Self gives enemy spot 0, while SelfFixedPos gives user
    // spot 0.
    EXPECT_EQ(effect.GetPointTransform(GroupType::Left, enemy_, self), side(sides_->EnemySide, 0));
    EXPECT_EQ(effect.GetPointTransform(GroupType::Right, user_, self), side(sides_->UserSide, 0));
    EXPECT_EQ(effect.GetPointTransform(GroupType::Left, enemy_, own), side(sides_->UserSide, 0));
    EXPECT_EQ(effect.GetPointTransform(GroupType::Right, user_, own), side(sides_->EnemySide, 0));
}

TEST_F(EffectObjectsTest, DepthOrderFollowsTheWorldDepth) {
    struct Case {
        float z;
        int order;
    };
    // The order is 5 up to depth 0 and drops by one for each 4 units begun beyond it. A depth of 4
    // is still in the first band and gives 4, while 4.01 begins the second and gives 3.
    for (const Case& c : {Case{-1.0f, 5}, Case{0.0f, 5}, Case{0.01f, 4}, Case{4.0f, 4}, Case{4.01f, 3}}) {
        EXPECT_EQ(EffectObject::LayerOfDepth(c.z), c.order) << c.z;
    }
    // Skeletons are not copied by Instantiate, so this one is made in place.
    auto& effect = engine::GameObject::Create("SpineEffect").AddComponent<plumvale::SpineEffect>();
    engine::GameObject::Create("Skeleton", &effect.GetGameObject()).AddComponent<engine::Renderer>();
    effect.GetGameObject().GetChild(0).AddComponent<engine::SkeletonRenderer>();
    // The skeleton child must be complete before this call, which puts its mesh on the effect
    // sorting layer. The object is passed as its own template.
    effect.Initialize(effect);
    auto* mesh = effect.GetGameObject().GetChild(0).GetComponent<engine::Renderer>();
    EXPECT_EQ(mesh->SortingLayerName(), plumvale::EffectObject::kSortingLayer);
    for (const Case& c : {Case{0.0f, 5}, Case{4.0f, 4}, Case{4.01f, 3}}) {
        effect.GetTransform().SetPosition({0, 0, c.z});
        // The order is derived from the current position, so the move has to come before this
        // call.
        effect.UpdateLayerWithZPos();
        EXPECT_EQ(mesh->SortingOrder(), c.order) << c.z;
    }
}

TEST_F(EffectObjectsTest, EnemyCastersMirrorInXOrFlipInYForLookAt) {
    auto& plain = Prefab<plumvale::ParticleEffect>({}, {});
    auto& lookAt = Prefab<plumvale::ParticleEffect>({}, {});
    lookAt.isLookAt = true;
    auto& a = Spawn(plain);
    a.StartEffect(*enemy_, user_);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(a.GetTransform().LocalScale(), (engine::Vector3{-2, 3, 1}));
    auto& b = Spawn(lookAt);
    b.StartEffect(*enemy_, user_);
    EXPECT_EQ(b.GetTransform().LocalScale(), (engine::Vector3{2, -3, 1}));
    // This instance comes from the same template as the mirrored one, so its plain scale also
    // shows that mirroring did not reach the template.
    auto& c = Spawn(plain);
    c.StartEffect(*user_, enemy_);
    EXPECT_EQ(c.GetTransform().LocalScale(), (engine::Vector3{2, 3, 1}));
}

TEST_F(EffectObjectsTest, AStayingObjectReturnsAfterItsLifetimeOfGameTimeAndNotDuringACutIn) {
    // Using one point as both start and destination makes the object stay where it is instead of
    // travelling.
    const EffectWayPoint here(eDestination::Opponent, eSpot::Middle);
    auto& prefab = Prefab<plumvale::ParticleEffect>(here, here);
    prefab.moveDuration = 0.5f;
    prefab.destroyDelay = 0.5f;
    auto& effect = Spawn(prefab);
    effect.StartEffect(*user_, enemy_);
    EXPECT_EQ(time_->FollowerCount(), 1u);
    const engine::Ref<plumvale::ParticleEffect> kept(effect);
    // Half of the lifetime passes here, which is 0.5 + 0.5 = 1 s in all. The 2 s of cut-in that
    // follow must not count, or the object would be gone before the skill event ends.
    StepFor(0.5);
    hub_->StartSkillEvent(user_, {enemy_});  // world time stands still
    StepFor(2.0);
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf());
    hub_->EndSkillEvent();
    // This stops one frame short of the full second, so the object must still be active. The next
    // two frames carry it over the end.
    StepFor(0.5 - FrameStep());
    EXPECT_TRUE(kept->GetGameObject().ActiveSelf());
    Step(2);
    EXPECT_FALSE(kept->GetGameObject().ActiveSelf());
    // The object is kept for reuse, not destroyed. It must also have left the hub and the clock,
    // or both would go on serving an idle instance.
    EXPECT_EQ(engine::ObjectPools::InactiveCount(prefab.GetGameObject()), 1u);
    EXPECT_FALSE(hub_->Exist(*kept));
    EXPECT_EQ(time_->FollowerCount(), 0u);
}

TEST_F(EffectObjectsTest, ATravellingObjectArrivesAndIsRemovedAfterItsDelay) {
    auto& prefab = Prefab<plumvale::ParticleEffect>(EffectWayPoint(eDestination::Self, eSpot::BasicAttack),
                                                    EffectWayPoint(eDestination::Opponent, eSpot::Middle));
    prefab.angle = 30.0f;
    prefab.moveDuration = 1.0f;
    prefab.destroyDelay = 0.25f;
    auto& effect = Spawn(prefab);
    effect.StartEffect(*user_, enemy_);
    const engine::Vector3 start = user_->SpotTransform(0)->Position();
    // The object already stands at the start of its path before any frame has run, with the depth
    // offset of -0.2 applied.
    ExpectNear(effect.GetTransform().Position(), {start.x, start.y, start.z - 0.2f});
    StepFor(0.5);
    EXPECT_GT(effect.GetTransform().Position().y, start.y);  // the arc rises between the pieces
    // One frame beyond the full second makes sure that the arrival has been processed. The object
    // then waits out its 0.25 s at the destination.
    StepFor(0.5 + FrameStep());
    const engine::Vector3 end = enemy_->SpotTransform(3)->Position();
    ExpectNear(effect.GetTransform().Position(), {end.x, end.y, end.z - 0.2f});
    EXPECT_TRUE(effect.GetGameObject().ActiveSelf());
    StepFor(0.25 + 2 * FrameStep());
    EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
}

// The tangent of 90 degrees has no finite value, so 89 is used: with a half length of 2 the apex
// rises to about 2 * 57.3 = 114.6. This test uses the engine fixture because it expects a logged
// error.
TEST_F(EffectObjectsTest, ARightAngleIsLoggedAndBuiltAsEightyNineDegrees) {
    ExpectError(EffectObject::kRightAngleError);
    const auto right = EffectObject::BuildPath({0, 0, 0}, {4, 0, 0}, 90.0f);
    const auto nearly = EffectObject::BuildPath({0, 0, 0}, {4, 0, 0}, 89.0f);
    ExpectNear(right.apex, nearly.apex);
}

TEST_F(EffectObjectsTest, ABoneFollowerStaysOnTheCastersBoneForItsLifetime) {
    auto data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
        "skins": ["Star1"],
        "bones": [{"name": "root", "parent": null, "position": [0, 0]},
                  {"name": "weapon", "parent": "root", "position": [0.5, 0.25]}],
        "animations": [{"name": "Idle", "duration": 1.0, "events": []}]})")));
    // The skeleton must hold the named bone before the effect starts, since the effect is on it as
    // soon as StartEffect returns.
    user_->Spine()->spineAnimation()->Initialize(data, "Star1");
    auto& prefab = Prefab<plumvale::ParticleEffect>({}, {});
    prefab.isBoneFollower = true;
    prefab.followingBoneName = "weapon";
    prefab.moveDuration = 0.5f;
    prefab.destroyDelay = 0.25f;
    auto& effect = Spawn(prefab);
    effect.StartEffect(*user_, enemy_);
    const engine::Vector3 bone = user_->Spine()->GetTransform().TransformPoint({0.5f, 0.25f, 0.0f});
    // Unlike an effect on a path, a follower sits exactly on the bone, without the depth offset of
    // -0.2.
    ExpectNear(effect.GetTransform().Position(), bone);
    user_->GetTransform().Translate({0, 1, 0});
    Step(1);
    ExpectNear(effect.GetTransform().Position(), {bone.x, bone.y + 1, bone.z});
    // The lifetime is again the sum of move and delay, 0.5 + 0.25 = 0.75 s, and one frame has
    // already passed before this stretch.
    StepFor(0.75);
    EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace battle_view_test
