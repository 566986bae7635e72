// Reading story scripts line by line.
#include "engine/story/StoryScript.h"

#include <string>

namespace engine {
namespace {

// Turns the text of a story script into a list of StoryLine records and a map from label names to
// positions in that list. StoryScript::Parse cuts the text into lines, passes those starting with
// "@" through ReadCommand and then ReadFormLine, and gives the other statements to ReadPrint. The
// readers work on a shared position that moves past what they consume. Jump targets are checked
// after the last line, so a goto may name a label further down. A fault throws, so the caller gets
// a whole script or none.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw StoryScriptError("line " + std::to_string(line) + ": " + what);
}

/// Reads a name at `pos` (at least one character); empty when there is none.
std::string_view ReadName(std::string_view s, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < s.size() && IsNameChar(s[pos])) ++pos;
    return s.substr(start, pos - start);
}

/// Reads a bare or quoted value at `pos`, which is not at a blank.
std::string ReadValue(std::string_view s, std::size_t& pos, int line) {
    std::string value;
    // Reading s[pos] unchecked relies on ReadCommand, which skips blanks and tests for the end of
    // the line before each call.
    if (s[pos] != '"') {
        while (pos < s.size() && s[pos] != ' ' && s[pos] != '\t') {
            if (s[pos] == '"') Fail(line, "a quote inside an unquoted value");
            value += s[pos++];
        }
        return value;
    }
    ++pos;
    while (true) {
        if (pos >= s.size()) Fail(line, "an unclosed quoted value");
        const char c = s[pos++];
        if (c == '"') break;
        if (c == '\\') {
            if (pos >= s.size() || (s[pos] != '"' && s[pos] != '\\')) Fail(line, "an unknown escape in a quoted value");
            value += s[pos++];
        } else {
            value += c;
        }
    }
    // Without this check, "a"b:1 would pass as the value a followed by a parameter b.
    if (pos < s.size() && s[pos] != ' ' && s[pos] != '\t') Fail(line, "text right after a quoted value");
    return value;
}

StoryLine ReadCommand(std::string_view body, int line) {
    StoryLine out;
    out.kind = StoryLine::Kind::Command;
    out.number = line;
    std::size_t pos = 0;
    out.command = std::string(ReadName(body, pos));
    if (out.command.empty()) Fail(line, "a command without a name");
    if (pos < body.size() && body[pos] != ' ' && body[pos] != '\t') Fail(line, "a command name with other characters");
    bool named = false;
    while (true) {
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t')) ++pos;
        if (pos >= body.size()) break;
        std::size_t at = pos;
        // Looks ahead with a second position. For volume:0.5 the name ends at the colon and pos
        // moves past it; for 1.5 the name read is 1, a dot follows, and pos stays put so that
        // ReadValue takes the whole 1.5. A nameless a:b must be quoted, or it is read as a
        // parameter.
        const std::string_view name = ReadName(body, at);
        if (!name.empty() && at < body.size() && body[at] == ':') {
            pos = at + 1;
            // Blanks after the colon are not skipped: goto: Left fails here, while name:"" goes
            // through as an empty value.
            if (pos >= body.size() || body[pos] == ' ' || body[pos] == '\t') {
                Fail(line, "parameter \"" + std::string(name) + "\" without a value");
            }
            for (const auto& [existing, unused] : out.params) {
                if (existing == name) Fail(line, "parameter \"" + std::string(name) + "\" given twice");
            }
            std::string value = ReadValue(body, pos, line);
            out.params.emplace_back(std::string(name), std::move(value));
            named = true;
        } else {
            if (named) Fail(line, "a nameless value after named parameters");
            if (!out.value.empty()) Fail(line, "a second nameless value");
            out.value = ReadValue(body, pos, line);
            // An empty out.value means that none was given yet, so accepting "" would let a second
            // nameless value slip past the check above.
            if (out.value.empty()) Fail(line, "an empty nameless value");
        }
    }
    return out;
}

StoryLine ReadPrint(std::string_view body, int line) {
    StoryLine out;
    out.kind = StoryLine::Kind::Print;
    out.number = line;
    std::size_t pos = 0;
    const std::string_view author = ReadName(body, pos);
    // Both characters must follow the name: "Rowan: Hi" gives the author Rowan, while "12:30"
    // stays plain text. A line that is just "Rowan:" has no blank left after Trim, so it is plain
    // text too.
    if (!author.empty() && body.substr(pos, 2) == ": ") {
        out.author = std::string(author);
        out.text = std::string(Trim(body.substr(pos + 2)));
    } else {
        out.text = std::string(body);
    }
    return out;
}

/// The form's own lines ("@label", "@goto", "@choice") from a command line read as any other.
void ReadFormLine(StoryLine& line) {
    const int number = line.number;
    if (line.command == "label" || line.command == "goto") {
        const std::string form = "@" + line.command;
        if (!line.params.empty()) Fail(number, form + " takes no named parameters");
        std::size_t at = 0;
        // The name has to cover the whole value: for "two words" ReadName stops after 3 of 9
        // characters and the line is refused.
        if (line.value.empty() || ReadName(line.value, at).size() != line.value.size()) {
            Fail(number, form + " needs a label name (letters, digits, \"_\")");
        }
        line.kind = line.command == "label" ? StoryLine::Kind::Label : StoryLine::Kind::Goto;
        line.label = std::move(line.value);
    } else if (line.command == "choice") {
        if (line.value.empty()) Fail(number, "@choice needs the text to offer");
        const std::string* target = line.Param("goto");
        if (target == nullptr || line.params.size() != 1) Fail(number, "@choice takes its text and goto:<label> only");
        std::size_t at = 0;
        // An empty goto:"" passes this test, as 0 equals 0; Parse then refuses it because no label
        // can have an empty name.
        if (ReadName(*target, at).size() != target->size()) Fail(number, "@choice goto: needs a label name");
        line.kind = StoryLine::Kind::Choice;
        line.label = *target;
        line.text = std::move(line.value);
        // target points into params, so the label has to be copied before this clear.
        line.params.clear();
    } else {
        // Any other name stays Kind::Command, with its value and parameters as read.
        return;
    }
    line.command.clear();
    line.value.clear();
}

}  // namespace

const std::string* StoryLine::Param(std::string_view name) const {
    for (const auto& [key, value] : params) {
        if (key == name) return &value;
    }
    return nullptr;
}

StoryScript StoryScript::Parse(std::string_view text) {
    if (text.size() > kMaxBytes)
        throw StoryScriptError("a script of more than " + std::to_string(kMaxBytes) + " bytes");
    StoryScript script;
    int number = 0;
    std::size_t start = 0;
    // With <= the text after a final newline still gets its turn as an empty line; start then
    // becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.size() > kMaxLineLength) Fail(number, "longer than " + std::to_string(kMaxLineLength) + " bytes");
        if (raw.find('\0') != std::string_view::npos || raw.find('\r') != std::string_view::npos) {
            Fail(number, "a control character");
        }
        const std::string_view body = Trim(raw);
        if (body.empty() || body.front() == ';') continue;
        if (body.front() == '@') {
            StoryLine line = ReadCommand(body.substr(1), number);
            ReadFormLine(line);
            if (line.kind == StoryLine::Kind::Label) {
                // The index is taken before the line is pushed, so it is the label's own position
                // in lines_: a label after two stored statements gets 2, however many comments
                // precede it.
                const auto [at, added] = script.labels_.emplace(line.label, static_cast<int>(script.lines_.size()));
                if (!added) {
                    Fail(number, "label \"" + line.label + "\" given twice (first on line " +
                                     std::to_string(script.lines_[static_cast<std::size_t>(at->second)].number) + ")");
                }
            }
            script.lines_.push_back(std::move(line));
        } else {
            script.lines_.push_back(ReadPrint(body, number));
        }
    }
    for (const StoryLine& line : script.lines_) {
        if ((line.kind == StoryLine::Kind::Goto || line.kind == StoryLine::Kind::Choice) &&
            !script.labels_.contains(line.label)) {
            Fail(line.number, "no label \"" + line.label + "\"");
        }
    }
    return script;
}

int StoryScript::LabelIndex(std::string_view name) const {
    const auto found = labels_.find(name);
    return found == labels_.end() ? -1 : found->second;
}

}  // namespace engine
