// Press and release sounds of a button.
#include "ui/UISound.h"

#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

// Turns presses and releases into one-shot sounds: `ReceivesPointer` accepts just those two event
// types, `OnPointerEvent` passes each to its handler, and the handler builds the address that
// `PlayUISound` plays.
constexpr const char* kDefaultName = "ButtonAccept";

void PlayUISound(const std::string& address) {
    // With no manager instance the sound is skipped, so a button still works without audio.
    if (AudioFXManager* effects = AudioFXManager::Instance()) effects->PlayOneShot(address, 0.0f);
}

}  // namespace

void UISound::OnPointerDown() {
    if (audioclipname == kDefaultName) {
        PlayUISound("AudioFiles/UISounds/snd_button_down.wav");
    } else {
        PlayUISound("AudioFiles/UISounds/" + audioclipname + ".wav");
    }
}

void UISound::OnPointerUp() {
    if (audioclipname == kDefaultName) PlayUISound("AudioFiles/UISounds/snd_button_up.wav");
}

bool UISound::ReceivesPointer(engine::PointerEventType type) const {
    return type == engine::PointerEventType::Down || type == engine::PointerEventType::Up;
}

void UISound::OnPointerEvent(engine::PointerEvent& event) {
    if (event.type == engine::PointerEventType::Down) {
        OnPointerDown();
    } else if (event.type == engine::PointerEventType::Up) {
        OnPointerUp();
    }
}

}  // namespace plumvale
