// InGameRayCaster: the board's pointer queries (UI canvases and the board's colliders) and the
// switch that turns them all off while the board must not be touched.
#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {
class Camera;
class Collider2D;
class UiRaycaster;
}  // namespace engine

namespace plumvale {

/// The UI hits under the pointer, topmost first.
struct GraphicRaycastResult {
    bool isHit = false;
    std::vector<engine::UiHit> results;
};

/// Static; the state lives with the running engine (fresh, and on, in every engine). Main thread
/// only.
///
/// Board input has several owners that turn it off for their own reason and back on at their
/// end: the battle's set-up, the battle option panel and battle scripts. Each reason is kept on
/// its own, so one owner turning input back on does not undo another's hold: queries find
/// things only while no reason holds.
class InGameRayCaster {
public:
    enum class eBlockReason { StageSetup = 0, OptionPanel = 1, BattleScript = 2 };

    /// True while no reason holds board input off.
    static bool enable();
    /// Holds (`blocked` true) or lets go of (false) board input for `reason`; repeated calls
    /// for one reason count once.
    static void SetBlocked(eBlockReason reason, bool blocked);
    static bool IsBlocked(eBlockReason reason);

    /// The UI elements of `raycaster`'s canvas under `screenPosition`; no hit while input is off
    /// or without a ray caster.
    static GraphicRaycastResult CheckUIRaycast(const engine::UiRaycaster* raycaster, engine::Vector2 screenPosition);
    /// The board collider under `screenPosition` seen through `camera`; none while input is off
    /// or without a camera.
    static engine::Collider2D* CheckCameraRaycast(const engine::Camera* camera, engine::Vector2 screenPosition);
    /// Whether the press now lands on the tutorial mask's own canvas (its ray caster under the
    /// object "UI_Hole (Singleton)", or "UI_Hole" when a scene holds the mask); false without one.
    static bool PressOnTutorialMask();
};

}  // namespace plumvale
