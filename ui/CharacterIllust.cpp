// CharacterIllust: the illustration's pictures, its place and its animator.
#include "ui/CharacterIllust.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"

namespace plumvale {
namespace {

// Shows a character as separate body and face pictures loaded by address, places it on the screen
// and triggers its animations. Set and ChangeCharacter store the name and then load the body with
// the basic emotion; ChangeFace later builds its address from that stored name. A picture that
// cannot be loaded leaves the previous one in place, and a missing image is skipped.
void ShowBuiltin(const engine::Ref<engine::Image>& target, const std::string& address) {
    engine::Image* image = target.Get();
    if (image == nullptr) return;
    if (auto sprite = engine::Assets::LoadBuiltin<engine::Sprite>(address)) image->sprite = std::move(sprite);
}

}  // namespace

void CharacterIllust::Set(const std::string& character, int posIndex) {
    characterName = character;
    LoadCharacter(characterName, kBasicEmotion);
    ChangePosition(posIndex);
}

// Does not store the name, so callers set characterName first to keep later face changes on the
// same character.
void CharacterIllust::LoadCharacter(const std::string& character, const std::string& emotion) {
    ShowBuiltin(image_character, "CharacterIllust/" + character + "/" + character + "_body");
    // For character "hero" and emotion "smile" the address is
    // "CharacterIllust/hero/Face/hero_smile".
    ShowBuiltin(image_face, "CharacterIllust/" + character + "/Face/" + character + "_" + emotion);
}

void CharacterIllust::ChangeFace(const std::string& emotion) {
    ShowBuiltin(image_face, "CharacterIllust/" + characterName + "/Face/" + characterName + "_" + emotion);
}

void CharacterIllust::ChangeCharacter(const std::string& character) {
    characterName = character;
    LoadCharacter(characterName, kBasicEmotion);
}

// Slots are a sixth of the screen wide, and each index lands half a slot past a boundary. On a
// 1920 x 1080 screen a slot is 320, so indexes 0, 1 and 2 give x 480, 800 and 1120, with y 540.
// Both divisions are whole-number and drop the remainder.
engine::Vector3 CharacterIllust::CalPosition(int posIndex) {
    const int sixth = engine::Screen::Width() / 6;
    const int half = engine::Screen::Height() / 2;
    return {(static_cast<float>(posIndex) + 1.5f) * static_cast<float>(sixth), static_cast<float>(half), 0.0f};
}

void CharacterIllust::ChangePosition(int posIndex) { GetTransform().SetPosition(CalPosition(posIndex)); }

void CharacterIllust::ChangePosition(float x, float y) { GetTransform().SetPosition({x, y, 0.0f}); }

engine::Animator* CharacterIllust::ani() {
    // Searched again at each call until an animator is found, then kept.
    if (animator.Get() == nullptr) animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    return animator.Get();
}

void CharacterIllust::PlayAnimation(const std::string& name) {
    if (engine::Animator* a = ani()) a->SetTrigger(name);
}

}  // namespace plumvale
