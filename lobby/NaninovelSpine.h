// NaninovelSpine and NaninovelGrapicSpine: skeleton-animated characters for the story runtime's
// actors, in the scene and on a UI canvas.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/story/StoryActorListener.h"

namespace plumvale {

/// The scene form. The skeleton at `resourcekey` is loaded on first access (skin "default",
/// mix 0.2 s) unless the object's skeleton already holds data. An empty `resourcekey` gives no
/// skeleton: every handler then logs an error and does nothing. Main thread only.
class NaninovelSpine final : public engine::Copyable<NaninovelSpine>, public engine::StoryActorListener {
public:
    static constexpr const char* kComponentName = "NaninovelSpine";

    std::string resourcekey;

    /// The loaded skeleton, or none.
    engine::SkeletonRenderer* skeleton();

    void OnChangedVisibility(bool on);
    /// A skin of that name (set-up pose), else the animation of that name looping on track 0.
    void ChangeAppearance(const std::string& id);
    void TintColorChanged(engine::Color color);
    void OnStartSpeaking() {}
    void OnFinishedSpeaking() override {}
    void OnLookDirectionChanged(engine::StoryLookDirection) override {}

    void OnVisibilityChanged(bool visible) override { OnChangedVisibility(visible); }
    void OnAppearanceChanged(const std::string& appearance) override { ChangeAppearance(appearance); }
    void OnTintChanged(engine::Color tint) override { TintColorChanged(tint); }
    void OnStartedSpeaking() override { OnStartSpeaking(); }

private:
    engine::Ref<engine::SkeletonRenderer> skeleton_;
};

/// The UI form: on first access it also starts "Idle", fades in and then turns opaque white; when
/// it starts it puts its canvas in screen space through the runtime's UI camera with sorting order
/// -1, on the layer "UI" with its own object. Otherwise as NaninovelSpine.
class NaninovelGrapicSpine final : public engine::Copyable<NaninovelGrapicSpine>, public engine::StoryActorListener {
public:
    static constexpr const char* kComponentName = "NaninovelGrapicSpine";

    std::string resourcekey;

    engine::SkeletonGraphic* grapic();

    void OnChangedVisibility(bool on);
    void ChangeAppearance(const std::string& id);
    void TintColorChanged(engine::Color color);
    void OnStartSpeaking() {}
    void OnFinishedSpeaking() override {}
    void OnLookDirectionChanged(engine::StoryLookDirection) override {}

    void OnVisibilityChanged(bool visible) override { OnChangedVisibility(visible); }
    void OnAppearanceChanged(const std::string& appearance) override { ChangeAppearance(appearance); }
    void OnTintChanged(engine::Color tint) override { TintColorChanged(tint); }
    void OnStartedSpeaking() override { OnStartSpeaking(); }

protected:
    void Start() override;

private:
    engine::Ref<engine::SkeletonGraphic> grapic_;
};

}  // namespace plumvale
