// Popup_ItemToolTip: the goods tooltip shown beside a pressed goods icon: name, description and the
// amount the player owns.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/MonoSingleton.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace plumvale {

/// A process-wide manager made on the first press and kept across scenes. Its canvas is the
/// built-in template "GUI/Canvas_ItemToolTip", hidden until `Set` and hidden again by `Close`.
/// Main thread only.
class Popup_ItemToolTip : public MonoSingleton<Popup_ItemToolTip> {
public:
    static constexpr std::string_view kCanvasAddress = "GUI/Canvas_ItemToolTip";
    /// The owned-amount text, formatted with the amount as "N0".
    static constexpr std::string_view kOwnQtyTerm = "UI_Lobby/OwnMaterialQty";
    /// Gap between the icon's right edge and the text block's near edge, and above its top.
    static constexpr float kSideGap = 10.0f;
    static constexpr float kTopGap = 5.0f;

    engine::Ref<engine::RectTransform> rt;
    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::RectTransform> rt_desc;
    engine::Ref<engine::RectTransform> rt_texts;
    engine::Ref<engine::Text> text_name;
    engine::Ref<engine::Text> text_desc;
    engine::Ref<engine::Text> text_ownQty;
    engine::Ref<engine::GameObject> obj_canvas;

    /// Instantiates the canvas under the manager's object and finds its parts by name.
    void Init() override;
    /// Translated name and description, the owned amount, placed beside `target`, then shown
    /// (alpha 1, raycasts on).
    void Set(engine::RectTransform& target, std::string_view namekey, std::string_view desckey, std::int64_t qty);
    /// Puts the text block beside `target`: its left edge 10 units left of the target's right
    /// edge, or, when that would pass the right half of the target's canvas, its right edge
    /// there; its bottom 5 units above the target's top. Without a canvas that draws through a
    /// camera, at the canvas centre.
    void SetPosition(engine::RectTransform& target);
    /// Hides the tooltip (alpha 0, raycasts off).
    void Close();
};

}  // namespace plumvale
