// Effect objects: the pooled pieces of an attack, skill or synergy effect (a skeleton or a particle
// effect) that place themselves at a waypoint, mirror for the enemy side, stay, follow a bone or
// travel a straight or arced path, keep their draw order in step with their depth, and go back to
// their pool. With the waypoints, the scene's fixed side spots and the particle holder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/GroupType.h"
#include "battle_view/IInGameTimeFollower.h"
#include "battle_view/ISkillEventSubscriber.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/media/BoneFollower.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"
#include "ui/ParticleController.h"

namespace plumvale {

class EffectCurve;
class InGameCharacter;
class InGameTimeController;
class SkillEventSubject;

enum class eDestination { Self = 0, Opponent = 1, SelfFixedPos = 2, OpponentFixedPos = 3 };
enum class eSpot { Top = 0, Middle = 1, Bottom = 2, Left = 3, Right = 4, BasicAttack = 5, SkillCast = 6 };

/// The scene's fixed spots of each side, in the order Top, Middle, Bottom, Left, Right.
class SideSpots final : public engine::Copyable<SideSpots> {
public:
    std::array<engine::Ref<engine::GameObject>, 5> UserSide{};
    std::array<engine::Ref<engine::GameObject>, 5> EnemySide{};
};

/// A point an effect object goes to: a spot of the caster, of the target or of a side.
struct EffectWayPoint {
    eDestination Type = eDestination::Self;
    eSpot Spot = eSpot::Middle;

    EffectWayPoint() = default;
    EffectWayPoint(eDestination type, eSpot spot) : Type(type), Spot(spot) {}
    /// Same type and spot.
    bool Equals(const EffectWayPoint& other) const { return Type == other.Type && Spot == other.Spot; }
    /// The piece's anchor of the spot; Left and Right give the piece itself. Null when the piece
    /// lacks the anchor.
    engine::Transform* GetCharacterSpot(InGameCharacter& character) const;
    /// The side spot: Top 0, Bottom 2, Left 3, Right 4; the others Middle 1.
    engine::Transform* GetFixedSpot(const std::array<engine::Ref<engine::GameObject>, 5>& side) const;
};

/// One arced or straight travel, as built for an effect object.
struct EffectPath {
    engine::Vector3 start;     ///< the start, 0.2 towards the camera
    engine::Vector3 end;       ///< the end, likewise
    bool arc = false;          ///< an angle above 0
    engine::Vector3 apex;      ///< the construction point of an arc
    engine::Vector3 control1;  ///< (start + apex) / 2
    engine::Vector3 control2;  ///< (end + apex) / 2
    engine::Path path = engine::Path::Straight({});
};

/// The base of SpineEffect and ParticleEffect. Set on its template: the two waypoints, the arc
/// angle, the travel and removal times, look-at and bone following.
///
/// Look-at convention: a travelling object turns about z so that its local +x axis points along
/// its travel (0.1 of the path ahead), +y staying its up; templates are drawn facing +x. On the
/// enemy side such an object is flipped in y, so that it stays upright while facing left.
class EffectObject : public engine::Copyable<EffectObject>, public ISkillEventSubscriber, public IInGameTimeFollower {
public:
    /// Metres both path ends are moved towards the camera.
    static constexpr float kTowardsCamera = 0.2f;
    /// Fraction of the path an object looks ahead when it turns along it.
    static constexpr float kLookAhead = 0.1f;
    static constexpr const char* kRightAngleError = "90도 넣지마세용";
    /// The angle used for an arc asked at exactly 90 degrees (whose apex would be unbounded).
    static constexpr float kRightAngleStandIn = 89.0f;
    static constexpr const char* kSortingLayer = "IngameLayer_Contents";
    static constexpr const char* kPreviewScene = "CharPrefabSimulator";

    EffectWayPoint StartPoint;
    EffectWayPoint DestinationPoint;
    float angle = 0.0f;
    float moveDuration = 0.0f;
    float destroyDelay = 0.0f;
    bool isLookAt = false;
    bool isBoneFollower = false;
    std::string followingBoneName;
    bool FollowRotation = false;
    bool FollowXYPos = true;
    bool FollowZPos = false;
    bool FollowLocalScale = false;
    bool FollowSkeletonFlip = true;

    /// Records the template's local scale (subclasses add their set-up). Runs on every reuse.
    virtual void Initialize(const EffectObject& prefab);
    /// Turns the object on for a caster's skeleton and points its bone follower at it.
    virtual void InitializeEffect(engine::SkeletonRenderer* casterSkeleton);
    /// Places and starts the object for an action of `caster` on `target`.
    virtual void StartEffect(InGameCharacter& caster, InGameCharacter* target);
    /// Places and starts it for an action of a whole side (no caster piece).
    void StartEffect(GroupType groupType, InGameCharacter* target, bool updateLayer);

    engine::Transform* GetPointTransform(InGameCharacter& caster, InGameCharacter* target, const EffectWayPoint& point);
    engine::Transform* GetPointTransform(GroupType castergroup, InGameCharacter* target, const EffectWayPoint& point);

    /// The travel from `p1` to `p2`: both ends 0.2 towards the camera; an arc (cubic Bezier
    /// through the construction point's midpoints) for an angle above 0, else straight. An angle
    /// of exactly 90 is logged and built as 89.
    static EffectPath BuildPath(engine::Vector3 p1, engine::Vector3 p2, float angle);
    /// The draw order of a depth: z <= 0 gives 5, up to 4 gives 4, beyond gives 3.
    static int LayerOfDepth(float z);

    void SubscribeEventSubject() override;
    void UnSubscribeEventSubject() override;
    void OnSkillEventStart(eSubscriberType) override {}
    void OnSKillEventEnd() override {}
    void Follow() override;
    void UnFollow() override;
    void SetUnScaledTime(bool) override {}
    virtual void SetOrderLayer(int) {}

    /// Applies the draw order of the current depth.
    void UpdateLayerWithZPos();
    bool IsRemovalPending() const { return removing_; }
    const engine::Vector3& PresetLocalScale() const { return preset_localscale; }
    const engine::Tween& MoveTween() const { return move_; }

    SideSpots* sideSpots();
    SkillEventSubject* EventSubject();
    InGameTimeController* TimeController();
    EffectCurve* Curves();

protected:
    /// Removal after `delay` seconds of game time (standing still during a cut-in): out of the
    /// hub and the time control, back to the pool (or destroyed when it came from none).
    void DelayDestroy(float delay);
    void Mirror(bool enemySide);
    void SetWayPoint(engine::Vector3 p1, engine::Vector3 p2, float arcAngle, bool updateLayer);

    engine::Vector3 preset_localscale{1.0f, 1.0f, 1.0f};

private:
    engine::Routine Removal(float delay);

    SceneLookup<EffectCurve> curves;
    SceneLookup<SideSpots> sides;
    SceneLookup<SkillEventSubject> eventSubject;
    SceneLookup<InGameTimeController> timeController;
    engine::Ref<engine::BoneFollower> boneFollower;
    engine::Tween move_;
    bool removing_ = false;
};

/// An effect object drawn by a skeleton in its children.
class SpineEffect final : public engine::Copyable<SpineEffect, EffectObject> {
public:
    void Initialize(const EffectObject& prefab) override;
    /// Restores an alpha an earlier cut-in hid, then plays the template's animation once.
    void StartEffect(InGameCharacter& caster, InGameCharacter* target) override;
    /// A bystander's skeleton is hidden during a cut-in.
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;
    void SetUnScaledTime(bool value) override { useUnscaledTime = value; }
    void SetOrderLayer(int layer) override;

    const std::string& AnimationName() const { return aniName; }
    bool UsesUnscaledTime() const { return useUnscaledTime; }
    engine::SkeletonRenderer* Skeleton() const { return skeletonAnimation.Get(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::Renderer> mesh;
    engine::Ref<engine::SkeletonRenderer> skeletonAnimation;
    std::string aniName;
    bool useUnscaledTime = false;
};

/// An effect object drawn by particle systems.
class ParticleEffect final : public engine::Copyable<ParticleEffect, EffectObject> {
public:
    void Initialize(const EffectObject& prefab) override;
    void OnSkillEventStart(eSubscriberType type) override;
    void OnSKillEventEnd() override;
    void SetUnScaledTime(bool value) override;
    void SetOrderLayer(int layer) override;
    ParticleController& Particles();
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<ParticleController> particleController;
};

/// A particle system with the systems that draw it (itself and its children).
struct ParticleObject {
    /// Draw orders of effects shown over the UI are raised by this much.
    static constexpr int kOnUiOrderRaise = 50;

    engine::Ref<engine::ParticleSystem> particle;
    std::vector<engine::Ref<engine::ParticleSystem>> renders;

    ParticleObject(engine::ParticleSystem& system, bool isOnUI);
    explicit ParticleObject(engine::ParticleSystem& system) : particle(system) {}
};

}  // namespace plumvale
