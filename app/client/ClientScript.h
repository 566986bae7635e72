// The client's input script: timed actions that take the launcher from cold start to the lobby
// and play a stage from the lobby.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::client {

/// One action of the script.
struct ScriptAction {
    enum class Kind {
        /// A tap at the centre of the screen.
        Tap,
        /// A tap at the centre of the active object named `argument`.
        Press,
        /// The open dialog's button: `argument` is "yes", "no" or "confirm".
        Answer,
        /// Reseeds the engine's random source (the battle's and the shop's draws) with the
        /// decimal `argument`.
        Seed,
        /// In the lobby: the stage `argument` (its id) started with party preset 0, as the
        /// stage party popup starts it, and loaded through the battle loader.
        Enter,
        /// While a round is prepared: the recruiting shop's offer `argument` (1 to 6) bought.
        Buy,
        /// While a round is prepared: the piece of hand slot `argument` (1 to 6) dragged onto
        /// the player's board tile `second` (1 to 12).
        Place,
        /// While a round is prepared with a piece on the board: the start button.
        Start,
        /// The battle script's line that waits for a tap.
        Continue,
        /// The open victory panel's button: `argument` is "lobby", "next" or "retry".
        Victory,
        /// The open defeat panel's button: `argument` is "lobby", "retry" or "characters".
        Defeat,
    };
    /// Seconds of real (unscaled) engine time since the start before the action may run.
    double at = 0.0;
    Kind kind = Kind::Tap;
    std::string argument;
    /// The second argument (Place only).
    std::string second;
    /// The script line it came from, from 1.
    int line = 0;
};

/// Reads the script text: one action per line, `<seconds> tap`, `<seconds> press <name>`,
/// `<seconds> answer yes|no|confirm`, `<seconds> seed <number>`, `<seconds> enter <stage id>`,
/// `<seconds> buy <offer 1-6>`, `<seconds> place <hand slot 1-6> <tile 1-12>`, `<seconds> start`,
/// `<seconds> continue`, `<seconds> victory lobby|next|retry` or
/// `<seconds> defeat lobby|retry|characters`; blank lines and lines starting with "#" are
/// skipped, and so is anything after " #" on an action line. Seconds are a decimal number from
/// 0 to 86400 that never goes down from one action to the next. None, with the line and the
/// reason in `error` when given, for anything else.
std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, std::string* error = nullptr);

/// The action as a script line writes it, without its time ("place 1 5").
std::string ActionText(const ScriptAction& action);

/// The same as ReadScript, from a file; none also when the file cannot be read.
std::optional<std::vector<ScriptAction>> ReadScriptFile(const std::filesystem::path& path,
                                                        std::string* error = nullptr);

}  // namespace plumvale::client
