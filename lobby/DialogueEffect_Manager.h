// DialogueEffect_Manager: the effect layer of the prototype dialogue: the fade that hides a change
// of scene, the background and the shaking root of the illustrations.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace plumvale {

/// Main thread only; fades and waits run on the scaled clock.
class DialogueEffect_Manager final : public engine::Copyable<DialogueEffect_Manager> {
public:
    static constexpr const char* kComponentName = "DialogueEffect_Manager";
    /// Randomness, in degrees, of every shake.
    static constexpr float kShakeRandomness = 90.0f;

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> BG;
    /// The parent of the illustrations; it is what shakes.
    engine::Ref<engine::GameObject> root;

    /// Its own image, found on first use.
    engine::Image* image();

    /// Fades the image and the group to opaque over `delay` seconds and back, runs `action`
    /// `delay` x 2 - 0.5 s after the start, then waits 0.1 s more.
    engine::Routine FadeInOut(std::function<void()> action, float delay);
    /// Shakes `root`'s position, fading out.
    engine::Tween Shake(float duration, float strength, int vibrato);
    /// `BG` takes the built-in sprite "Background/<name>".
    void ChangeBackground(const std::string& name);

    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::Image> image_;
};

}  // namespace plumvale
