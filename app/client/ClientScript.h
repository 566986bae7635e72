// The client's input script: timed actions that take the launcher from cold start to the lobby.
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
    };
    /// Seconds of real (unscaled) engine time since the start before the action may run.
    double at = 0.0;
    Kind kind = Kind::Tap;
    std::string argument;
    /// The script line it came from, from 1.
    int line = 0;
};

/// Reads the script text: one action per line, `<seconds> tap`, `<seconds> press <name>` or
/// `<seconds> answer yes|no|confirm`; blank lines and lines starting with "#" are skipped, and
/// so is anything after " #" on an action line. Seconds are a decimal number from 0 to 86400
/// that never goes down from one action to the next. None, with the line and the reason in
/// `error` when given, for anything else.
std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, std::string* error = nullptr);

/// The same, from a file; none also when the file cannot be read.
std::optional<std::vector<ScriptAction>> ReadScriptFile(const std::filesystem::path& path,
                                                        std::string* error = nullptr);

}  // namespace plumvale::client
