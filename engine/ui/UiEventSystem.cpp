// UiEventSystem: pointer tracking from the frame's input events, cross-canvas ray casts and
// the delivery of pointer events; PointerInput reads the same state.
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/detail/UiState.h"

namespace engine {
namespace {

using detail::PointerTrack;
using detail::UiState;

// True only for a canvas outside World mode that has no event camera, so a camera-mode canvas
// whose camera is absent counts as an overlay too. Ordered puts these canvases first.
bool IsOverlay(const Canvas& canvas) {
    return canvas.EffectiveMode() != CanvasRenderMode::World && canvas.EventCamera() == nullptr;
}

// Builds a sorted copy of the enabled ray casters, leaving the registration list as it is. Ray
// casters without a canvas are dropped first because the comparison dereferences the canvas of
// both sides.
std::vector<UiState::RaycasterEntry> Ordered(const UiState& state) {
    std::vector<UiState::RaycasterEntry> entries;
    for (const auto& entry : state.raycasters) {
        if (entry.raycaster->GetCanvas() != nullptr) entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const Canvas& ca = *a.raycaster->GetCanvas();
        const Canvas& cb = *b.raycaster->GetCanvas();
        bool oa = IsOverlay(ca);
        bool ob = IsOverlay(cb);
        // Overlay status outranks all other keys: an overlay canvas with sorting order 0 is still
        // hit before a camera canvas with sorting order 5.
        if (oa != ob) return oa;
        // Canvases drawn through different cameras stack as their cameras draw: the later one on top.
        if (!oa) {
            const Camera* cama = ca.EventCamera();
            const Camera* camb = cb.EventCamera();
            // Depth decides only between different cameras. Canvases that share a camera, or whose
            // cameras have equal depth, fall through to the sorting order.
            if (cama != camb && cama->depth != camb->depth) return cama->depth > camb->depth;
        }
        if (ca.sortingOrder != cb.sortingOrder) return ca.sortingOrder > cb.sortingOrder;
        return a.order > b.order;
    });
    return entries;
}

// Inactive or disabled components do not count, so an object whose only receiver is disabled is
// passed over and FindReceiver goes on to its parent.
bool HasReceiver(const GameObject& object, PointerEventType type) {
    for (Component* c : object.GetComponents<Component>()) {
        auto* receiver = dynamic_cast<PointerReceiver*>(c);
        if (receiver != nullptr && c->IsActiveAndEnabled() && receiver->ReceivesPointer(type)) return true;
    }
    return false;
}

// The search starts at the object itself, so a child's receiver wins over its parent's. A null
// start, as when the ray cast hit nothing, gives null.
GameObject* FindReceiver(GameObject* from, PointerEventType type) {
    for (GameObject* o = from; o != nullptr; o = o->Parent()) {
        if (HasReceiver(*o, type)) return o;
    }
    return nullptr;
}

/// Sends `event` (with its type set) to every receiver of that type on `object`.
void Deliver(GameObject* object, PointerEvent event) {
    if (object == nullptr || object->IsPendingDestroy()) return;
    for (Component* c : object->GetComponents<Component>()) {
        auto* receiver = dynamic_cast<PointerReceiver*>(c);
        // The checks are made again just before each call, since the handler of an earlier
        // component on this object may have destroyed or disabled this one.
        if (receiver == nullptr || !c->IsAlive() || !c->IsActiveAndEnabled() ||
            !receiver->ReceivesPointer(event.type)) {
            continue;
        }
        try {
            receiver->OnPointerEvent(event);
        } catch (...) {
            std::string what;
            try {
                // Rethrowing inside the handler sorts out the exception's type, so both kinds
                // share one log message. The remaining receivers are still called.
                throw;
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
                what = "unknown exception";
            }
            Log::Error(std::string("Exception in pointer ") + PointerEventName(event.type) + " handler of '" +
                       object->Name() + "' (" + TypeName(typeid(*c)) + "): " + what);
        }
    }
}

UiHit TopHit(Vector2 position) {
    auto hits = UiEventSystem::RaycastAll(position);
    return hits.empty() ? UiHit{} : hits.front();
}

// Copies the pointer's state as it is now, so callers must update the track before building the
// event. For example, HandleMove sets dragging first, and BeginDrag already reports it as true.
PointerEvent MakeEvent(PointerEventType type, int id, const PointerTrack& p, Vector2 delta, const UiHit& hit) {
    PointerEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = p.position;
    e.delta = delta;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.hit = hit;
    e.pressTarget = p.downTarget;
    return e;
}

// Compares the old and new chains from the top element up to its root, and notifies only the
// objects that are in one of them. Moving from one button to another in the same panel sends Exit
// to the first and Enter to the second, while the panel hears nothing. A null top empties the
// chain and sends Exit to all objects that were in it.
void UpdateHover(PointerTrack& p, int id, GameObject* top, const UiHit& hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = top; o != nullptr; o = o->Parent()) chain.emplace_back(*o);
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
    };
    std::vector<Ref<GameObject>> old = std::move(p.hover);
    // Stored before any delivery, so a handler that asks for the hovered object gets the new one.
    // The chains hold Refs because a handler may destroy objects still waiting for their event.
    p.hover = chain;
    for (const auto& left : old) {
        if (GameObject* o = left.Get(); o != nullptr && !contains(chain, o)) {
            Deliver(o, MakeEvent(PointerEventType::Exit, id, p, {}, hit));
        }
    }
    for (const auto& entered : chain) {
        if (GameObject* o = entered.Get(); o != nullptr && !contains(old, o)) {
            Deliver(o, MakeEvent(PointerEventType::Enter, id, p, {}, hit));
        }
    }
}

void HandleMove(UiState& s, int id, Vector2 position) {
    PointerTrack& p = s.pointers[id];
    Vector2 delta = position - p.position;
    p.position = position;
    // The position is updated before this check, so PointerInput keeps following the pointer while
    // events are off.
    if (!s.eventsEnabled) return;
    UiHit hit = TopHit(position);
    UpdateHover(p, id, hit.object, hit);
    if (!p.held) return;
    GameObject* dragTarget = p.dragTarget.Get();
    if (dragTarget == nullptr) return;
    if (!p.dragging) {
        // The distance is measured from the press, not from the last move. With a threshold of 10
        // and a press at (100, 100), a move to (106, 108) is exactly 10 away and begins the drag.
        if (Vector2::Distance(position, p.pressPosition) < s.dragThreshold) return;
        p.dragging = true;
        p.clickEligible = false;
        Deliver(dragTarget, MakeEvent(PointerEventType::BeginDrag, id, p, delta, hit));
    }
    // The target is read from its Ref again because the BeginDrag handler may have destroyed it.
    // The move that begins a drag thus sends both BeginDrag and Drag, with the same delta.
    if (GameObject* target = p.dragTarget.Get()) Deliver(target, MakeEvent(PointerEventType::Drag, id, p, delta, hit));
}

void HandleUp(UiState& s, int id, Vector2 position) {
    PointerTrack& p = s.pointers[id];
    if (!p.held) {
        p.position = position;
        return;
    }
    // Done while the pointer still counts as held, so the last stretch can begin or continue a
    // drag, and so cancel the click, before Up is sent.
    if (!(position == p.position)) HandleMove(s, id, position);
    p.held = false;
    p.releasedThisFrame = true;
    if (s.eventsEnabled) {
        UiHit hit = TopHit(position);
        Deliver(p.downTarget.Get(), MakeEvent(PointerEventType::Up, id, p, {}, hit));
        GameObject* clickTarget = p.clickTarget.Get();
        // The receiver is looked up again from the release point, so pressing on a button's label
        // and releasing on its icon still clicks the button, as both lead to the same receiver.
        if (p.clickEligible && clickTarget != nullptr &&
            FindReceiver(hit.object, PointerEventType::Click) == clickTarget) {
            Deliver(clickTarget, MakeEvent(PointerEventType::Click, id, p, {}, hit));
        }
        if (p.dragging) Deliver(p.dragTarget.Get(), MakeEvent(PointerEventType::EndDrag, id, p, {}, hit));
        UpdateHover(p, id, nullptr, hit);
    }
    // Cleared only after the deliveries, so handlers of Up, Click and EndDrag can still see the
    // pressed object and the dragging state.
    p.downTarget.Reset();
    p.clickTarget.Reset();
    p.dragTarget.Reset();
    p.dragging = false;
    p.clickEligible = false;
}

void HandleDown(UiState& s, int id, Vector2 position) {
    // A second press without a release between them first ends the earlier one in full, with its
    // Up and possible Click or EndDrag, so its targets never mix with the new press.
    if (s.pointers[id].held) HandleUp(s, id, position);
    PointerTrack& p = s.pointers[id];
    p.held = true;
    p.pressedThisFrame = true;
    p.position = position;
    p.pressPosition = position;
    p.dragging = false;
    if (!s.eventsEnabled) return;
    UiHit hit = TopHit(position);
    UpdateHover(p, id, hit.object, hit);
    GameObject* down = FindReceiver(hit.object, PointerEventType::Down);
    // The three receivers are looked up separately and may be different objects: a button can take
    // the click while a scrolling parent takes the drag. They are stored before Down is sent, so
    // its handler can already query the pressed object.
    p.downTarget = down;
    p.clickTarget = FindReceiver(hit.object, PointerEventType::Click);
    p.dragTarget = FindReceiver(hit.object, PointerEventType::Drag);
    p.clickEligible = true;
    Deliver(down, MakeEvent(PointerEventType::Down, id, p, {}, hit));
}

// Uses find rather than the indexing operator, so asking about an unknown pointer id does not
// create a track for it. Callers must handle null.
const PointerTrack* Track(int id) {
    const auto& pointers = UiState::Get().pointers;
    auto it = pointers.find(id);
    return it == pointers.end() ? nullptr : &it->second;
}

}  // namespace

const char* PointerEventName(PointerEventType type) {
    switch (type) {
        case PointerEventType::Down:
            return "Down";
        case PointerEventType::Up:
            return "Up";
        case PointerEventType::Click:
            return "Click";
        case PointerEventType::BeginDrag:
            return "BeginDrag";
        case PointerEventType::Drag:
            return "Drag";
        case PointerEventType::EndDrag:
            return "EndDrag";
        case PointerEventType::Enter:
            return "Enter";
        case PointerEventType::Exit:
            return "Exit";
    }
    return "?";
}

void UiEventSystem::Start() { UiState::Get(); }

bool UiEventSystem::Enabled() { return UiState::Get().eventsEnabled; }

// Changes the flag only: switching events off in the middle of a press sends no Up or Exit.
void UiEventSystem::SetEnabled(bool enabled) { UiState::Get().eventsEnabled = enabled; }

float UiEventSystem::DragThreshold() { return UiState::Get().dragThreshold; }

// Negative values become 0, at which the first move event of a held pointer begins a drag,
// whatever its distance.
void UiEventSystem::SetDragThreshold(float pixels) { UiState::Get().dragThreshold = std::max(0.0f, pixels); }

std::vector<UiHit> UiEventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<UiHit> all;
    std::vector<UiHit> one;
    for (const auto& entry : Ordered(UiState::Get())) {
        entry.raycaster->Raycast(screenPoint, one);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

std::vector<UiRaycaster*> UiEventSystem::Raycasters() {
    std::vector<UiRaycaster*> out;
    for (const auto& entry : Ordered(UiState::Get())) out.push_back(entry.raycaster);
    return out;
}

UiRaycaster* UiEventSystem::FindRaycaster(std::string_view canvasName) {
    for (UiRaycaster* raycaster : Raycasters()) {
        if (raycaster->GetGameObject().Name() == canvasName) return raycaster;
    }
    return nullptr;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) { return HoveredObject(pointerId) != nullptr; }

GameObject* UiEventSystem::HoveredObject(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    // The chain is stored deepest object first, so its front is the top element. If that object
    // has been destroyed the result is null, even when its parents are still in the chain.
    return p != nullptr && !p->hover.empty() ? p->hover.front().Get() : nullptr;
}

GameObject* UiEventSystem::PressedObject(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr ? p->downTarget.Get() : nullptr;
}

bool UiEventSystem::IsDragging(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr && p->dragging;
}

void UiEventSystem::ProcessFrame() {
    UiState* s = UiState::Find();
    if (s == nullptr) return;
    // The per-frame flags are cleared before the events are handled, so they hold until the next
    // call. A press and release within one frame leave both flags true and the pointer not held.
    for (auto& [id, p] : s->pointers) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
    }
    s->SyncCanvases();
    for (const InputEvent& e : Input::FrameEvents()) {
        switch (e.type) {
            // The back key has no pointer to track; PointerInput reads it straight from Input.
            case InputEvent::Type::BackKey:
                break;
            case InputEvent::Type::PointerDown:
                HandleDown(*s, e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerMove:
                HandleMove(*s, e.pointerId, e.position);
                break;
            case InputEvent::Type::PointerUp:
                HandleUp(*s, e.pointerId, e.position);
                break;
        }
    }
}

bool PointerInput::PressedThisFrame(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr && p->pressedThisFrame;
}

bool PointerInput::ReleasedThisFrame(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr && p->releasedThisFrame;
}

bool PointerInput::Held(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr && p->held;
}

// After a release this still gives the last known position; a pointer that has had no event gives
// a default Vector2.
Vector2 PointerInput::Position(int pointerId) {
    const PointerTrack* p = Track(pointerId);
    return p != nullptr ? p->position : Vector2{};
}

bool PointerInput::BackKeyPressed() { return Input::BackKeyDown(); }

}  // namespace engine
