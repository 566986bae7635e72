// Press and release sounds of the button it sits on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/PointerEvent.h"

namespace plumvale {

/// With the default name "ButtonAccept" a press plays "AudioFiles/UISounds/snd_button_down.wav"
/// and a release "AudioFiles/UISounds/snd_button_up.wav"; with another name a press plays
/// "AudioFiles/UISounds/<name>.wav" and a release nothing. Sounds go through `AudioFXManager`.
class UISound : public engine::Component, public engine::PointerReceiver {
public:
    std::string audioclipname = "ButtonAccept";
    /// Kept for the screens' assets; nothing reads it.
    engine::SoundClip sfx;

    virtual void OnPointerDown();
    virtual void OnPointerUp();

    bool ReceivesPointer(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEvent& event) override;
};

}  // namespace plumvale
