// engine::StoryEngine: the visual-novel runtime: initialised on demand from its configuration,
// script variables, the script player with its play and stop events, waiting for input and
// choices, the table of script commands, the printer and the other UIs, the UI camera, actors,
// spawned objects and the runtime's settings.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/story/StoryCommand.h"
#include "engine/story/StoryScript.h"

namespace engine {

class Camera;
class StoryChoicePanel;
class StoryContinueMarker;
class StoryPrinterPanel;
class StoryUI;

/// A printed line as the player showed it (variables expanded).
struct StoryPrint {
    std::string author;
    std::string text;
};

/// Static facade over per-engine state (the EngineModule "engine_story.StoryEngine"). Main
/// thread only; every call needs a running engine.
///
/// The runtime exists from the end of InitializeAsync to Destroy: only then can variables be set
/// and scripts play. It reads its configuration (StoryConfiguration.h) and makes its objects
/// under one root kept across scene loads: the UI camera "UICamera(Clone)", the printer, the
/// continue marker, the choice panel and the custom UIs; actors and spawned objects join them when scripts make
/// them. Destroy stops the playing script, destroys those objects (end of frame) and drops the
/// variables, the listeners and the settings; the command table stays for the engine's life, so
/// a game registers its commands once.
///
/// Scripts are "text" assets of the catalogue at the address ScriptAddress(name), in the form of
/// StoryScript.h. Loading one checks every command line against the command's declaration
/// (StoryCommand.h). Playing runs the lines in order:
/// - a print line is shown (PrintedLines, the printer) and switches waiting-for-input on;
/// - a command runs and the script waits for its task;
/// - a choice group offers its texts (Choices, and the choice panel's buttons) and jumps to the
///   label of the one picked (Choose); a goto jumps (one that jumps back first waits a frame);
/// - no line runs while waiting-for-input is on: a tap (Continue, only while input processing is
///   on) or a command switches it off.
/// The built-in commands:
/// - "@wait <seconds>": waits that many seconds of real time (a number from 0 to 3600);
/// - "@stop": ends the script there;
/// - "@actor <name> appearance:<id> tint:#RRGGBB[AA] look:Left|Right|Center visible:<bool>":
///   makes the actor from its template when it does not exist yet, then changes what is given;
///   visible is true unless given;
/// - "@spawn <name> params:<a,b,...>" and "@despawn <name> params:<a,b,...>": spawn templates
///   (StorySpawnListener.h).
/// A script stops at its last line, at "@stop", with Stop or when a command fails (error
/// logged); each way raises the stop event once, and no line runs after it.
class StoryEngine {
public:
    /// A play or stop listener, given the script's name.
    using Listener = std::function<void(const std::string& scriptName)>;
    using ListenerId = int;

    /// The catalogue address of the script `name`: "StoryScripts/<name>.txt".
    static std::string ScriptAddress(std::string_view name);
    /// The name of the UI camera's object.
    static constexpr const char* kUiCameraName = "UICamera(Clone)";

    // ---- Runtime -------------------------------------------------------------------------------

    /// Brings the runtime up; the task ends on a later frame, or at once when it is already up.
    /// Fails (error logged, std::runtime_error) when the configuration or a template it names
    /// does not load; nothing is up then.
    static Task<void> InitializeAsync();
    static bool IsInitialized();
    /// The configuration asset the runtime reads when it next comes up: the catalogue's asset of
    /// that address, else the built-in resources', else the defaults. StoryConfiguration::kAddress
    /// until set; kept for the engine's life, like the command table.
    static void SetConfigurationAddress(std::string address);
    static const std::string& ConfigurationAddress();
    /// Ends once a running initialisation has: at once when the runtime is up; throws
    /// std::logic_error when it is neither up nor coming up.
    static Task<void> WaitForInitializationAsync();
    /// Stops a playing script (its stop event runs) and drops the runtime. Safe from inside a
    /// listener or a command; nothing happens when the runtime is not up.
    static void Destroy();

    // ---- Variables -----------------------------------------------------------------------------

    /// Sets the text variable `name` (letters, digits, "_"), read in scripts as "{name}".
    /// Throws std::logic_error before initialisation, std::invalid_argument for a bad name.
    static void SetStringVariable(const std::string& name, std::string value);
    /// The variable's value; empty when it is not set or the runtime is not up.
    static std::string GetStringVariable(const std::string& name);

    // ---- Player --------------------------------------------------------------------------------

    /// Loads the script `name` from the catalogue, checks it and starts it (a playing script is
    /// stopped first); the task ends once it has started, after the play event. Fails (error
    /// logged, the task throws StoryScriptError or std::logic_error) when the runtime is not up,
    /// when the catalogue has no such script, when it does not read, names a command that does
    /// not exist or gives a command what it does not declare; nothing plays then and no event
    /// runs.
    static Task<void> PreloadAndPlayAsync(std::string name);
    /// Stops the playing script; nothing when none plays.
    static void Stop();
    static bool IsPlaying();
    /// The playing script's name, empty when none plays.
    static std::string PlayingScript();

    /// The waiting-for-input switch of the playing script (false when none plays).
    static bool IsWaitingForInput();
    /// Sets or clears it; nothing when no script plays. Commands call it.
    static void SetWaitingForInput(bool waiting);
    /// Whether taps reach the player; on when the runtime comes up.
    static bool IsProcessingInput();
    static void SetInputProcessing(bool on);
    /// A tap: switches waiting-for-input off while input processing is on; nothing otherwise.
    static void Continue();
    /// The texts of the choice group the playing script waits at, in script order; empty when it
    /// waits at none.
    static std::vector<std::string> Choices();
    /// Picks choice `index` (from 0) of the waiting group; false when there is no such choice.
    static bool Choose(std::size_t index);
    /// The lines printed by the playing or last script, oldest first.
    static std::vector<StoryPrint> PrintedLines();

    /// Listeners of the runtime (dropped by Destroy). Removing an unknown id does nothing.
    static ListenerId AddPlayListener(Listener listener);
    static ListenerId AddStopListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // ---- Commands ------------------------------------------------------------------------------

    /// Adds or replaces the command `name` (letters, digits, "_"; not "label", "goto" or
    /// "choice"), made as a T for each line that names it (by std::make_shared, so T may derive
    /// from std::enable_shared_from_this); declare its parameters on the builder. The built-in
    /// ones may be replaced too. Scripts already loaded keep the commands they were checked
    /// against. Throws std::invalid_argument for a bad name.
    template <class T>
    requires std::is_base_of_v<StoryCommand, T> && std::is_default_constructible_v<T>
    static StoryCommandBuilder<T> RegisterCommand(const std::string& name) {
        return StoryCommandBuilder<T>(AddCommand(name, [] { return std::make_shared<T>(); }));
    }
    static bool HasCommand(std::string_view name);
    /// The declaration of a registered command, or none.
    static std::shared_ptr<const StoryCommandType> FindCommand(std::string_view name);
    /// Runs a command that code made (its members set by the caller) and keeps it alive until
    /// its task ends; its cancellation is the playing script's (none when none plays). The
    /// caller may await the task or let it run (Forget).
    static Task<void> Execute(std::shared_ptr<StoryCommand> command);

    // ---- UIs and camera ------------------------------------------------------------------------

    /// The printer, the continue marker, the choice panel and the UI camera; none when the
    /// runtime is not up (and no choice panel when the configuration has none). Keep a Ref
    /// across frames: they go with Destroy.
    static StoryPrinterPanel* Printer();
    static StoryContinueMarker* ContinueMarker();
    static StoryChoicePanel* ChoicePanel();
    static Camera* UiCamera();
    /// The first component that is a T among the runtime's UIs (printer, continue marker, choice
    /// panel, then the custom UIs in configuration order, each template's objects depth first), or none.
    template <class T>
    static T* GetUI() {
        for (GameObject* root : UiRoots()) {
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        }
        return nullptr;
    }

    // ---- Actors and spawned objects ------------------------------------------------------------

    /// The actor's object, or none before a script made it.
    static GameObject* FindActor(std::string_view name);
    /// A spawned object by its spawn name, or none.
    static GameObject* FindSpawned(std::string_view name);

    // ---- Settings ------------------------------------------------------------------------------

    /// The z of the backgrounds (the configuration's; its default when the runtime is not up).
    static float BackgroundDepthOffset();
    /// Volumes from 0 to 1 (clamped), starting at the configuration's; 0 when the runtime is not
    /// up. Setting one needs the runtime (std::logic_error otherwise).
    static float MusicVolume();
    static void SetMusicVolume(float volume);
    static float EffectVolume();
    static void SetEffectVolume(float volume);

private:
    static StoryCommandType& AddCommand(const std::string& name, std::function<std::shared_ptr<StoryCommand>()> make);
    static std::vector<GameObject*> UiRoots();
};

}  // namespace engine
