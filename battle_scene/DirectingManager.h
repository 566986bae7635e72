// DirectingManager: the battle scene's staged presentations over its named directed objects:
// stage start, round start, the change between rounds and the battle scripts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battle_scene/IDirectingFlow.h"
#include "battle_view/SceneLookup.h"
#include "battle_view/eDirectingType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SkeletonComponents.h"
#include "engine/story/StoryEngine.h"

namespace plumvale {

class ScreenTransitioner;
class VideoManager;

/// One directed object: the object (set in the scene) and what is looked up on it whenever a
/// presentation is prepared.
struct DirectingObjects {
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SkeletonGraphic> spineUI;

    engine::Animator* Ani() const { return animator.Get(); }
    /// Looks up the animator and the UI skeleton on the object again.
    void LookUp();
};

struct DirectingObjectData {
    std::string key;
    DirectingObjects value;
};

/// A scene component. The keys it addresses itself: "CharacterBuyPanel", "Chesses", "Tiles",
/// "RoundProgressBar", "GameStartButton". One presentation callback is kept at a time. Main
/// thread only.
class DirectingManager final : public engine::Component {
public:
    /// The directed objects, set in the scene; the first entry of a key counts.
    std::vector<DirectingObjectData> InitStageObjects;
    /// The callback of the presentation in progress.
    std::function<void()> CallbackDirectingEnd;
    /// The battle-start sound, set in the scene.
    engine::SoundClip sfx_battle_start;

    /// Puts every directed object at the start of its stage-start presentation: an animator rests
    /// on the first frame of "StageInit", a UI skeleton is disabled, anything else gets the
    /// message "ResetDirecting".
    void ResetStageInitDirecting();
    /// Keeps `callback` (replacing one not yet run), holds every animator on the first frame of
    /// the type's state and sends the graph event named after the type to this object.
    void StartDirecting(eDirectingType type, std::function<void()> callback);
    /// Plays one directed object; an unknown key does nothing. An animator plays the type's state
    /// from its start; a UI skeleton is enabled, plays "animation" once and is a ray-cast target
    /// until that completes; anything else gets the message "PlayDirecting" with the type.
    void PlayDirecting(const std::string& key, eDirectingType type);
    /// Resumes several: an animator only runs on from where it was prepared.
    void PlayDirecting(const std::vector<std::string>& keys, eDirectingType type);
    /// The graph's end: runs the kept callback, if any.
    void OnDirectingEnd();
    void PlayBattleStartSFX();
    /// Plays "Chesses" for SetNextRound; the appearance's length in seconds.
    float PlayCharacterDelaySpawn();
    /// Between two rounds: the progress bar's directing, 0.15 s of game time, the screen change
    /// with its end running `callback` and then "GameStartButton" for StageInit.
    void PlayChangeRoundDirecting(std::function<void()> callback);
    /// The screen change of the current round's resources entry (video, transition or none),
    /// then its pre-round script; `callback_direct_end` runs at the end.
    engine::Routine PlayScreenChangeDirecting(std::function<void()> callback_direct_end);

    /// Plays a battle script: the loading overlay while the runtime comes up and the script
    /// starts, the variable "UserName" set to the player's nickname, board input off while it
    /// plays; `onClose` runs when it stops, then input comes back and the runtime goes. A
    /// script that does not load or start gives the overlay's ticket back, turns input on
    /// again, logs the error and runs `onClose` at once, so the battle goes on.
    engine::Task<void> InitializeNaniAsync(std::string script, std::function<void()> onClose);
    /// The script player's start handler: board input off.
    void OnPlay(const std::string& script);
    /// The script player's stop handler: board input on, the runtime destroyed.
    void OnClose(const std::string& script);
    /// Whether a battle script started here plays.
    bool IsScriptPlaying() const { return scriptListening_; }

    /// The flow and the pieces' appearance (found by type on first use; tests may set them).
    SceneLookup<IDirectingFlow> flowManager;
    SceneLookup<ICharacterDirecting> cd;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    DirectingObjectData* Find(const std::string& key);
    void PlayOne(DirectingObjects& objects, eDirectingType type, bool resume);
    void ShowRound(const StageDatas::RoundResources& entry);
    engine::Routine ChangeRound(std::function<void()> callback);
    void ReleaseScript();

    engine::Ref<VideoManager> videomanager;
    engine::Ref<ScreenTransitioner> transitioner;
    bool scriptListening_ = false;
    engine::StoryEngine::ListenerId playListener_ = 0;
    engine::StoryEngine::ListenerId stopListener_ = 0;
};

}  // namespace plumvale
