// The battle camera: screen fit, shakes and zooms.
#include "battle_view/CameraDirector.h"

#include "battle_view/InGameTimeController.h"
#include "core/LocalSaveDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Letterbox.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace plumvale {
namespace {

// Fits the battle cameras to the screen once at start, then moves them for skill sequences. Start
// records the director's rest position and the fitted camera size; shakes and zooms are measured
// from these two values, so it has to run before them. A shake moves the director's own transform,
// while a zoom moves the main camera object and its size, so the two can overlap without writing
// to the same transform.
constexpr engine::Vector3 kCameraLocal{0.0f, 0.0f, -10.0f};

// Draws points in the cube from -1 to 1 until one lies within the unit sphere: (0.9, 0.9, 0) gives
// 1.62 and is drawn again. About half of the draws pass, so the loop is short.
engine::Vector3 InsideUnitSphere() {
    for (;;) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

engine::Camera* ChildCamera(engine::GameObject& owner, const char* name) {
    engine::GameObject* child = owner.Find(name);
    return child != nullptr ? child->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

float CameraDirector::FittedSize(float pixelWidth, float pixelHeight) {
    const float aspect = pixelHeight > 0.0f ? pixelWidth / pixelHeight : 1.0f;
    // Half the view height in world units. 1920 x 1080 gives 5.4 and 1440 x 1080 gives 7.2; 2400 x
    // 1080 gives 4.32, which the next line raises to 5.4.
    const float size = kReferenceWidth / aspect / 200.0f;
    return size < kMinimumSize ? kMinimumSize : size;
}

void CameraDirector::Start() {
    // Runs before the viewport rectangle is read below, so that a rectangle changed by the refit
    // is the one measured.
    if (auto* letterbox = engine::Engine::Current().FindObjectOfType<engine::Letterbox>()) letterbox->Refit();
    offset_root_pos = GetTransform().Position();
    cam_main = ChildCamera(GetGameObject(), kMainCameraName);
    timeController.Get();
    if (engine::Camera* camera = cam_main.Get()) {
        const float width = camera->viewportRect.width * static_cast<float>(engine::Screen::Width());
        const float height = camera->viewportRect.height * static_cast<float>(engine::Screen::Height());
        camera->orthographicSize = FittedSize(width, height);
        offset_camera_size = camera->orthographicSize;
    }
    cam_ui = ChildCamera(GetGameObject(), kUiCameraName);
    if (engine::Camera* camera = cam_ui.Get()) camera->orthographicSize = offset_camera_size;
}

void CameraDirector::Shake(eShakeType type) {
    const auto index = static_cast<std::size_t>(type);
    // Turns away eShakeType::End, whose value 3 is one past the last preset.
    if (index >= shakeValues.size()) return;
    StartRoutine(ShakeRoutine(shakeValues[index]));
}

engine::Routine CameraDirector::ShakeRoutine(ShakeValues values) {
    float elapsed = 0.0f;
    while (elapsed < values.duration) {
        // Offsets start from the rest position, not the current one, so the jumps don't add up to
        // a drift.
        GetTransform().SetPosition(offset_root_pos + InsideUnitSphere() * values.amount);
        InGameTimeController* time = timeController.Get();
        // Counts a fixed step per frame instead of measured time. With a step of 0.02, a duration
        // of 0.05 lasts three frames at skill speed 1 and two at speed 2.
        elapsed += fixedUnscaledStep * (time != nullptr ? time->SkillTimeScale() : 1.0f);
        co_await engine::WaitForNextFrame();
    }
    GetTransform().SetPosition(offset_root_pos);
}

void CameraDirector::ZoomInOut(const IFighterPiece& caster, float zoomRatio, float induration, float outduration,
                               float delay, engine::Ease inEase, engine::Ease outEase) {
    if (!LocalSaveDataManager::Instance().Get_ZoomEffectState()) return;
    engine::Camera* camera = cam_main.Get();
    if (camera == nullptr) return;
    const engine::Vector3 p = caster.ZoomPointPosition();
    engine::GameObject& cameraObject = camera->GetGameObject();
    engine::Sequence zoom = engine::Tweens::NewSequence();
    zoom.Append(
        engine::UiTweens::OrthographicSize(*camera, offset_camera_size * zoomRatio, induration).SetEase(inEase));
    // World x and y come from the caster, but z stays at -10 so the camera keeps its distance from
    // the scene.
    zoom.Join(engine::Tweens::Move(cameraObject, {p.x, p.y, -10.0f}, induration).SetEase(inEase));
    zoom.AppendInterval(delay);
    zoom.Append(engine::UiTweens::OrthographicSize(*camera, offset_camera_size, outduration).SetEase(outEase));
    // The way back is in local space, so the camera returns to its place under the director even
    // if a shake has moved the director.
    zoom.Join(engine::Tweens::MoveLocal(cameraObject, kCameraLocal, outduration).SetEase(outEase));
    engine::Ref<engine::GameObject> target(cameraObject);
    zoom.OnCompleted([target] {
        if (engine::GameObject* object = target.Get()) object->GetTransform().SetLocalPosition(kCameraLocal);
    });
    zoom.SetTarget(cameraObject);
}

void CameraDirector::Flash(float /*duration*/) {}

}  // namespace plumvale
