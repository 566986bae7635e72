// The merge's flashes, trails along bent paths and the rank burst.
#include "battle_view/RankUpEffectSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/AddressablesManager.h"
#include "battle_view/EffectObjects.h"
#include "battle_view/InGameCharacter.h"
#include "core/PrintLog.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tweens.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

namespace {

// Drops the depth, so that paths and bench points lie in the plane z = 0.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, v.y, 0.0f}; }

engine::Vector3 Unit(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians)), 0.0f};
}

}  // namespace

// These names are also part of the asset addresses and must match the prefab files; index 0 gives
// "Ingame_Resources/Effects/SumTrail.prefab".
std::string RankUpEffectSpawner::TypeName(eEffectType type) {
    switch (type) {
        case eEffectType::SumTrail:
            return "SumTrail";
        case eEffectType::CardSelect:
            return "CardSelect";
        case eEffectType::Evolution2:
            return "Evolution2";
        case eEffectType::Evolution3:
            return "Evolution3";
        case eEffectType::End:
            break;
    }
    return "End";
}

void RankUpEffectSpawner::Init() {
    AddressablesManager* loader = AddressablesManager::Instance();
    for (int i = 0; i < static_cast<int>(eEffectType::End); ++i) {
        const std::string address = std::string(path) + TypeName(static_cast<eEffectType>(i)) + ".prefab";
        auto prefab = loader != nullptr ? loader->LoadAsset<engine::ObjectTemplate>(address) : nullptr;
        if (!prefab) continue;  // the loader has logged the missing address
        // One inactive copy under the spawner serves as the template of every use.
        engine::GameObject& kept = prefab->Instantiate(&GetGameObject());
        // The template stays inactive so that it does not show itself; Spawn activates each copy.
        // A prefab without a particle system leaves its slot null, which Spawn reports when that
        // effect is asked for.
        kept.SetActive(false);
        rankUpPrefabs[static_cast<std::size_t>(i)] = kept.GetComponent<engine::ParticleSystem>();
    }
    // The result is not used here; the call makes the lookup find the bench now instead of at the
    // first merge.
    hand.Get();
}

engine::Vector3 RankUpEffectSpawner::HandPosition(int handIndex) {
    IBenchSlots* bench = hand.Get();
    return bench != nullptr ? bench->HandSlotPosition(handIndex) : engine::Vector3{};
}

// `type` must be below End, as it indexes the four templates unchecked. Callers must expect null
// when a template did not load.
engine::ParticleSystem* RankUpEffectSpawner::Spawn(eEffectType type, engine::Vector3 position, bool isOnUI) {
    const engine::ParticleSystem* prefab = rankUpPrefabs[static_cast<std::size_t>(type)].Get();
    if (prefab == nullptr) {
        PrintLog::LogError("RankUpEffectSpawner: no " + TypeName(type) + " template");
        return nullptr;
    }
    engine::ParticleSystem& system = engine::Instantiate(*prefab);
    // Placed while still inactive, so the effect does not appear first at the template's position.
    system.GetGameObject().GetTransform().SetPosition(position);
    system.GetGameObject().SetActive(true);
    ParticleObject drawn(system, isOnUI);
    return &system;
}

// The copies and the callback are taken by value because the routine lives on across its wait. The
// target is held through a reference that can be tested afterwards, since the piece may be gone by
// then.
engine::Routine RankUpEffectSpawner::InitRankUpEffect(RankUpCopies characterCheckList, InGameCharacter& targetCharacter,
                                                      std::optional<engine::Vector3> tfBuyNode,
                                                      std::function<void(const RankUpCopies&)> action) {
    engine::Ref<InGameCharacter> target(targetCharacter);
    const bool onBoard = targetCharacter.curState() == eCharacterState::OnChess;
    engine::Vector3 point{};
    if (onBoard) {
        // A board piece is aimed at through its tile, or its own position if it has none. A tile
        // at (2, 1) gives the point (2, 1.6, 0).
        const ICharacterTile* tile = targetCharacter.GetTile();
        const engine::Vector3 cell = tile != nullptr ? tile->TilePosition() : targetCharacter.GetTransform().Position();
        point = {cell.x, cell.y + kAboveTile, 0.0f};
    } else {
        point = Flat(HandPosition(targetCharacter.handIndex));
    }
    if (tfBuyNode) StartRoutine(ShotTraillEffect(*tfBuyNode, point, true));
    // Every start position is read here, before `action` runs, because the callback removes the
    // copies and their tiles and bench slots could no longer be asked. A board copy without a tile
    // gets no trail.
    for (const auto& copy : characterCheckList.OnChess) {
        InGameCharacter* piece = copy.Get();
        const ICharacterTile* tile = piece != nullptr ? piece->GetTile() : nullptr;
        if (tile != nullptr) StartRoutine(ShotTraillEffect(tile->TilePosition(), point, false));
    }
    for (const auto& copy : characterCheckList.OnHand) {
        if (InGameCharacter* piece = copy.Get())
            StartRoutine(ShotTraillEffect(HandPosition(piece->handIndex), point, true));
    }
    if (action) action(characterCheckList);
    // Counted from the start of the flashes, not from the trails' departure. With the default
    // values the burst comes after 1.0 s, while a trail leaves after 0.4 s and flies for another
    // 1.0 s.
    co_await engine::WaitForSeconds(trailDuration);

    InGameCharacter* piece = target.Get();
    if (piece == nullptr) co_return;
    const int rank = piece->Rank();
    if (rank != 2 && rank != 3) {
        // Only ranks 2 and 3 have a burst; another index would read past the effect table.
        PrintLog::LogError("RankUpEffectSpawner: no burst for rank " + std::to_string(rank));
        co_return;
    }
    const auto type = rank == 2 ? eEffectType::Evolution2 : eEffectType::Evolution3;
    Spawn(type, point, piece->curState() != eCharacterState::OnChess);
    AudioFXManager::Instance()->PlayOneShot(sfx_rankup, 0.0f);
}

// Start and target are plain values, so the trail does not depend on the consumed copy still
// existing. A missing flash template does not stop the trail; a missing trail template ends the
// routine.
engine::Routine RankUpEffectSpawner::ShotTraillEffect(engine::Vector3 start, engine::Vector3 target, bool isOnUI) {
    engine::ParticleSystem* flash = Spawn(eEffectType::CardSelect, start, isOnUI);
    // Held by reference across the wait, because the flash may be destroyed before the time is up.
    engine::Ref<engine::ParticleSystem> flashRef(flash);
    co_await engine::WaitForSeconds(kFlashSeconds);
    if (engine::ParticleSystem* shown = flashRef.Get()) engine::Destroy(shown->GetGameObject());

    engine::ParticleSystem* trail = Spawn(eEffectType::SumTrail, start, isOnUI);
    if (trail == nullptr) co_return;
    const engine::Vector3 from = Flat(trail->GetGameObject().GetTransform().Position());
    const auto way = GetWayPoint(from, Flat(target));
    engine::Ref<engine::ParticleSystem> trailRef(*trail);
    // GetWayPoint puts the end point first, while the curve wants start, two control points, end;
    // hence the order 1, 2, 0. The routine ends here and the tween's callbacks finish the trail.
    engine::Tweens::FollowPath(trail->GetGameObject(), engine::Path::CubicBezier({from, way[1], way[2], way[0]}),
                               trailDuration)
        .OnCompleted([trailRef] {
            engine::ParticleSystem* arrived = trailRef.Get();
            if (arrived == nullptr) return;
            // The trail is destroyed only after this second tween, so it fades out at the target
            // instead of vanishing on arrival. The fade starts from the alpha the system has now
            // and sets the colour to white.
            engine::Tweens::FromTo(
                *arrived,
                [](engine::ParticleSystem& system, float alpha) {
                    system.SetStartColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
                },
                arrived->StartColor().a, 0.0f, kTrailFadeSeconds)
                .OnCompleted([trailRef] {
                    if (engine::ParticleSystem* faded = trailRef.Get()) {
                        faded->Stop();
                        engine::Destroy(faded->GetGameObject());
                    }
                });
        });
}

std::array<engine::Vector3, 3> RankUpEffectSpawner::GetWayPoint(engine::Vector3 p1, engine::Vector3 p2) {
    return GetWayPoint(p1, p2, engine::Random::Range(20, 80));
}

// Both control points are the start plus a bend vector, one shifted back and one forward by a
// third of the distance. From (0, 0) to (3, 0) with a = 30, h is 1, the bend is about (0.87, 0.5),
// and the points are about (-0.13, 0.5) and (1.87, 0.5).
std::array<engine::Vector3, 3> RankUpEffectSpawner::GetWayPoint(engine::Vector3 p1, engine::Vector3 p2, int a) {
    // Values up to 50 are used as they are; 51 becomes -21 and 79 becomes -49, so the drawn
    // offsets lie in 20 to 50 or -49 to -21 degrees.
    const int offset = a <= 50 ? a : 30 - a;
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double h = length / 3.0;
    // Equal points would divide by zero, so the angle is then 0 and all points fall together. The
    // clamp keeps a rounding error just beyond 1 from making acos return NaN.
    const double theta =
        length < 1e-15 ? 0.0 : std::acos(std::clamp(dx / length, -1.0, 1.0)) * 180.0 / std::numbers::pi;
    const engine::Vector3 bend = Unit(theta + offset) * static_cast<float>(h);
    const engine::Vector3 along = Unit(theta) * static_cast<float>(h);
    const engine::Vector3 base = Flat(p1);
    return {Flat(p2), base + bend - along, base + bend + along};
}

}  // namespace plumvale
