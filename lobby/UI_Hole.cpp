// The tutorial's mask: its canvas, the hole's placement and size, the help text.
#include "lobby/UI_Hole.h"

#include <string>

#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {
namespace {

// World units per canvas unit of the targets' rectangles.
constexpr float kWorldPerUnit = 0.01f;

// Finds a component by its object's path below `root`. A missing object and a missing component
// are both logged and give an empty Ref, which the methods below test before use, so one absent
// part disables only what depends on it.
template <class T>
engine::Ref<T> Part(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = root.Find(name);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) PrintLog::LogError("[UI_Hole] the mask canvas has no " + std::string(name));
    return component != nullptr ? engine::Ref<T>(*component) : engine::Ref<T>();
}

// A side panel keeps its width and takes `height`.
void SideHeight(engine::RectTransform* side, float height, float seconds) {
    if (side == nullptr) return;
    // No duration means the height is set within this call. `OffMask` relies on that, while
    // `SetSize` passes a positive time and animates.
    if (seconds <= 0.0f) {
        side->SetSizeDelta({side->SizeDelta().x, height});
        return;
    }
    engine::UiTweens::SizeDelta(*side, {side->SizeDelta().x, height}, seconds);
}

}  // namespace

void UI_Hole::Init() {
    // The canvas becomes a child of the singleton's object and so shares its lifetime. On failure
    // the Refs stay empty.
    engine::GameObject* root = engine::Assets::InstantiateBuiltin(kCanvasAddress, &GetGameObject());
    if (root == nullptr) {
        PrintLog::LogError(std::string("[UI_Hole] no built-in mask canvas \"") + kCanvasAddress + "\"");
        return;
    }
    obj_canvas = root;
    text_help = Part<engine::Text>(*root, "Image_Hole/Text_Help");
    rt_hole = Part<engine::RectTransform>(*root, "Image_Hole");
    image_hole = Part<engine::Image>(*root, "Image_Hole");
    rt_left = Part<engine::RectTransform>(*root, "Image_Hole/Image_Left");
    rt_right = Part<engine::RectTransform>(*root, "Image_Hole/Image_Right");
    rt_line = Part<engine::RectTransform>(*root, "Image_Hole/Image_Line");
    if (auto* c = root->GetComponent<engine::Canvas>()) {
        canvas = *c;
        rt_canvas = c->GetRectTransform();
        c->renderMode = engine::CanvasRenderMode::ScreenCamera;
        c->sortingLayerName = kSortingLayer;
        c->sortingOrder = kSortingOrder;
    }
    if (auto* group = root->GetComponent<engine::CanvasGroup>()) canvasgroup = *group;
    if (auto* caster = root->GetComponent<engine::UiRaycaster>()) raycaster = *caster;
    // Comes last because it works on `canvas`, which is assigned just above.
    KeepCamera();
}

void UI_Hole::KeepCamera() {
    engine::Canvas* c = canvas.Get();
    if (c == nullptr) return;
    // The camera is looked up by name only while `cam` is empty. If it is not found, the canvas is
    // left without a camera and a later `Open` tries again.
    if (!cam) {
        engine::GameObject* object = engine::Engine::Current().Find(engine::StoryEngine::kUiCameraName);
        if (auto* camera = object != nullptr ? object->GetComponent<engine::Camera>() : nullptr) cam = *camera;
    }
    c->worldCamera = cam;
    c->SyncToScreen();
}

void UI_Hole::Open() {
    // The mask outlives scenes, so its camera may have been absent at `Init` or have gone since;
    // this attaches one before the mask is shown.
    if (engine::Canvas* c = canvas.Get(); c != nullptr && !c->worldCamera) KeepCamera();
    if (engine::CanvasGroup* group = canvasgroup.Get()) {
        group->SetAlpha(1.0f);
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    isOn = true;
}

// Only the canvas group changes: the hole, the side panels and the text keep their state, so a
// plain `Open` shows the last cut again.
void UI_Hole::Close() {
    if (engine::CanvasGroup* group = canvasgroup.Get()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    isOn = false;
}

void UI_Hole::OffMask() {
    Open();
    // Must come before the sizes are zeroed, since a size animation still running would go on to
    // overwrite them.
    TweenKill();
    if (engine::RectTransform* hole = rt_hole.Get()) {
        hole->SetAnchoredPosition({0.0f, 0.0f});
        hole->SetSizeDelta({0.0f, 0.0f});
    }
    SideHeight(rt_left.Get(), 0.0f, 0.0f);
    SideHeight(rt_right.Get(), 0.0f, 0.0f);
    // The line is hidden by a zero scale, not deactivated; `SetSize` restores the scale to 1.
    if (engine::RectTransform* line = rt_line.Get()) line->GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
    SetHoleRaycastTarget(false);
    if (engine::Text* text = text_help.Get()) text->text.clear();
}

// Places and sizes the hole but does not show the mask; `Open` has to be called for that.
void UI_Hole::Set(const engine::RectTransform& target, engine::Vector2 offset, bool interactive, std::string_view key,
                  float padding, TextDirection direction) {
    engine::Vector3 position = target.GetGameObject().GetTransform().Position();
    const engine::Vector2 pivot = target.Pivot();
    const bool centred = pivot.x == 0.5f && pivot.y == 0.5f;
    // Moves the position from the pivot to the rectangle's centre. With pivot (0, 0) and size 200
    // x 100, x grows by 0.5 * 200 * 0.01 = 1 and y by 0.5 world units. A nonzero offset only
    // switches this correction off; it is not added here.
    if (offset.x == 0.0f && offset.y == 0.0f && !centred) {
        const engine::Vector2 size = target.Size();
        position.x += (0.5f - pivot.x) * size.x * kWorldPerUnit;
        position.y += (0.5f - pivot.y) * size.y * kWorldPerUnit;
    }
    SetPosition(position);
    SetSize(target.Size());
    SetHoleRaycastTarget(interactive);
    SetText(key, padding, direction);
}

void UI_Hole::SetWithSize(engine::Vector2 size, engine::Vector3 position, bool interactive, std::string_view key,
                          float padding, TextDirection direction) {
    SetSize(size);
    SetPosition(position);
    SetHoleRaycastTarget(interactive);
    SetText(key, padding, direction);
}

void UI_Hole::SetPosition(engine::Vector3 position) {
    engine::RectTransform* hole = rt_hole.Get();
    engine::RectTransform* area = rt_canvas.Get();
    if (hole == nullptr || area == nullptr) return;
    // Two cameras are needed: the targets are drawn by the main camera, which gives the screen
    // point, while the mask's canvas is drawn by `cam`, which turns that point into canvas
    // coordinates. The hole jumps there at once; only its size is animated.
    const engine::Vector2 screen = engine::UiSpace::WorldToScreen(position, engine::Camera::Main());
    hole->SetAnchoredPosition(engine::UiSpace::ScreenToLocal(*area, screen, cam.Get()));
}

void UI_Hole::SetSize(engine::Vector2 size) {
    if (engine::RectTransform* line = rt_line.Get()) line->GetGameObject().GetTransform().SetLocalScale({1, 1, 1});
    // A size of 200 x 100 gives a hole of 205 x 105 and side panels 105 high. Hole and panels use
    // the same height and duration so that their edges stay level during the animation.
    const float height = size.y + kSizeMargin;
    if (engine::RectTransform* hole = rt_hole.Get()) {
        engine::UiTweens::SizeDelta(*hole, {size.x + kSizeMargin, height}, kSizeSeconds);
    }
    SideHeight(rt_left.Get(), height, kSizeSeconds);
    SideHeight(rt_right.Get(), height, kSizeSeconds);
}

void UI_Hole::SetText(std::string_view key, float padding, TextDirection direction) {
    engine::Text* text = text_help.Get();
    if (text == nullptr) return;
    // Text on an inactive object is cleared rather than measured and placed.
    if (!text->GetGameObject().ActiveInHierarchy() || key.empty()) {
        text->text.clear();
        return;
    }
    text->text = engine::Localization::GetTranslation(key);
    // The preferred width depends on the string, so the translation must already be assigned.
    const float width = text->PreferredSize().x;
    auto& rect = engine::RectTransform::Of(text->GetGameObject());
    rect.SetWidth(width);
    const bool right = direction == TextDirection::Right;
    // The text is a child of the hole, so anchoring it to the hole's right or left edge keeps it
    // beside the hole while the size animates.
    const engine::Vector2 anchor{right ? 1.0f : 0.0f, 0.5f};
    rect.SetAnchors(anchor, anchor);
    // Half the width plus the padding: a text 300 wide with padding 20 gives 170, used as 170 on
    // the right and -170 on the left. With a centred pivot, the near edge then lies 20 units from
    // the hole.
    const float x = width / 2.0f + padding;
    rect.SetAnchoredPosition({right ? x : -x, 0.0f});
}

void UI_Hole::RePositionWithOffset(engine::Vector2 offset) {
    engine::RectTransform* hole = rt_hole.Get();
    if (hole == nullptr) return;
    // Relative to the present place, so repeated calls add up. Call it after `Set` or
    // `SetPosition`, which overwrite the position.
    const engine::Vector2 at = hole->AnchoredPosition();
    hole->SetAnchoredPosition({at.x + offset.x, at.y + offset.y});
}

void UI_Hole::SetHoleRaycastTarget(bool on) {
    // The flag is inverted: an image that is a raycast target catches the press, so letting
    // presses through means switching it off.
    if (engine::Image* image = image_hole.Get()) image->raycastTarget = !on;
}

void UI_Hole::TweenKill() {
    // Covers the three rectangles that `SetSize` animates; the line is only rescaled at once and
    // needs no stop.
    for (engine::RectTransform* rect : {rt_hole.Get(), rt_left.Get(), rt_right.Get()}) {
        if (rect != nullptr) engine::Tweens::Kill(*rect);
    }
}

engine::Vector3 UI_Hole::HolePosition() const {
    engine::RectTransform* hole = rt_hole.Get();
    return hole != nullptr ? hole->GetGameObject().GetTransform().Position() : engine::Vector3{};
}

void UI_HoleHook::OffMask() {
    // The mask is asked for on each call and not kept, so the hook holds no pointer that could go
    // stale.
    if (UI_Hole* hole = UI_Hole::Instance()) hole->OffMask();
}

void UI_HoleHook::Close() {
    if (UI_Hole* hole = UI_Hole::Instance()) hole->Close();
}

engine::Vector3 UI_HoleHook::HolePosition() const {
    UI_Hole* hole = UI_Hole::Instance();
    // The origin stands both for no mask and for a mask without a hole, so callers cannot tell
    // these from a hole at the origin.
    return hole != nullptr ? hole->HolePosition() : engine::Vector3{};
}

}  // namespace plumvale
