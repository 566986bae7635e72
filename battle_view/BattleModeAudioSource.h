// BattleModeAudioSource: gives a battle object its own audio source and plays clips by address
// through the scene's battle sound player.
#pragma once

#include <string>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/media/AudioSource.h"

namespace plumvale {

class BattleModeSoundManager;

/// Several objects share the scene's one player and cache, each playing on its own source.
class BattleModeAudioSource : public engine::Copyable<BattleModeAudioSource> {
public:
    /// battleModeSoundManager().PlayOneShot(audioPath, audioSource()).
    void PlayOneShot(const std::string& audioPath);
    /// The source on this object, added when missing.
    engine::AudioSource& audioSource();
    /// The scene's player, found on first use or made on a new object.
    BattleModeSoundManager& battleModeSoundManager();

protected:
    void Awake() override;

private:
    engine::Ref<engine::AudioSource> audiosource;
    engine::Ref<BattleModeSoundManager> bam;
};

/// The fighter pieces' animation sounds play through this form.
class InGameCharacterAudioSource final : public engine::Copyable<InGameCharacterAudioSource, BattleModeAudioSource> {};

}  // namespace plumvale
