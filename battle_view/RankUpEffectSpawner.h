// RankUpEffectSpawner: shows a merge of three copies into a higher rank: a flash at each consumed
// copy, a trail flying along a bent path to the upgraded piece, then a rank burst with its sound.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"

namespace plumvale {

class InGameCharacter;

/// Where the bench shows its slots; the battle scene's bench display implements it.
class IBenchSlots {
public:
    virtual ~IBenchSlots() = default;
    /// World position of bench slot `handIndex`.
    virtual engine::Vector3 HandSlotPosition(int handIndex) const = 0;
};

/// The copies a merge consumes: those on the board and those on the bench, in list order.
struct RankUpCopies {
    std::vector<engine::Ref<InGameCharacter>> OnChess;
    std::vector<engine::Ref<InGameCharacter>> OnHand;
};

/// One scene component. It only shows the merge; the caller's callback removes the copies.
/// Main thread only.
class RankUpEffectSpawner final : public engine::Component {
public:
    enum class eEffectType { SumTrail = 0, CardSelect = 1, Evolution2 = 2, Evolution3 = 3, End = 4 };
    static constexpr const char* path = "Ingame_Resources/Effects/";
    /// Scaled seconds a flash shows before its trail leaves.
    static constexpr float kFlashSeconds = 0.4f;
    /// Seconds of a trail's fade after it arrived.
    static constexpr float kTrailFadeSeconds = 0.25f;
    /// How far above its cell a board piece gets its burst.
    static constexpr float kAboveTile = 0.6f;

    /// The effect templates by eEffectType: inactive particle systems that are copied for each use.
    std::array<engine::Ref<engine::ParticleSystem>, 4> rankUpPrefabs{};
    engine::SoundClip sfx_rankup;
    /// Flight time of a trail, and the delay of the burst.
    float trailDuration = 1.0f;

    /// Loads the four templates from "{path}{type name}.prefab" (blocking) and finds the bench.
    void Init();
    /// The merge shown for `targetCharacter`, run by the caller on its own component right after
    /// it placed the upgraded piece: trails from the bought shop slot (on the interface, when
    /// given) and from each copy, then `action(copies)`; after `trailDuration` the burst of the
    /// piece's rank. A rank without a burst (other than 2 and 3) logs and shows none.
    engine::Routine InitRankUpEffect(RankUpCopies characterCheckList, InGameCharacter& targetCharacter,
                                     std::optional<engine::Vector3> tfBuyNode,
                                     std::function<void(const RankUpCopies&)> action);
    /// The bent path from `p1` to `p2`: [p2, c1, c2] with the bend angle drawn from the engine's
    /// random source (20 to 79 degrees; above 50 it bends the other way by 30 minus it).
    static std::array<engine::Vector3, 3> GetWayPoint(engine::Vector3 p1, engine::Vector3 p2);
    /// The same with the drawn value `a` given.
    static std::array<engine::Vector3, 3> GetWayPoint(engine::Vector3 p1, engine::Vector3 p2, int a);
    static std::string TypeName(eEffectType type);

    IBenchSlots* uiUserHand() { return hand.Get(); }

private:
    engine::Routine ShotTraillEffect(engine::Vector3 start, engine::Vector3 target, bool isOnUI);
    /// A live copy of template `type` at `position`, drawn above the interface with `isOnUI`.
    engine::ParticleSystem* Spawn(eEffectType type, engine::Vector3 position, bool isOnUI);
    engine::Vector3 HandPosition(int handIndex);

    SceneLookup<IBenchSlots> hand;
};

}  // namespace plumvale
