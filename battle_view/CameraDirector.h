// CameraDirector: fits the battle camera to the screen and offers the camera moves of skill
// sequences: a shake in three strengths and a zoom onto the caster and back.
#pragma once

#include <array>

#include "battle_view/IFighterPiece.h"
#include "battle_view/SceneLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Image.h"

namespace plumvale {

class InGameTimeController;

enum class eShakeType { Low = 0, Normal = 1, High = 2, End = 3 };

/// One shake preset: how far (world units) and how long (seconds of fixed steps).
struct ShakeValues {
    float amount = 0.0f;
    float duration = 0.0f;
};

/// Scene component with the battle camera ("Main Camera", local (0, 0, -10)) and the HUD camera
/// ("UICamera") as children. The rest position and size are taken once, at start.
class CameraDirector final : public engine::Component {
public:
    static constexpr const char* kMainCameraName = "Main Camera";
    static constexpr const char* kUiCameraName = "UICamera";
    /// The view is kReferenceWidth / 200 world units wide, and at least kMinimumSize x 2 high.
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kMinimumSize = 5.4f;

    // Set in the scene.
    std::array<ShakeValues, 3> shakeValues{};
    engine::Ref<engine::Image> imgFlash;
    /// Seconds a shake counts per frame, times the skill speed (the engine's usual fixed step).
    float fixedUnscaledStep = 0.02f;

    /// Starts a shake with the preset of `type`; it ends by putting the director back at rest.
    void Shake(eShakeType type);
    /// Unless the zoom setting is off: the camera size tweens to rest x zoomRatio while the camera
    /// moves onto the caster's zoom point (induration, inEase), holds `delay`, then both return
    /// (outduration, outEase). Tweens follow the tween settings, so in a cut-in they run in real
    /// time at the battle speed.
    void ZoomInOut(const IFighterPiece& caster, float zoomRatio = 0.5f, float induration = 0.0f,
                   float outduration = 0.0f, float delay = 0.0f, engine::Ease inEase = engine::Ease::CubicIn,
                   engine::Ease outEase = engine::Ease::CubicOut);
    /// Nothing is shown.
    void Flash(float duration);

    engine::Camera* MainCamera() const { return cam_main.Get(); }
    engine::Camera* UiCamera() const { return cam_ui.Get(); }
    engine::Vector3 RestPosition() const { return offset_root_pos; }
    float RestSize() const { return offset_camera_size; }
    /// The battle camera's size for a viewport of `pixelWidth` x `pixelHeight`.
    static float FittedSize(float pixelWidth, float pixelHeight);

protected:
    void Start() override;

private:
    engine::Routine ShakeRoutine(ShakeValues values);

    engine::Ref<engine::Camera> cam_main;
    engine::Ref<engine::Camera> cam_ui;
    SceneLookup<InGameTimeController> timeController;
    engine::Vector3 offset_root_pos{};
    float offset_camera_size = 0.0f;
};

}  // namespace plumvale
