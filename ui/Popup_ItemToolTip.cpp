// The goods tooltip.
#include "ui/Popup_ItemToolTip.h"

#include <string>

#include "core/PrintLog.h"
#include "engine/assets/Assets.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiSpace.h"

namespace plumvale {

namespace {

// Shows a tooltip with an item's name, description and owned amount beside a target rectangle.
// Init creates the canvas and finds its parts by object name, so renaming an object in that canvas
// leaves its reference empty. Set writes the texts, lays them out, places the block and then makes
// it visible; Close reverses just the visibility, so the same objects serve the next call. The
// name search goes depth first, takes the first match and does not test the root itself.
engine::GameObject* FindByName(engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindByName(*child, name)) return found;
    }
    return nullptr;
}

// Null either when no object has the name or when the first one found lacks a T; later objects of
// the same name are not tried.
template <class T>
T* ComponentByName(engine::GameObject& root, std::string_view name) {
    engine::GameObject* object = FindByName(root, name);
    return object == nullptr ? nullptr : object->GetComponent<T>();
}

}  // namespace

void Popup_ItemToolTip::Init() {
    engine::GameObject* made = engine::Assets::InstantiateBuiltin(kCanvasAddress, &GetGameObject());
    if (made == nullptr) return;  // logged by the loader
    obj_canvas = made;
    // Inactive objects are searched too. Without a group `canvas` stays empty, and Set then fills
    // the texts but leaves the visibility untouched.
    if (auto* group = made->GetComponentInChildren<engine::CanvasGroup>(true)) {
        canvas = group;
        rt = group->GetGameObject().GetComponent<engine::RectTransform>();
    }
    text_name = ComponentByName<engine::Text>(*made, "Text_Name");
    text_desc = ComponentByName<engine::Text>(*made, "Text_Desc");
    if (text_desc.Get() != nullptr) rt_desc = &text_desc->GetRectTransform();
    text_ownQty = ComponentByName<engine::Text>(*made, "Text_Qty");
    rt_texts = ComponentByName<engine::RectTransform>(*made, "Texts");
}

void Popup_ItemToolTip::Set(engine::RectTransform& target, std::string_view namekey, std::string_view desckey,
                            std::int64_t qty) {
    if (text_name.Get() != nullptr) text_name->text = engine::Localization::GetTranslation(namekey);
    if (text_desc.Get() != nullptr) text_desc->text = engine::Localization::GetTranslation(desckey);
    if (rt_texts.Get() != nullptr) engine::Layout::RebuildNow(*rt_texts);
    if (text_ownQty.Get() != nullptr) {
        text_ownQty->text =
            engine::Format(engine::Localization::GetTranslation(kOwnQtyTerm), engine::NumberFormat::Format(qty, "N0"));
    }
    // Laid out again now that the amount is written: SetPosition reads the size of the block,
    // which must match the final texts.
    if (rt_texts.Get() != nullptr) engine::Layout::RebuildNow(*rt_texts);
    SetPosition(target);
    // Shown last, so the block is not seen at its former place or with its former texts.
    if (canvas.Get() != nullptr) {
        canvas->SetAlpha(1.0f);
        canvas->blocksRaycasts = true;
    }
}

void Popup_ItemToolTip::SetPosition(engine::RectTransform& target) {
    if (rt_texts.Get() == nullptr) return;
    engine::Canvas* holder = engine::Canvas::Of(target.GetGameObject());
    engine::Camera* camera = holder == nullptr ? nullptr : holder->RootCanvas().worldCamera.Get();
    // The conversion below needs a camera-rendered canvas and its camera; in any other case the
    // block goes to anchored position (0, 0).
    if (holder == nullptr || holder->EffectiveMode() != engine::CanvasRenderMode::ScreenCamera || camera == nullptr) {
        rt_texts->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    engine::RectTransform& area = holder->GetRectTransform();
    // Goes through screen space to turn the target's world position into the local coordinates of
    // its canvas, the frame in which the edge test below is made.
    const engine::Vector2 screen = engine::UiSpace::WorldToScreen(target.GetTransform().Position(), camera);
    const engine::Vector2 p = engine::UiSpace::ScreenToLocal(area, screen, camera);
    PrintLog::Log("[Popup_ItemToolTip] position " + std::to_string(p.x) + ", " + std::to_string(p.y));
    const engine::Vector2 texts = rt_texts->Size();
    const engine::Vector2 icon = target.Size();
    const float halfWidth = area.Size().x / 2.0f;
    float x = p.x - kSideGap + icon.x / 2.0f + texts.x / 2.0f;
    // Flips the block leftwards when its right edge would reach the canvas edge. Taking `kSideGap`
    // as 10, canvas width 1000, p.x 400, icon width 100 and text width 300: x is 590, the right
    // edge 740 passes 500, so x becomes 290 and the right edge 440 (centred pivot).
    if (x + texts.x / 2.0f >= halfWidth) x = p.x - kSideGap + icon.x / 2.0f - texts.x / 2.0f;
    // Half of each height puts the block's lower edge `kTopGap` above the icon's top when both
    // pivots are centred.
    const float y = p.y + kTopGap + icon.y / 2.0f + texts.y / 2.0f;
    rt_texts->SetAnchoredPosition({x, y});
}

// Raycasts are released along with the alpha; a transparent group that still blocked them would
// swallow touches meant for what lies beneath.
void Popup_ItemToolTip::Close() {
    if (canvas.Get() == nullptr) return;
    canvas->SetAlpha(0.0f);
    canvas->blocksRaycasts = false;
}

}  // namespace plumvale
