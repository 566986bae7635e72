// Board pointer queries and the holds on them.
#include "battle_scene/InGameRayCaster.h"

#include <bitset>

#include "engine/core/Engine.h"
#include "engine/core/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Colliders2D.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiRaycaster.h"

namespace plumvale {
namespace {

// Answers pointer queries on UI canvases and board colliders behind one gate, a set of hold bits
// kept per running engine. SetBlocked writes the bit of one reason, enable reads them together,
// and both raycast queries ask it before they use their ray caster or camera, so to a caller a
// held board looks the same as a miss.
struct RayCasterState final : engine::EngineModule {
    static constexpr const char* kModuleName = "game_battle_scene.InGameRayCaster";
    // Indexed by the numeric value of eBlockReason, 0 to 2. A further reason needs a wider set,
    // since std::bitset throws std::out_of_range for a position past its end.
    std::bitset<3> holds;
};

RayCasterState& State() { return engine::EngineModules::Get<RayCasterState>(); }

}  // namespace

bool InGameRayCaster::enable() { return State().holds.none(); }

void InGameRayCaster::SetBlocked(eBlockReason reason, bool blocked) {
    // With reasons 0 and 1 held the bits are 011; letting go of 1 leaves 001, so enable() stays
    // false until 0 is released too.
    State().holds.set(static_cast<std::size_t>(reason), blocked);
}

bool InGameRayCaster::IsBlocked(eBlockReason reason) { return State().holds.test(static_cast<std::size_t>(reason)); }

GraphicRaycastResult InGameRayCaster::CheckUIRaycast(const engine::UiRaycaster* raycaster,
                                                     engine::Vector2 screenPosition) {
    GraphicRaycastResult result;
    if (!enable() || raycaster == nullptr) return result;
    result.results = raycaster->Raycast(screenPosition);
    result.isHit = !result.results.empty();
    return result;
}

engine::Collider2D* InGameRayCaster::CheckCameraRaycast(const engine::Camera* camera, engine::Vector2 screenPosition) {
    if (!enable() || camera == nullptr) return nullptr;
    return engine::Colliders2D::AtScreenPoint(*camera, screenPosition);
}

bool InGameRayCaster::PressOnTutorialMask() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* hole = engine.Find("UI_Hole (Singleton)");
    if (hole == nullptr) hole = engine.Find("UI_Hole");
    auto* raycaster = hole != nullptr ? hole->GetComponentInChildren<engine::UiRaycaster>() : nullptr;
    return CheckUIRaycast(raycaster, engine::PointerInput::Position()).isHit;
}

}  // namespace plumvale
