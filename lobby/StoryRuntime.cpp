// The game's preparation of the story runtime and the lobby as the story reaches it.
#include "lobby/StoryRuntime.h"

#include "core/LocalSaveDataManager.h"
#include "engine/core/Engine.h"
#include "engine/story/StoryEngine.h"
#include "lobby/LobbyComponentTypes.h"
#include "lobby/StoryCommands.h"
#include "ui/AudioFXManager.h"
#include "ui/BGMManager.h"
#include "ui/LobbyHub.h"

namespace plumvale {

// Connects the story runtime to the game: its component types, commands and configuration before a
// start, then the lobby's music and the stored volumes. The volumes are pushed once per call, so a
// changed setting reaches the runtime only when ApplyStorySoundSettings runs again.
void PrepareStoryRuntime() {
    RegisterLobbyComponentTypes();
    RegisterStoryCommands();
    engine::StoryEngine::SetConfigurationAddress(kStoryConfigurationAddress);
}

LobbyHub* FindLobbyHub() { return engine::Engine::Current().FindObjectOfType<LobbyHub>(true); }

void PlayLobbyMusic() {
    LobbyHub* hub = FindLobbyHub();
    if (hub == nullptr) return;
    const engine::SoundClip clip = hub->LobbyMusic();
    if (!clip) return;
    // The hub, its clip and the music manager are each optional; without one of them the current
    // music is left alone.
    if (BGMManager* music = BGMManager::Instance()) music->Play(clip);
}

void ApplyStorySoundSettings() {
    BGMManager* music = BGMManager::Instance();
    AudioFXManager* effects = AudioFXManager::Instance();
    const LocalSaveDataManager& settings = LocalSaveDataManager::Instance();
    // A missing manager counts as switched off and gives 0, whatever volume is stored.
    engine::StoryEngine::SetMusicVolume(music != nullptr && music->IsOn() ? settings.Get_BGMVolume() : 0.0f);
    engine::StoryEngine::SetEffectVolume(effects != nullptr && effects->IsOn() ? settings.Get_AudioFXVolume() : 0.0f);
}

}  // namespace plumvale
