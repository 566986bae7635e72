// UI_Hole: the tutorial's mask: the screen darkened but for a cut-out around one control, with a
// help text beside it.
#pragma once

#include <string_view>

#include "characters/ITutorialHole.h"
#include "core/MonoSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

namespace plumvale {

/// Made on first use from the built-in template "GUI/Canvas_CutOffMask" under the singleton's
/// object, kept across scene loads. The canvas is drawn through the UI camera "UICamera(Clone)"
/// in screen-camera mode on the sorting layer "Default" at order -10000, above the game's screens
/// drawn through the main camera; positions given in world units reach it through
/// the main camera (0.01 world units a canvas unit). Main thread only.
class UI_Hole : public MonoSingleton<UI_Hole> {
public:
    enum class TextDirection { Left = 0, Right = 1 };

    static constexpr const char* kCanvasAddress = "GUI/Canvas_CutOffMask";
    static constexpr int kSortingOrder = -10000;
    static constexpr const char* kSortingLayer = "Default";
    /// Seconds the hole and the side panels take to reach a new size.
    static constexpr float kSizeSeconds = 0.1f;
    /// What the hole and the side panels grow beyond the size asked for, in canvas units.
    static constexpr float kSizeMargin = 5.0f;

    engine::Ref<engine::GameObject> obj_canvas;
    engine::Ref<engine::Text> text_help;
    engine::Ref<engine::RectTransform> rt_hole;
    engine::Ref<engine::Image> image_hole;
    engine::Ref<engine::RectTransform> rt_left;
    engine::Ref<engine::RectTransform> rt_right;
    engine::Ref<engine::RectTransform> rt_line;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rt_canvas;
    engine::Ref<engine::CanvasGroup> canvasgroup;
    engine::Ref<engine::UiRaycaster> raycaster;
    engine::Ref<engine::Camera> cam;
    bool isOn = false;

    /// Instantiates the mask canvas (an error is logged when the template is missing; every call
    /// below then does nothing) and sets its canvas up.
    void Init() override;

    /// Shows the mask: visible, blocking presses, interactable.
    void Open();
    /// Hides the mask: invisible, presses pass through.
    void Close();
    /// Shows the mask darkening everything: no hole, no line, no text, presses blocked.
    void OffMask();

    /// Cuts the hole around `target` (its rectangle's centre, or its position when an offset is
    /// given or its pivot is the centre), of its size; `interactive` lets presses through the hole.
    void Set(const engine::RectTransform& target, engine::Vector2 offset, bool interactive, std::string_view key,
             float padding, TextDirection direction);
    /// Cuts a hole of `size` (canvas units) at the world position `position`.
    void SetWithSize(engine::Vector2 size, engine::Vector3 position, bool interactive, std::string_view key,
                     float padding, TextDirection direction);
    /// Places the hole over the world position (through the main camera, then the mask's camera).
    void SetPosition(engine::Vector3 position);
    /// Animates the hole to the size plus the margin and the side panels' heights with it; shows
    /// the line.
    void SetSize(engine::Vector2 size);
    /// The help text `key` beside the hole, `padding` canvas units outward; empty clears it.
    void SetText(std::string_view key, float padding, TextDirection direction);
    /// Moves the hole by `offset` canvas units.
    void RePositionWithOffset(engine::Vector2 offset);
    /// With `on` false the hole image blocks presses.
    void SetHoleRaycastTarget(bool on);
    engine::RectTransform* Get_HoleRectTransform() const { return rt_hole.Get(); }
    /// Stops the hole's and the side panels' size animations where they are.
    void TweenKill();

    /// The world position of the hole's centre (origin without a mask canvas).
    engine::Vector3 HolePosition() const;

private:
    void KeepCamera();
};

/// The mask as the story commands reach it (registered through TutorialHooks).
class UI_HoleHook final : public ITutorialHole {
public:
    void OffMask() override;
    void Close() override;
    engine::Vector3 HolePosition() const override;
};

}  // namespace plumvale
