// Internal: the per-engine state of the UI library: screen settings, cameras, canvases, ray
// casters, layouts and the pointers the event system tracks.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class RectMask;
class RectTransform;
class UiRaycaster;
}  // namespace engine

namespace engine::detail {

/// One pointer (finger or mouse button) as the event system follows it.
struct PointerTrack {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> downTarget;
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
    bool clickEligible = false;
    /// The hovered object and its ancestors, deepest first.
    std::vector<Ref<GameObject>> hover;
};

/// The UI components of one object, so that ray casts need no type look-ups. Each component sets
/// its slot in Awake and clears it in OnDestroy; objects that a walk from an active canvas
/// reaches are active in the hierarchy, so their components have woken.
struct UiNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectMask* mask = nullptr;
};

/// Made on first use in an engine (any UI component, Screen or pointer query); making it plugs
/// the event system (Input phase) and the layout pass (Late phase) into the frame loop.
/// Components register on enable and leave on disable, so the raw pointers are always live.
struct UiState final : EngineModule {
    static constexpr const char* kModuleName = "engine_ui.UiState";

    UiState();
    static UiState& Get() { return EngineModules::Get<UiState>(); }
    static UiState* Find() { return EngineModules::Find<UiState>(); }

    // Screen.
    int width = 1920;
    int height = 1080;
    std::optional<Rect> safeArea;
    int vSyncCount = 1;
    int sleepTimeout = -2;

    std::vector<Camera*> cameras;
    std::vector<Canvas*> canvases;
    /// The copy SyncCanvases walks, kept between frames; `syncing` while it is in use.
    std::vector<Canvas*> canvasScratch;
    bool syncing = false;
    struct RaycasterEntry {
        UiRaycaster* raycaster;
        std::uint64_t order;
    };
    std::vector<RaycasterEntry> raycasters;
    std::uint64_t nextRaycasterOrder = 1;
    std::vector<LayoutController*> layouts;
    std::unordered_map<const GameObject*, UiNode> nodes;

    // Event system.
    bool eventsEnabled = true;
    float dragThreshold = 10.0f;
    std::map<int, PointerTrack> pointers;

    void SyncCanvases();

    const UiNode* Node(const GameObject& object) const {
        auto it = nodes.find(&object);
        return it == nodes.end() ? nullptr : &it->second;
    }
    template <class T>
    static void SetSlot(const GameObject& object, T* UiNode::*slot, T* value) {
        if (value != nullptr) {
            Get().nodes[&object].*slot = value;
            return;
        }
        UiState* state = Find();
        if (state == nullptr) return;
        auto it = state->nodes.find(&object);
        if (it == state->nodes.end()) return;
        it->second.*slot = nullptr;
        const UiNode& n = it->second;
        if (n.rect == nullptr && n.graphic == nullptr && n.group == nullptr && n.canvas == nullptr &&
            n.mask == nullptr) {
            state->nodes.erase(it);
        }
    }
};

template <class T>
void Unregister(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace engine::detail
