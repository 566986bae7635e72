// The client's input script: timed actions that take the launcher from cold start to the lobby
// and play the game from there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumvale::client {

struct Verb;

/// One action of the script: `<seconds> <verb> <words...>`.
struct ScriptAction {
    /// Seconds of real (unscaled) engine time since the start before the action may run.
    double at = 0.0;
    /// The action's verb, one an action group declares ("tap", "buy", ...).
    std::string verb;
    /// The blank-separated words after the verb (none for a free-text verb).
    std::vector<std::string> words;
    /// The rest of the line after the verb as written, trimmed: the argument of a free-text verb.
    std::string text;
    /// The script line it came from, from 1.
    int line = 0;
};

/// Reads the script text: one action a line, `<seconds> <verb> <words...>`, with the verbs and
/// argument checks of the action groups (ClientActions.h; the README lists them). Blank lines and
/// lines starting with "#" are skipped, and so is anything after " #" on an action line. Seconds
/// are a decimal number from 0 to 86400 that never goes down from one action to the next. None,
/// with "line N: " and the reason in `error` when given, for anything else.
std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, std::string* error = nullptr);
/// The same with the given verbs in place of the action groups' verbs.
std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, const std::vector<Verb>& verbs,
                                                    std::string* error = nullptr);

/// The action as a script line writes it, without its time ("place 1 5").
std::string ActionText(const ScriptAction& action);

/// The same as ReadScript, from a file; none also when the file cannot be read.
std::optional<std::vector<ScriptAction>> ReadScriptFile(const std::filesystem::path& path,
                                                        std::string* error = nullptr);

}  // namespace plumvale::client
