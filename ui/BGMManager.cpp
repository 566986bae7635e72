// The music channel: stored settings, the looping track and its fades.
#include "ui/BGMManager.h"

#include <utility>

#include "core/LocalSaveDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace plumvale {

// Runs the music on one looping source whose volume is moved by a single fade at a time. Play and
// Resume fade in, Pasue fades out and then pauses, and all three go through FadeVolume, which ends
// the previous fade first. The switch and volume are read from the local save once and then served
// from memory.
float BGMManager::Volume() {
    if (!loadvolume) {
        volume = LocalSaveDataManager::Instance().Get_BGMVolume();
        loadvolume = true;
    }
    return volume;
}

void BGMManager::SetVolume(float value) {
    volume = value;
    loadvolume = true;
    Source().SetVolume(value);
    LocalSaveDataManager::Instance().Set_BGMVolume(value);
}

bool BGMManager::IsOn() {
    if (!load) {
        on = LocalSaveDataManager::Instance().Get_BGMState();
        load = true;
    }
    return on;
}

void BGMManager::SetIsOn(bool value) {
    // Both fields must be set before Play, which asks IsOn(): the new value is stored only at the
    // end, so an unloaded switch would be read back with its old value.
    on = value;
    load = true;
    if (value) {
        // A local copy, so that Play does not depend on the source's own clip while replacing it.
        engine::SoundClip current = Source().Clip();
        Play(current);
    } else {
        Source().Stop();
    }
    LocalSaveDataManager::Instance().Set_BGMState(value);
}

engine::AudioSource& BGMManager::Source() {
    if (engine::AudioSource* source = audsrc.Get()) return *source;
    auto& source = GetGameObject().AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    source.SetPlayOnAwake(false);
    source.SetVolume(0.0f);
    audsrc = &source;
    return source;
}

void BGMManager::Play(const engine::SoundClip& clip) {
    engine::AudioSource& source = Source();
    source.SetClip(clip);
    // Checked after SetClip, so a clip given while music is off is there when it is switched on.
    if (!IsOn()) return;
    source.SetLoop(true);
    source.Play();
    FadeVolume(true, fadeDuration);
}

void BGMManager::FadeVolume(bool inout, float duration, std::function<void()> callback_complete) {
    engine::AudioSource& source = Source();
    // Two fades at once would fight over the volume, and a finished fade-out would pause
    // music that has been resumed since.
    fade_.Kill();
    // Fades run between 0 and this value, whatever the current level. With a volume of 0.8, a
    // Resume halfway through a fade-out starts again from 0 and climbs to 0.8.
    float full = Volume();
    // From the first frame on, not from when the tween first steps.
    source.SetVolume(inout ? 0.0f : full);
    fade_ = engine::Tweens::FromTo(source, &engine::AudioSource::SetVolume, inout ? 0.0f : full, inout ? full : 0.0f,
                                   duration);
    if (callback_complete) fade_.OnCompleted(std::move(callback_complete));
}

void BGMManager::Pasue() {
    // The callback runs when the fade ends, by which time the source may be gone, so it holds a
    // Ref and checks it.
    engine::Ref<engine::AudioSource> source = &Source();
    FadeVolume(false, fadeDuration, [source] {
        if (engine::AudioSource* s = source.Get()) s->Pause();
    });
}

void BGMManager::Resume() {
    if (!IsOn()) return;
    Source().UnPause();
    FadeVolume(true, fadeDuration);
}

void BGMManager::Stop() { Source().Stop(); }

}  // namespace plumvale
