// engine::UiEventSystem: the running engine's pointer event system: ray casts over every canvas
// and the delivery of presses, clicks, drags and hovering to UI components.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiHit.h"

namespace engine {

class UiRaycaster;

/// Runs in each frame's input phase (SystemPhase::Input) over that frame's input events in
/// order; it exists in an engine from the first UI component, Screen or pointer query on.
/// Per pointer:
/// - press: the UI ray cast picks the top element; Down goes to the first object from it upwards
///   that receives Down; the click and drag receivers are chosen the same way now.
/// - move while held: past the drag threshold (pixels from the press) BeginDrag and then Drag
///   go to the drag receiver, and the press can no longer click; later moves send Drag.
/// - release (a release elsewhere than the last position moves there first): Up to the object
///   that got Down, Click when the click receiver under the release is the one chosen at the
///   press and no drag began, then EndDrag when dragging.
/// - hovering: Enter and Exit as the top element changes under a pressed or moving pointer;
///   a release leaves everything (touch screens).
/// Hits across canvases are ordered top first: screen-overlay canvases (and camera canvases
/// without a camera) above the others, then by sorting order (higher first), then the canvas
/// whose ray caster was enabled last first; within a canvas, last drawn first.
class UiEventSystem {
public:
    /// Makes the running engine's event system now (UI components make it anyway).
    static void Start();

    /// While off, pointer state is still kept but no UI event is delivered.
    static bool Enabled();
    static void SetEnabled(bool enabled);
    /// Pixels the pointer must move from its press before a drag begins; 10 at start.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    /// Every enabled ray caster's hits under `screenPoint`, top first.
    static std::vector<UiHit> RaycastAll(Vector2 screenPoint);
    /// The enabled ray casters in the hit order of their canvases.
    static std::vector<UiRaycaster*> Raycasters();
    /// The first enabled ray caster (in hit order) whose canvas object is named `canvasName`.
    static UiRaycaster* FindRaycaster(std::string_view canvasName);

    /// Whether the pointer is over a UI element (as of its last event).
    static bool IsPointerOverUi(int pointerId = 0);
    /// The deepest object under the pointer as of its last event, or nullptr.
    static GameObject* HoveredObject(int pointerId = 0);
    /// The object that got Down for the current press, or nullptr.
    static GameObject* PressedObject(int pointerId = 0);
    static bool IsDragging(int pointerId = 0);

    /// Engine use: the input-phase system.
    static void ProcessFrame();
};

}  // namespace engine
