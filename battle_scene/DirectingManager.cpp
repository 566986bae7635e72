// The battle scene's presentations: preparing and playing directed objects, the round change
// and battle scripts.
#include "battle_scene/DirectingManager.h"

#include <any>
#include <exception>
#include <utility>

#include "battle_scene/InGameRayCaster.h"
#include "battle_view/ScreenTransitioner.h"
#include "battle_view/VideoManager.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TaskCanceled.h"
#include "engine/core/Wait.h"
#include "player/UserDataManager.h"
#include "ui/AudioFXManager.h"
#include "ui/UINetworkLoadScreen.h"

namespace plumvale {
namespace {

// Runs the battle scene's presentations over a list of keyed objects, each driven by its animator,
// its UI skeleton or a message, in that order of preference. StartDirecting stores one callback,
// prepares the animators and sends the graph's message; the graph resumes objects by key and
// finishes through OnDirectingEnd. A round change is a chain of routines: progress bar, screen
// change, optional script, then the end callback. A battle script shares one set of state, the two
// listeners, their flag and the input block, which has to be undone together on stop, failure or
// destruction.
constexpr const char* kScriptVariableUserName = "UserName";
/// The one animation a directed UI skeleton plays.
constexpr const char* kUiSkeletonAnimation = "animation";

/// Gives the overlay ticket back when it goes out of scope, also when the task is cancelled.
struct TicketGuard {
    // An empty string means no ticket is held. Return clears it, so the destructor does not give
    // back a ticket that was returned earlier.
    std::string ticket;
    ~TicketGuard() { Return(); }
    void Return() {
        if (ticket.empty()) return;
        if (auto* overlay = UINetworkLoadScreen::Instance()) overlay->ReturnTicket(ticket);
        ticket.clear();
    }
};

}  // namespace

void DirectingObjects::LookUp() {
    // An object that is gone clears both references, so nothing from an earlier lookup is played.
    engine::GameObject* object = target.Get();
    animator = object != nullptr ? object->GetComponent<engine::Animator>() : nullptr;
    spineUI = object != nullptr ? object->GetComponent<engine::SkeletonGraphic>() : nullptr;
}

void DirectingManager::Start() {
    // Looked up once. If either is absent, PlayScreenChangeDirecting changes the round at once for
    // the levels that need it.
    videomanager = engine::Engine::Current().FindObjectOfType<VideoManager>();
    transitioner = engine::Engine::Current().FindObjectOfType<ScreenTransitioner>();
}

void DirectingManager::OnDestroy() {
    // A script still playing when the scene goes must not keep the board's input held.
    if (scriptListening_) {
        ReleaseScript();
        InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, false);
        engine::StoryEngine::Destroy();
    }
}

DirectingObjectData* DirectingManager::Find(const std::string& key) {
    for (DirectingObjectData& entry : InitStageObjects) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

void DirectingManager::ResetStageInitDirecting() {
    for (DirectingObjectData& entry : InitStageObjects) {
        DirectingObjects& objects = entry.value;
        objects.LookUp();
        if (engine::Animator* ani = objects.Ani()) {
            // Speed zero together with a start at time 0 holds the pose until PlayOne sets the
            // speed back to 1.
            ani->SetSpeed(0.0f);
            ani->Play(DirectingTypeName(eDirectingType::StageInit), 0.0f);
        } else if (engine::SkeletonGraphic* spine = objects.spineUI.Get()) {
            spine->SetEnabled(false);
        } else if (engine::GameObject* object = objects.target.Get()) {
            object->SendMessage("ResetDirecting");
        }
    }
}

void DirectingManager::StartDirecting(eDirectingType type, std::function<void()> callback) {
    // Stored before the message goes out, so a graph that reaches its end quickly still finds its
    // callback.
    CallbackDirectingEnd = std::move(callback);
    for (DirectingObjectData& entry : InitStageObjects) {
        entry.value.LookUp();
        if (engine::Animator* ani = entry.value.Ani()) {
            ani->SetSpeed(0.0f);
            ani->Play(DirectingTypeName(type), 0.0f);
        }
    }
    // Has to follow the loop: a graph that resumed an animator before the loop reached it would
    // see it frozen again at speed 0.
    GetGameObject().SendMessage(DirectingTypeName(type));
}

void DirectingManager::PlayOne(DirectingObjects& objects, eDirectingType type, bool resume) {
    if (engine::Animator* ani = objects.Ani()) {
        // When resuming, the animator keeps the state it was prepared with and `type` has no
        // effect on it; only the speed changes.
        if (!resume) ani->Play(DirectingTypeName(type), 0.0f);
        ani->SetSpeed(1.0f);
    } else if (engine::SkeletonGraphic* spine = objects.spineUI.Get()) {
        spine->SetEnabled(true);
        // It holds touches while it plays, and lets them through again once it has played out.
        spine->raycastTarget = true;
        engine::Ref<engine::SkeletonGraphic> played(*spine);
        spine->State().OnComplete([played](const engine::TrackEntry& entry) {
            engine::SkeletonGraphic* graphic = played.Get();
            // Completions of another animation or of a looping entry leave the handler in place,
            // so touches stay held until the single run of "animation" is over.
            if (graphic == nullptr || entry.animation != kUiSkeletonAnimation || entry.loop) return;
            graphic->raycastTarget = false;
            graphic->State().OnComplete({});
        });
        // If the animation cannot be set, no completion will follow, so the touch hold and the
        // handler are undone here.
        if (!spine->State().SetAnimation(kUiSkeletonAnimation, false)) {
            spine->raycastTarget = false;
            spine->State().OnComplete({});
        }
    } else if (engine::GameObject* object = objects.target.Get()) {
        object->SendMessage("PlayDirecting", std::any(type));
    }
}

void DirectingManager::PlayDirecting(const std::string& key, eDirectingType type) {
    DirectingObjectData* entry = Find(key);
    if (entry == nullptr) return;
    entry->value.LookUp();
    PlayOne(entry->value, type, false);
}

void DirectingManager::PlayDirecting(const std::vector<std::string>& keys, eDirectingType type) {
    for (const std::string& key : keys) {
        DirectingObjectData* entry = Find(key);
        if (entry == nullptr) continue;
        // Looks again only when neither component is known. Objects prepared by StartDirecting are
        // used as they are.
        if (entry->value.target.Get() != nullptr && !entry->value.Ani() && !entry->value.spineUI.Get()) {
            entry->value.LookUp();
        }
        PlayOne(entry->value, type, true);
    }
}

void DirectingManager::OnDirectingEnd() {
    // A callback may start the next presentation, which stores its own.
    std::function<void()> callback = std::move(CallbackDirectingEnd);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // a second end could run something left over.
    CallbackDirectingEnd = nullptr;
    if (callback) callback();
}

void DirectingManager::PlayBattleStartSFX() {
    if (auto* sfx = AudioFXManager::Instance()) sfx->PlayOneShot(sfx_battle_start, 0.0f);
}

float DirectingManager::PlayCharacterDelaySpawn() {
    PlayDirecting("Chesses", eDirectingType::SetNextRound);
    ICharacterDirecting* pieces = cd.Get();
    // With no pieces to appear the length is 0, and the caller's wait is for zero seconds.
    return pieces != nullptr ? pieces->GetDuration() : 0.0f;
}

void DirectingManager::PlayChangeRoundDirecting(std::function<void()> callback) {
    StartRoutine(ChangeRound(std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the waits.
engine::Routine DirectingManager::ChangeRound(std::function<void()> callback) {
    PlayDirecting("RoundProgressBar", eDirectingType::SetNextRound);
    co_await engine::WaitForSeconds(0.15f);
    // Handed down as the end of the screen change, so with a pre-round script the start button
    // waits until that script stops or fails to start.
    std::function<void()> end = [this, callback = std::move(callback)] {
        if (callback) callback();
        PlayDirecting("GameStartButton", eDirectingType::StageInit);
    };
    engine::Routine change = PlayScreenChangeDirecting(std::move(end));
    co_await std::move(change);
}

void DirectingManager::ShowRound(const StageDatas::RoundResources& entry) {
    if (IDirectingFlow* flow = flowManager.Get()) flow->SetBackgroundResources(entry);
    if (ICharacterDirecting* pieces = cd.Get()) pieces->ShowAllRoundCharacters();
    PlayDirecting("Tiles", eDirectingType::SetNextRound);
}

engine::Routine DirectingManager::PlayScreenChangeDirecting(std::function<void()> callback_direct_end) {
    std::optional<StageDatas::RoundResources> entry;
    if (IDirectingFlow* flow = flowManager.Get()) {
        const int round = flow->Round();
        for (const StageDatas::RoundResources& candidate : flow->RoundResourcesList()) {
            if (candidate.Round == round) {
                // Copied, so the waits below do not depend on the flow's list staying unchanged.
                // The first entry for the round counts.
                entry = candidate;
                break;
            }
        }
    }
    using Level = StageDatas::RoundResources::eDirectLevel;
    // ShowRound is not used on this path, so no background is set. The wait is in real time:
    // pieces reporting 1.2 hold it for 1.2 seconds whatever the game speed, unlike the 0.15
    // seconds of game time in ChangeRound.
    if (!entry || entry->Level == Level::None) {
        const float duration = PlayCharacterDelaySpawn();
        PlayDirecting("Tiles", eDirectingType::SetNextRound);
        co_await engine::WaitForSecondsRealtime(duration);
    } else if (entry->Level == Level::VideoClip && videomanager.Get() != nullptr) {
        // Named first: g++ 12 destroys a lambda temporary inside a co_await expression twice.
        std::function<void()> show = [this, shown = *entry] { ShowRound(shown); };
        engine::Routine video = videomanager->PlayVideo(*entry, std::move(show));
        co_await std::move(video);
    } else if (entry->Level == Level::Transition && transitioner.Get() != nullptr) {
        std::function<void()> show = [this, shown = *entry] { ShowRound(shown); };
        engine::Routine wipe = transitioner->StartTransition(std::move(show));
        co_await std::move(wipe);
    } else {
        ShowRound(*entry);  // no player for the level in this scene: change at once
    }
    if (!entry) {
        if (callback_direct_end) callback_direct_end();
        co_return;
    }
    co_await engine::WaitForNextFrame();
    if (!entry->naniscript_pre.empty()) {
        // The script runs as its own task and this routine finishes without waiting for it. The
        // callback moves along and is run by the stop listener or the failure path.
        InitializeNaniAsync(entry->naniscript_pre, std::move(callback_direct_end)).BindTo(*this);
    } else if (callback_direct_end) {
        callback_direct_end();
    }
}

void DirectingManager::OnPlay(const std::string&) {
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, true);
}

void DirectingManager::OnClose(const std::string&) {
    // Comes before Destroy because listeners are removed only while the runtime is still
    // initialized.
    ReleaseScript();
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, false);
    engine::StoryEngine::Destroy();
}

void DirectingManager::ReleaseScript() {
    // The flag makes repeated calls harmless. The input block and the runtime are left to the
    // caller.
    if (!scriptListening_) return;
    scriptListening_ = false;
    if (engine::StoryEngine::IsInitialized()) {
        engine::StoryEngine::RemoveListener(playListener_);
        engine::StoryEngine::RemoveListener(stopListener_);
    }
}

engine::Task<void> DirectingManager::InitializeNaniAsync(std::string script, std::function<void()> onClose) {
    // Declared outside the try block so that every way out, cancellation included, gives the
    // ticket back.
    TicketGuard ticket;
    if (auto* overlay = UINetworkLoadScreen::Instance()) ticket.ticket = overlay->IssueTicket();
    std::string failure;
    try {
        co_await engine::StoryEngine::InitializeAsync();
        engine::StoryEngine::SetStringVariable(kScriptVariableUserName,
                                               UserDataManager::Instance().nickname.ValueOrEmpty());
        // Drops the listeners of an earlier script first; their ids are about to be overwritten
        // and could not be removed afterwards.
        ReleaseScript();
        engine::Ref<DirectingManager> self(*this);
        playListener_ = engine::StoryEngine::AddPlayListener([self](const std::string& name) {
            if (DirectingManager* m = self.Get()) m->OnPlay(name);
        });
        // `onClose` is copied rather than moved, since the failure path at the end needs it too.
        stopListener_ = engine::StoryEngine::AddStopListener([self, onClose](const std::string& name) {
            if (onClose) onClose();
            if (DirectingManager* m = self.Get()) m->OnClose(name);
        });
        // Set before the script loads, so destroying the manager during loading also releases the
        // listeners and the input. IsScriptPlaying is therefore already true while loading.
        scriptListening_ = true;
        co_await engine::StoryEngine::PreloadAndPlayAsync(script);
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Returned here rather than at scope end, so the overlay's ticket is back before `onClose`
    // runs on failure.
    ticket.Return();
    if (failure.empty()) co_return;
    // The script never started: nothing else will give the board back or go on.
    PrintLog::LogError("Battle script \"" + script + "\" did not start: " + failure);
    ReleaseScript();
    InGameRayCaster::SetBlocked(InGameRayCaster::eBlockReason::BattleScript, false);
    engine::StoryEngine::Destroy();
    if (onClose) onClose();
}

}  // namespace plumvale
