// CharacterIllust: a still character illustration with a face that can be swapped, placed in one
// of the screen's fifths (the dialogue prototype's speaker).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/media/Animator.h"
#include "engine/ui/Image.h"

namespace plumvale {

/// The pictures come from the application's built-in resources: the body
/// "CharacterIllust/<name>/<name>_body" and the face "CharacterIllust/<name>/Face/<name>_<emotion>";
/// a missing picture is logged by the asset layer and leaves its image as it was. Main thread only.
class CharacterIllust final : public engine::Component {
public:
    static constexpr const char* kBasicEmotion = "Basic";

    engine::Ref<engine::Image> image_character;
    engine::Ref<engine::Image> image_face;
    /// The character shown.
    std::string characterName;

    /// Remembers `character`, shows it with the "Basic" face and places it at `posIndex`.
    void Set(const std::string& character, int posIndex);
    /// Body and face of `character` with the face of `emotion`.
    void LoadCharacter(const std::string& character, const std::string& emotion);
    /// The current character's face of `emotion`.
    void ChangeFace(const std::string& emotion);
    /// Another character with the "Basic" face, where this one stands.
    void ChangeCharacter(const std::string& character);
    /// World position ((posIndex + 1.5) x (screen width / 6), screen height / 2, 0), the
    /// divisions whole-numbered.
    void ChangePosition(int posIndex);
    void ChangePosition(float x, float y);
    static engine::Vector3 CalPosition(int posIndex);
    /// Fires the animator trigger `name`; nothing without an animator.
    void PlayAnimation(const std::string& name);
    /// The first animator under the object (itself included), looked up on first use.
    engine::Animator* ani();

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace plumvale
