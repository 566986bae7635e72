// engine::StoryScript: a visual-novel script read from its small line-based text form.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One line of a script that does something.
struct StoryLine {
    enum class Kind { Print, Command, Label, Goto, Choice };
    Kind kind = Kind::Print;
    int number = 0;  ///< 1-based line number in the file, for messages
    // Print: who speaks (may be empty) and what is said. Choice: the text offered.
    std::string author;
    std::string text;
    // Command: its name, its nameless parameter (may be empty) and its named ones in file order.
    std::string command;
    std::string value;
    std::vector<std::pair<std::string, std::string>> params;
    // Label: its name. Goto and Choice: the label they jump to.
    std::string label;

    /// The named parameter `name`, or none.
    const std::string* Param(std::string_view name) const;
};

/// A script file that does not have the form below; `what()` names the line.
class StoryScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// File form: UTF-8 text, one statement per line ("\n", optionally "\r\n"):
///
///     ; a comment (also: an empty line)
///     Rowan: Well fought, {UserName}!      a print line: author, ": ", text
///     The wind turns.                      a print line without an author
///     @wait 1.5                            a command: "@" name, a nameless value,
///     @sound Ingame_Resources/Gong.wav volume:0.5 label:"two words"   then name:value pairs
///     @label Market                        a place to jump to
///     @goto Market                         jumps there
///     @choice "Go left" goto:Left          consecutive choices wait for a pick, then jump
///     @choice "Go right" goto:Right
///
/// - An author is a run of letters, digits and "_" before ": "; any other text is all text.
/// - Command names and parameter names are letters, digits and "_". A value is a run without
///   spaces or a double-quoted text in which \" and \\ stand for " and \. A nameless value comes
///   before the named ones.
/// - "{name}" in a text or a value is replaced when the line plays by the script variable of
///   that name. The variable's value is inserted as it is and never read as script.
/// - "label", "goto" and "choice" are the form's own: a label and a goto take one name, a choice
///   its text and `goto:` a label. A label named twice, or a goto or choice to a label the
///   script does not have, is refused like any other fault of the form.
/// The form does not decide which other commands exist, nor their parameters: the player checks
/// that when it loads a script. Limits: kMaxBytes of text, kMaxLineLength per line.
class StoryScript {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr std::size_t kMaxLineLength = 4096;

    /// Reads a script; throws StoryScriptError.
    static StoryScript Parse(std::string_view text);

    const std::vector<StoryLine>& Lines() const { return lines_; }
    /// The index in Lines() of the label `name`, or -1.
    int LabelIndex(std::string_view name) const;

private:
    std::vector<StoryLine> lines_;
    std::map<std::string, int, std::less<>> labels_;
};

/// `text` with every "{name}" replaced by `lookup(name)` (a callable giving std::string); an
/// unclosed "{" is kept as it is. Replacements are not scanned again.
template <class Lookup>
std::string ExpandStoryVariables(std::string_view text, Lookup&& lookup) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        out += lookup(std::string(text.substr(open + 1, close - open - 1)));
        i = close + 1;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace engine
