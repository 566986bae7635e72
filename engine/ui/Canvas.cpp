// Canvas: render modes, the fitting of root canvases to the screen, the per-engine list.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/detail/UiState.h"

namespace engine {

// Finds the canvas that governs an object and the camera its screen points go through, and fits
// root canvases to the screen. Mode and camera are taken from the topmost canvas, so those set on
// a nested canvas have no effect here. SyncToScreen sets the rectangle, then the scale, then the
// position. The canvas sits in its object's UI slot from Awake to OnDestroy, but in the engine's
// list only while enabled.
Canvas* Canvas::Of(const GameObject& object) { return object.GetComponentInParent<Canvas>(); }

bool Canvas::IsRoot() const {
    GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>() == nullptr;
}

Canvas& Canvas::RootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas()); }

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o != nullptr; o = o->Parent()) {
        // The walk does not stop at the first canvas found; each one higher up replaces it, so the
        // outermost wins.
        if (const auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return *root;
}

CanvasRenderMode Canvas::EffectiveMode() const { return RootCanvas().renderMode; }

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    switch (root.renderMode) {
        case CanvasRenderMode::ScreenOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenCamera:
            return root.worldCamera.Get();
        case CanvasRenderMode::World:
            return root.worldCamera ? root.worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

RectTransform& Canvas::GetRectTransform() { return RectTransform::Of(GetGameObject()); }

void Canvas::SyncToScreen() {
    if (!IsRoot() || renderMode == CanvasRenderMode::World) return;
    // The size is divided by this factor, so zero or a negative value counts as 1.
    float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    Camera* camera = renderMode == CanvasRenderMode::ScreenCamera ? worldCamera.Get() : nullptr;
    // These overlay values also stay in force for a ScreenCamera canvas whose camera is not set.
    Rect pixels{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    float unit = 1.0f;
    Vector3 centre{pixels.Center().x, pixels.Center().y, 0.0f};
    if (camera != nullptr) {
        pixels = camera->PixelRect();
        unit = camera->WorldPerPixel();
        Vector3 eye = camera->GetTransform().Position();
        centre = {eye.x, eye.y, eye.z + planeDistance};
    }
    RectTransform& rect = GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    // The size is in canvas units: 1920 x 1080 pixels at factor 2 gives 960 x 540, and the scale
    // below enlarges it to cover the screen again.
    rect.SetSizeDelta({pixels.width / factor, pixels.height / factor});
    Transform& t = GetTransform();
    float scale = unit * factor;
    Vector3 parentScale{1.0f, 1.0f, 1.0f};
    if (Transform* parent = t.Parent()) parentScale = parent->LossyScale();
    // Dividing by the parent's world scale cancels it: a scale of 2 under a parent of 4 needs a
    // local 0.5. A parent scale of 0 cannot be cancelled, so the value is used as it is.
    auto divide = [](float s, float by) { return by != 0.0f ? s / by : s; };
    Vector3 wanted{divide(scale, parentScale.x), divide(scale, parentScale.y), t.LocalScale().z};
    if (!(wanted == t.LocalScale())) t.SetLocalScale(wanted);
    // The tolerance keeps rounding in the world position from causing a new write on every call.
    if (!Vector3::Approximately(t.Position(), centre, 1e-4f)) t.SetPosition(centre);
}

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
    detail::UiState::SetSlot(GetGameObject(), &detail::UiNode::canvas, this);
}

void Canvas::OnDestroy() { detail::UiState::SetSlot<Canvas>(GetGameObject(), &detail::UiNode::canvas, nullptr); }

void Canvas::OnEnable() {
    detail::UiState::Get().canvases.push_back(this);
    // Fits the canvas at once, so its rectangle does not have to wait for the next regular fit.
    SyncToScreen();
}

void Canvas::OnDisable() {
    if (auto* state = detail::UiState::Find()) detail::Unregister(state->canvases, this);
}

}  // namespace engine
