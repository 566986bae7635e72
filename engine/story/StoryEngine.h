// engine::StoryEngine: the visual-novel runtime: initialised on demand, script variables, the
// script player with its play and stop events, and the table of script commands.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/story/StoryScript.h"

namespace engine {

/// A printed line as the player showed it (variables expanded).
struct StoryPrint {
    std::string author;
    std::string text;
};

/// Static facade over per-engine state (the EngineModule "engine_story.StoryEngine"). Main
/// thread only; every call needs a running engine.
///
/// The runtime exists from the end of InitializeAsync to Destroy: only then can variables be set
/// and scripts play. Destroy drops the variables, the listeners and the playing script; the
/// command table stays for the engine's life, so a game registers its commands once.
///
/// Scripts are "text" assets of the catalogue at the address ScriptAddress(name), in the form of
/// StoryScript.h. Playing runs the lines in order: a print line is shown (PrintedLines) and
/// waits for Continue, a command runs its handler and waits for its task. The built-in commands:
/// - "@wait <seconds>": waits that many seconds of real time (a number from 0 to 3600);
/// - "@stop": ends the script there.
/// A script stops at its last line, at "@stop" or with Stop; each way raises the stop event once.
class StoryEngine {
public:
    /// Runs a command line (its values with variables expanded); the script goes on when the
    /// task ends. A task that fails stops the script (error logged).
    using Command = std::function<Task<void>(const StoryLine& line)>;
    /// A play or stop listener, given the script's name.
    using Listener = std::function<void(const std::string& scriptName)>;
    using ListenerId = int;

    /// The catalogue address of the script `name`: "StoryScripts/<name>.txt".
    static std::string ScriptAddress(std::string_view name);

    // ---- Runtime -------------------------------------------------------------------------------

    /// Brings the runtime up; the task ends on a later frame, or at once when it is already up.
    static Task<void> InitializeAsync();
    static bool IsInitialized();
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
    /// when the catalogue has no such script, when it does not read or names a command that does
    /// not exist; nothing plays then and no event runs.
    static Task<void> PreloadAndPlayAsync(std::string name);
    /// Stops the playing script; nothing when none plays.
    static void Stop();
    static bool IsPlaying();
    /// The playing script's name, empty when none plays.
    static std::string PlayingScript();
    /// Whether a print line waits for Continue.
    static bool IsWaitingForInput();
    /// Goes on past the print line that waits; nothing otherwise.
    static void Continue();
    /// The lines printed by the playing or last script, oldest first.
    static std::vector<StoryPrint> PrintedLines();

    /// Listeners of the runtime (dropped by Destroy). Removing an unknown id does nothing.
    static ListenerId AddPlayListener(Listener listener);
    static ListenerId AddStopListener(Listener listener);
    static void RemoveListener(ListenerId id);

    // ---- Commands ------------------------------------------------------------------------------

    /// Adds or replaces the command `name` (letters, digits, "_"); the built-in ones may be
    /// replaced too. Scripts already playing keep the commands they were checked against.
    static void RegisterCommand(const std::string& name, Command command);
    static bool HasCommand(std::string_view name);
};

}  // namespace engine
