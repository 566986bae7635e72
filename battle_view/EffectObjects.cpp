// Effect objects, their waypoints and paths.
#include "battle_view/EffectObjects.h"

#include <cmath>
#include <numbers>

#include "battle/BattleMode_Character.h"
#include "battle_view/EffectCurve.h"
#include "battle_view/InGameCharacter.h"
#include "battle_view/InGameTimeController.h"
#include "battle_view/SkillEventSubject.h"
#include "battle_view/SpineObject.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/media/ObjectPools.h"
#include "engine/tween/Tweens.h"

namespace plumvale {
namespace {

// Places effect objects at spots of the fight, sends them along straight or arced paths and gives
// them back when they are done. StartEffect registers the effect with the time controller, mirrors
// it for its side and then lets it follow a bone, stay in place or travel through SetWayPoint and
// BuildPath. These courses end in DelayDestroy, whose routine undoes the registrations before the
// object goes back to its pool or is destroyed. Initialize must come before a start, because
// mirroring works from the scale it stores. The spine and particle kinds pass layers, visibility
// and speed on to their own renderers.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// Holds the path geometry in double, so that the chained rotations are narrowed to float just
// once, at the apex.
struct Vec {
    double x, y, z;
};

// Rotations about one axis by `degrees` (x right, y up, z away from the camera).
Vec AboutZ(Vec v, double degrees) {
    const double r = degrees / kDegrees;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), v.z};
}
Vec AboutY(Vec v, double degrees) {
    // The sign matters: at 90 degrees, (1, 0, 0) becomes (0, 0, -1) and (0, 0, 1) becomes (1, 0,
    // 0).
    const double r = degrees / kDegrees;
    return {v.x * std::cos(r) + v.z * std::sin(r), v.y, -v.x * std::sin(r) + v.z * std::cos(r)};
}

bool InPreviewScene() { return engine::Engine::Current().ActiveScene().Name() == EffectObject::kPreviewScene; }

// A null piece counts as not an enemy, because dynamic_cast of null gives null. The preview
// branches rely on this when there is no target.
bool IsEnemyPiece(const InGameCharacter* piece) { return dynamic_cast<const EnemyCharacter*>(piece) != nullptr; }

// A piece without core data reports None, which the fixed-spot choice below treats like any group
// other than Left.
GroupType SideOf(const InGameCharacter& piece) {
    const auto& unit = piece.coreData();
    return unit ? unit->grouptype() : GroupType::None;
}

}  // namespace

// ---- Waypoints -----------------------------------------------------------------------------

engine::Transform* EffectWayPoint::GetCharacterSpot(InGameCharacter& character) const {
    switch (Spot) {
        case eSpot::Top:
            return character.SpotTransform(InGameCharacter::Top);
        case eSpot::Middle:
            return character.SpotTransform(InGameCharacter::Middle);
        case eSpot::Bottom:
            return character.SpotTransform(InGameCharacter::Bottom);
        case eSpot::BasicAttack:
            return character.SpotTransform(InGameCharacter::BasicAttack);
        case eSpot::SkillCast:
            return character.SpotTransform(InGameCharacter::SkillCast);
        // A piece has no spots of its own for its sides, so both use the piece's root transform.
        case eSpot::Left:
        case eSpot::Right:
            return &character.GetTransform();
    }
    return nullptr;
}

engine::Transform* EffectWayPoint::GetFixedSpot(const std::array<engine::Ref<engine::GameObject>, 5>& side) const {
    // The side arrays are ordered top, middle, bottom, left, right. BasicAttack and SkillCast have
    // no fixed spot and share the middle one, index 1.
    std::size_t index = 1;
    switch (Spot) {
        case eSpot::Top:
            index = 0;
            break;
        case eSpot::Bottom:
            index = 2;
            break;
        case eSpot::Left:
            index = 3;
            break;
        case eSpot::Right:
            index = 4;
            break;
        default:
            index = 1;
            break;
    }
    engine::GameObject* spot = side[index].Get();
    return spot != nullptr ? &spot->GetTransform() : nullptr;
}

// Gives null when an opponent point has no target, when the scene has no side spots, or when the
// chosen spot is unset. Callers must check for it; StartEffect logs the case and removes the
// effect.
engine::Transform* EffectObject::GetPointTransform(InGameCharacter& caster, InGameCharacter* target,
                                                   const EffectWayPoint& point) {
    SideSpots* spots = sideSpots();
    auto fixed = [&](bool userSide) -> engine::Transform* {
        if (spots == nullptr) return nullptr;
        return point.GetFixedSpot(userSide ? spots->UserSide : spots->EnemySide);
    };
    const bool preview = InPreviewScene();
    switch (point.Type) {
        case eDestination::Self:
            return point.GetCharacterSpot(caster);
        case eDestination::Opponent:
            return target != nullptr ? point.GetCharacterSpot(*target) : nullptr;
        case eDestination::SelfFixedPos:
            // In the preview scene the caster stands opposite the target.
            if (preview) return fixed(IsEnemyPiece(target));
            // Left is the user's side: a Left caster's own fixed spot comes from UserSide and the
            // opposing one from EnemySide. For other groups the two swap.
            return fixed(SideOf(caster) == GroupType::Left);
        case eDestination::OpponentFixedPos:
            if (preview) return fixed(!IsEnemyPiece(target));
            return fixed(SideOf(caster) != GroupType::Left);
    }
    return nullptr;
}

engine::Transform* EffectObject::GetPointTransform(GroupType castergroup, InGameCharacter* target,
                                                   const EffectWayPoint& point) {
    if (point.Type == eDestination::Opponent) {
        return target != nullptr ? point.GetCharacterSpot(*target) : nullptr;
    }
    SideSpots* spots = sideSpots();
    if (spots == nullptr) return nullptr;
    bool userSide = false;
    if (InPreviewScene()) {
        const bool enemyTarget = IsEnemyPiece(target);
        const bool self = point.Type == eDestination::SelfFixedPos;
        // This comes out true exactly when `self` and `enemyTarget` are equal: the caster's own
        // spot against an enemy target, or the opposing spot with a target that is no enemy, lies
        // on the user's side. It matches the preview choice of the overload that takes a caster.
        userSide = !((self && !enemyTarget) || (!self && enemyTarget));
    } else if (point.Type == eDestination::SelfFixedPos) {
        userSide = castergroup == GroupType::Left;
    } else {
        userSide = castergroup != GroupType::Left;
    }
    return point.GetFixedSpot(userSide ? spots->UserSide : spots->EnemySide);
}

// ---- Paths ---------------------------------------------------------------------------------

EffectPath EffectObject::BuildPath(engine::Vector3 p1, engine::Vector3 p2, float arcAngle) {
    EffectPath out;
    // z grows away from the camera, so subtracting brings both ends nearer to it. Layers updated
    // during the travel are worked out from this shifted z.
    out.start = engine::Vector3{p1.x, p1.y, p1.z - kTowardsCamera};
    out.end = engine::Vector3{p2.x, p2.y, p2.z - kTowardsCamera};
    float usedAngle = arcAngle;
    // The tangent below has no finite value at a right angle, so exactly 90 is logged and replaced
    // by a usable angle.
    if (arcAngle == 90.0f) {
        PrintLog::LogError(kRightAngleError);
        usedAngle = kRightAngleStandIn;
    }
    // Written as a negation so that a NaN angle also takes the straight path, along with zero and
    // negative angles.
    if (!(usedAngle > 0.0f)) {
        out.path = engine::Path::Straight({out.start, out.end});
        return out;
    }
    const Vec s{out.start.x, out.start.y, out.start.z};
    const Vec e{out.end.x, out.end.y, out.end.z};
    // Half the distance in the x-y plane, since the apex stands over the midpoint.
    const double h = std::hypot(e.x - s.x, e.y - s.y) * 0.5;
    const double theta = std::atan2(e.y - s.y, e.x - s.x) * kDegrees;
    // For travel to the left, phi also carries a half turn. From (0, 0, 0) to (-4, 0, 0) at 45
    // degrees, theta is 180 and phi is -180; the offset (-2, -2, 0) turns to (2, -2, 0) about y
    // and then to (-2, 2, 0) about z, so the arc still rises.
    const double phi = -std::atan2(e.z - s.z, e.x - s.x) * kDegrees;
    // The angle lies between the start-to-end line and the line from start to apex. From (0, 0, 0)
    // to (4, 0, 0) at 45 degrees, h and rise are both 2 and the apex is (2, 2, 0).
    const double rise = h * std::tan(static_cast<double>(usedAngle) / kDegrees);
    // Straight up (theta 90) takes the first branch, so the apex rises ahead like any travel
    // leaning to +x instead of falling behind the start.
    const Vec o = (theta >= -90.0 && theta <= 90.0) ? Vec{h, rise, 0.0} : Vec{-h, -rise, 0.0};
    // The inverse of the rotation (0, phi, -theta), applied about z, then x, then y.
    const Vec offset = AboutZ(AboutY(o, -phi), theta);
    out.arc = true;
    out.apex = engine::Vector3{static_cast<float>(s.x + offset.x), static_cast<float>(s.y + offset.y),
                               static_cast<float>(s.z + offset.z)};
    // The controls lie halfway to the apex, so the curve stays well below it. With the apex at (2,
    // 2, 0) they are (1, 1, 0) and (3, 1, 0), and the curve peaks at a height of 0.75.
    out.control1 = (out.start + out.apex) * 0.5f;
    out.control2 = (out.end + out.apex) * 0.5f;
    out.path = engine::Path::CubicBezier({out.start, out.control1, out.control2, out.end});
    return out;
}

// A nearer effect gets a higher sorting order: z of 0 or less gives 5, z of 2 gives 4 and z of 6
// gives 3. The limit 4 itself still gives 4.
int EffectObject::LayerOfDepth(float z) {
    if (z <= 0.0f) return 5;
    if (z <= 4.0f) return 4;
    return 3;
}

void EffectObject::UpdateLayerWithZPos() { SetOrderLayer(LayerOfDepth(GetTransform().Position().z)); }

// ---- Life ----------------------------------------------------------------------------------

void EffectObject::Initialize(const EffectObject& prefab) { preset_localscale = prefab.GetTransform().LocalScale(); }

void EffectObject::InitializeEffect(engine::SkeletonRenderer* casterSkeleton) {
    GetGameObject().SetActive(true);
    if (!isBoneFollower) return;
    boneFollower = GetComponent<engine::BoneFollower>();
    // Adds the follower on first need; a reused object finds the one it already has.
    if (boneFollower.Get() == nullptr) boneFollower = GetGameObject().AddComponent<engine::BoneFollower>();
    // Clears the binding of an earlier use, and so comes before the new skeleton and bone are set.
    boneFollower->Reset();
    boneFollower->skeletonRenderer = casterSkeleton;
    boneFollower->SetBone(followingBoneName);
}

void EffectObject::Mirror(bool enemySide) {
    // Starts from the stored scale instead of the current one, so a reused effect isn't flipped
    // back by a second mirroring.
    engine::Vector3 scale = preset_localscale;
    if (enemySide) {
        // A look-at effect is turned along its path, so it is flipped in y and keeps its heading.
        // Others flip in x: (1, 1, 1) becomes (-1, 1, 1).
        if (isLookAt) {
            scale.y = -scale.y;
        } else {
            scale.x = -scale.x;
        }
    }
    GetTransform().SetLocalScale(scale);
}

void EffectObject::StartEffect(InGameCharacter& caster, InGameCharacter* target) {
    // Paired with UnFollow in Removal, so each way out of this method has to reach DelayDestroy,
    // directly or through the end of the travel.
    Follow();
    Mirror(IsEnemyPiece(&caster));
    SpineObject* spine = caster.Spine();
    engine::SkeletonRenderer* skeleton = spine != nullptr ? spine->spineAnimation() : nullptr;
    InitializeEffect(skeleton);
    if (isBoneFollower) {
        if (engine::BoneFollower* follower = boneFollower.Get()) {
            follower->skeletonRenderer = skeleton;
            follower->boneName = followingBoneName;
            follower->followBoneRotation = FollowRotation;
            follower->followXYPosition = FollowXYPos;
            follower->followZPosition = FollowZPos;
            follower->followLocalScale = FollowLocalScale;
            follower->followSkeletonFlip = FollowSkeletonFlip;
            follower->Follow();
        }
        // Lives as long as a travelling effect would: with a move of 0.5 and a delay of 0.3, it is
        // removed after 0.8 s.
        DelayDestroy(moveDuration + destroyDelay);
        return;
    }
    // Compares the waypoint settings, not positions. The effect isn't moved here, so it stays
    // where its creator put it.
    if (StartPoint.Equals(DestinationPoint)) {
        UpdateLayerWithZPos();
        DelayDestroy(moveDuration + destroyDelay);
        return;
    }
    engine::Transform* from = GetPointTransform(caster, target, StartPoint);
    engine::Transform* to = GetPointTransform(caster, target, DestinationPoint);
    if (from == nullptr || to == nullptr) {
        PrintLog::LogError("[EffectObject] " + GetGameObject().Name() + ": a waypoint names no spot");
        DelayDestroy(0.0f);
        return;
    }
    SetWayPoint(from->Position(), to->Position(), angle, true);
}

// Start without a caster: there is no skeleton to give, so bone following is skipped.
// InitializeEffect isn't called either, which leaves the object's active state as the caller set
// it.
void EffectObject::StartEffect(GroupType groupType, InGameCharacter* target, bool updateLayer) {
    Follow();
    Mirror(groupType == GroupType::Right);
    engine::Transform* from = GetPointTransform(groupType, target, StartPoint);
    engine::Transform* to = GetPointTransform(groupType, target, DestinationPoint);
    if (from == nullptr || to == nullptr) {
        PrintLog::LogError("[EffectObject] " + GetGameObject().Name() + ": a waypoint names no spot");
        DelayDestroy(0.0f);
        return;
    }
    const engine::Vector3 p1 = from->Position();
    const engine::Vector3 p2 = to->Position();
    // Compares the resolved positions, so two different waypoints that land on the same point also
    // count as standing still.
    if (p1.x == p2.x && p1.y == p2.y && p1.z == p2.z) {
        if (updateLayer) UpdateLayerWithZPos();
        DelayDestroy(moveDuration + destroyDelay);
        return;
    }
    SetWayPoint(p1, p2, angle, updateLayer);
}

void EffectObject::SetWayPoint(engine::Vector3 p1, engine::Vector3 p2, float arcAngle, bool updateLayer) {
    EffectPath travel = BuildPath(p1, p2, arcAngle);
    GetTransform().SetPosition(travel.start);
    move_ = engine::Tweens::FollowPath(GetGameObject(), travel.path, moveDuration, isLookAt ? kLookAhead : 0.0f);
    move_.SetEase(engine::Ease::Linear);
    engine::Ref<EffectObject> self(this);
    if (updateLayer) {
        // z can change along the path, so the sorting order is worked out again as the effect
        // moves.
        move_.OnUpdated([self] {
            if (EffectObject* effect = self.Get()) effect->UpdateLayerWithZPos();
        });
    }
    // The removal delay starts at arrival. The checked reference covers an effect that is
    // destroyed before its move ends.
    move_.OnCompleted([self] {
        if (EffectObject* effect = self.Get()) effect->DelayDestroy(effect->destroyDelay);
    });
}

void EffectObject::DelayDestroy(float delay) {
    // Set before the routine starts and cleared after its wait, so the flag covers the whole time
    // the effect is waiting to go.
    removing_ = true;
    StartRoutine(Removal(delay));
}

engine::Routine EffectObject::Removal(float delay) {
    // One wait on game time rather than a step every frame: a cut-in freezes it just the same.
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // Cleared before the object is handed back, because a pooled effect may be used again and must
    // not start out marked as leaving.
    removing_ = false;
    UnSubscribeEventSubject();
    UnFollow();
    // Return reports false for an object it doesn't take back, and that one is destroyed instead.
    // The hubs were left beforehand, so they don't go on calling an effect that lies in the pool.
    if (!engine::ObjectPools::Return(GetGameObject())) engine::Destroy(GetGameObject());
}

void EffectObject::SubscribeEventSubject() {
    if (SkillEventSubject* hub = eventSubject.Get()) hub->Add(*this);
}

void EffectObject::UnSubscribeEventSubject() {
    if (SkillEventSubject* hub = eventSubject.Get()) hub->Remove(*this);
}

void EffectObject::Follow() {
    if (InGameTimeController* clock = timeController.Get()) clock->Add(*this);
}

void EffectObject::UnFollow() {
    if (InGameTimeController* clock = timeController.Get()) clock->Remove(*this);
}

// ---- SpineEffect ---------------------------------------------------------------------------

void SpineEffect::Initialize(const EffectObject& prefab) {
    EffectObject::Initialize(prefab);
    skeletonAnimation = GetComponentInChildren<engine::SkeletonRenderer>(true);
    if (engine::SkeletonRenderer* skeleton = skeletonAnimation.Get()) {
        skeleton->SetTintBlack(true);
        mesh = skeleton->GetGameObject().GetComponent<engine::Renderer>();
        // Remembers the animation that is current at setup, so that StartEffect can play it again
        // on each use.
        if (const engine::TrackEntry* current = skeleton->State().Current()) aniName = current->animation;
    }
    if (engine::Renderer* renderer = mesh.Get()) renderer->SetSortingLayerName(kSortingLayer);
    // Has to follow the lookup of `mesh`, since SetOrderLayer does nothing without it.
    UpdateLayerWithZPos();
}

void SpineEffect::StartEffect(InGameCharacter& caster, InGameCharacter* target) {
    EffectObject::StartEffect(caster, target);
    engine::SkeletonRenderer* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    // An Extra skill event may have left the alpha at zero; without this, a reused effect would
    // play unseen.
    if (skeleton->State().Tint().a == 0.0f) skeleton->State().SetTint(engine::Color::White());
    // Clearing before adding makes the animation begin anew instead of queueing behind what an
    // earlier use left on the track.
    skeleton->State().ClearTrack();
    if (!aniName.empty()) skeleton->State().AddAnimation(aniName, false);
}

void SpineEffect::Update() {
    if (!useUnscaledTime) return;
    engine::SkeletonRenderer* skeleton = skeletonAnimation.Get();
    InGameTimeController* clock = TimeController();
    if (skeleton == nullptr) return;
    // Advances the skeleton by real time times the skill speed: a frame of 0.02 s at speed 2 moves
    // it by 0.04 s. Without a time controller the speed is 1.
    skeleton->State().Update(engine::Time::UnscaledDeltaTime() * (clock != nullptr ? clock->SkillTimeScale() : 1.0f));
}

void SpineEffect::OnSkillEventStart(eSubscriberType type) {
    if (type != eSubscriberType::Extra) return;
    if (engine::SkeletonRenderer* skeleton = skeletonAnimation.Get()) {
        // Hides by alpha and leaves the object active, so its animation can keep its place until
        // OnSKillEventEnd restores the tint.
        skeleton->State().SetTint(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    }
}

void SpineEffect::OnSKillEventEnd() {
    if (engine::SkeletonRenderer* skeleton = skeletonAnimation.Get()) skeleton->State().SetTint(engine::Color::White());
}

void SpineEffect::SetOrderLayer(int layer) {
    if (engine::Renderer* renderer = mesh.Get()) renderer->SetSortingOrder(layer);
}

// ---- ParticleEffect ------------------------------------------------------------------------

ParticleController& ParticleEffect::Particles() {
    // Found on first use and added if absent, so callers get a valid controller even before
    // Initialize has run.
    if (particleController.Get() == nullptr) {
        particleController = GetComponent<ParticleController>();
        if (particleController.Get() == nullptr)
            particleController = GetGameObject().AddComponent<ParticleController>();
    }
    return *particleController;
}

void ParticleEffect::Initialize(const EffectObject& prefab) {
    EffectObject::Initialize(prefab);
    Particles().Init();
}

void ParticleEffect::OnSkillEventStart(eSubscriberType type) {
    if (type == eSubscriberType::Extra) Particles().SetInvisible();
}

void ParticleEffect::OnSKillEventEnd() { Particles().SetVisible(); }

void ParticleEffect::SetUnScaledTime(bool value) {
    InGameTimeController* clock = TimeController();
    // Turning unscaled time off puts the speed back to 1; turning it on takes the skill speed as
    // it is at this call.
    Particles().SetSpeed(value, value && clock != nullptr ? clock->SkillTimeScale() : 1.0f);
}

void ParticleEffect::SetOrderLayer(int layer) { Particles().SetOrderLayer(layer); }

// Leads the copy to its own controller. If the result is null, Particles() looks one up on first
// use.
void ParticleEffect::OnCloned(const engine::CloneMap& map) { particleController = map.Remap(particleController); }

// ---- ParticleObject ------------------------------------------------------------------------

ParticleObject::ParticleObject(engine::ParticleSystem& system, bool isOnUI) : particle(system) {
    for (engine::ParticleSystem* child : system.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        renders.emplace_back(child);
        // Raises the present order by a fixed amount instead of setting one value, so the systems
        // keep their order among themselves.
        if (isOnUI) child->SetSortingOrder(child->SortingOrder() + kOnUiOrderRaise);
    }
}

// ---- Scene-wide helpers --------------------------------------------------------------------

SideSpots* EffectObject::sideSpots() { return sides.Get(); }
SkillEventSubject* EffectObject::EventSubject() { return eventSubject.Get(); }
InGameTimeController* EffectObject::TimeController() { return timeController.Get(); }
EffectCurve* EffectObject::Curves() { return curves.Get(); }

}  // namespace plumvale
