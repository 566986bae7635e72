// The game's pieces inside the story runtime: the skeleton actors, the script-ending button, the
// spawned particle effect, the script button and the tap pointer.
#include <charconv>
#include <stdexcept>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/TutorialHooks.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Layers.h"
#include "engine/core/Wait.h"
#include "engine/story/StoryEngine.h"
#include "engine/text/Localization.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSpace.h"
#include "lobby/MyClickUI.h"
#include "lobby/MyScriptableButton.h"
#include "lobby/Nani.h"
#include "lobby/NaniParticle.h"
#include "lobby/NaninovelSpine.h"
#include "lobby/StoryRuntime.h"

namespace plumvale {
namespace {

// Connects the story runtime to the game's own objects. The two skeleton actors fetch their
// component on first use, load its data by resource key and then pass visibility, appearance and
// tint on to it. The script button waits hidden until the runtime reports a stop, and tears the
// runtime down when clicked or when a skip is confirmed. The remaining pieces place a spawned
// effect, start a script from a click and blink a pointer over the tutorial's target. Callbacks
// and cached components are held through references that are checked before use, because the
// objects behind them can be gone by then.
constexpr float kSkeletonMix = 0.2f;
constexpr const char* kSkeletonSkin = "default";

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

void NoSkeleton(const char* type, const engine::GameObject& object) {
    PrintLog::LogError(std::string("[Story] ") + type + " on \"" + object.Name() +
                       "\": the actor names no skeleton (empty resourcekey)");
}

/// A skin of that name (set-up pose), else the animation of that name looping on track 0.
void ApplyAppearance(engine::SkeletonAnimation& state, const std::string& id) {
    if (state.HasSkin(id)) {
        state.SetSkin(id);
        // Attachments set under the previous skin can stay on the slots after a skin change; the
        // set-up pose puts the new skin's own in place.
        state.SetToSetupPose();
        return;
    }
    state.SetAnimation(id, true);
}

// Reads a number the same way in any locale, and the whole text must be numeric: "1.5" gives 1.5,
// while "1,5", "3px", an empty text or a missing entry give 0.
float InvariantNumber(const std::vector<std::string>& list, std::size_t index) {
    if (index >= list.size()) return 0.0f;
    const std::string& text = list[index];
    float value = 0.0f;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus sign, so "+2" is read from the 2 on.
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last ? value : 0.0f;
}

}  // namespace

// ---- NaninovelSpine ----------------------------------------------------------------------------

engine::SkeletonRenderer* NaninovelSpine::skeleton() {
    // An empty key yields null even when the component exists, and the callers then log an error
    // and change nothing.
    if (resourcekey.empty()) return nullptr;
    if (engine::SkeletonRenderer* kept = skeleton_.Get()) return kept;
    engine::SkeletonRenderer* found = GetComponent<engine::SkeletonRenderer>();
    if (found == nullptr) return nullptr;
    skeleton_ = found;
    // Data that is already loaded is kept, so the key, skin and mix time here apply only to a
    // component that is still empty.
    if (!found->IsLoaded()) {
        AddressablesManager::Instance()->LoadAsset_SkeletonData(resourcekey, *found, kSkeletonSkin, kSkeletonMix);
    }
    return found;
}

void NaninovelSpine::OnChangedVisibility(bool on) {
    engine::SkeletonRenderer* spine = skeleton();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    spine->GetGameObject().SetActive(on);
}

void NaninovelSpine::ChangeAppearance(const std::string& id) {
    engine::SkeletonRenderer* spine = skeleton();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    ApplyAppearance(spine->State(), id);
}

void NaninovelSpine::TintColorChanged(engine::Color color) {
    engine::SkeletonRenderer* spine = skeleton();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    spine->State().SetTint(color);
}

// ---- NaninovelGrapicSpine ----------------------------------------------------------------------

engine::SkeletonGraphic* NaninovelGrapicSpine::grapic() {
    // Same lookup as the other actor's, for the canvas-based component; here the load also names
    // the "Idle" animation and the tint is reset to white once.
    if (resourcekey.empty()) return nullptr;
    if (engine::SkeletonGraphic* kept = grapic_.Get()) return kept;
    engine::SkeletonGraphic* found = GetComponent<engine::SkeletonGraphic>();
    if (found == nullptr) return nullptr;
    grapic_ = found;
    if (!found->IsLoaded()) {
        AddressablesManager::Instance()->LoadAsset_SkeletonData(resourcekey, *found, kSkeletonSkin, "Idle",
                                                                kSkeletonMix, true);
        found->SetColor(engine::Color::White());
    }
    return found;
}

void NaninovelGrapicSpine::OnChangedVisibility(bool on) {
    engine::SkeletonGraphic* spine = grapic();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    spine->GetGameObject().SetActive(on);
}

void NaninovelGrapicSpine::ChangeAppearance(const std::string& id) {
    engine::SkeletonGraphic* spine = grapic();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    ApplyAppearance(spine->State(), id);
}

void NaninovelGrapicSpine::TintColorChanged(engine::Color color) {
    engine::SkeletonGraphic* spine = grapic();
    if (spine == nullptr) return NoSkeleton(kComponentName, GetGameObject());
    // The tint goes to the graphic itself here, while the other actor sets it on its skeleton
    // state.
    spine->SetColor(color);
}

// Moves the actor and its canvas to the UI layer and has the canvas drawn by the story's UI
// camera. Order -1 places it below canvases of order 0 in the same sorting layer. Without a parent
// canvas only the actor's own layer changes.
void NaninovelGrapicSpine::Start() {
    GetGameObject().SetLayer(engine::Layers::kUi);
    engine::Canvas* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return;
    canvas->renderMode = engine::CanvasRenderMode::ScreenCamera;
    // Without a UI camera the canvas keeps the camera it already had.
    if (engine::Camera* camera = engine::StoryEngine::UiCamera()) canvas->worldCamera = *camera;
    canvas->sortingOrder = -1;
    canvas->GetGameObject().SetLayer(engine::Layers::kUi);
}

// ---- MyScriptableButton ------------------------------------------------------------------------

void MyScriptableButton::Awake() {
    StoryScriptableButton::Awake();
    engine::Ref<MyScriptableButton> self(*this);
    try {
        // The listener captures a checked reference, not this, because the runtime may report a
        // stop after the button is destroyed.
        stopListener_ = engine::StoryEngine::AddStopListener([self](const std::string&) {
            if (MyScriptableButton* live = self.Get()) live->GetGameObject().SetActive(true);
        });
    } catch (const std::logic_error&) {
        PrintLog::LogWarning("[Story] MyScriptableButton: made without the story runtime; no stop reaches it");
    }
    // Hidden only after the listener is in place, since it is the listener that shows the button
    // again.
    GetGameObject().SetActive(false);
}

void MyScriptableButton::OnDestroy() {
    // Zero means no listener was registered, as after the exception caught in Awake.
    if (stopListener_ != 0) engine::StoryEngine::RemoveListener(stopListener_);
    stopListener_ = 0;
    StoryScriptableButton::OnDestroy();
}

void MyScriptableButton::OnButtonClick() {
    // The story is stopped and destroyed first, so subscribers to the click run when the runtime
    // is already down.
    OnExist();
    InvokeOnButtonClicked();
}

void MyScriptableButton::OnExist() {
    engine::StoryEngine::Stop();
    engine::StoryEngine::Destroy();
}

void MyScriptableButton::InvokeOnButtonClicked() { OnButtonClicked.Invoke(); }

void MyScriptableButton::OnButtonSkip() { ShowPopup("UI_Lobby/Title_SkipStory", "UI_Lobby/Desc_SkipStory"); }

void MyScriptableButton::OnButtonTutorialSkip() {
    ShowPopup("MessageBox/Title_SkipTutorial", "MessageBox/Desc_SkipTutorial");
}

// Ends the story like the button's own click, but without raising OnButtonClicked.
void MyScriptableButton::OnYesButtonClick() {
    SetPopup(false);
    OnExist();
}

void MyScriptableButton::OnNoButtonClick() { SetPopup(false); }

bool MyScriptableButton::IsPopupShown() const {
    const engine::CanvasGroup* group = panel_popup.Get();
    // Visibility is read from the alpha that SetPopup writes, so no separate flag can drift from
    // it; a missing group counts as hidden.
    return group != nullptr && group->Alpha() > 0.0f;
}

void MyScriptableButton::ShowPopup(const char* titleTerm, const char* descTerm) {
    if (engine::Text* text = title.Get()) text->text = Tr(titleTerm);
    if (engine::Text* text = desc.Get()) text->text = Tr(descTerm);
    SetPopup(true);
}

void MyScriptableButton::SetPopup(bool shown) {
    engine::CanvasGroup* group = panel_popup.Get();
    if (group == nullptr) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    // The popup's object is not deactivated, so an invisible popup has to stop blocking raycasts
    // or it would swallow the taps meant for what lies beneath.
    group->blocksRaycasts = shown;
}

// ---- NaniParticle ------------------------------------------------------------------------------

void NaniParticle::Awake() {
    // A particle system assigned beforehand is kept; the lookup only fills an empty reference.
    if (!particles) particles = GetComponent<engine::ParticleSystem>();
}

void NaniParticle::SetSpawnParameters(const std::vector<std::string>& parameters) {
    const float x = InvariantNumber(parameters, 0);
    const float y = InvariantNumber(parameters, 1);
    // The depth is one unit less than the background's offset: the parameters "2.5" and "-1" with
    // an offset of 100 place the effect at (2.5, -1, 99).
    GetGameObject().GetTransform().SetPosition({x, y, engine::StoryEngine::BackgroundDepthOffset() - 1.0f});
}

void NaniParticle::SetDestroyParameters(const std::vector<std::string>&) {
    throw std::logic_error("NaniParticle: destroy parameters are not implemented");
}

// ---- Nani --------------------------------------------------------------------------------------

void Nani::OnClick() {
    // The runtime is prepared before the task starts, because Play goes straight to initialising
    // it.
    PrepareStoryRuntime();
    play_ = Play();
    play_.BindTo(*this);
}

engine::Task<void> Nani::Play() {
    // Copied into the coroutine, so the name used after the first wait and in the warning does not
    // depend on the component's field.
    const std::string script = naniScript;
    try {
        co_await engine::StoryEngine::InitializeAsync();
        co_await engine::StoryEngine::PreloadAndPlayAsync(script);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        // The runtime has logged why.
        PrintLog::LogWarning("[Story] Nani: \"" + script + "\" did not play: " + error.what());
    }
}

// ---- MyClickUI ---------------------------------------------------------------------------------

engine::RectTransform* MyClickUI::rt() {
    // The transform belongs to the click image, not to this object, and is looked up again
    // whenever the cached reference is empty.
    if (engine::RectTransform* kept = rt_.Get()) return kept;
    engine::Image* image = image_click.Get();
    if (image == nullptr) return nullptr;
    rt_ = image->GetComponent<engine::RectTransform>();
    return rt_.Get();
}

engine::RectTransform* MyClickUI::rect_canvas() {
    if (engine::RectTransform* kept = rectCanvas_.Get()) return kept;
    rectCanvas_ = GetComponent<engine::RectTransform>();
    return rectCanvas_.Get();
}

void MyClickUI::Show() {
    StoryUI::Show();
    isOn = true;
    // Taps pass through the pointer to the control it points at.
    if (engine::CanvasGroup* group = Group()) group->blocksRaycasts = false;
}

void MyClickUI::Hide() {
    StoryUI::Hide();
    isOn = false;
}

void MyClickUI::OnShowOn(float xOffset, float yOffset) {
    if (engine::RectTransform* pointer = rt()) {
        const engine::Camera* camera = engine::StoryEngine::UiCamera();
        // The hole's world position becomes a screen point, then a point local to the pointer's
        // parent, and the offsets are added in that local space: a local (120, -40) with offsets
        // 10 and 20 gives (130, -20). Without a camera the hole's position is used as the screen
        // point, and without a parent transform the screen point is used directly.
        const engine::Vector3 hole = TutorialHooks::TutorialHole().HolePosition();
        const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(hole) : hole;
        auto* parent = pointer->GetGameObject().Parent() != nullptr
                           ? pointer->GetGameObject().Parent()->GetComponent<engine::RectTransform>()
                           : nullptr;
        const engine::Vector2 local = parent != nullptr
                                          ? engine::UiSpace::ScreenToLocal(*parent, {screen.x, screen.y}, camera)
                                          : engine::Vector2{screen.x, screen.y};
        pointer->SetAnchoredPosition({local.x + xOffset, local.y + yOffset});
    }
    // A repeated call first ends the running blink, so two routines never swap the sprite at once.
    StopRoutine(blink_);
    blink_ = StartRoutine(Blink());
}

// Stops the blink only; the image keeps its last sprite and its place.
void MyClickUI::OnShowOff() { StopRoutine(blink_); }

engine::Routine MyClickUI::Blink() {
    // Has no end of its own and runs until its routine is stopped. The image is fetched anew at
    // each step, and a missing sprite skips the swap but not the wait, so a single sprite simply
    // stays on.
    for (;;) {
        for (std::size_t frame = 0; frame < 2; ++frame) {
            engine::Image* image = image_click.Get();
            if (image != nullptr && frame < sprites_click.size()) image->sprite = sprites_click[frame];
            co_await engine::WaitForSeconds(kBlinkSeconds);
        }
    }
}

void MyClickUI::OnCloned(const engine::CloneMap&) {
    // The cached transforms are the source's; emptied, they are looked up again on the clone.
    rt_ = {};
    rectCanvas_ = {};
}

}  // namespace plumvale
